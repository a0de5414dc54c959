/*
 * Plays pack battles over HTTP against a local backend and checks who may start one, which round
 * reports count, and who owns the cards afterwards. The usual path is to get a pack, create a
 * battle from it, read the dealt hands and report rounds from 1 up to 5. A battle between two
 * users also needs them seated as room partners first. Helpers write packs and partners straight
 * into the server's state where no route is under test, and the fixture's clock is moved to let a
 * battle run out.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BackendFixture.h"
#include "tools/backend/BackendState.h"
#include "tools/backend/BattleRoutes.h"

namespace backendtest {
namespace {

using platform::Json;

// Reads from a dealt card the figure that a report calls by its short name. Only "spd" differs: it
// is stored as "speed". A name outside the map throws from at().
int Value(const Json& card, const std::string& name) {
    static const std::map<std::string, std::string> kField = {
        {"spd", "speed"}, {"skl", "skl"}, {"pow", "pow"}, {"hnds", "hnds"}, {"strn", "strn"}};
    return card[kField.at(name)].get<int>();
}

class BattleRoundsTest : public BackendFixture {
protected:
    // A free pack claimed by the demo user; its pId.
    std::string ClaimPack() {
        const Json body = {{"attributes", {{"item_id", "bp_free"}, {"type", "pack"}, {"quantity", 1}}}};
        Sent sent = PostJson("/packwar/free", body, kDemoToken);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        // Moves the clock on by 86,400 seconds, so a second claim in the same test falls a day
        // later. Times taken before this call are out of date after it.
        now_ += 24 * 3600;
        return sent.json["data"]["pack_info"]["pId"].get<std::string>();
    }
    // With the defaults this is a valid request by the demo user; the tests break it by changing
    // one argument. The user goes into both uoid and m_id.
    static Json BotBody(const std::string& packId, const std::string& userId = kDemoUserId,
                        const std::string& kind = "bp_free") {
        return {{"attributes", {{"uopid", packId}, {"uoid", userId}, {"pmid", kind}, {"bot", 1}, {"m_id", userId}}}};
    }
    std::string Create(const std::string& packId) {
        Sent sent = PostJson("/packwar/create", BotBody(packId), kDemoToken);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json["data"]["battle_info"]["_id"].get<std::string>();
    }
    // Expects success, so the tests for a caller who may not see the battle use Get directly.
    Json Hands(const std::string& battleId, const std::string& token = kDemoToken) {
        Sent sent = Get("/packwar/cards/" + battleId, token);
        EXPECT_EQ(sent.Status(), 200) << sent.body;
        return sent.json["data"]["cards"];
    }
    // Card ids and owners are taken from the cards passed in, so swapping own and other yields a
    // report whose cards come from the wrong hands. It goes out as the demo user in any case. wid
    // is merely the winner the client claims.
    Sent Report(const std::string& battleId, const Json& own, const Json& other, int round,
                const std::string& aone = "pow", const std::string& atwo = "strn", const std::string& wid = "DRAW") {
        const Json body = {{"attributes",
                            {{"uocid", own["c_id"]}, {"utcid", other["c_id"]}, {"uoid", own["u_id"]}, {"utid", other["u_id"]},
                             {"aone", aone}, {"atwo", atwo}, {"wid", wid}, {"round", round}, {"summary", Json::array()},
                             {"bstatus", "cards_distributed"}}}};
        return Call("PUT", "/packwar/exchange/" + battleId, kDemoToken, body);
    }
    // Every copy of every owner, the bot's winnings included: id -> owners.
    std::map<std::string, int> Owners() {
        // A count above 1 means a copy sits in two places. Cards dealt in a battle still running
        // are expected in neither list, so they are absent from the map until it ends.
        std::map<std::string, int> owners;
        server_->WithState([&](backend::BackendState& state) {
            for (const auto& [owner, copies] : state.cards.owned)
                for (const backend::CardCopy& c : copies) ++owners[c.id];
            for (const backend::Battle& b : state.battles)
                for (const backend::CardCopy& c : b.botWon) ++owners[c.id];
        });
        return owners;
    }
    // The counts may not start at zero, so the tests read them before a battle and compare the
    // difference.
    Json History() { return Get("/packwar/history", kDemoToken).json["data"]["battle"]; }
    // An unused battle pack of that kind given to the user; its pId.
    std::string GivePack(const std::string& userId, const std::string& kind = "bp_free") {
        // Written straight into the state, so unlike ClaimPack it works for either user and any
        // kind, and leaves the clock alone. The pack starts out held by no battle.
        std::string id = backend::BackendState::NewId();
        server_->WithState([&](backend::BackendState& state) { state.battlePacks.push_back({id, userId, kind, "", now_.load(), 0, {}}); });
        return id;
    }
    void SeatTogether(const std::string& a, const std::string& b) {
        server_->WithState([&](backend::BackendState& state) {
            // Both directions are stored, so the partner is found whichever of the two is looked
            // up.
            state.roomPartners[a] = b;
            state.roomPartners[b] = a;
        });
    }
    // The opponent is named twice, by pack in utpid and by user in utid, and bot is 0. The caller
    // is fixed as the demo user, so send it with that user's token.
    static Json PairBody(const std::string& mine, const std::string& theirs, const std::string& other = kGuestUserId,
                         const std::string& kind = "bp_free") {
        return {{"attributes", {{"uopid", mine}, {"uoid", kDemoUserId}, {"pmid", kind}, {"bot", 0}, {"utpid", theirs},
                                {"utid", other}, {"m_id", kDemoUserId}}}};
    }
    // Which battle, if any, each pack is held by.
    std::string HeldBy(const std::string& packId) {
        // "?" comes back when the pack is not in the state at all, which keeps that apart from the
        // empty string of a pack no battle holds.
        std::string battle = "?";
        server_->WithState([&](backend::BackendState& state) {
            for (const backend::BattlePack& p : state.battlePacks)
                if (p.id == packId) battle = p.battleId;
        });
        return battle;
    }
};

TEST_F(BattleRoundsTest, ATwoPlayerBattleIsMadeOnlyWithTheRoomPartnersUnusedPackOfTheSameKind) {
    const std::string mine = GivePack(kDemoUserId), theirs = GivePack(kGuestUserId);
    const std::string gold = GivePack(kGuestUserId, "bp_gold"), someoneElses = GivePack(kDemoUserId);
    // Sent before the two are seated. The same body succeeds further down, so the missing partner
    // is the one reason for the 403.
    EXPECT_EQ(PostJson("/packwar/create", PairBody(mine, theirs), kDemoToken).Status(), 403)
        << "the named user is not the caller's room partner";
    SeatTogether(kDemoUserId, kGuestUserId);
    struct Case {
        const char* what;
        Json body;
        int status;
    };
    // Each body has one thing wrong. The last case names a second pack that the caller really
    // holds, so it is not the pack's ownership that gets it refused.
    const Case cases[] = {
        {"the partner's pack of another kind", PairBody(mine, gold), 400},
        {"a pack the partner does not hold", PairBody(mine, someoneElses), 400},
        {"no pack named for the partner", PairBody(mine, ""), 400},
        {"the caller as its own opponent", PairBody(mine, someoneElses, kDemoUserId), 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PostJson("/packwar/create", c.body, kDemoToken).Status(), c.status) << c.what;
        // Checked after each refusal, because a battle that took the caller's pack before finding
        // fault with the partner's would leave it stuck.
        EXPECT_EQ(HeldBy(mine), "") << c.what << ": a refused battle reserves neither pack";
        EXPECT_EQ(HeldBy(theirs), "") << c.what;
    }
    Sent made = PostJson("/packwar/create", PairBody(mine, theirs), kDemoToken);
    ASSERT_EQ(made.Status(), 200) << made.body;
    const std::string id = made.json["data"]["battle_info"]["_id"].get<std::string>();
    EXPECT_EQ(HeldBy(mine), id);
    EXPECT_EQ(HeldBy(theirs), id) << "both packs are reserved together";
    EXPECT_EQ(PostJson("/packwar/create", PairBody(mine, theirs), kDemoToken).Status(), 400) << "both are held now";
}

TEST_F(BattleRoundsTest, BothPlayersMayReportARoundWhichCountsOnceAndADisagreeingReportIsRefused) {
    SeatTogether(kDemoUserId, kGuestUserId);
    Sent made = PostJson("/packwar/create", PairBody(GivePack(kDemoUserId), GivePack(kGuestUserId)), kDemoToken);
    ASSERT_EQ(made.Status(), 200) << made.body;
    const std::string id = made.json["data"]["battle_info"]["_id"].get<std::string>();
    const Json hands = Hands(id);
    EXPECT_EQ(Hands(id, kGuestToken), hands) << "the joining side reads the same hands";
    // The creator's hand is user_one_cards and the partner's is user_two_cards, whichever of them
    // asks. The references stay valid because hands lives until the end of the test.
    const Json& master = hands["user_one_cards"];
    const Json& joiner = hands["user_two_cards"];
    for (const Json& card : joiner) EXPECT_EQ(card["u_id"], kGuestUserId);
    // Like the Report helper, but with the token as a parameter, so that either player can be the
    // sender.
    auto report = [&](const char* token, const Json& own, const Json& other, int round, const char* aone, const char* atwo) {
        const Json body = {{"attributes",
                            {{"uocid", own["c_id"]}, {"utcid", other["c_id"]}, {"uoid", own["u_id"]}, {"utid", other["u_id"]},
                             {"aone", aone}, {"atwo", atwo}, {"wid", "DRAW"}, {"round", round}, {"summary", Json::array()},
                             {"bstatus", "cards_distributed"}}}};
        return Call("PUT", "/packwar/exchange/" + id, token, body);
    };
    Sent first = report(kDemoToken, master[0], joiner[0], 1, "pow", "strn");
    ASSERT_EQ(first.Status(), 200) << first.body;
    // The joining side took over and reports the same round from its side.
    Sent again = report(kGuestToken, joiner[0], master[0], 1, "STRN", "pow");
    EXPECT_EQ(again.Status(), 200) << again.body;
    EXPECT_EQ(again.json["message"], first.json["message"]) << "a repeat is answered as the first";
    EXPECT_EQ(report(kGuestToken, joiner[1], master[0], 1, "pow", "strn").Status(), 400) << "another card";
    EXPECT_EQ(report(kGuestToken, joiner[0], master[0], 1, "pow", "spd").Status(), 400) << "other values";
    // The joining side reports the next round first; the master's copy is the repeat.
    ASSERT_EQ(report(kGuestToken, joiner[1], master[1], 2, "spd", "skl").Status(), 200);
    EXPECT_EQ(report(kDemoToken, master[1], joiner[1], 2, "spd", "skl").Status(), 200);
    Sent summary = Get("/packwar/summary/" + id, kGuestToken);
    ASSERT_EQ(summary.Status(), 200);
    // Four reports were accepted, two for each round, and two were refused; the summary must still
    // hold just two rows.
    EXPECT_EQ(summary.json["data"]["cards_distributed"].size(), 2u) << "each round counted once";
}

TEST_F(BattleRoundsTest, CreatingNeedsTheCallersOwnUnusedPackOfThatKind) {
    const std::string pack = ClaimPack();
    struct Case {
        const char* what;
        Json body;
        const char* token;
        int status;
    };
    // The first two cases differ in who asks: a guest using the demo user's pack as its own gets
    // 400, while the demo user creating a battle in the guest's name gets 403. The last body is
    // valid JSON, but a string where an object is needed.
    const Case cases[] = {
        {"another user's pack", BotBody(pack, kGuestUserId), kGuestToken, 400},
        {"created for someone else", BotBody(pack, kGuestUserId), kDemoToken, 403},
        {"another kind", BotBody(pack, kDemoUserId, "bp_gold"), kDemoToken, 400},
        {"no opponent and no bot", Json{{"attributes", {{"uopid", pack}, {"uoid", kDemoUserId}, {"pmid", "bp_free"},
                                                        {"m_id", kDemoUserId}}}}, kDemoToken, 400},
        {"unreadable", Json("nope"), kDemoToken, 400},
    };
    for (const Case& c : cases) EXPECT_EQ(PostJson("/packwar/create", c.body, c.token).Status(), c.status) << c.what;

    // Uses the pack that the five refused requests named, so it also shows that none of them took
    // it.
    Sent made = PostJson("/packwar/create", BotBody(pack), kDemoToken);
    ASSERT_EQ(made.Status(), 200) << made.body;
    EXPECT_EQ(made.json["data"]["battle_info"]["status"], "running");
    // While the battle runs, ended_at is its deadline. The clock moves only when a test moves it,
    // so the sum can be compared exactly.
    EXPECT_EQ(made.json["data"]["battle_info"]["ended_at"].get<int64_t>(), now_ + backend::BattleRoutes::kBattleSeconds);
    EXPECT_EQ(PostJson("/packwar/create", BotBody(pack), kDemoToken).Status(), 400) << "the pack is held by the battle";
    EXPECT_EQ(Get("/packwar/inventory?t=0&l=100&type=2", kDemoToken).json["count"], 0);
    Sent pending = Get("/packwar/pending", kDemoToken);
    EXPECT_EQ(pending.json["data"]["status"], "running") << "the landing counts down a running battle";
}

TEST_F(BattleRoundsTest, ABotBattleIsDecidedByTheServerCountedOnceAndItsCardsChangeHandsOnce) {
    const Json before = History();
    const std::string id = Create(ClaimPack());
    const Json hands = Hands(id);
    EXPECT_EQ(Hands(id), hands) << "the same hands every time";
    ASSERT_EQ(hands["user_one_cards"].size(), 5u);
    ASSERT_EQ(hands["user_two_cards"].size(), 5u);
    for (const Json& card : hands["user_one_cards"]) EXPECT_EQ(card["u_id"], kDemoUserId);
    for (const Json& card : hands["user_two_cards"]) EXPECT_EQ(card["u_id"], backend::BattleRoutes::kBotId);

    // Another user gets the same 404 as for a battle that does not exist. The exchange below sends
    // an empty object and still expects 404 and not 400, so the caller is checked before the body.
    EXPECT_EQ(Get("/packwar/cards/" + id, kGuestToken).Status(), 404) << "another user's battle";
    EXPECT_EQ(Get("/packwar/summary/" + id, kGuestToken).Status(), 404);
    EXPECT_EQ(Call("PUT", "/packwar/exchange/" + id, kGuestToken, Json::object()).Status(), 404);

    const Json& mine = hands["user_one_cards"];
    const Json& bots = hands["user_two_cards"];
    // None of these refusals may use up the round or the cards: round 1 is played with the same
    // two cards right after.
    ASSERT_EQ(Report(id, mine[0], bots[0], 2).Status(), 400) << "rounds come in order";
    ASSERT_EQ(Report(id, mine[0], bots[0], 1, "pow", "pow").Status(), 400) << "two different values";
    ASSERT_EQ(Report(id, mine[0], bots[0], 1, "pow", "none").Status(), 400);
    ASSERT_EQ(Report(id, bots[0], mine[0], 1).Status(), 400) << "each card from its own hand";
    // The claimed winner is wrong on purpose: the server decides from the dealt values.
    ASSERT_EQ(Report(id, mine[0], bots[0], 1, "pow", "strn", kDemoUserId).Status(), 200);
    // This repeat claims "DRAW" where the first report named the demo user. It is still the same
    // report, since the claimed winner plays no part in the comparison.
    EXPECT_EQ(Report(id, mine[0], bots[0], 1).Status(), 200) << "a repeat is answered and changes nothing";
    EXPECT_EQ(Report(id, mine[0], bots[1], 1).Status(), 400) << "a repeat with other cards";
    EXPECT_EQ(Report(id, mine[0], bots[1], 2).Status(), 400) << "a card is played once";

    // Taken while the battle runs, so the dealt cards are not yet in it and can be counted as
    // additions at the end.
    const std::map<std::string, int> ownersBefore = Owners();
    // Round n plays the cards at index n - 1 of both hands. The checks below rely on that when
    // they match row i with mine[i] and bots[i].
    for (int round = 2; round <= 5; ++round)
        ASSERT_EQ(Report(id, mine[round - 1], bots[round - 1], round, "spd", "skl", "DRAW").Status(), 200) << round;
    // The battle is over by now, yet a true repeat still gets 200, so a client that missed the
    // answer can ask again. The next line falls back on pow and strn, which makes it a different
    // report.
    EXPECT_EQ(Report(id, mine[4], bots[4], 5, "spd", "skl").Status(), 200) << "the last round reported again";
    EXPECT_EQ(Report(id, mine[4], bots[4], 5).Status(), 400) << "again, on other values";

    Sent summary = Get("/packwar/summary/" + id, kDemoToken);
    ASSERT_EQ(summary.Status(), 200) << summary.body;
    const Json& info = summary.json["data"];
    EXPECT_EQ(info["status"], "ended");
    ASSERT_EQ(info["cards_distributed"].size(), 5u) << "the repeats were counted once";
    int won = 0, lost = 0;
    std::set<std::string> dealt;
    for (int i = 0; i < 5; ++i) {
        const Json& row = info["cards_distributed"][i];
        const std::string a1 = i == 0 ? "pow" : "spd", a2 = i == 0 ? "strn" : "skl";
        // The test works out the winner again from the dealt cards: the higher sum of the two
        // reported values takes the round. With pow 40 and strn 30 against 35 and 30 it is 70 to
        // 65, so the demo user wins. Round 1 used pow and strn, the others spd and skl.
        const int me = Value(mine[i], a1) + Value(mine[i], a2), bot = Value(bots[i], a1) + Value(bots[i], a2);
        const std::string expected = me == bot ? "0" : me > bot ? kDemoUserId : backend::BattleRoutes::kBotId;
        EXPECT_EQ(row["wid"], expected) << "round " << i + 1;
        // A draw shows the caller's card in the winning columns.
        EXPECT_EQ(row["w_cid"], me >= bot ? mine[i]["c_id"] : bots[i]["c_id"]) << i;
        // Holds for a draw as well, since both sums are then the same.
        EXPECT_EQ(row["w_aone_v"].get<int>() + row["w_atwo_v"].get<int>(), std::max(me, bot));
        won += me > bot;
        lost += me < bot;
        dealt.insert(mine[i]["c_id"].get<std::string>());
        dealt.insert(bots[i]["c_id"].get<std::string>());
    }

    // Every dealt copy now has exactly one owner, and nothing else moved.
    const std::map<std::string, int> ownersAfter = Owners();
    // count comes first because at() would throw for a copy that has vanished; this way it is
    // reported as 0 owners.
    for (const std::string& copy : dealt) EXPECT_EQ(ownersAfter.count(copy) ? ownersAfter.at(copy) : 0, 1) << copy;
    for (const auto& [copy, count] : ownersBefore) EXPECT_EQ(ownersAfter.at(copy), count);
    // Ten dealt cards must be the only additions. Together with the two loops above, this rules
    // out copies that were lost, doubled or made up.
    EXPECT_EQ(ownersAfter.size(), ownersBefore.size() + dealt.size());
    int demoWon = 0;
    server_->WithState([&](backend::BackendState& state) {
        for (const backend::CardCopy& c : state.cards.CopiesOf(kDemoUserId)) demoWon += dealt.count(c.id) ? 1 : 0;
    });
    int draws = 5 - won - lost;
    // Three wins, one loss and one draw, for example, leave the demo user 2 * 3 + 1 = 7 of the ten
    // cards and the bot 3.
    EXPECT_EQ(demoWon, 2 * won + draws) << "a round's two cards go to its winner, a draw's back to their owners";

    const Json after = History();
    EXPECT_EQ(after["b_cnt"], before["b_cnt"].get<int>() + 1);
    // The battle goes to whoever took more rounds, with drawn rounds left out: one win and four
    // draws is a win, two wins each and a draw is a drawn battle.
    EXPECT_EQ(after["wins"], before["wins"].get<int>() + (won > lost ? 1 : 0));
    EXPECT_EQ(after["d_cnt"], before["d_cnt"].get<int>() + (won == lost ? 1 : 0));
    EXPECT_EQ(Get("/packwar/pending", kDemoToken).json["data"], Json::object()) << "the summary told the end once";
    // Both cards were played already and a sixth round does not exist, so a report like this has
    // nothing left to count for.
    EXPECT_EQ(Report(id, mine[4], bots[3], 6).Status(), 400) << "nothing after the end";
}

TEST_F(BattleRoundsTest, ABattleLeftUnfinishedIsPlayedOutByTheServerOnceAndKept) {
    const std::string dir = (tempDir_ / "state").string();
    // Restarts the server with a directory to keep its state in. This has to come before the
    // battle is created, or the later restarts would have nothing to load.
    StartServer(dir);
    const std::string id = Create(ClaimPack());
    const Json hands = Hands(id);
    // Cards from different positions are played on purpose, so the server can't finish the battle
    // by simply going on from the second card of each hand.
    ASSERT_EQ(Report(id, hands["user_one_cards"][2], hands["user_two_cards"][4], 1).Status(), 200);
    // Read after a reported round but before the end, so the difference of one below comes from
    // the battle ending and not from its rounds.
    const Json before = History();
    // Joins each copy's id with its owner's, so the comparison catches a card that changed sides
    // as well as one that was replaced or moved.
    auto ids = [](const Json& cards) {
        std::vector<std::string> out;
        for (const char* side : {"user_one_cards", "user_two_cards"})
            for (const Json& card : cards[side]) out.push_back(card["c_id"].get<std::string>() + card["u_id"].get<std::string>());
        return out;
    };
    StartServer(dir);
    EXPECT_EQ(ids(Hands(id)), ids(hands)) << "the battle survives a restart";

    // The battle was created at the current clock value, so this lands exactly on its deadline,
    // which must already count as over.
    now_ += backend::BattleRoutes::kBattleSeconds;
    Sent pending = Get("/packwar/pending", kDemoToken);
    ASSERT_EQ(pending.Status(), 200) << pending.body;
    const Json& info = pending.json["data"];
    EXPECT_EQ(info["status"], "ended");
    // One round was reported by the player, so the server has to add the other four itself.
    ASSERT_EQ(info["cards_distributed"].size(), 5u);
    std::set<std::string> played;
    for (const Json& row : info["cards_distributed"]) {
        // insert gives false for an id already in the set, so a card used in two rounds, or on
        // both sides of one, fails here. Five rows of two cards make the 10 expected below.
        EXPECT_TRUE(played.insert(row["w_cid"].get<std::string>()).second);
        EXPECT_TRUE(played.insert(row["l_cid"].get<std::string>()).second);
    }
    EXPECT_EQ(played.size(), 10u) << "every dealt card played once";
    EXPECT_EQ(History()["b_cnt"], before["b_cnt"].get<int>() + 1);
    EXPECT_EQ(Get("/packwar/pending", kDemoToken).json["data"], Json::object()) << "told once";
    // Loads the finished battle from disk once more, which must not settle it or count it a second
    // time.
    StartServer(dir);
    EXPECT_EQ(History()["b_cnt"], before["b_cnt"].get<int>() + 1) << "counted once, and kept";
    // The summary stays readable by id after pending has gone quiet and after the restart.
    EXPECT_EQ(Get("/packwar/summary/" + id, kDemoToken).json["data"]["cards_distributed"].size(), 5u);
}

}  // namespace
}  // namespace backendtest
