/*
 * Keeps the backend state in an SQLite database and writes only the rows that changed. The state
 * is turned into rows, those of accounts and trades grouped by entity and the rest by table, and
 * compared with committed_, the rows of the last commit; the differences go out in one
 * transaction. Open migrates the database and then reads it, or fills it from a JSON file or the
 * seed. Save plans from the marks on users and trades, and Reload reads everything back. Adopt
 * makes a plan the new committed_, so it must follow the commit.
 */
#include "tools/backend/StateStore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/Files.h"
#include "tools/backend/CardSeed.h"
#include "tools/backend/ContestSeed.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/Schema.h"

namespace backend {
namespace {

using platform::Json;
using Value = StateStore::Value;
using Row = StateStore::Row;
using Rows = StateStore::Rows;
using Entry = StateStore::Entry;

// The rows of one account or one trade, sorted by (table, key); at is the
// trade's place in the list, which new rows are written in.
struct Keyed {
    size_t table;
    // The key columns as KeyOf joins them. Numbers in it compare as text, so this order is not the
    // order rows are inserted in.
    std::string key;
    Entry entry;
};
struct Group {
    std::vector<Keyed> rows;
    size_t at = 0;
};
using Groups = std::map<std::string, Group>;  // by user or trade id

// A row to write or remove; at and the entry's order give the order new rows
// are inserted in.
struct Change {
    size_t table;
    // Points into the plan for a write and into the committed rows for a removal. Neither may be
    // altered between Diff and the last statement of Write; moving a whole Plan leaves the entries
    // where they are.
    const Entry* entry;
    size_t at;
    // For a removal only the key columns of the row are used.
    bool erase;
};

// How one table's rows are written: the first keyColumns columns identify a
// row. stampColumn, when set, takes the time of the write on insert only, so
// it is no part of what a row is compared by.
struct TableShape {
    const char* name;
    // A Row carries its values in exactly this order, because the SQL parameters are numbered by
    // it.
    std::vector<const char*> columns;
    size_t keyColumns;
    const char* stampColumn = nullptr;
    bool perRequest = true;  // false: written when a state is made, never by a request
};

// Indexes Shapes and the per-table vectors, and sets the order of writing: Diff sorts by it, so
// accounts are written before the rows that name them, trades before bids, cards before copies,
// and copies before pack_cards.
enum Table {
    kAccounts,
    kSessions,
    kBonus,
    kCounts,
    kClaims,
    kNotifications,
    kTrades,
    kBids,
    kCatalogue,
    kMeta,
    kCards,
    kCopies,
    kWishes,
    kPurchases,
    kPacks,
    kPackCards,
    kFollows,
    kBlocks,
    kRedemptions,
    kContacts,
    kPayments,
    kBattlePacks,
    kContestSeats,
    kPasscodeTries,
    kContestCredits,
    kHuntClaims,
    kHuntVenueCards,
    kBattles,
    kTables
};

// Holds one shape per Table value in the same order; a shape in another place would send rows to
// the wrong table.
const std::array<TableShape, kTables>& Shapes() {
    static const std::array<TableShape, kTables> shapes = {{
            {"accounts",
             {"id", "email", "password_salt", "password_digest", "guest_id", "social_provider", "social_id", "nickname",
              "source", "device_token", "referred_by", "vip_expires_at", "level", "xp_points", "coins", "packs", "box",
              "cards", "record"},
             1},
            {"sessions", {"token", "refresh_token", "user_id"}, 1, "created_at"},
            {"daily_bonus", {"user_id", "bonus_id", "reward", "type", "starts_at", "expires_at", "time_zone"}, 1},
            {"achievement_counts", {"user_id", "activity_key", "count"}, 2},
            {"achievement_claims", {"user_id", "activity_key", "rule_count"}, 3},
            {"notifications", {"user_id", "position", "notification_id", "sent_time", "is_read", "body"}, 2},
            {"trades",
             {"id", "owner_id", "type", "friend_id", "status", "created_at", "updated_at", "expires_at", "is_featured",
              "onboarding", "trade_message", "accepted_bid_user_id", "offered_cards", "preferred_cards", "is_modified"},
             1},
            {"bids", {"id", "trade_id", "user_id", "position", "status", "created_at", "proposed_cards"}, 1},
            {"catalogue", {"name", "body"}, 1, nullptr, false},
            {"meta", {"key", "value"}, 1, nullptr, false},
            {"cards", {"id", "name", "team_id", "rarity", "body"}, 1, nullptr, false},
            {"card_copies",
             {"id", "card_id", "owner_id", "acquired_at", "serial_no", "source", "lock_kind", "lock_id", "bookmarked_at"},
             1},
            {"wish_list", {"user_id", "card_id", "created_at"}, 2},
            {"purchases",
             {"id", "user_id", "product_id", "kind", "coins_spent", "coins_granted", "receipt", "created_at", "reply"},
             1},
            {"packs", {"id", "owner_id", "kind", "purchase_id", "created_at", "opened_at"}, 1},
            {"pack_cards", {"pack_id", "position", "copy_id"}, 2},
            {"follows", {"user_id", "followed_id", "created_at"}, 2},
            {"user_blocks", {"user_id", "blocked_user_id", "created_at"}, 2},
            {"promo_redemptions", {"user_id", "promo_code", "redeemed_at"}, 2},
            {"contact_messages", {"id", "user_id", "topic_id", "email", "phone", "body", "created_at"}, 1},
            {"payments", {"token", "order_id", "product_id", "created_at", "item"}, 1},
            {"battle_packs", {"id", "owner_id", "kind", "purchase_id", "created_at", "used_at", "battle_id"}, 1},
            {"contest_seats",
             {"season_id", "user_id", "reserved_until", "joined_at", "paid_with", "coins_paid", "purchase_token"},
             2},
            {"contest_passcode_tries", {"user_id", "season_id", "position", "tried_at"}, 3},
            {"contest_reward_credits", {"user_id", "reward_key", "coins"}, 2, "credited_at"},
            {"hunt_cover_claims", {"user_id", "claimed_at"}, 1},
            {"hunt_venue_cards", {"user_id", "venue_id", "issued"}, 2},
            {"battles",
             {"id", "user_one_id", "user_two_id", "kind", "status", "created_at", "ends_at", "ended_at", "ended_seen_by",
              "body"},
             1},
    }};
    return shapes;
}

// Builds the insert that updates on a key conflict. For achievement_counts it gives VALUES (?1,
// ?2, ?3) ON CONFLICT (user_id, activity_key) DO UPDATE SET count = excluded.count.
std::string UpsertSql(const TableShape& shape) {
    std::string names, values, keys, updates;
    for (size_t i = 0; i < shape.columns.size(); ++i) {
        names += (i ? ", " : "") + std::string(shape.columns[i]);
        values += (i ? ", ?" : "?") + std::to_string(i + 1);
        if (i < shape.keyColumns) keys += (i ? ", " : "") + std::string(shape.columns[i]);
        else updates += (updates.empty() ? "" : ", ") + std::string(shape.columns[i]) + " = excluded." + shape.columns[i];
    }
    // The stamp takes the parameter after the last column, ?4 for sessions. It is left out of the
    // updates, so a later write of the same key keeps the first time.
    if (shape.stampColumn) {
        names += std::string(", ") + shape.stampColumn;
        values += ", ?" + std::to_string(shape.columns.size() + 1);
    }
    // A table whose columns are all key, such as achievement_claims, has nothing to update and
    // gets DO NOTHING.
    return "INSERT INTO " + std::string(shape.name) + " (" + names + ") VALUES (" + values + ") ON CONFLICT (" + keys +
           ") DO " + (updates.empty() ? "NOTHING" : "UPDATE SET " + updates);
}

// For pack_cards this ends in WHERE pack_id = ?1 AND position = ?2. The parameters match the start
// of a Row because key columns come first.
std::string DeleteSql(const TableShape& shape) {
    std::string where;
    for (size_t i = 0; i < shape.keyColumns; ++i)
        where += (i ? " AND " : "") + std::string(shape.columns[i]) + " = ?" + std::to_string(i + 1);
    return "DELETE FROM " + std::string(shape.name) + " WHERE " + where;
}

// count is the whole row for an upsert and just the key columns for a removal. A Value holding
// neither a number nor text is bound as NULL.
void BindRow(Statement& statement, const Row& row, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // SQL parameters count from 1, the row from 0.
        const int index = static_cast<int>(i + 1);
        if (auto* number = std::get_if<int64_t>(&row[i])) statement.Bind(index, *number);
        else if (auto* text = std::get_if<std::string>(&row[i])) statement.Bind(index, *text);
        else statement.BindNull(index);
    }
}

// Empty text is stored as NULL: the unique lookups ignore accounts without one.
Value Optional(const std::string& text) { return text.empty() ? Value() : Value(text); }
Value Text(std::string text) { return Value(std::move(text)); }
Value Number(int64_t number) { return Value(number); }

// Gives the text by which rows are matched between two plans. Position 10 sorts before position 2
// here, which does no harm to the comparison as both sides sort alike.
std::string KeyOf(const Row& row, size_t keyColumns) {
    std::string key;
    for (size_t i = 0; i < keyColumns; ++i) {
        // The separator keeps ("ab", "c") and ("a", "bc") apart.
        if (i) key += '\x1f';
        if (auto* number = std::get_if<int64_t>(&row[i])) key += std::to_string(*number);
        else if (auto* text = std::get_if<std::string>(&row[i])) key += *text;
    }
    return key;
}

// A second row under the same key replaces the first, as an upsert in the table would.
void Put(Rows& rows, Table table, Row row) {
    std::string key = KeyOf(row, Shapes()[table].keyColumns);
    // Remembers the place of the row in the state, since the map sorts by key. The comparison
    // ignores it, so a row that only moved is not written again.
    const size_t order = rows.size();
    rows[std::move(key)] = Entry{std::move(row), order};
}

// These follow vip_expires_at in the accounts table, in this order. UserRows and Read both walk
// the list, so a change here needs the same change in the shape and in the SELECT.
constexpr const char* kScoreColumns[] = {"level", "xp_points", "coins", "packs", "box", "cards"};

// Accepts true and any nonzero integer; a missing field or another type counts as false.
bool IsTrue(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && ((it->is_boolean() && it->get<bool>()) || (it->is_number_integer() && it->get<int64_t>() != 0));
}

// Ties a catalogue row's name to the member of BackendState holding that document, so saving and
// loading share one list.
struct CatalogueEntry {
    const char* name;
    Json BackendState::*field;
};
// A document added here is saved and loaded without further code. teamsStamp and the card lists
// are handled apart, as they are not Json members.
constexpr CatalogueEntry kCatalogueEntries[] = {
        {"teams", &BackendState::teams},
        {"banners", &BackendState::banners},
        {"modules", &BackendState::modules},
        {"inserts", &BackendState::inserts},
        {"iapBundles", &BackendState::iapBundles},
        {"store", &BackendState::store},
        {"levels", &BackendState::levels},
        {"avatars", &BackendState::avatars},
        {"achievements", &BackendState::achievements},
        {"newsChannel", &BackendState::newsChannel},
        {"newsArticles", &BackendState::newsArticles},
        {"newUser", &BackendState::newUser},
        {"promoCodes", &BackendState::promoCodes},
        {"contests", &BackendState::contests},
};

// The card catalogue's albums, collections and groups are catalogue documents;
// its cards are rows of their own, with the whole card in body.
Json CardAlbumsJson(const CardStore& cards) {
    Json list = Json::array();
    for (const CardAlbum& a : cards.albums) list.push_back({{"id", a.id}, {"name", a.name}, {"created_at", a.createdAt}});
    return list;
}

Json CardCollectionsJson(const CardStore& cards) {
    Json list = Json::array();
    for (const CardCollection& c : cards.collections)
        list.push_back({{"id", c.id}, {"album_id", c.albumId}, {"name", c.name}, {"theme", c.theme}, {"order", c.order},
                        {"created_at", c.createdAt}});
    return list;
}

Json CardGroupsJson(const CardStore& cards) {
    Json list = Json::array();
    for (const CardGroup& g : cards.groups)
        list.push_back({{"id", g.id}, {"collection_id", g.collectionId}, {"name", g.name}, {"created_at", g.createdAt}});
    return list;
}

// Called for every catalogue row; a name other than the three below adds nothing. Items are
// appended, so the lists must be empty before a load.
void ReadCardCatalogue(CardStore& cards, const std::string& name, const Json& body) {
    if (!body.is_array()) return;
    for (const Json& item : body) {
        if (!item.is_object()) continue;
        if (name == "cardAlbums")
            cards.albums.push_back({JsonFields::Text(item, "id"), JsonFields::Text(item, "name"), JsonFields::Int(item, "created_at")});
        else if (name == "cardCollections")
            cards.collections.push_back({JsonFields::Text(item, "id"), JsonFields::Text(item, "album_id"),
                                         JsonFields::Text(item, "name"), JsonFields::Text(item, "theme"),
                                         static_cast<int32_t>(JsonFields::Int(item, "order")), JsonFields::Int(item, "created_at")});
        else if (name == "cardGroups")
            cards.groups.push_back({JsonFields::Text(item, "id"), JsonFields::Text(item, "collection_id"),
                                    JsonFields::Text(item, "name"), JsonFields::Int(item, "created_at")});
    }
}

// The id is not in the body, it has its own column. Each key here needs its counterpart in
// MetaFrom, or the field is lost on the next load.
Json MetaJson(const CardMeta& m) {
    return {{"group_id", m.groupId},     {"collection_id", m.collectionId}, {"group_name", m.groupName},
            {"position", m.position},    {"first_name", m.firstName},       {"last_name", m.lastName},
            {"name", m.name},            {"description", m.description},    {"print_run", m.printRun},
            {"team_id", m.teamId},       {"team_name", m.teamName},         {"player_id", m.playerId},
            {"multiplier", m.multiplier}, {"speed", m.speed},               {"skill", m.skill},
            {"power", m.power},          {"hands", m.hands},                {"strength", m.strength},
            {"power_rank", m.powerRank}, {"type", m.type}};
}

// Reads the whole card from the body. The name, team_id and rarity columns are not read back, so
// editing only those has no effect on the state.
CardMeta MetaFrom(const std::string& id, const Json& body) {
    auto number = [&](const char* key) { return static_cast<int32_t>(JsonFields::Int(body, key)); };
    CardMeta m;
    m.id = id;
    m.groupId = JsonFields::Text(body, "group_id");
    m.collectionId = JsonFields::Text(body, "collection_id");
    m.groupName = JsonFields::Text(body, "group_name");
    m.position = JsonFields::Text(body, "position");
    m.firstName = JsonFields::Text(body, "first_name");
    m.lastName = JsonFields::Text(body, "last_name");
    m.name = JsonFields::Text(body, "name");
    m.description = JsonFields::Text(body, "description");
    m.printRun = JsonFields::Text(body, "print_run");
    m.teamId = number("team_id");
    m.teamName = JsonFields::Text(body, "team_name");
    m.playerId = number("player_id");
    m.multiplier = number("multiplier");
    m.speed = number("speed");
    m.skill = number("skill");
    m.power = number("power");
    m.hands = number("hands");
    m.strength = number("strength");
    m.powerRank = number("power_rank");
    m.type = number("type");
    return m;
}

// The copies of unopened packs leave their owners' lists for the packs again.
void SealUnopened(BackendState& state) {
    for (OwnedPack& pack : state.packs) {
        // The copies of an opened pack belong in the owner's list and stay there.
        if (pack.openedAt != 0 || pack.copyIds.empty()) continue;
        auto found = state.cards.owned.find(pack.ownerId);
        if (found == state.cards.owned.end()) continue;
        std::vector<CardCopy>& copies = found->second;
        std::set<std::string> ids(pack.copyIds.begin(), pack.copyIds.end());
        // Moves the pack's copies to the end and keeps both parts in order. With copies A, B, C, D
        // and a pack listing D, B, the owner keeps A, C and the tail is B, D.
        auto kept = std::stable_partition(copies.begin(), copies.end(), [&](const CardCopy& c) { return !ids.count(c.id); });
        std::map<std::string, CardCopy> byId;
        // Looked up by id so that sealed follows the order of copyIds, D then B in that example,
        // rather than the order of acquisition.
        for (auto it = kept; it != copies.end(); ++it) byId.emplace(it->id, std::move(*it));
        copies.erase(kept, copies.end());
        // An id with no copy among the owner's is passed over.
        for (const std::string& id : pack.copyIds)
            if (auto at = byId.find(id); at != byId.end()) pack.sealed.push_back(std::move(at->second));
    }
}

// The owner is passed in because a copy does not name it. A zero bookmark time and empty lock
// fields are written as NULL.
void PutCopy(std::vector<Rows>& rows, const std::string& ownerId, const CardCopy& c) {
    Put(rows[kCopies], kCopies,
        {Text(c.id), Text(c.metaId), Text(ownerId), Number(c.acquiredAt), Number(c.serialNo), Text(c.source),
         Optional(c.lockKind), Optional(c.lockId), c.bookmarkedAt > 0 ? Number(c.bookmarkedAt) : Value()});
}

// Adds the rows of copies, payments and wishes on each plan, and the card catalogue only when
// whole is set, as those tables are not written by requests.
void PutCards(std::vector<Rows>& rows, const BackendState& state, bool whole) {
    const CardStore& cards = state.cards;
    for (const auto& [ownerId, copies] : cards.owned) {
        if (!state.users.count(ownerId)) continue;  // gone with its account
        for (const CardCopy& c : copies) PutCopy(rows, ownerId, c);
    }
    // An unopened pack's copies are rows of their owner too; loading seals them again.
    for (const auto& [token, p] : state.payments)
        Put(rows[kPayments], kPayments,
            {Text(token), Text(p.orderId), Text(p.productId), Number(p.createdAt), Text(platform::DumpJson(p.item))});
    for (const OwnedPack& pack : state.packs) {
        if (!state.users.count(pack.ownerId)) continue;
        for (const CardCopy& c : pack.sealed) PutCopy(rows, pack.ownerId, c);
    }
    for (const auto& [ownerId, entries] : cards.wishes) {
        if (!state.users.count(ownerId)) continue;
        for (const WishEntry& w : entries) Put(rows[kWishes], kWishes, {Text(ownerId), Text(w.metaId), Number(w.addedAt)});
    }
    if (!whole) return;
    // team_id and rarity repeat what the body holds; type 0 is written as base, anything else as
    // insert.
    for (const CardMeta& m : cards.metas)
        Put(rows[kCards], kCards,
            {Text(m.id), Text(m.name), Number(m.teamId), Text(m.type != 0 ? "insert" : "base"), Text(platform::DumpJson(MetaJson(m)))});
    Put(rows[kCatalogue], kCatalogue, {Text("cardAlbums"), Text(platform::DumpJson(CardAlbumsJson(cards)))});
    Put(rows[kCatalogue], kCatalogue, {Text("cardCollections"), Text(platform::DumpJson(CardCollectionsJson(cards)))});
    Put(rows[kCatalogue], kCatalogue, {Text("cardGroups"), Text(platform::DumpJson(CardGroupsJson(cards)))});
}

// The rows of one account or one trade, sorted by (table, key); the last row
// put under a key holds.
void PutIn(Group& group, Table table, Row row) {
    std::string key = KeyOf(row, Shapes()[table].keyColumns);
    // Taken before Finish sorts the rows, so the order in which they were put survives.
    const size_t order = group.rows.size();
    group.rows.push_back(Keyed{static_cast<size_t>(table), std::move(key), Entry{std::move(row), order}});
}

void Finish(Group& group) {
    auto less = [](const Keyed& a, const Keyed& b) { return a.table != b.table ? a.table < b.table : a.key < b.key; };
    // The sort must be stable: the last put of equal keys has to stay last for the loop below to
    // keep it.
    std::stable_sort(group.rows.begin(), group.rows.end(), less);
    // Of rows under one key the last put holds.
    std::vector<Keyed> kept;
    kept.reserve(group.rows.size());
    for (Keyed& row : group.rows) {
        if (!kept.empty() && kept.back().table == row.table && kept.back().key == row.key) kept.back() = std::move(row);
        else kept.push_back(std::move(row));
    }
    group.rows = std::move(kept);
}

// Builds all rows of one account, from accounts to redemptions. The result depends on the account
// and on which other accounts exist, as follows and blocks of missing ones are left out.
Group UserRows(const BackendState& state, const std::string& id, const UserAccount& user) {
    Group group;
    const Json& score = JsonFields::Object(user.record, "score");
    // The values must match the columns of the accounts shape one by one: 12 here, 6 scores and
    // the record make 19.
    Row account = {Text(id),
                   Optional(user.email),
                   Optional(user.password.salt),
                   Optional(user.password.digest),
                   Optional(user.guestId),
                   Optional(user.socialProvider),
                   Optional(user.socialId),
                   Text(user.Text("nick_name")),
                   Text(user.Text("source")),
                   Optional(user.deviceToken),
                   Optional(user.referredBy),
                   Number(user.vipExpiresAt)};
    for (const char* column : kScoreColumns) account.push_back(Number(JsonFields::Int(score, column)));
    // The record repeats the nickname, source and scores of the columns; on loading, the columns
    // win.
    account.push_back(Text(platform::DumpJson(user.record)));
    PutIn(group, kAccounts, std::move(account));

    // The token alone is the key. A session without a refresh token gets NULL.
    for (const auto& [token, refresh] : user.sessions) PutIn(group, kSessions, {Text(token), Optional(refresh), Text(id)});
    const Json& bonus = user.dailyBonus;
    // Written for each account, with blanks and zeros when there is no bonus.
    PutIn(group, kBonus,
          {Text(id), Text(JsonFields::Text(bonus, "_id")), Number(JsonFields::Int(bonus, "rwrd")),
           Text(JsonFields::Text(bonus, "typ")), Number(JsonFields::Int(bonus, "start_at")),
           Number(JsonFields::Int(bonus, "exp_at")), Text(JsonFields::Text(bonus, "time_zn"))});
    for (const auto& [key, count] : user.achievementCounts) PutIn(group, kCounts, {Text(id), Text(key), Number(count)});
    // All three columns form the key, so a rule listed twice is one row.
    for (const auto& [key, rules] : user.claimedRules)
        for (int rule : rules) PutIn(group, kClaims, {Text(id), Text(key), Number(rule)});
    for (const auto& [other, at] : user.following)
        if (state.users.count(other)) PutIn(group, kFollows, {Text(id), Text(other), Number(at)});
    // Positions are counted anew each time. If the first of three differing notifications goes,
    // rows 0 and 1 are rewritten with their successors and row 2 is removed.
    int64_t position = 0;
    if (user.notifications.is_array())
        for (const Json& n : user.notifications)
            PutIn(group, kNotifications,
                  {Text(id), Number(position++), Optional(JsonFields::Text(n, "id")), Number(JsonFields::Int(n, "sent_time")),
                   Number(IsTrue(n, "is_read") ? 1 : 0), Text(platform::DumpJson(n))});
    // A block of oneself gets no row either.
    for (const auto& [other, at] : user.blocked)
        if (other != id && state.users.count(other)) PutIn(group, kBlocks, {Text(id), Text(other), Number(at)});
    for (const auto& [code, at] : user.redeemedCodes) PutIn(group, kRedemptions, {Text(id), Text(code), Number(at)});
    Finish(group);
    return group;
}

// Builds the trade's row and those of its bids. at is the trade's index in the list and orders the
// inserts, so trades written together go in as the list has them.
Group TradeRows(const Json& trade, size_t at) {
    Group group;
    group.at = at;
    const std::string tradeId = JsonFields::Text(trade, "_id");
    // An empty string is kept as text and only an absent or non-string value becomes NULL, because
    // Read adds the field back whenever the column is not NULL.
    auto accepted = trade.find("accepted_bid_user_id");
    PutIn(group, kTrades,
          {Text(tradeId), Optional(JsonFields::Text(trade, "user_id")), Text(JsonFields::Text(trade, "type")),
           Optional(JsonFields::Text(trade, "friend_id")), Text(JsonFields::Text(trade, "status")),
           Number(JsonFields::Int(trade, "created_at")), Number(JsonFields::Int(trade, "updated_at")),
           Number(JsonFields::Int(trade, "expires_at")), Number(IsTrue(trade, "is_featured") ? 1 : 0),
           Number(IsTrue(trade, "onboarding") ? 1 : 0), Text(JsonFields::Text(trade, "trade_message")),
           accepted != trade.end() && accepted->is_string() ? Text(accepted->get<std::string>()) : Value(),
           Text(platform::DumpJson(trade.value("offered_cards", Json::array()))),
           Text(platform::DumpJson(trade.value("preferred_cards", Json::array()))),
           Number(IsTrue(trade, "is_modified") ? 1 : 0)});
    int64_t position = 0;
    // The place in the array is stored with the bid, and Read sorts by it to restore the order.
    for (const Json& bid : trade.value("bids", Json::array()))
        PutIn(group, kBids,
              {Text(JsonFields::Text(bid, "_id")), Text(tradeId), Optional(JsonFields::Text(bid, "user_id")),
               Number(position++), Text(JsonFields::Text(bid, "status")), Number(JsonFields::Int(bid, "created_at")),
               Text(platform::DumpJson(bid.value("proposed_cards", Json::array())))});
    Finish(group);
    return group;
}

void AllUserRows(const BackendState& state, Groups& groups) {
    for (const auto& [id, user] : state.users) groups[id] = UserRows(state, id, user);
}

// Trades are grouped by id; of two with one id the later holds, as it would in one table.
void AllTradeRows(const BackendState& state, Groups& groups, std::vector<std::string>& at) {
    // at ends up with one id per trade, repeated ids included, while groups holds each id once.
    // Adopt compares the two sizes to tell whether ids are unique.
    at.clear();
    at.reserve(state.trades.size());
    for (size_t i = 0; i < state.trades.size(); ++i) {
        at.emplace_back(TradeList::IdOf(state.trades[i]));
        groups[at.back()] = TradeRows(state.trades[i], i);
    }
}

// The rows of the tables no account or trade groups, per table; the catalogue
// and meta tables only when whole is set.
std::vector<Rows> OtherRows(const BackendState& state, bool whole, const std::string& origin) {
    // One entry per table, so the index matches the enum. The tables of accounts and trades stay
    // empty here and compare equal to equally empty committed ones.
    std::vector<Rows> rows(kTables);
    for (const ContactMessage& m : state.contactMessages) {
        if (!state.users.count(m.userId)) continue;
        Put(rows[kContacts], kContacts,
            {Text(m.id), Text(m.userId), Text(m.topicId), Text(m.email), Text(m.phone), Text(m.body), Number(m.createdAt)});
    }
    if (whole) {
        for (const CatalogueEntry& entry : kCatalogueEntries)
            Put(rows[kCatalogue], kCatalogue, {Text(entry.name), Text(platform::DumpJson(state.*entry.field))});
        Put(rows[kCatalogue], kCatalogue, {Text("teamsStamp"), Text(platform::DumpJson(Json(state.teamsStamp)))});
        // Records what the database was made from: the name of the converted file, or seed when no
        // origin is given.
        Put(rows[kMeta], kMeta, {Text("made_from"), Text(origin.empty() ? "seed" : origin)});
    }
    PutCards(rows, state, whole);
    // The map key is the receipt, but the table is keyed by the purchase's own id.
    for (const auto& [token, p] : state.purchases) {
        if (!state.users.count(p.userId)) continue;
        Put(rows[kPurchases], kPurchases,
            {Text(p.id), Text(p.userId), Text(p.productId), Text(p.kind), Number(0), Number(p.coinsGranted),
             Text(token), Number(p.createdAt), Text(platform::DumpJson(p.reply))});
    }
    for (const auto& [token, p] : state.payments)
        Put(rows[kPayments], kPayments,
            {Text(token), Text(p.orderId), Text(p.productId), Number(p.createdAt), Text(platform::DumpJson(p.item))});
    for (const auto& [key, seat] : state.contestSeats) {
        // Rows that name a user no longer in the state are skipped here and in the loops around,
        // since the tables refuse them.
        if (!state.users.count(seat.userId)) continue;
        Put(rows[kContestSeats], kContestSeats,
            {Text(seat.seasonId), Text(seat.userId), Number(seat.reservedUntil), Number(seat.joinedAt),
             Text(seat.paidWith), Number(seat.coinsPaid), Optional(seat.purchaseToken)});
    }
    for (const auto& [key, tries] : state.passcodeTries) {
        if (!state.users.count(key.first)) continue;
        // The tries have no id of their own, so the place in the list completes the key and keeps
        // their order.
        int64_t position = 0;
        for (int64_t at : tries)
            Put(rows[kPasscodeTries], kPasscodeTries, {Text(key.first), Text(key.second), Number(position++), Number(at)});
    }
    for (const auto& [key, coins] : state.contestCredits) {
        if (!state.users.count(key.first)) continue;
        Put(rows[kContestCredits], kContestCredits, {Text(key.first), Text(key.second), Number(coins)});
    }
    for (const auto& [userId, at] : state.huntClaims)
        if (state.users.count(userId)) Put(rows[kHuntClaims], kHuntClaims, {Text(userId), Number(at)});
    for (const auto& [key, issued] : state.huntIssued)
        if (state.users.count(key.first))
            Put(rows[kHuntVenueCards], kHuntVenueCards, {Text(key.first), Text(key.second), Number(issued)});
    for (const OwnedPack& pack : state.packs) {
        if (!state.users.count(pack.ownerId)) continue;
        // An unopened pack has NULL in opened_at rather than 0.
        Put(rows[kPacks], kPacks,
            {Text(pack.id), Text(pack.ownerId), Text(pack.kind), Optional(pack.purchaseId), Number(pack.createdAt),
             pack.openedAt > 0 ? Number(pack.openedAt) : Value()});
        // The copies are linked by position, which gives copyIds back in the same order.
        int64_t position = 0;
        for (const std::string& copy : pack.copyIds) Put(rows[kPackCards], kPackCards, {Text(pack.id), Number(position++), Text(copy)});
    }
    for (const BattlePack& pack : state.battlePacks) {
        if (!state.users.count(pack.ownerId)) continue;
        Put(rows[kBattlePacks], kBattlePacks,
            {Text(pack.id), Text(pack.ownerId), Text(pack.kind), Optional(pack.purchaseId), Number(pack.createdAt),
             pack.usedAt > 0 ? Number(pack.usedAt) : Value(), Optional(pack.battleId)});
    }
    for (const Battle& b : state.battles) {
        // An empty second user is allowed and stored as NULL. A battle naming a missing user on
        // either side gets no row.
        if (!state.users.count(b.userOneId) || (!b.userTwoId.empty() && !state.users.count(b.userTwoId))) continue;
        // Joined with commas and split again in Read, so an id must not contain one.
        std::string seen;
        for (const std::string& id : b.endedSeenBy) seen += (seen.empty() ? "" : ",") + id;
        Put(rows[kBattles], kBattles,
            {Text(b.id), Text(b.userOneId), Optional(b.userTwoId), Text(b.kind), Text(b.status), Number(b.createdAt),
             Number(b.endsAt), b.endedAt > 0 ? Number(b.endedAt) : Value(), Text(seen), Text(platform::DumpJson(b.Body()))});
    }
    return rows;
}

// A state made elsewhere may name accounts that are gone (a guest joined to an
// account before trades moved with it); the tables refuse such references.
void DropDanglingUsers(BackendState& state) {
    // An absent or empty id counts as known, since it refers to nobody.
    auto known = [&](const Json& object, const char* key) {
        std::string id = JsonFields::Text(object, key);
        return id.empty() || state.users.count(id) > 0;
    };
    for (Json& trade : state.trades) {
        if (!trade.is_object()) continue;
        // The reference is emptied and the trade kept. TradeRows then writes NULL, which refers to
        // no account.
        for (const char* key : {"user_id", "friend_id"})
            if (!known(trade, key)) trade[key] = "";
        if (trade.contains("bids") && trade["bids"].is_array())
            for (Json& bid : trade["bids"])
                if (bid.is_object() && !known(bid, "user_id")) bid["user_id"] = "";
    }
}

// Text that does not parse gives the fallback, so one unreadable document does not stop a load.
Json ParsedOr(const std::string& text, Json fallback) {
    Json value;
    return platform::ParseJson(text, value) ? value : fallback;
}

void RemoveDatabaseFiles(const std::string& path) {
    // SQLite keeps its write-ahead log, shared memory and rollback journal beside the database
    // under these suffixes. They go with it, or a new database at the same path would meet the old
    // one's journal.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) platform::Files::Remove(path + suffix);
}

}  // namespace

// The rows as of the last commit: those of accounts and trades by entity, the
// rest by table.
struct StateStore::Committed {
    // Starts with an empty map for each table. Before the first Adopt a plan therefore sees every
    // row as new, which is how a fresh database gets filled.
    std::vector<Rows> tables = std::vector<Rows>(kTables);
    Groups users;
    Groups trades;
    std::vector<std::string> tradeAt;  // each trade's id, by position
    // While this is false, Save plans all trades, since an id no longer points to a single place
    // in the list.
    bool tradeIdsUnique = true;
};

// What one write puts in the database, and the rows it leaves committed.
struct StateStore::Plan {
    // Set when the tables not written by requests are planned too. Without it they are empty in
    // the plan, and Diff and Adopt must leave them alone.
    bool whole = false;
    std::vector<Rows> tables;
    bool allUsers = false;
    Groups users;                        // the accounts planned; every one when allUsers
    // Their committed rows become removals.
    std::vector<std::string> goneUsers;  // marked accounts no longer there
    bool allTrades = false;
    Groups trades;
    std::vector<std::string> tradeAt;    // allTrades: every trade's id; else those of new trades
    // Filled by Diff, which must run after all the rows above are in place, as the changes point
    // at them.
    std::vector<Change> changes;
};

namespace {

void DiffTable(size_t t, const Rows& before, const Rows& after, std::vector<Change>& changes) {
    // Both maps are ordered by key, so one walk finds the rows gone, new and changed.
    auto b = before.begin();
    auto a = after.begin();
    // With a and b before, and a changed b and c after, this gives a removal of a and writes of b
    // and c.
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            // The entry comes from the old rows, the only place a removed row still exists. The
            // place is 0 because these rows belong to no group.
            changes.push_back({t, &(b++)->second, 0, true});
        } else if (b == before.end() || a->first < b->first) {
            changes.push_back({t, &(a++)->second, 0, false});
        } else {
            // Only the values are compared; the entry's order plays no part.
            if (a->second.row != b->second.row) changes.push_back({t, &a->second, 0, false});
            ++a;
            ++b;
        }
    }
}

// The same walk as DiffTable over the sorted vectors of one entity. A null before means all rows
// are new, a null after that all are gone.
void DiffGroup(const Group* before, const Group* after, std::vector<Change>& changes) {
    static const Group none;
    const std::vector<Keyed>& old = (before ? *before : none).rows;
    const std::vector<Keyed>& now = (after ? *after : none).rows;
    // Must be the order Finish sorted by, or the walk would miss pairs and report them as removed
    // and new.
    auto less = [](const Keyed& x, const Keyed& y) { return x.table != y.table ? x.table < y.table : x.key < y.key; };
    auto b = old.begin();
    auto a = now.begin();
    while (b != old.end() || a != now.end()) {
        if (a == now.end() || (b != old.end() && less(*b, *a))) {
            // before is not null here: without it old is empty and this branch is not reached.
            changes.push_back({b->table, &b->entry, before->at, true});
            ++b;
        } else if (b == old.end() || less(*a, *b)) {
            changes.push_back({a->table, &a->entry, after->at, false});
            ++a;
        } else {
            if (a->entry.row != b->entry.row) changes.push_back({a->table, &a->entry, after->at, false});
            ++a;
            ++b;
        }
    }
}

// Pairs whole accounts or trades by id first; a group on one side only is removed or written in
// full.
void DiffGroups(const Groups& before, const Groups& after, std::vector<Change>& changes) {
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            DiffGroup(&(b++)->second, nullptr, changes);
        } else if (b == before.end() || a->first < b->first) {
            DiffGroup(nullptr, &(a++)->second, changes);
        } else {
            DiffGroup(&b->second, &a->second, changes);
            ++a;
            ++b;
        }
    }
}

// The pointer leads into the committed rows and holds until the next Adopt.
const Group* Before(const Groups& groups, const std::string& key) {
    auto it = groups.find(key);
    return it == groups.end() ? nullptr : &it->second;
}

// A change as text, to compare two plans; keys and values stay out of messages.
std::string Signature(const Change& change) {
    // Starts with the table number and a sign, so a bid to write begins with 7+ and one to remove
    // with 7-. Save reads the number back from there.
    std::string text = std::to_string(change.table) + (change.erase ? "-" : "+");
    const Row& row = change.entry->row;
    // A removal is told by its key alone, as that is all the DELETE uses.
    const size_t count = change.erase ? Shapes()[change.table].keyColumns : row.size();
    for (size_t i = 0; i < count; ++i) {
        // The letter marks the type, so the number 5 and the text "5" give different signatures.
        if (auto* number = std::get_if<int64_t>(&row[i])) text += "\x1e" "n" + std::to_string(*number);
        else if (auto* value = std::get_if<std::string>(&row[i])) text += "\x1e" "s" + *value;
        else text += "\x1e" "0";
    }
    return text;
}

bool VerifyFromEnvironment() {
    const char* value = std::getenv("QORV_VERIFY_SAVES");
    // Unset, empty and "0" turn the check off; any other value, even "false", turns it on.
    return value && *value && std::string(value) != "0";
}

}  // namespace

// Starts with nothing committed. The schema is not created here; Open migrates before the first
// read or write.
StateStore::StateStore(const std::string& path)
    : db_(path), committed_(std::make_unique<Committed>()), verify_(VerifyFromEnvironment()) {}

// Defined here because the unique_ptr needs the full Committed type to delete it.
StateStore::~StateStore() = default;

// Plans from the complete state without looking at the marks. Open and Reload use it to take in
// what was read, and Save to check a marked plan.
StateStore::Plan StateStore::PlanAll(const BackendState& state, bool whole, const std::string& origin) const {
    Plan plan;
    plan.whole = whole;
    plan.tables = OtherRows(state, whole, origin);
    plan.allUsers = true;
    AllUserRows(state, plan.users);
    plan.allTrades = true;
    AllTradeRows(state, plan.trades, plan.tradeAt);
    Diff(plan);
    return plan;
}

// Builds account and trade rows only for what was marked since the last Adopt; a change made
// without a mark is not planned. The other tables are rebuilt in full each time.
StateStore::Plan StateStore::PlanMarked(const BackendState& state) const {
    Plan plan;
    plan.tables = OtherRows(state, false, {});
    if (state.users.AllMarked()) {
        plan.allUsers = true;
        AllUserRows(state, plan.users);
    } else {
        for (const std::string& id : state.users.Marked()) {
            auto it = state.users.find(id);
            // Marked but no longer in the map: the account was removed, so its committed rows have
            // to go.
            if (it == state.users.end()) plan.goneUsers.push_back(id);
            else plan.users[id] = UserRows(state, id, it->second);
        }
    }
    // Trades are planned one by one while each keeps its place and id and
    // new ones come last with ids of their own; otherwise all of them.
    const TradeList& trades = state.trades;
    const size_t before = committed_->tradeAt.size();
    // A shorter list means trades were removed and places have shifted, so places no longer match
    // the committed ids.
    bool all = trades.AllMarked() || !committed_->tradeIdsUnique || trades.size() < before;
    // Each new place must be marked. With 3 trades committed and 5 in the list, marks on 3 and 4
    // allow the short way; a mark on 4 alone plans everything.
    for (size_t at = before; !all && at < trades.size(); ++at) all = !trades.Marked().count(at);
    if (!all) {
        // Each of these slots is filled below, because the loop above found every new place
        // marked.
        plan.tradeAt.resize(trades.size() - before);
        std::set<std::string> added;
        for (size_t at : trades.Marked()) {
            if (at >= trades.size()) continue;
            std::string id(TradeList::IdOf(trades[at]));
            if (at < before) {
                // Another id at a committed place means the trade there was replaced or moved.
                all = committed_->tradeAt[at] != id;
            } else {
                // A new trade must not repeat an id that is committed or was added in this same
                // pass, or two trades would share one group.
                all = committed_->trades.count(id) > 0 || !added.insert(id).second;
                if (!all) plan.tradeAt[at - before] = id;
            }
            if (all) break;
            plan.trades[id] = TradeRows(trades[at], at);
        }
    }
    // Drops what the loop had gathered before it gave up; AllTradeRows clears tradeAt itself.
    if (all) {
        plan.trades.clear();
        plan.allTrades = true;
        AllTradeRows(state, plan.trades, plan.tradeAt);
    }
    Diff(plan);
    return plan;
}

// Compares the plan with the committed rows and leaves the changes sorted for writing. An entity
// not planned is not compared, so its rows stay as they are.
void StateStore::Diff(Plan& plan) const {
    // Without whole, the catalogue, meta and cards tables are empty in the plan and would
    // otherwise come out as removed.
    for (size_t t = 0; t < kTables; ++t)
        if (Shapes()[t].perRequest || plan.whole) DiffTable(t, committed_->tables[t], plan.tables[t], plan.changes);
    if (plan.allUsers) {
        DiffGroups(committed_->users, plan.users, plan.changes);
    } else {
        for (const auto& [id, group] : plan.users) DiffGroup(Before(committed_->users, id), &group, plan.changes);
        for (const std::string& id : plan.goneUsers) DiffGroup(Before(committed_->users, id), nullptr, plan.changes);
    }
    if (plan.allTrades) DiffGroups(committed_->trades, plan.trades, plan.changes);
    else
        for (const auto& [id, group] : plan.trades) DiffGroup(Before(committed_->trades, id), &group, plan.changes);
    // Per table: removals first, then writes in the state's order.
    std::stable_sort(plan.changes.begin(), plan.changes.end(), [](const Change& x, const Change& y) {
        // The table comes first, so the enum's order is the order of the statements.
        if (x.table != y.table) return x.table < y.table;
        // Removing first frees unique values for the rows written after. If a guest id moves to
        // another account and the old one goes, the old row is out of the way.
        if (x.erase != y.erase) return x.erase;
        // Two removals count as equal and keep the order in which they were found.
        if (x.erase) return false;
        // First the trade's place in the list, then the order inside the group or table. Tables
        // read back by rowid or seq depend on this insert order.
        return x.at != y.at ? x.at < y.at : x.entry->order < y.entry->order;
    });
}

void StateStore::Adopt(Plan& plan, BackendState& state) {
    Committed& c = *committed_;
    for (size_t t = 0; t < kTables; ++t)
        if (Shapes()[t].perRequest || plan.whole) c.tables[t] = std::move(plan.tables[t]);
    if (plan.allUsers) {
        c.users = std::move(plan.users);
    } else {
        // Accounts that were not planned keep their committed rows.
        for (auto& [id, group] : plan.users) c.users[id] = std::move(group);
        for (const std::string& id : plan.goneUsers) c.users.erase(id);
    }
    if (plan.allTrades) {
        c.trades = std::move(plan.trades);
        c.tradeAt = std::move(plan.tradeAt);
        // Trades with ids a, b, a give three places but two groups, so the ids are not unique. The
        // other branch leaves the flag alone, as it runs only with unique ids.
        c.tradeIdsUnique = c.trades.size() == c.tradeAt.size();
    } else {
        for (auto& [id, group] : plan.trades) c.trades[id] = std::move(group);
        // New trades come last in the list, so appending keeps the index equal to the place.
        for (std::string& id : plan.tradeAt) c.tradeAt.push_back(std::move(id));
    }
    // The marks go only now, with the rows taken over. A failed write does not get here and keeps
    // them for the next Save.
    state.users.ForgetChanges();
    state.trades.ForgetChanges();
}

// Returns null with error filled in, if given, on failure. The state passed in must be empty,
// because Read appends to the card lists.
std::unique_ptr<StateStore> StateStore::Open(const std::string& folder, const std::string& seedDir, int64_t now,
                                             BackendState& state, std::string* error) {
    const std::string path = folder + "/" + kFileName;
    const std::string jsonPath = folder + "/" + kJsonName;
    const bool existed = platform::Files::Exists(path);
    // The JSON file is converted only when there is no database; beside an existing one it is
    // ignored.
    const bool converting = !existed && platform::Files::Exists(jsonPath);
    std::string why;
    // Loaded before the database is opened, so an unreadable file leaves no new database behind.
    if (converting && !state.Load(jsonPath, &why)) {
        if (error) *error = "cannot convert " + jsonPath + ": " + why;
        return nullptr;
    }
    try {
        std::unique_ptr<StateStore> store(new StateStore(path));
        Schema::Migrate(store->db_);
        // A file that has its tables but neither a catalogue row nor an account counts as empty
        // and is filled below.
        Statement any(store->db_, "SELECT EXISTS (SELECT 1 FROM catalogue) OR EXISTS (SELECT 1 FROM accounts)");
        const bool holdsState = any.Step() && any.Int(0) != 0;
        if (holdsState) {
            store->Read(state);
            // Everything looks new to this plan, but it is adopted without being written: the rows
            // came from the database, and later saves compare with them.
            Plan read = store->PlanAll(state, true, {});
            store->Adopt(read, state);
            // A state from before the card store gets the seeded catalogue.
            const bool cards = CardSeed::FillIfEmpty(state, now);
            // A state from before the contests gets the seeded ones, anchored now.
            const bool contests = ContestSeed::FillIfEmpty(state, now);
            if (cards || contests) {
                // Only the rows the seeds added differ. Both plans give the same empty origin, so
                // the made_from row compares equal and keeps its stored value.
                Plan filled = store->PlanAll(state, true, {});
                store->Write(filled, state, now);
            }
            return store;
        }
        if (!converting && !state.LoadSeed(seedDir, now, &why)) {
            if (error) *error = why;
            if (!existed) RemoveDatabaseFiles(path);
            return nullptr;
        }
        // Must come before planning, or the tables would refuse the references and nothing would
        // be written.
        DropDanglingUsers(state);
        CardSeed::FillIfEmpty(state, now);
        Plan made = store->PlanAll(state, true, converting ? kJsonName : "");
        store->Write(made, state, now);
        // Renamed after Write has committed. If the writing fails, the JSON file is still in place
        // for another try.
        if (converting) {
            std::error_code failed;
            std::filesystem::rename(jsonPath, folder + "/" + kConvertedName, failed);
            // The database now holds the state and is read first; a leftover
            // state.json is only ignored.
            if (failed) std::fprintf(stderr, "qorv_backend: cannot rename %s: %s\n", jsonPath.c_str(), failed.message().c_str());
        }
        return store;
    } catch (const std::exception& e) {
        // A half-made file must not stay: the next start would take it for an existing database
        // and skip the conversion. The store is already destroyed when this runs.
        if (!existed) RemoveDatabaseFiles(path);
        if (error) *error = path + ": " + e.what();
        return nullptr;
    }
}

// Writes what changed since the last commit. On failure it returns false and leaves the committed
// rows and the marks alone, so a later call plans the same changes again.
bool StateStore::Save(BackendState& state, int64_t now, std::string* error) {
    try {
        Plan plan = PlanMarked(state);
        if (verify_) {
            // The rows a full comparison writes must be the ones planned.
            Plan full = PlanAll(state, false, {});
            std::vector<std::string> planned, needed;
            for (const Change& change : plan.changes) planned.push_back(Signature(change));
            for (const Change& change : full.changes) needed.push_back(Signature(change));
            // Sorted because the comparison is about which rows are written, not their order; the
            // set difference below also needs sorted input.
            std::sort(planned.begin(), planned.end());
            std::sort(needed.begin(), needed.end());
            if (planned != needed) {
                std::string tables;
                std::vector<std::string> missed;
                std::set_symmetric_difference(planned.begin(), planned.end(), needed.begin(), needed.end(),
                                              std::back_inserter(missed));
                std::set<std::string> names;
                // stoul stops at the sign after the table number, so "7+..." gives 7 and the name
                // bids.
                for (const std::string& text : missed) names.insert(Shapes()[std::stoul(text)].name);
                for (const std::string& name : names) tables += (tables.empty() ? "" : ", ") + name;
                std::fprintf(stderr, "qorv_backend: a save would have written other rows than the state holds (%s)\n",
                             tables.c_str());
                // Caught below in this same function, so Save returns false and nothing is
                // written.
                throw std::logic_error("a save left out changes of " + tables);
            }
        }
        Write(plan, state, now);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Replaces the state with what the database holds and drops changes that were not saved.
bool StateStore::Reload(BackendState& state, std::string* error) {
    try {
        // Read into a separate state because Read appends to the card lists, and so that an
        // exception half way leaves the caller's state untouched.
        BackendState fresh;
        Read(fresh);
        state = std::move(fresh);
        Plan read = PlanAll(state, true, {});
        // Makes the rows just read the ones the next Save compares with.
        Adopt(read, state);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Runs the planned changes in one transaction and then adopts the plan. An exception passes to the
// caller before Adopt, so the committed rows still match the last commit.
void StateStore::Write(Plan& plan, BackendState& state, int64_t now) {
    if (plan.changes.empty()) {
        // The marks still have to be cleared, even when the marked entities turn out the same as
        // before.
        Adopt(plan, state);
        return;
    }
    {
        Transaction transaction(db_);
        // One statement per table, prepared on first use and bound again for each further row.
        // Declared after the transaction, they are destroyed before it.
        std::vector<std::optional<Statement>> upserts(kTables), removes(kTables);
        for (const Change& change : plan.changes) {
            const TableShape& shape = Shapes()[change.table];
            const Row& row = change.entry->row;
            if (change.erase) {
                auto& remove = removes[change.table];
                if (!remove) remove.emplace(db_, DeleteSql(shape));
                BindRow(*remove, row, shape.keyColumns);
                remove->Run();
                continue;
            }
            auto& upsert = upserts[change.table];
            if (!upsert) upsert.emplace(db_, UpsertSql(shape));
            BindRow(*upsert, row, row.size());
            // now goes to the parameter after the row's values, the place UpsertSql gave the
            // stamp.
            if (shape.stampColumn) upsert->Bind(static_cast<int>(row.size() + 1), now);
            upsert->Run();
        }
        // The veto sits on the state's own commits only, not on the nonces'.
        db_.SetCommitVeto(veto_);
        try {
            transaction.Commit();
        } catch (...) {
            // Taken off on this path too, or it would stay for later commits on the same database.
            db_.SetCommitVeto(nullptr);
            throw;
        }
        db_.SetCommitVeto(nullptr);
    }
    Adopt(plan, state);
}

// Fills the state from all tables in an order that matters: accounts first, as most rows are
// attached to one, trades before bids, and packs before their cards. The card lists are not
// cleared here.
void StateStore::Read(BackendState& state) {
    {
        Statement catalogue(db_, "SELECT name, body FROM catalogue");
        while (catalogue.Step()) {
            const std::string name = catalogue.Text(0);
            // A body that does not parse becomes null, which fits neither the card lists nor a
            // field of another type.
            Json body = ParsedOr(catalogue.Text(1), Json());
            if (name == "teamsStamp") {
                state.teamsStamp = body.is_string() ? body.get<std::string>() : std::string();
                continue;
            }
            ReadCardCatalogue(state.cards, name, body);
            for (const CatalogueEntry& entry : kCatalogueEntries)
                if (name == entry.name && body.type() == (state.*entry.field).type()) state.*entry.field = body;
        }
    }
    state.users.clear();
    {
        Statement accounts(db_,
                           "SELECT id, email, password_salt, password_digest, guest_id, social_provider, social_id, "
                           "nickname, source, device_token, referred_by, vip_expires_at, level, xp_points, coins, "
                           "packs, box, cards, record FROM accounts");
        while (accounts.Step()) {
            UserAccount user;
            const std::string id = accounts.Text(0);
            // The columns are laid over the stored record, so they decide where both hold a value.
            user.record = BackendState::UserRecord(ParsedOr(accounts.Text(18), Json::object()));
            user.record["user_id"] = id;
            user.record["nick_name"] = accounts.Text(7);
            user.record["source"] = accounts.Text(8);
            // The first score column in the SELECT above; the loop reads 12 to 17, and 18 is the
            // record.
            int column = 12;
            for (const char* key : kScoreColumns) user.record["score"][key] = accounts.Int(column++);
            user.email = accounts.Text(1);
            user.password = {accounts.Text(2), accounts.Text(3)};
            user.guestId = accounts.Text(4);
            user.socialProvider = accounts.Text(5);
            user.socialId = accounts.Text(6);
            user.deviceToken = accounts.Text(9);
            user.referredBy = accounts.Text(10);
            user.vipExpiresAt = accounts.Int(11);
            user.dailyBonus = Json::object();
            state.users[id] = std::move(user);
        }
    }
    // Runs fn for each row whose account is loaded and skips the others. The first column of the
    // query must be the user id, which is why the battles query starts with user_one_id.
    auto each = [&](const char* sql, auto&& fn) {
        Statement rows(db_, sql);
        while (rows.Step())
            if (UserAccount* user = state.FindUser(rows.Text(0))) fn(*user, rows);
    };
    each("SELECT user_id, token, refresh_token FROM sessions ORDER BY seq",
         [](UserAccount& user, Statement& row) { user.sessions.emplace_back(row.Text(1), row.Text(2)); });
    each("SELECT user_id, reward, type, bonus_id, expires_at, starts_at, time_zone FROM daily_bonus",
         [](UserAccount& user, Statement& row) {
             user.dailyBonus = {{"rwrd", row.Int(1)}, {"typ", row.Text(2)},     {"_id", row.Text(3)},
                                {"exp_at", row.Int(4)}, {"start_at", row.Int(5)}, {"time_zn", row.Text(6)}};
         });
    each("SELECT user_id, activity_key, count FROM achievement_counts", [](UserAccount& user, Statement& row) {
        user.achievementCounts[row.Text(1)] = static_cast<int>(row.Int(2));
    });
    // Read in the order the claims were first inserted, since a claim has no position column.
    each("SELECT user_id, activity_key, rule_count FROM achievement_claims ORDER BY seq",
         [](UserAccount& user, Statement& row) { user.claimedRules[row.Text(1)].push_back(static_cast<int>(row.Int(2))); });
    each("SELECT user_id, followed_id, created_at FROM follows",
         [](UserAccount& user, Statement& row) { user.following[row.Text(1)] = row.Int(2); });
    each("SELECT user_id, body FROM notifications ORDER BY user_id, position", [](UserAccount& user, Statement& row) {
        user.notifications.push_back(ParsedOr(row.Text(1), Json::object()));
    });

    each("SELECT user_id, blocked_user_id, created_at FROM user_blocks",
         [](UserAccount& user, Statement& row) { user.blocked[row.Text(1)] = row.Int(2); });
    each("SELECT user_id, promo_code, redeemed_at FROM promo_redemptions",
         [](UserAccount& user, Statement& row) { user.redeemedCodes[row.Text(1)] = row.Int(2); });
    state.contactMessages.clear();
    each("SELECT user_id, id, topic_id, email, phone, body, created_at FROM contact_messages ORDER BY created_at, rowid",
         [&](UserAccount& user, Statement& row) {
             state.contactMessages.push_back(
                 {row.Text(1), user.Id(), row.Text(2), row.Text(3), row.Text(4), row.Text(5), row.Int(6)});
         });

    state.trades = Json::array();
    // Bids are read in a second query and find their trade's place through this map.
    std::map<std::string, size_t> tradeAt;
    {
        Statement trades(db_,
                         "SELECT id, owner_id, type, friend_id, status, created_at, updated_at, expires_at, is_featured, "
                         "onboarding, trade_message, accepted_bid_user_id, offered_cards, preferred_cards, is_modified "
                         "FROM trades ORDER BY rowid");
        while (trades.Step()) {
            Json trade = {{"_id", trades.Text(0)},
                          {"user_id", trades.Text(1)},
                          {"type", trades.Text(2)},
                          {"friend_id", trades.Text(3)},
                          {"status", trades.Text(4)},
                          {"created_at", trades.Int(5)},
                          {"updated_at", trades.Int(6)},
                          {"expires_at", trades.Int(7)},
                          {"is_featured", trades.Int(8) != 0},
                          {"trade_message", trades.Text(10)},
                          {"offered_cards", ParsedOr(trades.Text(12), Json::array())},
                          {"preferred_cards", ParsedOr(trades.Text(13), Json::array())},
                          {"bids", Json::array()}};
            // These flags are set only when true, so a trade saved with a false one comes back
            // without the field.
            if (trades.Int(9) != 0) trade["onboarding"] = true;
            if (!trades.IsNull(11)) trade["accepted_bid_user_id"] = trades.Text(11);
            if (trades.Int(14) != 0) trade["is_modified"] = true;
            tradeAt[trades.Text(0)] = state.trades.size();
            state.trades.push_back(std::move(trade));
        }
    }
    {
        Statement bids(db_,
                       "SELECT trade_id, id, user_id, status, created_at, proposed_cards FROM bids "
                       "ORDER BY trade_id, position");
        while (bids.Step()) {
            auto at = tradeAt.find(bids.Text(0));
            // A bid whose trade is not there is left out.
            if (at == tradeAt.end()) continue;
            state.trades[at->second]["bids"].push_back({{"_id", bids.Text(1)},
                                                         {"user_id", bids.Text(2)},
                                                         {"status", bids.Text(3)},
                                                         {"created_at", bids.Int(4)},
                                                         {"proposed_cards", ParsedOr(bids.Text(5), Json::array())}});
        }
    }
    {
        // Cards keep the order of their first insertion.
        Statement cards(db_, "SELECT id, body FROM cards ORDER BY rowid");
        while (cards.Step()) state.cards.metas.push_back(MetaFrom(cards.Text(0), ParsedOr(cards.Text(1), Json::object())));
    }
    // Gives each owner's copies by time of acquisition, including those of unopened packs until
    // SealUnopened takes them out.
    each("SELECT owner_id, id, card_id, acquired_at, serial_no, source, lock_kind, lock_id, bookmarked_at "
         "FROM card_copies ORDER BY owner_id, acquired_at, rowid",
         [&](UserAccount& user, Statement& row) {
             CardCopy copy{row.Text(1), row.Text(2), static_cast<int32_t>(row.Int(4)), row.Int(3), row.Text(5),
                           row.Text(6), row.Text(7), row.Int(8)};
             state.cards.owned[user.Id()].push_back(std::move(copy));
         });
    each("SELECT user_id, card_id, created_at FROM wish_list ORDER BY user_id, created_at, rowid",
         [&](UserAccount& user, Statement& row) { state.cards.wishes[user.Id()].push_back({row.Text(1), row.Int(2)}); });
    state.purchases.clear();
    each("SELECT user_id, id, product_id, kind, coins_granted, receipt, created_at, reply FROM purchases "
         "WHERE receipt IS NOT NULL ORDER BY rowid",
         [&](UserAccount& user, Statement& row) {
             DeliveredPurchase p{row.Text(1), user.Id(), row.Text(2), row.Text(3), row.Int(4),
                                 row.Text(5), ParsedOr(row.Text(7), Json::object()), row.Int(6)};
             // std::move is only a cast, so p.token is still whole when the key is made; the
             // assignment moves p afterwards.
             state.purchases[p.token] = std::move(p);
         });
    state.payments.clear();
    {
        Statement rows(db_, "SELECT token, order_id, product_id, created_at, item FROM payments ORDER BY rowid");
        while (rows.Step()) {
            Payment p{rows.Text(0), rows.Text(1), rows.Text(2), rows.Int(3), ParsedOr(rows.Text(4), Json::object())};
            state.payments[p.token] = std::move(p);
        }
    }
    state.packs.clear();
    std::map<std::string, size_t> packAt;
    each("SELECT owner_id, id, kind, purchase_id, created_at, opened_at FROM packs ORDER BY rowid",
         [&](UserAccount& user, Statement& row) {
             packAt[row.Text(1)] = state.packs.size();
             // The two empty lists are filled later: copyIds from pack_cards just below, sealed by
             // SealUnopened.
             state.packs.push_back({row.Text(1), user.Id(), row.Text(2), row.Text(3), row.Int(4), row.Int(5), {}, {}});
         });
    {
        Statement cards(db_, "SELECT pack_id, copy_id FROM pack_cards ORDER BY pack_id, position");
        while (cards.Step())
            if (auto at = packAt.find(cards.Text(0)); at != packAt.end()) state.packs[at->second].copyIds.push_back(cards.Text(1));
    }
    state.battlePacks.clear();
    each("SELECT owner_id, id, kind, purchase_id, created_at, used_at, battle_id FROM battle_packs ORDER BY rowid",
         [&](UserAccount& user, Statement& row) {
             state.battlePacks.push_back(
                 {row.Text(1), user.Id(), row.Text(2), row.Text(3), row.Int(4), row.Int(5), row.Text(6)});
         });
    state.battles.clear();
    each("SELECT user_one_id, id, user_two_id, kind, status, created_at, ends_at, ended_at, ended_seen_by, body "
         "FROM battles ORDER BY rowid",
         [&](UserAccount& user, Statement& row) {
             Battle b;
             b.id = row.Text(1);
             b.userOneId = user.Id();
             b.userTwoId = row.Text(2);
             b.kind = row.Text(3);
             b.status = row.Text(4);
             b.createdAt = row.Int(5);
             b.endsAt = row.Int(6);
             b.endedAt = row.Int(7);
             std::string seen = row.Text(8);
             // Splits the ids joined in OtherRows. For "a,b" the first round takes "a" and
             // continues at 2, the second finds no comma, takes "b" and stops. Empty text adds
             // nothing.
             for (size_t at = 0; !seen.empty();) {
                 const size_t comma = seen.find(',', at);
                 b.endedSeenBy.push_back(seen.substr(at, comma - at));
                 if (comma == std::string::npos) break;
                 at = comma + 1;
             }
             b.ReadBody(ParsedOr(row.Text(9), Json::object()));
             state.battles.push_back(std::move(b));
         });
    state.contestSeats.clear();
    each("SELECT user_id, season_id, reserved_until, joined_at, paid_with, coins_paid, purchase_token FROM contest_seats",
         [&](UserAccount& user, Statement& row) {
             ContestSeat seat{row.Text(1), user.Id(), row.Int(2), row.Int(3), row.Text(4), row.Int(5), row.Text(6)};
             state.contestSeats[{seat.seasonId, seat.userId}] = std::move(seat);
         });
    state.passcodeTries.clear();
    each("SELECT user_id, season_id, tried_at FROM contest_passcode_tries ORDER BY user_id, season_id, position",
         [&](UserAccount& user, Statement& row) { state.passcodeTries[{user.Id(), row.Text(1)}].push_back(row.Int(2)); });
    state.contestCredits.clear();
    each("SELECT user_id, reward_key, coins FROM contest_reward_credits",
         [&](UserAccount& user, Statement& row) { state.contestCredits[{user.Id(), row.Text(1)}] = row.Int(2); });
    state.huntClaims.clear();
    each("SELECT user_id, claimed_at FROM hunt_cover_claims",
         [&](UserAccount& user, Statement& row) { state.huntClaims[user.Id()] = row.Int(1); });
    state.huntIssued.clear();
    each("SELECT user_id, venue_id, issued FROM hunt_venue_cards",
         [&](UserAccount& user, Statement& row) { state.huntIssued[{user.Id(), row.Text(1)}] = row.Int(2); });
    // No table holds these, so none are left after a load.
    state.huntLocks.clear();
    // Needs both the owners' copies and the packs' copyIds, so it comes after all the queries.
    SealUnopened(state);
    // Comes after the sealing, which changes the owners' lists.
    state.cards.Index();
    state.IndexSessions();
}

}  // namespace backend
