#pragma once

#include <functional>
#include <optional>
#include <vector>

// A list of a known count whose items are made on first access.
template <class T>
class LazyList {
public:
    using Factory = std::function<T(int index)>;

    LazyList() = default;
    LazyList(int count, Factory factory) { InitWithNewCount(count, std::move(factory)); }

    int Count() const { return static_cast<int>(items_.size()); }
    void InitWithNewCount(int count, Factory factory) {
        factory_ = std::move(factory);
        items_.assign(count < 0 ? 0 : static_cast<size_t>(count), std::nullopt);
    }
    void Clear() { items_.clear(); }
    bool IsMade(int index) const { return index >= 0 && index < Count() && items_[index].has_value(); }

    // The item at index, made now when it was not yet; index must be within Count().
    T& operator[](int index) {
        auto& slot = items_.at(static_cast<size_t>(index));
        if (!slot) slot = factory_ ? factory_(index) : T{};
        return *slot;
    }

private:
    Factory factory_;
    std::vector<std::optional<T>> items_;
};
