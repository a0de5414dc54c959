#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Base of everything a Ref can point at (objects and components). Each live
// instance owns one slot in the handle table; the slot's generation moves on
// when the instance dies, so stale handles read empty even if memory is reused.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    uint32_t HandleIndex() const { return handleIndex_; }
    uint32_t HandleGeneration() const { return handleGeneration_; }

private:
    uint32_t handleIndex_;
    uint32_t handleGeneration_;
};

namespace detail {
struct HandleSlot {
    EngineObject* ptr = nullptr;
    uint32_t generation = 1;
};
// Main thread only.
EngineObject* ResolveHandle(uint32_t index, uint32_t generation);
}  // namespace detail

// Generation-checked weak handle. Reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* p) {
        if (p) {
            const EngineObject* base = AsBase(p);
            if (base) {
                index_ = base->HandleIndex();
                generation_ = base->HandleGeneration();
            }
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        EngineObject* base = detail::ResolveHandle(index_, generation_);
        if (!base) return nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return static_cast<T*>(base);
        } else {
            return dynamic_cast<T*>(base);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    void Reset() { index_ = 0; generation_ = 0; }

    // Identity comparison: two handles to the same (possibly dead) instance.
    bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U>
    static const EngineObject* AsBase(U* p) {
        if constexpr (std::is_base_of_v<EngineObject, U>) {
            return static_cast<const EngineObject*>(p);
        } else {
            return dynamic_cast<const EngineObject*>(p);
        }
    }
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
