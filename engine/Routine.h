#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

// What a suspended routine waits for before it is resumed.
enum class WaitKind { Ready, Seconds, RealSeconds, NextFrame, EndOfFrame, Condition };

struct WaitState {
    WaitKind kind = WaitKind::Ready;
    double until = 0.0;
    int64_t frame = 0;  // frame in which the routine suspended
    std::function<bool()> condition;
};

struct WaitSeconds { double seconds; };
struct WaitRealSeconds { double seconds; };
struct WaitNextFrame {};
struct WaitEndOfFrame {};
struct WaitCondition { std::function<bool()> condition; };

inline WaitSeconds Wait(double seconds) { return {seconds}; }
inline WaitRealSeconds WaitRealtime(double seconds) { return {seconds}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitEndOfFrame EndOfFrame() { return {}; }
// A condition awaited in place must not own what it captures: GCC 12 destroys a
// lambda temporary inside a co_await expression twice, so a captured shared_ptr
// or string is freed while the routine still uses it. Name such a predicate
// first (`auto ready = [state] {...}; co_await Until(ready);`); capturing by
// reference or raw pointer in place is fine.
template <class F>
concept AwaitablePredicate = std::is_invocable_r_v<bool, F&> &&
                             (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

template <class F>
    requires AwaitablePredicate<F>
WaitCondition Until(F&& pred) {
    return {std::function<bool()>(std::forward<F>(pred))};
}
template <class F>
    requires AwaitablePredicate<F>
WaitCondition While(F&& pred) {
    return {[p = std::function<bool()>(std::forward<F>(pred))] { return !p(); }};
}

// An operation a routine can await: anything with IsDone().
template <class T>
concept PollableOperation = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

// A frame-stepped coroutine. Start it on a host component with StartRoutine;
// it dies with its host, or when its host's object is deactivated.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct SuspendAwaiter {
        WaitState state;
        bool ready = false;
        RoutineTask* task;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() const noexcept {}
    };

    // Owns the awaited child routine's frame for as long as the parent waits on it.
    struct ChildAwaiter {
        Handle child;
        explicit ChildAwaiter(Handle h) : child(h) {}
        ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        SuspendAwaiter await_transform(WaitSeconds w);
        SuspendAwaiter await_transform(WaitRealSeconds w);
        SuspendAwaiter await_transform(WaitNextFrame);
        SuspendAwaiter await_transform(WaitEndOfFrame);
        SuspendAwaiter await_transform(WaitCondition w);
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter(std::exchange(child.handle_, {})); }
        template <PollableOperation T>
        SuspendAwaiter await_transform(const std::shared_ptr<T>& op) {
            std::shared_ptr<T> keep = op;
            return await_transform(WaitCondition{[keep] { return !keep || keep->IsDone(); }});
        }
        template <PollableOperation T>
        SuspendAwaiter await_transform(T& op) {
            T* p = &op;  // the operation lives in the awaiting frame
            return await_transform(WaitCondition{[p] { return p->IsDone(); }});
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies one started routine; stays valid (and inert) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
