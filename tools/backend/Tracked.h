#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

namespace backend {

// The containers of BackendState whose rows StateStore writes one entity at a
// time. Every access that could change an element marks it: a lookup or
// insert marks its key, a walk over the changeable elements (non-const
// begin()), an erase or an assignment marks them all. So a handler that
// changes an element through any accessor has it written; reading through a
// const reference (std::as_const) keeps a walk cheap.
template <class Key, class Value>
class TrackedMap {
public:
    using Map = std::map<Key, Value>;
    using key_type = Key;
    using mapped_type = Value;
    using value_type = typename Map::value_type;
    using size_type = typename Map::size_type;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    TrackedMap() = default;
    TrackedMap(const TrackedMap& other) : items_(other.items_), all_(true) {}
    TrackedMap(TrackedMap&& other) noexcept : items_(std::move(other.items_)), all_(true) {}
    TrackedMap& operator=(const TrackedMap& other) {
        items_ = other.items_;
        MarkAll();
        return *this;
    }
    TrackedMap& operator=(TrackedMap&& other) noexcept {
        items_ = std::move(other.items_);
        MarkAll();
        return *this;
    }

    // Reading.
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return items_.begin(); }
    const_iterator cend() const { return items_.end(); }
    const_iterator find(const Key& key) const { return items_.find(key); }
    const Value& at(const Key& key) const { return items_.at(key); }
    size_type count(const Key& key) const { return items_.count(key); }
    bool contains(const Key& key) const { return items_.count(key) != 0; }
    size_type size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // Changing.
    iterator begin() {
        MarkAll();
        return items_.begin();
    }
    iterator end() { return items_.end(); }  // marks nothing: it names no element
    iterator find(const Key& key) {
        Mark(key);
        return items_.find(key);
    }
    Value& at(const Key& key) {
        Mark(key);
        return items_.at(key);
    }
    Value& operator[](const Key& key) {
        Mark(key);
        return items_[key];
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        auto result = items_.emplace(std::forward<Args>(args)...);
        Mark(result.first->first);
        return result;
    }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        Mark(key);
        return items_.try_emplace(key, std::forward<Args>(args)...);
    }
    std::pair<iterator, bool> insert(value_type value) { return emplace(std::move(value)); }
    size_type erase(const Key& key) {
        MarkAll();
        return items_.erase(key);
    }
    iterator erase(const_iterator at) {
        MarkAll();
        return items_.erase(at);
    }
    void clear() {
        MarkAll();
        items_.clear();
    }

    // What may have changed since ForgetChanges.
    bool AllMarked() const { return all_; }
    const std::set<Key>& Marked() const { return marked_; }
    void ForgetChanges() {
        all_ = false;
        marked_.clear();
    }

private:
    void Mark(const Key& key) {
        if (!all_) marked_.insert(key);
    }
    void MarkAll() {
        all_ = true;
        marked_.clear();
    }

    Map items_;
    std::set<Key> marked_;
    bool all_ = true;  // a new container has written nothing yet
};

// Every trade with its bids, in the order made; a trade is a JSON object as
// the trade routes keep it. Marks like TrackedMap, by position; Find looks a
// trade up by its "_id" through an index instead of a walk.
class TradeList {
public:
    using Json = platform::Json;
    using iterator = std::vector<Json>::iterator;
    using const_iterator = std::vector<Json>::const_iterator;
    static constexpr size_t npos = static_cast<size_t>(-1);

    TradeList() = default;
    TradeList(const TradeList& other) : items_(other.items_) {}
    TradeList(TradeList&& other) noexcept : items_(std::move(other.items_)) {}
    TradeList& operator=(const TradeList& other);
    TradeList& operator=(TradeList&& other) noexcept;
    // A JSON array; anything else makes the list empty.
    TradeList& operator=(const Json& list);
    TradeList& operator=(Json&& list);

    // Reading.
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const Json& operator[](size_t at) const { return items_[at]; }
    const Json& back() const { return items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Json* Find(const std::string& id) const;
    Json ToJson() const;

    // Changing.
    iterator begin() {
        MarkAll();
        return items_.begin();
    }
    iterator end() { return items_.end(); }
    Json& operator[](size_t at) {
        Mark(at);
        return items_[at];
    }
    Json& back() {
        Mark(items_.size() - 1);
        return items_.back();
    }
    void push_back(Json trade);
    iterator erase(const_iterator at);
    void clear();
    // The first trade with the id, marked, or null.
    Json* Find(const std::string& id);
    // Whether a trade other than the one with exceptId holds value in an
    // integer field (0 when it has none).
    bool HoldsInt(const char* field, int64_t value, std::string_view exceptId) const;

    bool AllMarked() const { return all_; }
    const std::set<size_t>& Marked() const { return marked_; }
    void ForgetChanges();

    // The "_id" of a stored trade; empty when it has none.
    static std::string_view IdOf(const Json& trade);

private:
    void Mark(size_t at) {
        if (!all_) marked_.insert(at);
        // Until the marks are forgotten, a marked trade is read again on each lookup.
        suspects_.insert(at);
    }
    void MarkAll() {
        all_ = true;
        marked_.clear();
        suspects_.clear();
        byIdBuilt_ = false;
        ints_.clear();
    }
    size_t Lookup(const std::string& id) const;

    std::vector<Json> items_;
    std::set<size_t> marked_;
    bool all_ = true;
    // Lookups by value: an entry per trade as it was when indexed (or its marks
    // forgotten), so a trade changed since is found among the suspects and an
    // entry is checked against the trade before it counts.
    std::set<size_t> suspects_;
    mutable std::unordered_multimap<std::string, size_t> byId_;
    mutable bool byIdBuilt_ = false;
    mutable std::map<std::string, std::unordered_multimap<int64_t, size_t>, std::less<>> ints_;
};

}  // namespace backend
