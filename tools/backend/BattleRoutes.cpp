/*
 * Serves pack battles over HTTP: listing, claiming and buying battle packs, playing the battles,
 * leaderboards and error reports. Register binds the paths to the handlers, which work directly on
 * the shared BackendState. Create reserves the packs and deals both hands, Exchange records
 * rounds, and Finish spends the packs and hands out the cards. A battle whose time is up is played
 * out when a later request reaches it through Touch or Pending, so reads can change state too.
 * Handlers therefore carry a changed flag into their reply. BuyWithCoins and DeliverPaid make
 * packs for purchases through the same MakePack.
 */
#include "tools/backend/BattleRoutes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

#include "model/battle/BattleBot.h"
#include "platform/json/JsonRecord.h"
#include "tools/backend/BattleBoards.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"

namespace backend {
namespace {

using platform::Json;

constexpr size_t kListedInStore = 30;
constexpr size_t kMaxListed = 100;
// Error reports are bounded twice: this many are kept over all users, and the window below, in
// seconds, limits how often one user may report.
constexpr size_t kErrorsKept = 200;
constexpr int64_t kErrorWindowSeconds = 60;

BackendReply Refuse(BackendCall& call, const std::string& message) { return BackendReply::Json(call, 400, message); }

// Returns a reference into the store or to a static empty array, so callers can loop over it and
// keep pointers to its items without checking that the list exists.
const Json& Items(const BackendState& state) {
    static const Json kEmpty = Json::array();
    auto it = state.store.find("battlePacks");
    return it != state.store.end() && it->is_array() ? *it : kEmpty;
}

// Counts packs however they were obtained, free claims and played ones included. A spent pack
// therefore has to stay in battlePacks, or its item would come back into stock.
int SoldSinceSeed(const BackendState& state, const std::string& kind) {
    return static_cast<int>(std::count_if(state.battlePacks.begin(), state.battlePacks.end(),
                                          [&](const BattlePack& p) { return p.kind == kind; }));
}

// The item as sold now: its seed counts and every pack made of it since.
Json LiveItem(const BackendState& state, const Json& item) {
    Json live = item;
    // A seed count of 40 with 3 packs made since gives 43. The stored item keeps its 40, since
    // adding the packs there too would count them twice.
    live["sold_cnt"] = JsonFields::Int(item, "sold_cnt") + SoldSinceSeed(state, JsonFields::Text(item, "_id"));
    // The claim period stays out of replies, which is why Free reads it from the stored item and
    // not from this copy.
    live.erase("free_period_hours");
    return live;
}

// A missing price reads as 0, so an item sold for coins without one counts as free.
bool IsFree(const Json& item) { return JsonFields::Int(item, "price_typ") == 1 && item.value("price", 0.0) == 0.0; }

// The owned pack's record: the item it is of, with the pack's own id.
Json PackInfo(const BackendState& state, const BattlePack& pack) {
    // When the item has left the store, info stays empty and the record carries just the three ids
    // below, so an owned pack can still be listed.
    Json info = Json::object();
    for (const Json& item : Items(state))
        if (JsonFields::Text(item, "_id") == pack.kind) info = LiveItem(state, item);
    info["_id"] = pack.kind;
    info["pmId"] = pack.kind;
    info["pId"] = pack.id;
    return info;
}

// Adds an unplayed pack for the caller without checking stock, price or period; those checks
// belong before this call. The returned reference points into the vector and holds until the next
// pack is added, as do pointers from Unused and OwnedUnused.
const BattlePack& MakePack(BackendCall& call, const std::string& kind, const std::string& purchaseId) {
    call.state.battlePacks.push_back({BackendState::NewId(), call.user->Id(), kind, purchaseId, call.now, 0, {}});
    return call.state.battlePacks.back();
}

// Packs neither played nor held by a running battle.
std::vector<const BattlePack*> Unused(const BackendState& state, const std::string& userId) {
    std::vector<const BattlePack*> out;
    // Both tests are needed: a pack in a running battle has a battle id but no usedAt yet, and
    // Finish sets usedAt without clearing the battle id.
    for (const BattlePack& pack : state.battlePacks)
        if (pack.ownerId == userId && pack.usedAt == 0 && pack.battleId.empty()) out.push_back(&pack);
    return out;
}

// Shared by free claims, coin purchases and paid deliveries. It runs after MakePack, so the sold
// count in pack_info already includes the new pack. The card list is empty because a battle pack
// holds none.
Json Purchased(const BackendState& state, const BattlePack& pack, const UserAccount& user) {
    return {{"pack_info", PackInfo(state, pack)},
            {"pack_ids", Json::array({pack.id})},
            {"cards", Json::array()},
            {"user_info", {{"exp_at", user.vipExpiresAt}, {"start_at", 0}}},
            {"achievement", {{"xp", 0}, {"coin", 0}}}};
}

Json StockOf(const Json& live) {
    return {{"pack_count", JsonFields::Int(live, "cnt")},
            {"pack_used_count", JsonFields::Int(live, "used_cnt")},
            {"pack_sold_count", JsonFields::Int(live, "sold_cnt")}};
}

// Expects an item from LiveItem, since the stored one lacks the packs made since the seed. With a
// cnt of 100, 70 sold and 30 used leave nothing.
bool SoldOut(const Json& live) {
    return JsonFields::Int(live, "sold_cnt") + JsonFields::Int(live, "used_cnt") >= JsonFields::Int(live, "cnt");
}

BackendReply Store(BackendCall& call) {
    Json list = Json::array();
    for (const Json& item : Items(call.state)) {
        // Inactive items are skipped without using up a place, so the limit applies to items
        // actually listed, and count is the length of that list.
        if (list.size() >= kListedInStore) break;
        if (JsonFields::Text(item, "status") == "inactive") continue;
        list.push_back(LiveItem(call.state, item));
    }
    const size_t count = list.size();
    return BackendReply::Json(call, 200, "Success", {{"data", list}, {"count", count}});
}

BackendReply Inventory(BackendCall& call) {
    std::vector<const BattlePack*> packs = Unused(call.state, call.user->Id());
    // Newest first; the stable sort keeps packs made in the same second in the order they were
    // made.
    std::stable_sort(packs.begin(), packs.end(),
                     [](const BattlePack* a, const BattlePack* b) { return a->createdAt > b->createdAt; });
    Json list = Json::array();
    for (const BattlePack* pack : packs) {
        if (list.size() >= kMaxListed) break;
        list.push_back(PackInfo(call.state, *pack));
    }
    // count is the full number of unused packs, so it can exceed the rows sent: 130 packs give 100
    // rows and a count of 130.
    return BackendReply::Json(call, 200, "Success", {{"data", list}, {"count", static_cast<int>(packs.size())}});
}

// Only the price-0 item, only once its period has passed, one pack per claim.
BackendReply Free(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Refuse(call, "The request body is not readable.");
    const Json& attributes = JsonFields::Object(body, "attributes");
    const Json* item = BattleRoutes::FindItem(call, JsonFields::Text(attributes, "item_id"));
    if (!item) return BackendReply::Json(call, 404, "This battle pack is not on offer.");
    if (!IsFree(*item)) return Refuse(call, "This battle pack is not free.");
    if (JsonFields::Int(attributes, "quantity", 1) != 1) return Refuse(call, "One free battle pack can be claimed at a time.");
    UserAccount& user = *call.user;
    // pft is the time from which the next claim is allowed. It belongs to the account and not to
    // the item, so one claim delays every free item. A claim at exactly that second passes.
    if (JsonFields::Int(user.record, "pft") > call.now) return Refuse(call, "The free battle pack is not ready yet.");
    const Json live = LiveItem(call.state, *item);
    if (SoldOut(live)) return BackendReply::Json(call, 400, "No free battle packs are left.", {{"error_object", StockOf(live)}});
    // At least one hour, so a setting of 0 or less cannot leave the pack claimable again at once:
    // 0 becomes 1 hour and pft moves 3600 seconds ahead.
    const int64_t hours = std::max<int64_t>(1, JsonFields::Int(*item, "free_period_hours", BattleRoutes::kFreePeriodHours));
    // Changes start here, after the last refusal, so a refused claim neither starts the waiting
    // period nor uses stock.
    user.record["pft"] = call.now + hours * 3600;
    const BattlePack& pack = MakePack(call, JsonFields::Text(*item, "_id"), "");
    return BackendReply::Json(call, 200, "Battle pack claimed.", {{"data", Purchased(call.state, pack, user)}}, true);
}

// ---- Battles ----

BackendReply Refused(BackendCall& call, int status, const std::string& message) {
    return BackendReply::Json(call, status, message);
}

int64_t BattleSeconds(const BackendState& state) {
    auto it = state.store.find("battleSettings");
    const int64_t seconds = it != state.store.end() && it->is_object() ? JsonFields::Int(*it, "battle_seconds") : 0;
    // A missing section, a section that is not an object, and a value of 0 or less all fall back
    // to the default, so a battle does not start already due.
    return seconds > 0 ? seconds : BattleRoutes::kBattleSeconds;
}

// Five (or the item's count of) new copies of random catalogue cards, sealed in
// the battle, each with the next serial of its card.
std::vector<CardCopy> Deal(BackendState& state, int count, int64_t now, std::mt19937& random) {
    std::vector<CardCopy> hand;
    const std::vector<CardMeta>& metas = state.cards.metas;
    // An empty catalogue gives an empty hand. Without this return, size() - 1 would wrap round to
    // a huge upper bound and the pick would index past the end.
    if (metas.empty()) return hand;
    std::uniform_int_distribution<size_t> pick(0, metas.size() - 1);
    for (int i = 0; i < count; ++i) {
        // Cards are drawn with replacement, so one hand may hold several copies of the same card.
        const CardMeta& meta = metas[pick(random)];
        CardCopy copy;
        copy.id = BackendState::NewId();
        copy.metaId = meta.id;
        copy.serialNo = state.LastSerial(meta.id) + 1;
        // The hand being built is not in the state yet, so LastSerial cannot see it. If the last
        // serial is 7, the first copy gets 8; a second copy of that card starts at 8 as well and
        // is raised to 9 here.
        for (const CardCopy& dealt : hand)
            if (dealt.metaId == meta.id) copy.serialNo = std::max(copy.serialNo, dealt.serialNo + 1);
        copy.acquiredAt = now;
        copy.source = "battle";
        hand.push_back(std::move(copy));
    }
    return hand;
}

// The pointer refers into state.battles and is valid until another battle is added.
Battle* FindBattle(BackendState& state, const std::string& id) {
    for (Battle& b : state.battles)
        if (b.id == id) return &b;
    return nullptr;
}

bool Takes(const Battle& b, const std::string& userId) { return b.userOneId == userId || b.userTwoId == userId; }
// The bot is stored as an empty user id but has kBotId on the wire and as a round's winner. Code
// that compares winners or gives out cards has to go through this, or a bot's win would match
// nobody.
std::string UserTwoId(const Battle& b) { return b.userTwoId.empty() ? BattleRoutes::kBotId : b.userTwoId; }

// The wire record of a dealt copy, its u_id the hand's owner.
::Card CardOf(const BackendState& state, const CardCopy& copy, const std::string& ownerId) {
    const CardMeta* meta = state.cards.Meta(copy.metaId);
    // A copy whose card is no longer in the catalogue becomes a default card, so a battle dealt
    // earlier can still be read.
    if (!meta) return {};
    ::Card card = state.cards.CopyCard(*meta, copy, ownerId);
    card.u_id = ownerId;
    return card;
}

std::vector<::Card> HandCards(const BackendState& state, const std::vector<CardCopy>& hand, const std::string& ownerId) {
    std::vector<::Card> cards;
    for (const CardCopy& copy : hand) cards.push_back(CardOf(state, copy, ownerId));
    return cards;
}

// Also finds cards already played, because hands keep their copies for the whole life of the
// battle; Played tells the two apart.
const CardCopy* InHand(const std::vector<CardCopy>& hand, const std::string& copyId) {
    for (const CardCopy& c : hand)
        if (c.id == copyId) return &c;
    return nullptr;
}

bool Played(const Battle& b, const std::string& copyId) {
    return std::any_of(b.rounds.begin(), b.rounds.end(),
                       [&](const BattleRound& r) { return r.oneCard == copyId || r.twoCard == copyId; });
}

// Decides a round from the dealt values: the winner's user id, "0" for equal sums.
std::string Decide(const BackendState& state, const Battle& b, const std::string& oneCard, const std::string& twoCard,
                   const std::string& aone, const std::string& atwo) {
    // Both ids must be in their hands, as the results of InHand are dereferenced unchecked.
    // Exchange tests this before it calls.
    const ::Card one = CardOf(state, *InHand(b.handOne, oneCard), b.userOneId);
    const ::Card two = CardOf(state, *InHand(b.handTwo, twoCard), UserTwoId(b));
    const BattleBot::RoundResult result =
        BattleBot::CalculateScore(one, two, ParameterFromName(aone), ParameterFromName(atwo));
    if (result.status == EBattleStatus::Draw) return "0";
    // The score is computed from user one's side, so Won means user one won and what remains goes
    // to user two or the bot.
    return result.status == EBattleStatus::Won ? b.userOneId : UserTwoId(b);
}

// Gives away a duplicate of the dealt copy with the same id and serial. The original stays in the
// hand, where BattleJson and CardsOf look it up after the end. The bot has no account, so its
// cards go to botWon and not into the owned lists.
void GiveCopy(BackendState& state, Battle& b, const CardCopy& copy, const std::string& to, int64_t now) {
    CardCopy moved = copy;
    moved.acquiredAt = now;
    moved.source = "battle";
    if (to == BattleRoutes::kBotId) b.botWon.push_back(std::move(moved));
    else state.cards.owned[to].push_back(std::move(moved));
}

void CountFor(BackendState& state, const Battle& b, const std::string& userId) {
    UserAccount* user = state.FindUser(userId);
    // An account removed during the battle has no record to update; the other side is still
    // counted.
    if (!user) return;
    int won = 0, lost = 0;
    for (const BattleRound& r : b.rounds) {
        // Drawn rounds count for neither side, so 3 won, 1 lost and 1 drawn is a won battle.
        if (r.winnerId == "0") continue;
        (r.winnerId == userId ? won : lost) += 1;
    }
    // A loss adds to b_cnt without touching wins or d_cnt, and BattleBoards derives the losses
    // from that gap. The three counters must therefore move together. Points grow by the rounds
    // won, even in a lost battle: 2 won and 3 lost adds 2.
    Json& record = user->record["battle"];
    if (!record.is_object()) record = Json::object();
    record["b_cnt"] = JsonFields::Int(record, "b_cnt") + 1;
    if (won > lost) {
        record["wins"] = JsonFields::Int(record, "wins") + 1;
        user->Count(activity::kWinBattle);
    } else if (won == lost) {
        record["d_cnt"] = JsonFields::Int(record, "d_cnt") + 1;
    }
    record["pnt"] = JsonFields::Int(record, "pnt") + won;
}

// The end, all at once: both packs spent, each round's two copies to its
// winner (a drawn round's back to their owners), the records moved.
void Finish(BackendState& state, Battle& b, int64_t now) {
    // Must run once per battle, since a second run would give out the cards and count the result
    // again. Both callers check for the running status first, and this line closes that door.
    b.status = "ended";
    b.endedAt = now;
    for (BattlePack& pack : state.battlePacks)
        if (pack.battleId == b.id) pack.usedAt = now;
    // With copy A from user one and copy B from user two, a round won by user one gives them both
    // A and B. In a draw A goes back to user one and B to user two.
    for (const BattleRound& r : b.rounds) {
        const CardCopy* one = InHand(b.handOne, r.oneCard);
        const CardCopy* two = InHand(b.handTwo, r.twoCard);
        if (!one || !two) continue;
        GiveCopy(state, b, *one, r.winnerId == "0" ? b.userOneId : r.winnerId, now);
        GiveCopy(state, b, *two, r.winnerId == "0" ? UserTwoId(b) : r.winnerId, now);
    }
    CountFor(state, b, b.userOneId);
    if (!b.userTwoId.empty()) CountFor(state, b, b.userTwoId);
}

// A battle past its end is played out greedily from user one's side with the
// cards left, then ended. True when it changed.
bool CompleteIfDue(BackendState& state, Battle& b, int64_t now) {
    // Due from the second endsAt is reached: a battle created at 1000 with 300 seconds to play is
    // completed by a request at 1300, not at 1299. An ended battle returns here, which keeps
    // Finish from running twice.
    if (b.status != "running" || now < b.endsAt) return false;
    // Rounds already reported stand; just the unplayed cards go into the forecast. They are
    // collected before new rounds are added, because Played reads the rounds.
    std::vector<::Card> one, two, all;
    for (const CardCopy& c : b.handOne)
        if (!Played(b, c.id)) one.push_back(CardOf(state, c, b.userOneId));
    for (const CardCopy& c : b.handTwo)
        if (!Played(b, c.id)) two.push_back(CardOf(state, c, UserTwoId(b)));
    all = one;
    all.insert(all.end(), two.begin(), two.end());
    for (const BPlacedCards& pair : BattleBot::Forecast(one, two, all))
        b.rounds.push_back({pair.uocid, pair.utcid, pair.aone, pair.atwo,
                            Decide(state, b, pair.uocid, pair.utcid, pair.aone, pair.atwo)});
    Finish(state, b, now);
    return true;
}

Json SideInfo(BackendState& state, const std::string& userId, size_t cards) {
    // The bot's values are the starting point and are replaced when an account is found, so a
    // player whose account is gone is also shown as BOT.
    Json info = {{"user_id", userId}, {"nick_name", "BOT"}, {"profile_picture", ""}, {"cards_count", cards}};
    if (const UserAccount* user = state.FindUser(userId)) {
        info["nick_name"] = user->Text("nick_name");
        info["profile_picture"] = user->Text("profile_picture");
    }
    return info;
}

// The battle as the caller reads it: a drawn round's winning columns are the
// caller's card.
Json BattleJson(const BackendState& state, const Battle& b, const std::string& viewerId) {
    Json rounds = Json::array();
    for (size_t i = 0; i < b.rounds.size(); ++i) {
        const BattleRound& r = b.rounds[i];
        const CardCopy* oneCopy = InHand(b.handOne, r.oneCard);
        const CardCopy* twoCopy = InHand(b.handTwo, r.twoCard);
        // A round whose copies cannot be found is left out. The ids below come from the position
        // in rounds, so the others keep their numbers.
        if (!oneCopy || !twoCopy) continue;
        const ::Card one = CardOf(state, *oneCopy, b.userOneId), two = CardOf(state, *twoCopy, UserTwoId(b));
        // Both players can fetch the same drawn round and see their own card in the winning
        // columns; wid stays "0", which is how a draw is told from a win.
        const bool oneWins = r.winnerId == "0" ? viewerId == b.userOneId : r.winnerId == b.userOneId;
        const ::Card& w = oneWins ? one : two;
        const ::Card& l = oneWins ? two : one;
        const ECardParameter p1 = ParameterFromName(r.aone), p2 = ParameterFromName(r.atwo);
        // The values of both cards are given for both compared parameters: aone is the first and
        // atwo the second, whichever side won.
        rounds.push_back({{"_id", b.id + "_" + std::to_string(i + 1)},
                          {"l_cim", l.thmb_img},
                          {"w_cim", w.thmb_img},
                          {"l_aone_v", BattleBot::GetParameterScore(p1, &l)},
                          {"l_atwo_v", BattleBot::GetParameterScore(p2, &l)},
                          {"w_aone_v", BattleBot::GetParameterScore(p1, &w)},
                          {"w_atwo_v", BattleBot::GetParameterScore(p2, &w)},
                          {"atwo", r.atwo},
                          {"aone", r.aone},
                          {"wid", r.winnerId},
                          {"l_cid", l.c_id},
                          {"w_cid", w.c_id}});
    }
    // While the battle runs, ended_at is the planned end and updated_at equals created_at, as
    // endedAt is still 0. Afterwards both show the real end.
    return {{"_id", b.id},
            {"uoid", b.userOneId},
            {"pmid", b.kind},
            {"uopid", b.userOnePackId},
            {"created_at", static_cast<int32_t>(b.createdAt)},
            {"started_at", static_cast<int32_t>(b.createdAt)},
            {"ended_at", static_cast<int32_t>(b.status == "ended" ? b.endedAt : b.endsAt)},
            {"updated_at", static_cast<int32_t>(std::max(b.createdAt, b.endedAt))},
            {"cards_distributed", rounds},
            {"summary", Json::array()},
            {"ut_status", ""},
            {"uo_status", ""},
            {"status", b.status},
            {"buid", b.userTwoId.empty() ? BattleRoutes::kBotId : ""},
            {"utpid", b.userTwoPackId},
            {"utid", UserTwoId(b)},
            {"__v", static_cast<int32_t>(b.rounds.size())}};
}

BattlePack* OwnedUnused(BackendState& state, const std::string& packId, const std::string& ownerId,
                        const std::string& kind) {
    for (BattlePack& pack : state.battlePacks)
        if (pack.id == packId)
            return pack.ownerId == ownerId && pack.usedAt == 0 && pack.battleId.empty() && pack.kind == kind ? &pack
                                                                                                               : nullptr;
    return nullptr;
}

// The caller is user one; its pack (and user two's, unless the bot plays) is
// reserved for the battle, and both hands are dealt here.
BackendReply Create(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Refuse(call, "The request body is not readable.");
    const Json& a = JsonFields::Object(body, "attributes");
    const std::string me = call.user->Id();
    // Both ids in the body must be the caller's own, so nobody can open a battle in another
    // player's name.
    if (JsonFields::Text(a, "uoid") != me || JsonFields::Text(a, "m_id") != me)
        return Refused(call, 403, "A battle is created by its first player.");
    const std::string kind = JsonFields::Text(a, "pmid");
    BattlePack* mine = OwnedUnused(call.state, JsonFields::Text(a, "uopid"), me, kind);
    if (!mine) return Refuse(call, "That battle pack is not yours to play.");
    // Against the bot, theirs stays null and other stays empty, and the empty id is what marks a
    // bot battle from here on.
    const bool bot = JsonFields::Int(a, "bot") == 1;
    BattlePack* theirs = nullptr;
    std::string other;
    if (!bot) {
        other = JsonFields::Text(a, "utid");
        if (other.empty() || other == me || !call.state.FindUser(other)) return Refuse(call, "The opponent is unknown.");
        // Only the partner the rooms service seated with the caller, never a user named at will.
        auto partner = call.state.roomPartners.find(me);
        if (partner == call.state.roomPartners.end() || partner->second != other)
            return Refused(call, 403, "The opponent is not in your battle room.");
        theirs = OwnedUnused(call.state, JsonFields::Text(a, "utpid"), other, kind);
        if (!theirs) return Refuse(call, "The opponent's battle pack cannot be played.");
    }
    int cards = 5;
    if (const Json* item = BattleRoutes::FindItem(call, kind))
        cards = static_cast<int>(std::clamp<int64_t>(JsonFields::Int(*item, "no_of_cards", 5), 1, 5));
    static thread_local std::mt19937 random{std::random_device{}()};
    Battle b;
    b.id = BackendState::NewId();
    b.userOneId = me;
    b.userTwoId = other;
    b.kind = kind;
    b.userOnePackId = mine->id;
    b.userTwoPackId = theirs ? theirs->id : "";
    b.status = "running";
    b.createdAt = call.now;
    b.endsAt = call.now + BattleSeconds(call.state);
    // The battle joins the state before the deal, and hand one is stored before hand two is drawn.
    // Deal checks serials just within the hand it is building, so LastSerial has to find the first
    // hand's copies in the state. From here on the battle is reached through made, since b has
    // been moved from.
    call.state.battles.push_back(std::move(b));
    Battle& made = call.state.battles.back();
    made.handOne = Deal(call.state, cards, call.now, random);
    made.handTwo = Deal(call.state, cards, call.now, random);
    // This reserves the packs: OwnedUnused and Unused pass over them from now on. It comes after
    // the last refusal, so a refused request holds no pack.
    mine->battleId = made.id;
    if (theirs) theirs->battleId = made.id;
    const Json data = {{"user_one_info", SideInfo(call.state, me, made.handOne.size())},
                       {"user_two_info", SideInfo(call.state, UserTwoId(made), made.handTwo.size())},
                       {"battle_info", BattleJson(call.state, made, me)}};
    return BackendReply::Json(call, 200, "Battle created.", {{"data", data}}, true);
}

// The battle of the route's id when the caller plays in it, completed first
// when its time is up; null with the refusal otherwise.
Battle* Touch(BackendCall& call, BackendReply& refusal, bool& changed) {
    // Capture(1) is the id group that Register appends to the path. An unknown battle and one the
    // caller does not play in get the same reply, so the reply does not reveal that a battle
    // exists.
    Battle* b = FindBattle(call.state, call.Capture(1));
    if (!b || !Takes(*b, call.user->Id())) {
        refusal = BackendReply::Json(call, 404, "No such battle.");
        return nullptr;
    }
    // Callers must pass changed on in their reply, refusals included, because the battle may just
    // have been ended here.
    changed = CompleteIfDue(call.state, *b, call.now);
    return b;
}

BackendReply CardsOf(BackendCall& call) {
    BackendReply refusal;
    bool changed = false;
    Battle* b = Touch(call, refusal, changed);
    if (!b) return refusal;
    const std::string me = call.user->Id();
    // The full hands are sent, played cards included; which ones are used up can be read from the
    // rounds in battle_info.
    Json cards = {{"user_one_cards", platform::ToJsonValue(HandCards(call.state, b->handOne, b->userOneId))},
                  {"user_two_cards", platform::ToJsonValue(HandCards(call.state, b->handTwo, UserTwoId(*b)))}};
    const Json data = {{"battle_info", Json::array({BattleJson(call.state, *b, me)})},
                       {"user_one_info", SideInfo(call.state, b->userOneId, b->handOne.size())},
                       {"user_two_info", SideInfo(call.state, UserTwoId(*b), b->handTwo.size())},
                       {"cards", cards}};
    return BackendReply::Json(call, 200, "Success", {{"data", data}}, changed);
}

constexpr const char* kExchanged = "Cards exchanged.";

// The same two values, in either order and spelling case.
bool SameValues(const BattleRound& r, const std::string& aone, const std::string& atwo) {
    // Lower-casing first lets a repeat that differs just in spelling match. The unsigned char
    // parameter matters because tolower is undefined for negative values.
    auto value = [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return ParameterFromName(name);
    };
    const ECardParameter p1 = value(r.aone), p2 = value(r.atwo);
    const ECardParameter q1 = value(aone), q2 = value(atwo);
    return (p1 == q1 && p2 == q2) || (p1 == q2 && p2 == q1);
}

// One round reported by either player: the caller's own card is user one's in
// the body. The server decides the round from the dealt values.
BackendReply Exchange(BackendCall& call) {
    BackendReply refusal;
    bool changed = false;
    Battle* b = Touch(call, refusal, changed);
    if (!b) return refusal;
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Refuse(call, "The request body is not readable.");
    const Json& a = JsonFields::Object(body, "attributes");
    const bool meOne = b->userOneId == call.user->Id();
    const std::string own = JsonFields::Text(a, "uocid"), theirs = JsonFields::Text(a, "utcid");
    // Rounds are stored from user one's side, so a report by user two is swapped: their uocid
    // becomes twoCard and their utcid oneCard.
    const std::string oneCard = meOne ? own : theirs, twoCard = meOne ? theirs : own;
    const std::string aone = JsonFields::Text(a, "aone"), atwo = JsonFields::Text(a, "atwo");
    const int64_t round = JsonFields::Int(a, "round");
    const auto recorded = static_cast<int64_t>(b->rounds.size());
    // Both players may report a round (the joining side after taking over):
    // the first report counts and a repeat is answered as it was.
    if (round >= 1 && round <= recorded) {
        const BattleRound& r = b->rounds[static_cast<size_t>(round - 1)];
        if (r.oneCard == oneCard && r.twoCard == twoCard && SameValues(r, aone, atwo))
            return BackendReply::Json(call, 200, kExchanged, {}, changed);
        return BackendReply::Json(call, 400, "This round was recorded with other cards.", {}, changed);
    }
    if (b->status != "running") return BackendReply::Json(call, 400, "The battle has ended.", {}, changed);
    if (round != recorded + 1) return BackendReply::Json(call, 400, "Rounds are reported in order.", {}, changed);
    // Decide relies on this check, since it reads both cards without testing for null. A card from
    // the wrong hand fails here as well.
    if (!InHand(b->handOne, oneCard) || !InHand(b->handTwo, twoCard) || Played(*b, oneCard) || Played(*b, twoCard))
        return BackendReply::Json(call, 400, "Each card is played once, from its own hand.", {}, changed);
    const ECardParameter p1 = ParameterFromName(aone), p2 = ParameterFromName(atwo);
    if (p1 == ECardParameter::none || p2 == ECardParameter::none || p1 == p2)
        return BackendReply::Json(call, 400, "Two different card values are compared.", {}, changed);
    b->rounds.push_back({oneCard, twoCard, aone, atwo, Decide(call.state, *b, oneCard, twoCard, aone, atwo)});
    // The shorter hand sets the number of rounds. With 5 cards each, the fifth report ends the
    // battle in this same request, before its time is up.
    if (b->rounds.size() >= std::min(b->handOne.size(), b->handTwo.size())) Finish(call.state, *b, call.now);
    return BackendReply::Json(call, 200, kExchanged, {}, true);
}

// Does nothing for a running battle or a user already listed, so changed is set just when a name
// is really added, and a flag set earlier is left as it was.
void MarkSeen(Battle& b, const std::string& userId, bool& changed) {
    if (b.status != "ended" || std::find(b.endedSeenBy.begin(), b.endedSeenBy.end(), userId) != b.endedSeenBy.end())
        return;
    b.endedSeenBy.push_back(userId);
    changed = true;
}

BackendReply Summary(BackendCall& call) {
    BackendReply refusal;
    bool changed = false;
    Battle* b = Touch(call, refusal, changed);
    if (!b) return refusal;
    const std::string me = call.user->Id();
    // Reading the summary counts as being told, so Pending will not offer this ended battle again.
    MarkSeen(*b, me, changed);
    const int count = static_cast<int>(Unused(call.state, me).size());
    return BackendReply::Json(call, 200, "Success", {{"count", count}, {"data", BattleJson(call.state, *b, me)}},
                              changed);
}

// The caller's running battle, else one that ended since they last looked
// (told once), else nothing; with the packs they hold.
BackendReply Pending(BackendCall& call) {
    const std::string me = call.user->Id();
    bool changed = false;
    Battle* running = nullptr;
    Battle* ended = nullptr;
    for (Battle& b : call.state.battles) {
        if (!Takes(b, me)) continue;
        // CompleteIfDue stands on the left so that it runs for each of the caller's battles; the
        // other way round, a changed that is already true would skip the call.
        changed = CompleteIfDue(call.state, b, call.now) || changed;
        // Later battles overwrite earlier ones, so the newest of each sort is kept. An older ended
        // battle is not marked and comes up on a later request.
        if (b.status == "running") running = &b;
        else if (std::find(b.endedSeenBy.begin(), b.endedSeenBy.end(), me) == b.endedSeenBy.end()) ended = &b;
    }
    Json data = Json::object();
    if (Battle* shown = running ? running : ended) {
        data = BattleJson(call.state, *shown, me);
        MarkSeen(*shown, me, changed);
    }
    const int count = static_cast<int>(Unused(call.state, me).size());
    return BackendReply::Json(call, 200, "Success", {{"count", count}, {"data", data}}, changed);
}

int64_t Wins(const UserAccount& user) { return JsonFields::Int(JsonFields::Object(user.record, "battle"), "wins"); }

BackendReply History(BackendCall& call) {
    const UserAccount& user = *call.user;
    const Json& battle = JsonFields::Object(user.record, "battle");
    // The rank is worked out here and not looked up on the board, because an account that has not
    // battled has no row there. It still gets a rank: with 0 wins, one more than the players who
    // have won.
    const int64_t wins = Wins(user);
    // The rank the leaderboard shows: one more than the players with more wins.
    int64_t rank = 1;
    for (const BattleBoards::Row& row : BattleBoards::Board(call.state, BattleBoards::Order::Wins))
        if (row.userId != user.Id() && row.wins > wins) ++rank;
    Json data = {{"_id", user.Id()},
                 {"user_id", user.Id()},
                 {"nick_name", user.Text("nick_name")},
                 {"first_name", user.Text("first_name")},
                 {"last_name", user.Text("last_name")},
                 {"profile_picture", user.Text("profile_picture")},
                 {"battle",
                  {{"b_cnt", JsonFields::Int(battle, "b_cnt")},
                   {"wins", wins},
                   {"pnt", JsonFields::Int(battle, "pnt")},
                   {"rnk", rank},
                   {"d_cnt", JsonFields::Int(battle, "d_cnt")}}}};
    return BackendReply::Json(call, 200, "Success", {{"data", data}});
}

// One page of a leaderboard: p from 0, l rows (1 to 50).
BackendReply Leaders(BackendCall& call, BattleBoards::Order order) {
    const std::string p = call.Query("p"), l = call.Query("l");
    auto number = [](const std::string& text, int64_t& out) {
        // At most nine digits and nothing else, so a sign, a space or a missing parameter is
        // refused, and page * limit fits easily into 64 bits.
        if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::atoll(text.c_str());
        return true;
    };
    int64_t page = 0, limit = 0;
    if (!number(p, page) || !number(l, limit) || limit < 1 || limit > BattleBoards::kMaxLimit)
        return Refuse(call, "Pages are numbered from 0 and hold 1 to 50 rows.");
    const std::vector<BattleBoards::Row> board = BattleBoards::Board(call.state, order);
    Json rows = Json::array();
    // Page 2 with 50 rows starts at index 100. A page past the end of the board is a success with
    // no rows.
    for (size_t i = static_cast<size_t>(page * limit); i < board.size() && rows.size() < static_cast<size_t>(limit); ++i)
        rows.push_back(BattleBoards::RowJson(board[i]));
    return BackendReply::Json(call, 200, "Success", {{"data", rows}});
}

BackendReply WinsBoard(BackendCall& call) { return Leaders(call, BattleBoards::Order::Wins); }
BackendReply PercentBoard(BackendCall& call) { return Leaders(call, BattleBoards::Order::Percent); }

// The report is the caller's whatever user it names; it is cut, counted
// against a per-user limit and kept without the request's headers.
BackendReply ErrorLog(BackendCall& call) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return Refuse(call, "The request body is not readable.");
    std::string text = JsonFields::Text(body, "error");
    if (text.empty()) return Refuse(call, "The report is empty.");
    const std::string userId = call.user->Id();
    std::vector<int64_t>& times = call.state.battleErrorTimes[userId];
    // A report exactly 60 seconds old no longer counts. Dropping old times first also keeps the
    // list short.
    std::erase_if(times, [&](int64_t at) { return at <= call.now - kErrorWindowSeconds; });
    // A refused report is not added to the times, so trying again too early does not lengthen the
    // wait. An empty report is turned away earlier and costs nothing.
    if (times.size() >= static_cast<size_t>(BattleRoutes::kErrorsPerMinute))
        return BackendReply::Json(call, 429, "Too many reports; try again later.");
    times.push_back(call.now);
    if (text.size() > BattleRoutes::kMaxErrorText) text.resize(BattleRoutes::kMaxErrorText);
    auto& kept = call.state.battleErrors;
    kept.emplace_back(userId, std::move(text));
    // The oldest reports go first: the 201st pushes out the first.
    if (kept.size() > kErrorsKept) kept.erase(kept.begin(), kept.begin() + static_cast<long>(kept.size() - kErrorsKept));
    return BackendReply::Json(call, 200, "Logged.");
}

}  // namespace

const Json* BattleRoutes::FindItem(const BackendCall& call, const std::string& itemId) {
    // An empty id must find nothing, or it could match an item that has no id of its own.
    if (itemId.empty()) return nullptr;
    for (const Json& item : Items(call.state))
        if (item.is_object() && JsonFields::Text(item, "_id") == itemId) return &item;
    return nullptr;
}

BackendReply BattleRoutes::BuyWithCoins(BackendCall& call, const Json& item, const Json& attributes) {
    // Taken before anything changes, so a refusal reports the stock as it stood when the request
    // came in.
    const Json live = LiveItem(call.state, item);
    auto refused = [&](const std::string& message) {
        return BackendReply::Json(call, 400, message, {{"error_object", StockOf(live)}});
    };
    if (JsonFields::Int(item, "price_typ") != 1) return refused("This battle pack is not sold for coins.");
    if (IsFree(item)) return refused("The free battle pack is claimed, not bought.");
    // The quantity has to be stated: a missing one reads as 0 and is refused, while a free claim
    // takes it as 1.
    if (JsonFields::Int(attributes, "quantity", 0) != 1) return refused("Battle packs are bought one at a time.");
    UserAccount& user = *call.user;
    const std::string kind = JsonFields::Text(item, "_id");
    // Packs already played stay in the list and count too, so using the pack does not allow a
    // second purchase. A pack of this kind obtained in another way counts as well.
    if (item.value("one_time_per_user", false) &&
        std::any_of(call.state.battlePacks.begin(), call.state.battlePacks.end(),
                    [&](const BattlePack& p) { return p.ownerId == user.Id() && p.kind == kind; }))
        return refused("This battle pack can be bought once.");
    if (SoldOut(live)) return refused("No packs of this kind are left.");
    // Fractions of a coin are dropped and a negative price costs nothing, so a purchase cannot add
    // coins: 99.9 costs 99.
    const int64_t cost = static_cast<int64_t>(std::floor(std::max(item.value("price", 0.0), 0.0)));
    Json& score = user.record["score"];
    const int64_t coins = score.value("coins", int64_t{0});
    if (coins < cost) return refused("You do not have enough coins.");
    // Payment and pack follow the last refusal, so coins are not taken without a pack. A balance
    // equal to the cost is enough and leaves 0.
    score["coins"] = coins - cost;
    const BattlePack& pack = MakePack(call, kind, "");
    return BackendReply::Json(call, 200, "Purchase successful.", {{"data", Purchased(call.state, pack, user)}}, true);
}

Json BattleRoutes::DeliverPaid(BackendCall& call, const Json& item, const std::string& purchaseId) {
    // The item here is the one sold for money, and its grant names the battle pack to make.
    // Without that name its own item_id is used as the kind.
    std::string kind = JsonFields::Text(JsonFields::Object(item, "grant"), "battle_pack");
    if (kind.empty()) kind = JsonFields::Text(item, "item_id");
    // No stock or one-time check is made, as the money has already been paid. Each call makes
    // another pack, so the caller must bring a purchase here just once.
    const BattlePack& pack = MakePack(call, kind, purchaseId);
    return Purchased(call.state, pack, *call.user);
}

void BattleRoutes::Register(BackendServer& server) {
    const ServiceConfig& c = server.config();
    auto at = [&](const char* field) { return BackendServer::Literal(c.PathOf(field)); };
    // The battle replies' time stamps are 32-bit seconds, except the free
    // pack's, a purchase reply with its time stamp as text.
    server.Add("GET", at("listingpackwarinstore"), HeaderSet::Generic, Stamp::Int32, Store);
    server.Add("GET", at("listingpackwarininventory"), HeaderSet::Generic, Stamp::Int32, Inventory);
    server.Add("POST", at("freeBattlePack"), HeaderSet::Generic, Stamp::Text, Free);
    server.Add("GET", at("fetchPendingbattleinfo"), HeaderSet::Generic, Stamp::Int32, Pending);
    server.Add("GET", at("userbattlesHistory"), HeaderSet::Generic, Stamp::Int32, History);
    server.Add("PUT", at("logPackWarNetworkError"), HeaderSet::Generic, Stamp::Int32, ErrorLog);
    // The parentheses make the battle id the first capture, which Touch reads. The 24 hex digits
    // of NewId fit the pattern; an id with other characters or more than 64 of them does not match
    // the route.
    const std::string id = "/([A-Za-z0-9_-]{1,64})";
    server.Add("POST", at("createbattle"), HeaderSet::Generic, Stamp::Int32, Create);
    server.Add("GET", at("fetchcardsinbattle") + id, HeaderSet::Generic, Stamp::Int32, CardsOf);
    server.Add("PUT", at("exchangecards") + id, HeaderSet::Generic, Stamp::Int32, Exchange);
    server.Add("GET", at("battleSummary") + id, HeaderSet::Generic, Stamp::Int32, Summary);
    server.Add("GET", at("leaderBoardBP"), HeaderSet::Generic, Stamp::Int32, WinsBoard);
    server.Add("GET", at("winperLeaderBoard"), HeaderSet::Generic, Stamp::Int32, PercentBoard);
}

}  // namespace backend
