#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/cards/Card.h"
#include "model/cards/FilterBody.h"

namespace backend {

// The card catalogue and who owns what: albums hold collections, collections
// hold groups (the app's sub-collections), a group holds catalogue cards of
// several teams, and each user owns copies of catalogue cards.
struct CardAlbum {
    std::string id;
    std::string name;
    int64_t createdAt = 0;
};

struct CardCollection {
    std::string id;
    std::string albumId;
    std::string name;
    std::string theme;  // "1" regular, "2" special
    int32_t order = 0;
    int64_t createdAt = 0;
};

struct CardGroup {
    std::string id;
    std::string collectionId;
    std::string name;
    int64_t createdAt = 0;
};

// One catalogue card; the wire record of it is built by CardStore.
struct CardMeta {
    std::string id;
    std::string groupId;
    std::string collectionId;
    std::string groupName;
    std::string position;  // "goalkeeper", "forward", "midfielder", "defender"
    std::string firstName;
    std::string lastName;
    std::string name;
    std::string description;
    std::string printRun;  // "99999": unlimited
    int32_t teamId = 0;
    std::string teamName;
    int32_t playerId = 0;
    int32_t multiplier = 1;
    int32_t speed = 0;
    int32_t skill = 0;
    int32_t power = 0;
    int32_t hands = 0;
    int32_t strength = 0;
    int32_t powerRank = 0;
    int32_t type = 0;  // 0 base, 1 insert

    std::string searchName;  // upper case, for keyword search
};

// One copy a user owns.
struct CardCopy {
    std::string id;
    std::string metaId;
    int32_t serialNo = 0;
    int64_t acquiredAt = 0;    // Unix seconds
    std::string source;        // "pack", "card_hunter", "trade", ...
    std::string lockKind;      // empty, "trade", "bid" or "contest"
    std::string lockId;        // the trade, bid or contest that holds it
    int64_t bookmarkedAt = 0;  // 0: not bookmarked
};

struct WishEntry {
    std::string metaId;
    int64_t addedAt = 0;
};

// A card query read from a request body, with its lists as sets.
struct CardQuery {
    std::string keyword;  // upper case, trimmed
    std::set<int32_t> teams;
    bool teamsGiven = false;  // a list of ids none of which is a number matches nothing
    std::string collection;
    std::set<std::string> groups;
    std::set<std::string> positions;
    std::set<std::string> lockKinds;
    bool includeUnlocked = true;  // with lock kinds: also copies no one holds
    std::string source;
    int32_t sortBy = 0;
    int32_t sortOrder = 1;
    int32_t cardType = 0;  // catalogue lists: 0 all, 1 owned, 2 not owned
    bool fromTrade = false;  // catalogue lists: only what the viewer still needs

    static CardQuery From(const FilterBodyAttributes& attributes);
    bool Matches(const CardMeta& meta) const;
    bool Matches(const CardCopy& copy) const;
};

class CardStore {
public:
    std::vector<CardAlbum> albums;
    std::vector<CardCollection> collections;
    std::vector<CardGroup> groups;
    std::vector<CardMeta> metas;                         // catalogue order
    std::map<std::string, std::vector<CardCopy>> owned;  // owner id -> copies in the order acquired
    std::map<std::string, std::vector<WishEntry>> wishes;  // owner id -> entries in the order added

    // Rebuilds the lookups; call after filling the lists.
    void Index();

    const CardMeta* Meta(const std::string& id) const;
    const CardCollection* Collection(const std::string& id) const;
    const CardGroup* Group(const std::string& id) const;
    const std::vector<CardCopy>& CopiesOf(const std::string& ownerId) const;
    CardCopy* FindCopy(const std::string& ownerId, const std::string& copyId);
    bool Wishes(const std::string& ownerId, const std::string& metaId) const;

    // A guest's copies and wishes become the account's it joins.
    void HandOver(const std::string& fromOwnerId, const std::string& toOwnerId);

    // Distinct catalogue cards the owner holds, per meta id.
    std::unordered_map<std::string, int32_t> OwnedCounts(const std::string& ownerId) const;

    // The wire record of a catalogue card, without anything of an owner.
    ::Card CatalogueCard(const CardMeta& meta) const;
    // The wire record of one copy.
    ::Card CopyCard(const CardMeta& meta, const CardCopy& copy, const std::string& ownerId) const;

    // One page of the owner's catalogue cards that have matching copies, one
    // record per catalogue card counting those copies; more says whether
    // another page follows.
    std::vector<::Card> OwnedPage(const std::string& ownerId, const CardQuery& query, size_t page, size_t size,
                                  bool& more) const;
    // One page of the owner's bookmarked copies that match, newest bookmark
    // first unless the query sorts.
    std::vector<::Card> BookmarkPage(const std::string& ownerId, const CardQuery& query, size_t page, size_t size,
                                     bool& more) const;
    // One page of catalogue cards matching the query, marked for the viewer.
    std::vector<::Card> CataloguePage(const std::string& viewerId, const CardQuery& query, size_t page, size_t size,
                                      bool& more) const;

private:
    std::unordered_map<std::string, size_t> metaAt_;
    std::unordered_map<std::string, size_t> collectionAt_;
    std::unordered_map<std::string, size_t> groupAt_;
};

}  // namespace backend
