#pragma once

#include <atomic>
#include <mutex>
#include <functional>
#include <memory>
#include <vector>

// Whether the backend can be reached, asked before work that needs the
// network: false at once when the device has no network, otherwise a short
// request to the time-stamp service decides (any HTTP answer counts as up).
class NetworkCheck {
public:
    static constexpr double kProbeTimeOutSeconds = 10;

    using CheckInternetStateDelegate = std::function<void(bool state)>;

    // A process-wide event of connectivity answers; nothing raises it. Handlers
    // are added and removed from any thread without a lock: the new list is
    // built from the one read and swapped in only if no one changed it since.
    class InternetCheckEvent {
    public:
        // A handle for Remove.
        int Add(CheckInternetStateDelegate handler);
        void Remove(int handle);
        void Raise(bool state) const;
        size_t Count() const;

    private:
        struct Entry {
            int handle;
            CheckInternetStateDelegate handler;
        };
        using List = std::vector<Entry>;
        // The list is replaced, never changed, so a raise runs over the one it
        // took while handlers are added or removed meanwhile.
        std::shared_ptr<const List> Current() const;
        mutable std::mutex mutex_;
        std::shared_ptr<const List> handlers_ = std::make_shared<const List>();
        std::atomic<int> nextHandle_{1};
    };
    static InternetCheckEvent OnInternetCheck;

    // callback may be empty; showLoading has no effect.
    static void CheckConnectivity(std::function<void(bool)> callback, bool showLoading = false);
};
