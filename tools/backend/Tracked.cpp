/*
 * Keeps trades by position and records two things about changes: marks, which tell what may need
 * writing, and suspects, which tell where the lookup indexes may be out of date. The indexes are
 * built on first use and serve as hints, since each hit is checked against the trade itself.
 * Changes that can shift positions drop marks and indexes together through MarkAll. ForgetChanges
 * starts a new round, so a reference taken before it must not be used for changes afterwards:
 * nothing would record them.
 */
#include "tools/backend/Tracked.h"

#include <algorithm>

namespace backend {

using platform::Json;

TradeList& TradeList::operator=(const TradeList& other) {
    items_ = other.items_;
    MarkAll();
    return *this;
}

TradeList& TradeList::operator=(TradeList&& other) noexcept {
    items_ = std::move(other.items_);
    MarkAll();
    return *this;
}

TradeList& TradeList::operator=(const Json& list) {
    Json copy = list;
    return *this = std::move(copy);
}

// Marked before the type check, so a non-array that empties the list counts as a change too. The
// trades are moved out of the argument.
TradeList& TradeList::operator=(Json&& list) {
    MarkAll();
    items_.clear();
    if (!list.is_array()) return *this;
    items_.reserve(list.size());
    for (Json& trade : list) items_.push_back(std::move(trade));
    return *this;
}

Json TradeList::ToJson() const {
    Json list = Json::array();
    for (const Json& trade : items_) list.push_back(trade);
    return list;
}

// Marking the new position also makes it a suspect, so an index already built finds the trade
// without being updated.
void TradeList::push_back(Json trade) {
    items_.push_back(std::move(trade));
    Mark(items_.size() - 1);
}

// Later trades move down one place, so positions in marks and indexes would point at the wrong
// trades: erasing 1 of 4 turns 2 and 3 into 1 and 2.
TradeList::iterator TradeList::erase(const_iterator at) {
    MarkAll();
    return items_.erase(at);
}

void TradeList::clear() {
    MarkAll();
    items_.clear();
}

// The view points into the trade's own string and ends with it; copy it before changing the trade.
std::string_view TradeList::IdOf(const Json& trade) {
    if (!trade.is_object()) return {};
    auto it = trade.find("_id");
    if (it == trade.end() || !it->is_string()) return {};
    return it->get_ref<const std::string&>();
}

namespace {

// A missing field and a non-integer such as 3.0 or "3" both read as 0, so a search for 0 matches
// those trades too.
int64_t IntOf(const Json& trade, const std::string& field) {
    if (!trade.is_object()) return 0;
    auto it = trade.find(field);
    return it != trade.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

// Ids may repeat, and the lowest position wins. Say trade 1 was indexed as "B" and then became
// "C": a search for "B" reaches it through the index but fails the check, and one for "C" finds it
// among the suspects.
size_t TradeList::Lookup(const std::string& id) const {
    if (!byIdBuilt_) {
        byId_.clear();
        byId_.reserve(items_.size());
        for (size_t at = 0; at < items_.size(); ++at) byId_.emplace(std::string(IdOf(items_[at])), at);
        byIdBuilt_ = true;
    }
    size_t first = npos;
    auto consider = [&](size_t at) {
        if (at < items_.size() && at < first && IdOf(items_[at]) == id) first = at;
    };
    auto [from, to] = byId_.equal_range(id);
    for (auto it = from; it != to; ++it) consider(it->second);
    for (size_t at : suspects_) consider(at);
    return first;
}

// Builds one index per field asked about. exceptId lets a trade be tested against the others
// without matching itself.
bool TradeList::HoldsInt(const char* field, int64_t value, std::string_view exceptId) const {
    auto found = ints_.find(std::string_view(field));
    if (found == ints_.end()) {
        found = ints_.emplace(field, std::unordered_multimap<int64_t, size_t>()).first;
        found->second.reserve(items_.size());
        for (size_t at = 0; at < items_.size(); ++at) found->second.emplace(IntOf(items_[at], found->first), at);
    }
    auto holds = [&](size_t at) {
        return at < items_.size() && IntOf(items_[at], found->first) == value && IdOf(items_[at]) != exceptId;
    };
    auto [from, to] = found->second.equal_range(value);
    for (auto it = from; it != to; ++it)
        if (holds(it->second)) return true;
    for (size_t at : suspects_)
        if (holds(at)) return true;
    return false;
}

const Json* TradeList::Find(const std::string& id) const {
    const size_t at = Lookup(id);
    return at == npos ? nullptr : &items_[at];
}

// Marks the trade even if the caller only reads it; a miss marks nothing. The pointer may dangle
// once a trade is added or erased.
Json* TradeList::Find(const std::string& id) {
    const size_t at = Lookup(id);
    if (at == npos) return nullptr;
    Mark(at);
    return &items_[at];
}

void TradeList::ForgetChanges() {
    // The suspects' entries as they are now; entries they had before stay
    // behind until so many pile up that the index is made again.
    if (byIdBuilt_) {
        for (size_t at : suspects_)
            if (at < items_.size()) byId_.emplace(std::string(IdOf(items_[at])), at);
        // With 100 trades the index may reach 264 entries; beyond that the next Lookup rebuilds
        // it.
        if (byId_.size() > 2 * items_.size() + 64) byIdBuilt_ = false;
    }
    for (auto it = ints_.begin(); it != ints_.end();) {
        for (size_t at : suspects_)
            if (at < items_.size()) it->second.emplace(IntOf(items_[at], it->first), at);
        if (it->second.size() > 2 * items_.size() + 64) it = ints_.erase(it);
        else ++it;
    }
    // Cleared only after both kinds of index have taken the suspects in; otherwise changed trades
    // could no longer be found by their new values.
    suspects_.clear();
    all_ = false;
    marked_.clear();
}

}  // namespace backend
