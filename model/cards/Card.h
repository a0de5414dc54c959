#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/BaseResponse.h"
#include "platform/json/JsonRecord.h"

// A card as the backend hands it out: a catalogue card, or a copy a user owns.
// Field names are the backend's JSON keys.

// One lock on an owned copy.
struct LockCardId {
    std::string c_id;
    std::string src_typ;  // "trade", "bid" or "contest"
    std::string src_id;
};
JSON_RECORD(LockCardId, c_id, src_typ, src_id)

struct SameCardInfo;
struct SameCardsSource;
[[maybe_unused]] inline const ::platform::json_detail::RecordTable<SameCardInfo>& QorvJsonFields(const SameCardInfo*);

// The copies grouped under one record, as a list of SameCardInfo. Grouping a
// flat list leaves the copies where they were: every record of that grouping
// shares the list and names its copies by position, and a record's SameCardInfo
// copies are made the first time anything reads them (a cell that shows the
// record, the copies view). A list of thousands of copies is grouped without
// copying one. Read from JSON, assigned or changed, the copies are the
// record's own, as in any list.
class SameCards {
public:
    using value_type = SameCardInfo;
    using List = std::vector<SameCardInfo>;
    using iterator = List::iterator;
    using const_iterator = List::const_iterator;
    using JsonList = void;  // read and written as a JSON array of its copies

    SameCards() = default;
    // Defined below, where SameCardInfo is complete (clang instantiates the list's
    // constexpr members where they are named).
    SameCards(List copies);
    SameCards(std::initializer_list<SameCardInfo> copies);
    SameCards& operator=(List copies);
    SameCards& operator=(std::initializer_list<SameCardInfo> copies);

    // Positions first .. first + count of the source's order; the copy at the
    // first position counts count (it heads the group).
    static SameCards Of(std::shared_ptr<const SameCardsSource> source, uint32_t first, uint32_t count);

    size_t size() const;
    bool empty() const { return size() == 0; }
    const SameCardInfo& operator[](size_t i) const;
    SameCardInfo& operator[](size_t i);
    const SameCardInfo& front() const;
    SameCardInfo& front();
    SameCardInfo& back();
    const_iterator begin() const;
    const_iterator end() const;
    iterator begin();
    iterator end();
    void clear();
    void resize(size_t n);
    void reserve(size_t n);
    void push_back(SameCardInfo copy);
    SameCardInfo& emplace_back();

private:
    List& Copies() const;

    mutable List copies_;
    mutable std::shared_ptr<const SameCardsSource> source_;  // until the copies are made
    uint32_t first_ = 0, count_ = 0;
};

struct Card {
    std::string id;
    std::string _id;
    std::string c_id;
    std::string img;
    std::string thmb_img;
    std::string grpId;
    std::string colId;
    std::string grpNm;
    std::string lmt;
    int32_t plyrId = 0;
    std::string cmId;
    std::string plyrPos;
    std::string nm;
    std::string card_desc;
    int32_t mulplr = 0;
    int32_t tmId = 0;
    int32_t speed = 0;
    int32_t skl = 0;
    int32_t pow = 0;
    int32_t hnds = 0;
    int32_t strn = 0;
    int32_t sNo = 0;
    int32_t powRank = 0;
    std::string tmNm;
    int32_t card_count = 0;
    bool haveIt = false;
    bool wishIt = false;
    int64_t added_on = 0;
    bool locked = false;
    std::string cDt;
    bool bookmarked = false;
    bool lock_status = false;
    std::string lock_undr;
    int32_t typ = 0;
    std::string player_first_name;
    std::string player_last_name;
    std::string u_id;
    SameCards sameCards;  // copies grouped on the client
    bool isFullEnergy = false;
    std::vector<std::string> c_ids;
    std::vector<std::string> bookmarked_c_ids;
    std::vector<LockCardId> locked_c_ids;

    // First and last name joined by a blank when both are set, else nm.
    std::string Card_Full_Name() const;
    // The copies the record stands for: card_count above 1, else two or more
    // c_ids, else 1.
    int32_t CardCount() const;
    // What holds the record's lock ("trade", "bid", "contest"), or empty.
    std::string LockedUnder() const;
    bool BookMarked() const;
    // "GK", "FW", "MF" or "DF" for the lower-case position; empty otherwise.
    std::string PlayerPosition() const;
    // _id, else c_id, chosen once and kept: a later change of either does not
    // change the id a list already keyed the card by.
    const std::string& CardId() const;
    const std::string& ImageURL() const;

    // The position rows of the filter panel, in their order.
    static std::vector<std::string> GetAllPlayerPositions();
    // sameCards becomes one copy per card, in order.
    void SetSameCardInfo(const std::vector<Card>& cards);
    // The copy kept in sameCards of a card: the fields a grouped copy keeps,
    // moved out of a card that is going away.
    static SameCardInfo SameCopyOf(const Card& card);
    static SameCardInfo SameCopyOf(Card&& card);
    // At most card_count of the grouped copies, each counting card_count.
    std::vector<Card> GetSameCards() const;

private:
    mutable std::string cardId;  // cache of CardId; not a JSON key
};

// A copy kept in Card::sameCards; adds nothing to Card.
struct SameCardInfo : Card {};

// A flat list of copies and the positions of each group's copies in it, in
// group order; shared by the records of one grouping.
struct SameCardsSource {
    std::vector<Card> copies;
    std::vector<uint32_t> order;
};

inline SameCards::SameCards(List copies) : copies_(std::move(copies)) {}
inline size_t SameCards::size() const { return source_ ? count_ : copies_.size(); }
inline const SameCardInfo& SameCards::operator[](size_t i) const { return Copies()[i]; }
inline SameCardInfo& SameCards::operator[](size_t i) { return Copies()[i]; }
inline const SameCardInfo& SameCards::front() const { return Copies().front(); }
inline SameCardInfo& SameCards::front() { return Copies().front(); }
inline SameCardInfo& SameCards::back() { return Copies().back(); }
inline SameCards::const_iterator SameCards::begin() const { return Copies().cbegin(); }
inline SameCards::const_iterator SameCards::end() const { return Copies().cend(); }
inline SameCards::iterator SameCards::begin() { return Copies().begin(); }
inline SameCards::iterator SameCards::end() { return Copies().end(); }

JSON_RECORD(Card, id, _id, c_id, img, thmb_img, grpId, colId, grpNm, lmt, plyrId, cmId, plyrPos, nm, card_desc, mulplr,
            tmId, speed, skl, pow, hnds, strn, sNo, powRank, tmNm, card_count, haveIt, wishIt, added_on, locked, cDt,
            bookmarked, lock_status, lock_undr, typ, player_first_name, player_last_name, u_id, sameCards,
            isFullEnergy, c_ids, bookmarked_c_ids, locked_c_ids)
JSON_RECORD_EXTENDS(SameCardInfo, Card)

// Equality by catalogue card (cmId): a distinct pass keeps the first record of
// each. Serves as both hash and equality of an unordered container.
struct DistinctItemComparer {
    bool operator()(const Card& a, const Card& b) const { return a.cmId == b.cmId; }
    size_t operator()(const Card& card) const { return std::hash<std::string>{}(card.cmId); }
};

// Equality of locks by the locked copy.
struct DistinctLockCardComparer {
    bool operator()(const LockCardId& a, const LockCardId& b) const { return a.c_id == b.c_id; }
    size_t operator()(const LockCardId& lock) const { return std::hash<std::string>{}(lock.c_id); }
};

// Body of the copies lookup: {"attributes":{"card_meta_id":...}}.
struct UserCardMetaAttributes {
    std::string card_meta_id;
};
JSON_RECORD(UserCardMetaAttributes, card_meta_id)

struct UserCardMetaBody {
    UserCardMetaAttributes attributes;
};
JSON_RECORD(UserCardMetaBody, attributes)

// The cards of one team in a collection group.
struct CardData {
    int32_t group_count = 0;
    std::vector<Card> cards;
};
JSON_RECORD(CardData, group_count, cards)

struct CardResponse {
    int32_t status = 0;
    std::string message;
    CardData data;
};
JSON_RECORD(CardResponse, status, message, data)

// A page of the user's or a friend's cards, and the copies lookup.
struct UserCardMetaResponse : BaseResponse {
    int64_t ts = 0;
    std::vector<Card> data;
    bool next_page = false;  // another page follows
};
JSON_RECORD_EXTENDS(UserCardMetaResponse, BaseResponse, ts, data, next_page)

// The bookmark list and the wish lists.
struct UserCardResponse : BaseResponse {
    std::vector<Card> data;
};
JSON_RECORD_EXTENDS(UserCardResponse, BaseResponse, data)

// The cards an open trade can ask for.
struct FilterTradeCardResponse : BaseResponse {
    std::vector<Card> data;
};
JSON_RECORD_EXTENDS(FilterTradeCardResponse, BaseResponse, data)
