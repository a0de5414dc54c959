#include "tools/backend/TradeRoutes.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "model/cards/FilterBody.h"
#include "platform/json/JsonRecord.h"
#include "platform/text/Text.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/TradeCards.h"
#include "tools/backend/RoutePattern.h"

namespace backend {
namespace {

using platform::Json;

constexpr int kMaxPage = 100;
constexpr int64_t kMaxExpiryHours = 24 * 30;
// A side of a trade holds at most as many cards as the compose screen takes.
constexpr size_t kMaxTradeCards = 16;
constexpr size_t kMaxTradeMessageBytes = 1000;
constexpr int64_t kBotTradeSeconds = 24 * 3600;
constexpr const char* kBotName = "Qorv";
// Catalogue cards the tour's bot offers.
constexpr size_t kBotOfferedCards = 2;
// A live bid waits for the owner's answer; its trade waits while one does.
constexpr const char* kLive = "waiting";

// How the backend stores a trade (state.trades): owner, partner, cards by id,
// times in Unix seconds and its bids.
// A member of a stored record, or an empty value of the kind it should have.
Json List(const Json& object, const char* key) { return object.is_object() ? object.value(key, Json::array()) : Json::array(); }
Json Field(const Json& object, const char* key) { return object.is_object() ? object.value(key, Json()) : Json(); }

Json* FindTrade(BackendState& state, const std::string& id) { return state.trades.Find(id); }

Json* FindBid(Json& trade, const std::string& id) {
    for (Json& b : trade["bids"])
        if (JsonFields::Text(b, "_id") == id) return &b;
    return nullptr;
}

Json CopyRecord(const CardStore& store, const std::string& ownerId, const std::string& id, bool& found) {
    for (const CardCopy& copy : store.CopiesOf(ownerId))
        if (copy.id == id)
            if (const CardMeta* meta = store.Meta(copy.metaId)) {
                found = true;
                return platform::ToJsonValue(store.CopyCard(*meta, copy, ownerId));
            }
    return {};
}

// A card as the replies carry it: a copy of its owner (or of whoever holds it
// since a trade went through), or a catalogue card; an id the store does not
// know (a state from before copies were kept) stays bare.
Json CardRecord(const BackendState& state, const std::string& ownerId, const std::string& id) {
    const CardStore& store = state.cards;
    bool found = false;
    if (!ownerId.empty()) {
        Json card = CopyRecord(store, ownerId, id, found);
        if (found) return card;
    }
    if (const CardMeta* meta = store.Meta(id)) return platform::ToJsonValue(store.CatalogueCard(*meta));
    if (!ownerId.empty())
        for (const auto& [holder, copies] : store.owned) {
            if (holder == ownerId) continue;
            Json card = CopyRecord(store, holder, id, found);
            if (found) return card;
        }
    return {{"_id", id}};
}

Json CardsOf(const BackendState& state, const std::string& ownerId, const Json& ids) {
    Json cards = Json::array();
    if (ids.is_array())
        for (const Json& id : ids)
            if (id.is_string()) cards.push_back(CardRecord(state, ownerId, id.get<std::string>()));
    return cards;
}

// The card ids of a body list; false when it holds anything but non-empty
// texts, more ids than a side of a trade holds, or (unless repeats are kept,
// as for wanted catalogue cards) one id twice.
bool ReadIds(const Json& object, const char* key, Json& out, bool repeats = false) {
    out = Json::array();
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_array() || it->size() > kMaxTradeCards) return false;
    for (const Json& id : *it) {
        if (!id.is_string() || id.get<std::string>().empty()) return false;
        if (!repeats && std::find(out.begin(), out.end(), id) != out.end()) return false;
        out.push_back(id);
    }
    return true;
}

Json UserInfo(BackendState& state, const std::string& userId) {
    UserAccount* user = state.FindUser(userId);
    if (!user) return {{"user_id", userId}, {"nick_name", userId.empty() ? kBotName : ""}, {"profile_picture", ""}};
    return {{"user_id", userId},
            {"nick_name", user->Text("nick_name")},
            {"profile_picture", user->Text("profile_picture")},
            {"cards_count", JsonFields::Int(JsonFields::Object(user->record, "score"), "cards")},
            {"score", user->record.value("score", Json::object())}};
}

Json BidView(BackendState& state, const Json& trade, const Json& bid) {
    Json info = UserInfo(state, JsonFields::Text(bid, "user_id"));
    Json view = {{"user_id", info["user_id"]},
                 {"nick_name", info["nick_name"]},
                 {"profile_picture", info["profile_picture"]},
                 {"_id", Field(bid, "_id")},
                 {"trade_id", Field(trade, "_id")},
                 {"created_date", BackendState::IsoTime(JsonFields::Int(bid, "created_at"))},
                 {"cards_count", bid.value("proposed_cards", Json::array()).size()},
                 {"status", Field(bid, "status")},
                 {"scores", info.value("score", Json::object())},
                 {"user_info", {{"user_id", info["user_id"]}, {"nick_name", info["nick_name"]},
                                {"profile_picture", info["profile_picture"]}}},
                 {"preferedCards", CardsOf(state, "", List(trade, "preferred_cards"))},
                 {"proposed_cards", CardsOf(state, JsonFields::Text(bid, "user_id"), List(bid, "proposed_cards"))}};
    return view;
}

bool Running(const BackendCall& call, const Json& trade) {
    const std::string status = JsonFields::Text(trade, "status");
    return (status == "pending" || status == kLive) && JsonFields::Int(trade, "expires_at") > call.now;
}

// 2 when the caller lacks a card the trade offers (the "need" sticker), else 1.
int CardStatus(const BackendCall& call, const Json& trade) {
    const auto owned = call.state.cards.OwnedCounts(call.user->Id());
    const std::string ownerId = JsonFields::Text(trade, "user_id");
    for (const Json& id : List(trade, "offered_cards")) {
        if (!id.is_string()) continue;
        std::string metaId = id.get<std::string>();
        for (const CardCopy& copy : call.state.cards.CopiesOf(ownerId))
            if (copy.id == metaId) metaId = copy.metaId;
        if (!owned.count(metaId)) return 2;
    }
    return 1;
}

// A trade as the caller sees it.
Json TradeView(BackendCall& call, const Json& trade) {
    const std::string me = call.user->Id();
    const std::string ownerId = JsonFields::Text(trade, "user_id");
    Json bids = Json::array();
    bool placed = false;
    for (const Json& b : List(trade, "bids")) {
        bids.push_back(BidView(call.state, trade, b));
        placed = placed || JsonFields::Text(b, "user_id") == me;
    }
    const int64_t expiresAt = JsonFields::Int(trade, "expires_at");
    Json offered = CardsOf(call.state, ownerId, List(trade, "offered_cards"));
    std::string thumb;
    if (!offered.empty()) thumb = JsonFields::Text(offered[0], "thmb_img");
    Json view = {{"_id", Field(trade, "_id")},
                 {"type", Field(trade, "type")},
                 {"expires_in", std::max<int64_t>(0, expiresAt - call.now)},
                 {"created_at", Field(trade, "created_at")},
                 {"updated_at", Field(trade, "updated_at")},
                 {"expires_at", expiresAt},
                 {"status", Field(trade, "status")},
                 {"offered_cards_count", offered.size()},
                 {"user_info", UserInfo(call.state, ownerId)},
                 {"thumb_image_url", thumb},
                 {"bids_count", bids.size()},
                 {"placed_bid", placed},
                 {"offered_cards", offered},
                 {"preferred_cards", CardsOf(call.state, "", List(trade, "preferred_cards"))},
                 {"bids", bids},
                 {"accepted_bid_user_id", trade.value("accepted_bid_user_id", "")},
                 {"is_modified", trade.value("is_modified", false)},
                 {"is_featured", trade.value("is_featured", false)},
                 {"trade_message", trade.value("trade_message", "")},
                 {"card_status", CardStatus(call, trade)}};
    std::string friendId = JsonFields::Text(trade, "friend_id");
    if (!friendId.empty()) {
        Json info = UserInfo(call.state, friendId);
        view["friend_details"] = {{"user_id", friendId},
                                  {"nick_name", info["nick_name"]},
                                  {"profile_picture", info["profile_picture"]},
                                  {"cards_count", info.value("cards_count", 0)},
                                  {"scores", info.value("score", Json::object())},
                                  {"user_info", {{"user_id", friendId}, {"nick_name", info["nick_name"]},
                                                 {"profile_picture", info["profile_picture"]}}}};
    }
    return view;
}

bool ParseNumber(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "t" (the cursor, 0 for the first page) and "l" (the page size).
bool ReadPage(const BackendCall& call, int64_t& cursor, int64_t& limit) {
    return ParseNumber(call.Query("t"), cursor) && ParseNumber(call.Query("l"), limit) && limit > 0 && limit <= kMaxPage;
}

bool Involves(const Json& trade, const std::string& userId) {
    if (JsonFields::Text(trade, "user_id") == userId || JsonFields::Text(trade, "friend_id") == userId) return true;
    for (const Json& b : List(trade, "bids"))
        if (JsonFields::Text(b, "user_id") == userId) return true;
    return false;
}

// The lists page by a time the app sends back: no two trades share one, so a
// page that ends on a time never leaves a trade of the same time behind.
int64_t UniqueTime(const BackendState& state, const char* field, int64_t value, const std::string& selfId) {
    while (state.trades.HoldsInt(field, value, selfId)) ++value;
    return value;
}

void Touch(BackendCall& call, Json& trade) {
    trade["updated_at"] = UniqueTime(call.state, "updated_at", call.now, JsonFields::Text(trade, "_id"));
}

// After a bid left: a running trade waits while a live bid remains.
void Settle(Json& trade) {
    const std::string status = JsonFields::Text(trade, "status");
    if (status != "pending" && status != kLive) return;
    bool live = false;
    for (const Json& b : List(trade, "bids")) live = live || JsonFields::Text(b, "status") == kLive;
    trade["status"] = live ? kLive : "pending";
}

// Trades picked by keep, ordered by the cursor field (ascending, or newest
// first), from past the cursor on, one page long.
template <class Keep>
BackendReply Page(BackendCall& call, const char* cursorField, bool newestFirst, Keep keep) {
    int64_t cursor = 0, limit = 0;
    if (!ReadPage(call, cursor, limit)) return BackendReply::Json(call, 400, "Invalid page.");
    Json body;
    if (!call.body.empty() && !JsonFields::ParseObject(call.body, body))
        return BackendReply::Json(call, 400, "The request body is not readable.");
    const Json& attributes = JsonFields::Object(body, "attributes");
    const std::string keyword = platform::Text::ToLower(JsonFields::Text(attributes, "keyword"));
    const int64_t cardType = JsonFields::Int(attributes, "filter_card_type");

    std::vector<const Json*> picked;
    for (const Json& t : call.state.trades) {
        if (!keep(t, cardType)) continue;
        const int64_t at = JsonFields::Int(t, cursorField);
        if (cursor > 0 && (newestFirst ? at >= cursor : at <= cursor)) continue;
        if (!keyword.empty()) {
            UserAccount* owner = call.state.FindUser(JsonFields::Text(t, "user_id"));
            std::string name = platform::Text::ToLower(owner ? owner->Text("nick_name") : std::string(kBotName));
            if (name.find(keyword) == std::string::npos) continue;
        }
        picked.push_back(&t);
    }
    std::stable_sort(picked.begin(), picked.end(), [&](const Json* a, const Json* b) {
        const int64_t x = JsonFields::Int(*a, cursorField), y = JsonFields::Int(*b, cursorField);
        return newestFirst ? x > y : x < y;
    });
    Json list = Json::array();
    for (const Json* t : picked) {
        if (list.size() >= static_cast<size_t>(limit)) break;
        list.push_back(TradeView(call, *t));
    }
    return BackendReply::Json(call, 200, "Success", {{"data", list}});
}

// Running open trades of other users, soonest to expire first; featured ones
// alone with "featured=true"; the got (1) and need (2) filters keep trades
// whose offered cards the caller has all of, or lacks one of.
BackendReply AllTrades(BackendCall& call) {
    const bool featured = call.Query("featured") == "true";
    const std::string me = call.user->Id();
    return Page(call, "expires_at", false, [&](const Json& t, int64_t cardType) {
        if (!Running(call, t) || JsonFields::Text(t, "type") != "open" || JsonFields::Text(t, "user_id") == me) return false;
        if (featured && !t.value("is_featured", false)) return false;
        return cardType == 0 || CardStatus(call, t) == cardType;
    });
}

// The caller's running trades and bids, last changed first.
BackendReply AlertTrades(BackendCall& call) {
    const std::string me = call.user->Id();
    return Page(call, "updated_at", true, [&](const Json& t, int64_t) { return Running(call, t) && Involves(t, me); });
}

// The caller's completed trades and bids ("filter_card_type" 2 asks for the rejected ones).
bool Rejected(const Json& t, const std::string& me);
BackendReply MyTrades(BackendCall& call) {
    const std::string me = call.user->Id();
    return Page(call, "updated_at", true, [&](const Json& t, int64_t cardType) {
        if (cardType == 2) return Rejected(t, me);
        return Involves(t, me) && JsonFields::Text(t, "status") == "successful";
    });
}

// Trades the caller made that were turned down or withdrawn, and bids of the caller that were turned down.
bool Rejected(const Json& t, const std::string& me) {
    const std::string status = JsonFields::Text(t, "status");
    if (JsonFields::Text(t, "user_id") == me) return status == "rejected" || status == "closed";
    for (const Json& b : List(t, "bids"))
        if (JsonFields::Text(b, "user_id") == me && JsonFields::Text(b, "status") == "rejected") return true;
    return false;
}

BackendReply RejectedTrades(BackendCall& call) {
    const std::string me = call.user->Id();
    return Page(call, "updated_at", true, [&](const Json& t, int64_t) { return Rejected(t, me); });
}

// Takes the featuring price off the caller's coins; false when they are short.
bool ChargeFeature(BackendCall& call) {
    const int64_t cost = std::max<int64_t>(JsonFields::Int(call.state.avatars, "feature_trade_cost"), 0);
    Json& score = call.user->record["score"];
    const int64_t coins = score.value("coins", int64_t{0});
    if (coins < cost) return false;
    score["coins"] = coins - cost;
    return true;
}

BackendReply CreateTrade(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return BackendReply::Json(call, 400, "The request body is not readable.");
    const Json& a = JsonFields::Object(body, "attributes");
    Json offered, preferred;
    if (!ReadIds(a, "offered_cards", offered) || !ReadIds(a, "preferred_cards", preferred, true))
        return BackendReply::Json(call, 400, "The cards of the trade are not valid.");
    if (offered.empty()) return BackendReply::Json(call, 400, "Offer at least one card.");
    if (JsonFields::Text(a, "trade_message").size() > kMaxTradeMessageBytes)
        return BackendReply::Json(call, 400, "The trade message is too long.");
    const int64_t hours = JsonFields::Int(a, "expiry_time");
    if (hours <= 0 || hours > kMaxExpiryHours) return BackendReply::Json(call, 400, "The expiry time is not valid.");
    const bool direct = a.contains("friend_id") && !a["friend_id"].is_null();
    std::string friendId = JsonFields::Text(a, "friend_id");
    // A friend who blocked the caller, or whom the caller blocked, is as unknown as one who does not exist.
    if (direct && (friendId.empty() || !call.state.FindUser(friendId) || friendId == call.user->Id() ||
                   call.state.BlockedEitherWay(call.user->Id(), friendId)))
        return BackendReply::Json(call, 400, "Choose a friend to trade with.");
    // Wanted cards are catalogue cards, or for a direct trade the friend's copies (each once).
    for (size_t i = 0; i < preferred.size(); ++i) {
        const std::string want = preferred[i].get<std::string>();
        const bool copy = direct && call.state.cards.FindCopy(friendId, want);
        const bool repeated = std::find(preferred.begin(), preferred.begin() + static_cast<std::ptrdiff_t>(i),
                                        preferred[i]) != preferred.begin() + static_cast<std::ptrdiff_t>(i);
        if ((!copy && !call.state.cards.Meta(want)) || (copy && repeated))
            return BackendReply::Json(call, 400, "The cards of the trade are not valid.");
    }
    // Featuring is for open trades only; its price is paid with the creation or not at all.
    const bool featured = !direct && a.value("is_featured", false) == true;
    const std::string id = BackendState::NewId();
    TradeCards cards(call.state, call.now);
    std::string refusal;
    std::vector<CardCopy*> held = cards.Claim(call.user->Id(), offered, "trade", id, refusal);
    if (held.empty()) return BackendReply::Json(call, 400, refusal);
    // Charged only once the cards are sure, and before they are held, so a
    // refusal leaves nothing changed.
    if (featured && !ChargeFeature(call)) return BackendReply::Json(call, 400, "You do not have enough coins.");
    cards.Hold(held, "trade", id);
    Json trade = {{"_id", id},
                  {"user_id", call.user->Id()},
                  {"type", direct ? "direct" : "open"},
                  {"friend_id", friendId},
                  {"status", "pending"},
                  {"created_at", call.now},
                  {"updated_at", UniqueTime(call.state, "updated_at", call.now, id)},
                  {"expires_at", UniqueTime(call.state, "expires_at", call.now + hours * 3600, id)},
                  {"is_featured", featured},
                  {"trade_message", JsonFields::Text(a, "trade_message")},
                  {"offered_cards", offered},
                  {"preferred_cards", preferred},
                  {"bids", Json::array()}};
    call.state.trades.push_back(trade);
    return BackendReply::Json(call, 200, "Your trade has been created.", {{"data", TradeView(call, trade)}}, true);
}

BackendReply TradeDetails(BackendCall& call) {
    Json* trade = FindTrade(call.state, call.Capture(1));
    if (!trade) return BackendReply::Json(call, 404, "This trade does not exist.");
    // Open trades are for everyone to see; the others for those in them.
    if (JsonFields::Text(*trade, "type") != "open" && !Involves(*trade, call.user->Id()))
        return BackendReply::Json(call, 403, "This trade belongs to other users.");
    return BackendReply::Json(call, 200, "Success", {{"data", TradeView(call, *trade)}});
}

// The owner ends a trade that has not gone through: it is closed and its live bids with it.
BackendReply WithdrawTrade(BackendCall& call) {
    Json* trade = FindTrade(call.state, call.Capture(1));
    if (!trade) return BackendReply::Json(call, 404, "This trade does not exist.");
    if (JsonFields::Text(*trade, "user_id") != call.user->Id())
        return BackendReply::Json(call, 403, "Only the trade's owner can withdraw it.");
    const std::string status = JsonFields::Text(*trade, "status");
    if (status != "pending" && status != kLive && status != "rejected")
        return BackendReply::Json(call, 400, "This trade has ended.");
    (*trade)["status"] = "closed";
    Touch(call, *trade);
    for (Json& b : (*trade)["bids"])
        if (JsonFields::Text(b, "status") == kLive) b["status"] = "closed";
    TradeCards cards(call.state, call.now);
    cards.Release("trade", call.Capture(1));
    cards.Release("bid", call.Capture(1));
    return BackendReply::Json(call, 200, "Your trade has been withdrawn.", Json::object(), true);
}

// Whether the caller may bid: others' running open trades, and a direct trade
// offered to the caller while it runs or after the caller's bid was turned down.
bool Biddable(const BackendCall& call, const Json& trade) {
    if (JsonFields::Int(trade, "expires_at") <= call.now) return false;
    const std::string status = JsonFields::Text(trade, "status");
    if (status == "pending" || status == kLive) return true;
    return status == "rejected" && JsonFields::Text(trade, "type") == "direct";
}

// The bid of the caller on a trade, or a refusal. A second bid with other cards
// replaces the caller's live one; the tour's bid puts up copies like any other.
BackendReply PlaceBid(BackendCall& call, Json*& placedTrade, Json*& placedBid) {
    placedTrade = nullptr;
    placedBid = nullptr;
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return BackendReply::Json(call, 400, "The request body is not readable.");
    Json cards;
    if (!ReadIds(JsonFields::Object(body, "attributes"), "proposed_cards", cards) || cards.empty())
        return BackendReply::Json(call, 400, "Propose at least one card.");
    Json* trade = FindTrade(call.state, call.Capture(1));
    const std::string me = call.user->Id();
    if (!trade || call.state.BlockedEitherWay(me, JsonFields::Text(*trade, "user_id")))
        return BackendReply::Json(call, 404, "This trade does not exist.");
    if (JsonFields::Text(*trade, "user_id") == me) return BackendReply::Json(call, 400, "You cannot bid on your own trade.");
    if (JsonFields::Text(*trade, "type") == "direct" && JsonFields::Text(*trade, "friend_id") != me)
        return BackendReply::Json(call, 403, "This trade is for another user.");
    if (!Biddable(call, *trade)) return BackendReply::Json(call, 400, "This trade has ended.");
    const std::string tradeId = JsonFields::Text(*trade, "_id");
    Json* earlier = nullptr;
    for (Json& b : (*trade)["bids"])
        if (JsonFields::Text(b, "user_id") == me && JsonFields::Text(b, "status") == kLive) earlier = &b;
    // A retried bid (the same cards) gets the first answer.
    if (earlier && earlier->value("proposed_cards", Json::array()) == cards) {
        placedTrade = trade;
        placedBid = earlier;
        return BackendReply::Json(call, 200, "Your bid has been placed.");
    }
    TradeCards held(call.state, call.now);
    std::string refusal;
    std::vector<CardCopy*> copies = held.Claim(me, cards, "bid", tradeId, refusal);
    if (copies.empty()) return BackendReply::Json(call, 400, refusal);
    held.Release("bid", tradeId, me);
    held.Hold(copies, "bid", tradeId);
    if (earlier) {
        const std::string earlierId = JsonFields::Text(*earlier, "_id");
        // Members added to the trade may move its bids in memory: the bid is found again after.
        (*trade)["is_modified"] = true;
        Touch(call, *trade);
        earlier = FindBid(*trade, earlierId);
        (*earlier)["proposed_cards"] = cards;
        placedTrade = trade;
        placedBid = earlier;
        return BackendReply::Json(call, 200, "Your bid has been changed.", Json::object(), true);
    }
    const std::string bidId = BackendState::NewId();
    (*trade)["bids"].push_back({{"_id", bidId}, {"user_id", me}, {"status", kLive}, {"created_at", call.now},
                                {"proposed_cards", cards}});
    (*trade)["status"] = kLive;
    Touch(call, *trade);
    placedTrade = trade;
    placedBid = &(*trade)["bids"].back();
    return BackendReply::Json(call, 200, "Your bid has been placed.", Json::object(), true);
}

BackendReply CreateBid(BackendCall& call) {
    Json* trade = nullptr;
    Json* bid = nullptr;
    return PlaceBid(call, trade, bid);
}

// The owner's answer to a live bid: accepting ends the trade and turns the
// other bids down; turning down a direct trade's bid rejects the trade, which
// its friend may bid on again.
BackendReply AnswerBid(BackendCall& call, bool accept) {
    Json* trade = FindTrade(call.state, call.Capture(1));
    if (!trade) return BackendReply::Json(call, 404, "This trade does not exist.");
    Json* bid = FindBid(*trade, call.Capture(2));
    if (!bid) return BackendReply::Json(call, 404, "This bid does not exist.");
    // Only the owner answers: the tour's bot trade has none, so nobody answers its bids.
    if (JsonFields::Text(*trade, "user_id") != call.user->Id())
        return BackendReply::Json(call, 403, "Only the trade's owner can answer its bids.");
    if (JsonFields::Text(*bid, "status") != kLive || !Running(call, *trade))
        return BackendReply::Json(call, 400, JsonFields::Int(*trade, "expires_at") <= call.now ? "This trade has ended."
                                                                                               : "This bid has been answered.");
    TradeCards cards(call.state, call.now);
    const std::string tradeId = JsonFields::Text(*trade, "_id");
    const std::string ownerId = JsonFields::Text(*trade, "user_id");
    const std::string bidderId = JsonFields::Text(*bid, "user_id");
    const std::string bidId = JsonFields::Text(*bid, "_id");
    const Json offered = List(*trade, "offered_cards");
    const Json proposed = List(*bid, "proposed_cards");
    if (accept) {
        // Both sides still hold what they put up, or nothing moves.
        if (!cards.StillHeld(ownerId, offered, "trade", tradeId) || !cards.StillHeld(bidderId, proposed, "bid", tradeId))
            return BackendReply::Json(call, 409, "The cards of this trade are no longer available.");
        (*trade)["status"] = "successful";
        (*trade)["accepted_bid_user_id"] = bidderId;
        // Kept in the order a stored trade is read back in.
        if (trade->contains("is_modified")) {
            const bool modified = trade->value("is_modified", false);
            trade->erase("is_modified");
            (*trade)["is_modified"] = modified;
        }
        // A member added to the trade may have moved its bids in memory.
        for (Json& b : (*trade)["bids"]) {
            const std::string status = JsonFields::Text(b, "status");
            if (JsonFields::Text(b, "_id") == bidId) b["status"] = "successful";
            else if (status == kLive) b["status"] = "rejected";
        }
        cards.Move(ownerId, bidderId, offered);
        cards.Move(bidderId, ownerId, proposed);
        // A trade that went through counts for each user in it.
        for (const auto& [userId, received] : {std::pair{ownerId, proposed}, std::pair{bidderId, offered}})
            if (UserAccount* user = call.state.FindUser(userId)) {
                user->Count(activity::kCompleteTrade);
                user->Count(activity::kCollectCards, static_cast<int>(received.size()));
            }
        cards.Release("trade", tradeId);
        cards.Release("bid", tradeId);
    } else {
        (*bid)["status"] = "rejected";
        if (JsonFields::Text(*trade, "type") == "direct")
            (*trade)["status"] = "rejected";
        else
            Settle(*trade);
        cards.Release("bid", tradeId, bidderId);
    }
    Touch(call, *trade);
    return BackendReply::Json(call, 200, accept ? "The bid has been accepted." : "The bid has been rejected.",
                              Json::object(), true);
}

BackendReply AcceptBid(BackendCall& call) { return AnswerBid(call, true); }
BackendReply RejectBid(BackendCall& call) { return AnswerBid(call, false); }

BackendReply DeleteBid(BackendCall& call) {
    Json* trade = FindTrade(call.state, call.Capture(1));
    if (!trade) return BackendReply::Json(call, 404, "This trade does not exist.");
    Json& bids = (*trade)["bids"];
    for (auto it = bids.begin(); it != bids.end(); ++it) {
        if (JsonFields::Text(*it, "_id") != call.Capture(2)) continue;
        if (JsonFields::Text(*it, "user_id") != call.user->Id())
            return BackendReply::Json(call, 403, "Only the bidder can withdraw a bid.");
        if (JsonFields::Text(*it, "status") != kLive) return BackendReply::Json(call, 400, "This bid has been answered.");
        const std::string bidderId = JsonFields::Text(*it, "user_id");
        bids.erase(it);
        Settle(*trade);
        Touch(call, *trade);
        TradeCards(call.state, call.now).Release("bid", call.Capture(1), bidderId);
        return BackendReply::Json(call, 200, "Your bid has been withdrawn.", Json::object(), true);
    }
    return BackendReply::Json(call, 404, "This bid does not exist.");
}

// The tour's trade: offered by the bot to the caller alone, the same one while
// it runs, and none once the caller's tour is over.
BackendReply CreateBotTrade(BackendCall& call) {
    if (call.user->Int("on_boarding") != 0) return BackendReply::Json(call, 400, "The tour is over.");
    const std::string me = call.user->Id();
    for (const Json& t : call.state.trades)
        if (t.value("onboarding", false) && JsonFields::Text(t, "friend_id") == me && Running(call, t))
            return BackendReply::Json(call, 200, "Success", {{"data", TradeView(call, t)}});
    Json offered = Json::array();
    for (size_t i = 0; i < call.state.cards.metas.size() && offered.size() < kBotOfferedCards; ++i)
        offered.push_back(call.state.cards.metas[i].id);
    const std::string id = BackendState::NewId();
    Json trade = {{"_id", id},
                  {"user_id", ""},
                  {"type", "direct"},
                  {"friend_id", me},
                  {"status", "pending"},
                  {"created_at", call.now},
                  {"updated_at", UniqueTime(call.state, "updated_at", call.now, id)},
                  {"expires_at", UniqueTime(call.state, "expires_at", call.now + kBotTradeSeconds, id)},
                  {"is_featured", false},
                  {"trade_message", ""},
                  {"offered_cards", offered},
                  {"preferred_cards", Json::array()},
                  {"bids", Json::array()},
                  {"onboarding", true}};
    call.state.trades.push_back(trade);
    return BackendReply::Json(call, 200, "Success", {{"data", TradeView(call, trade)}}, true);
}

// The tour's bid, answered with the trade in its stored form (times as text, cards by id).
BackendReply CreateOnboardBid(BackendCall& call) {
    Json* stored = FindTrade(call.state, call.Capture(1));
    if (stored && !stored->value("onboarding", false)) return BackendReply::Json(call, 400, "This is not the tour's trade.");
    Json* trade = nullptr;
    Json* bid = nullptr;
    BackendReply reply = PlaceBid(call, trade, bid);
    if (!trade || !bid) return reply;
    Json bids = Json::array();
    Json bidders = Json::array();
    for (const Json& b : (*trade)["bids"]) {
        bids.push_back({{"_id", Field(b, "_id")},
                        {"trade_id", (*trade)["_id"]},
                        {"user_id", Field(b, "user_id")},
                        {"created_date", BackendState::IsoTime(JsonFields::Int(b, "created_at"))},
                        {"__v", 0},
                        {"status", Field(b, "status")},
                        {"proposed_cards", List(b, "proposed_cards")}});
        bidders.push_back(Field(b, "user_id"));
    }
    Json data = {{"_id", (*trade)["_id"]},
                 {"user_id", (*trade)["user_id"]},
                 {"type", (*trade)["type"]},
                 {"friend_id", (*trade)["friend_id"]},
                 {"expires_in", std::max<int64_t>(0, JsonFields::Int(*trade, "expires_at") - call.now)},
                 {"created_at", BackendState::IsoTime(JsonFields::Int(*trade, "created_at"))},
                 {"updated_at", BackendState::IsoTime(JsonFields::Int(*trade, "updated_at"))},
                 {"expires_at", BackendState::IsoTime(JsonFields::Int(*trade, "expires_at"))},
                 {"user_level", 1},
                 {"__v", 0},
                 {"bid_user_ids", bidders},
                 {"is_modified", false},
                 {"status", (*trade)["status"]},
                 {"preferred_cards", CardsOf(call.state, "", (*trade)["preferred_cards"])},
                 {"offered_cards", CardsOf(call.state, "", (*trade)["offered_cards"])},
                 {"bids", bids}};
    return BackendReply::Json(call, 200, "Your bid has been placed.", {{"data", data}}, true);
}

}  // namespace

void TradeRoutes::Settle(Json& trade) { backend::Settle(trade); }

void TradeRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    // The app appends the trade paths to its base as they stand: the base ends with "/".
    const std::string base = BackendServer::Literal(c.PathOf("remoteConfigURLForTrade") + "/");
    // Every trade call first frees what ended trades and bids still hold.
    auto add = [&server](const char* method, const std::string& pattern, BackendServer::Handler handler) {
        server.Add(method, pattern, HeaderSet::Generic, Stamp::Text, [handler = std::move(handler)](BackendCall& call) {
            const bool freed = TradeCards(call.state, call.now).ReleaseEnded();
            BackendReply reply = handler(call);
            reply.changed = reply.changed || freed;
            return reply;
        });
    };
    add("PUT", base + RoutePattern(Route::AllTrades), AllTrades);
    add("PUT", base + RoutePattern(Route::AlertTrades), AlertTrades);
    add("PUT", base + RoutePattern(Route::MyTrades), MyTrades);
    add("GET", base + RoutePattern(Route::RejectedTrades), RejectedTrades);
    add("POST", base + RoutePattern(Route::CreateTrade), CreateTrade);
    add("GET", base + RoutePattern(Route::TradeDetails), TradeDetails);
    add("GET", base + RoutePattern(Route::AlertTradeDetails), TradeDetails);
    add("DELETE", base + RoutePattern(Route::WithdrawTrade), WithdrawTrade);
    add("POST", base + RoutePattern(Route::CreateBid), CreateBid);
    add("PUT", base + RoutePattern(Route::AcceptBid), AcceptBid);
    add("PUT", base + RoutePattern(Route::RejectBid), RejectBid);
    add("DELETE", base + RoutePattern(Route::DeleteBid), DeleteBid);
    add("POST", base + RoutePattern(Route::OnboardingBid), CreateOnboardBid);
    add("PUT", base + RoutePattern(Route::AcceptOnboardingBid), AcceptBid);
    add("POST", BackendServer::Literal(c.PathOf("remoteConfigURLForOnboardingTrade")), CreateBotTrade);
}

}  // namespace backend
