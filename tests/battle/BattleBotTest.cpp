/*
 * Checks the rules of a card battle as plain function calls on made-up cards, with no scene or
 * server. It covers choosing a card, scoring a round, forecasting the rounds left, keeping the
 * running record and writing the request bodies. Dealt takes an id, an owner and five values in
 * the order spd, hnds, pow, skl, strn, and the expected results depend on that order. PickCard and
 * the forecast also take the full list of dealt cards beside the hands.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/battle/BattleBot.h"
#include "tests/battle/DealtCard.h"
#include "platform/json/JsonRecord.h"

namespace {

using BattleBot::PickCard;

TEST(BattleBotTest, TheOpeningTakesTheBestTwoValuesWithTiesInTheFixedOrder) {
    struct Case {
        Card card;
        ECardParameter c1, c2;
    };
    // The first card has 70 and 65 on top, so pow and strn win. With five equal values the fixed
    // order yields spd and strn, and with two values of 90 it puts hnds before skl.
    for (const Case& c : {Case{Dealt("a", "u", 50, 60, 70, 40, 65), ECardParameter::pow, ECardParameter::strn},
                          Case{Dealt("a", "u", 70, 70, 70, 70, 70), ECardParameter::spd, ECardParameter::strn},
                          Case{Dealt("a", "u", 10, 90, 20, 90, 5), ECardParameter::hnds, ECardParameter::skl}}) {
        const std::vector<Card> hand = {c.card};
        const auto opening = PickCard(hand, hand);
        EXPECT_EQ(opening.cardId, "a");
        EXPECT_EQ(opening.c1, c.c1);
        EXPECT_EQ(opening.c2, c.c2);
    }
    EXPECT_TRUE(PickCard({}, {}).cardId.empty());
    EXPECT_EQ(PickCard({}, {}).c1, ECardParameter::none);
}

TEST(BattleBotTest, EqualScoresKeepTheEarliestCardAndAnswersMaximiseTheirOwnSum) {
    // The best two values of the first two cards both add up to 150, so position decides. Asked
    // for pow and strn, the sums are 80, 90 and 20: second wins, and the two 99s of big do not
    // count.
    const std::vector<Card> hand = {Dealt("first", "u", 80, 10, 10, 10, 70), Dealt("second", "u", 70, 10, 10, 10, 80),
                                    Dealt("big", "u", 99, 99, 10, 10, 10)};
    EXPECT_EQ(PickCard({hand[0], hand[1]}, hand).cardId, "first");
    EXPECT_EQ(BattleBot::PickCardFromCardParameter({hand[0], hand[1]}, ECardParameter::spd, ECardParameter::strn, hand),
              "first");
    EXPECT_EQ(BattleBot::PickCardFromCardParameter(hand, ECardParameter::pow, ECardParameter::strn, hand), "second")
        << "the answer looks only at the two parameters asked";
    EXPECT_EQ(BattleBot::PickCardFromCardParameter({}, ECardParameter::pow, ECardParameter::strn, hand), "");
    EXPECT_FALSE(BattleBot::GetCardFromId(hand, "missing"));
}

TEST(BattleBotTest, RoundsAreDecidedOnTheSumsAndADrawIsWrittenThreeWays) {
    const Card mine = Dealt("m", "me", 40, 0, 35, 0, 0), theirs = Dealt("t", "bot", 38, 0, 37, 0, 0);
    // spd and pow give 40 + 35 against 38 + 37, 75 each. skl is 0 on both cards, so pairing it
    // with spd or pow below lets that one value decide: 40 beats 38, and 35 loses to 37.
    BattleBot::RoundResult draw = BattleBot::CalculateScore(mine, theirs, ECardParameter::spd, ECardParameter::pow);
    EXPECT_EQ(draw.status, EBattleStatus::Draw);
    EXPECT_EQ(draw.winnerId, "DRAW");
    EXPECT_EQ(BattleBot::CalculateScore(mine, theirs, ECardParameter::spd, ECardParameter::skl).winnerId, "me");
    EXPECT_EQ(BattleBot::CalculateScore(mine, theirs, ECardParameter::pow, ECardParameter::skl).status, EBattleStatus::Loss);

    // A forecast pair with equal sums carries an empty winner.
    const std::vector<Card> all = {mine, theirs};
    const auto pairs = BattleBot::Forecast({mine}, {theirs}, all);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].aone, "spd");
    EXPECT_EQ(pairs[0].wid, "") << "40+35 against 38+37";
}

TEST(BattleBotTest, TheForecastPlaysEveryPairLeftAndStopsWhenAHandIsEmpty) {
    std::vector<Card> own, theirs, all;
    for (int i = 0; i < 4; ++i) {
        own.push_back(Dealt("o" + std::to_string(i), "me", 50 + i, 40, 30, 20, 10));
        theirs.push_back(Dealt("t" + std::to_string(i), "bot", 60 - i, 45, 30, 20, 10));
    }
    all = own;
    all.insert(all.end(), theirs.begin(), theirs.end());
    const auto pairs = BattleBot::Forecast(own, theirs, all);
    ASSERT_EQ(pairs.size(), 4u) << "four pairs after the first of five rounds";
    std::set<std::string> used;
    for (const auto& p : pairs) {
        // One set serves both sides because the ids start with o or t; insert reports false for an
        // id seen before.
        EXPECT_TRUE(used.insert(p.uocid).second && used.insert(p.utcid).second) << "each card once";
        EXPECT_EQ(p.uoid, "me");
        EXPECT_EQ(p.utid, "bot");
    }
    EXPECT_TRUE(BattleBot::Forecast(own, {}, all).empty());
    EXPECT_TRUE(BattleBot::Forecast({Dealt("ghost", "me", 1, 1, 1, 1, 1)}, theirs, all).empty())
        << "a card that was not dealt ends the forecast";
}

TEST(BattleBotTest, TheRunningRecordCountsEachRoundByItsResult) {
    WarDetails war;
    const Card a = Dealt("a", "me", 1, 2, 3, 4, 5), b = Dealt("b", "bot", 5, 4, 3, 2, 1);
    // The cards and values stay the same while the result changes, so the counters must follow the
    // status passed in and not the scores.
    for (EBattleStatus s : {EBattleStatus::Won, EBattleStatus::Draw, EBattleStatus::Loss, EBattleStatus::Won})
        war.RoundStatus(a, b, ECardParameter::spd, ECardParameter::pow, 1, 3, 5, 3, s);
    EXPECT_EQ(war.currentRound, 4);
    EXPECT_EQ(war.winRounds, 2);
    EXPECT_EQ(war.drawRounds, 1);
    EXPECT_EQ(war.lostRounds, 1);
    EXPECT_EQ(war.rounds[2].gameStatus, EBattleStatus::Loss);
    war.ClearGameStatus();
    EXPECT_TRUE(war.rounds.empty());
    EXPECT_EQ(war.currentRound, 0);
}

TEST(BattleBotTest, TheBodiesKeepTheBackendsKeyOrder) {
    // Compared as text, since parsed objects would be equal whatever the order of their keys. m_id
    // repeats the creator's user id.
    EXPECT_EQ(platform::DumpJson(BattleBot::BotCreateBody("p1", "u1", "bp_free")),
              R"({"attributes":{"uopid":"p1","uoid":"u1","pmid":"bp_free","bot":1,"m_id":"u1"}})");
    EXPECT_EQ(platform::DumpJson(BattleBot::TwoPlayerCreateBody("p1", "u1", "bp_free", "p2", "u2")),
              R"({"attributes":{"uopid":"p1","uoid":"u1","pmid":"bp_free","utpid":"p2","utid":"u2","m_id":"u1"}})");

    const Card mine = Dealt("m", "me", 90, 0, 80, 0, 0), theirs = Dealt("t", "bot", 10, 0, 10, 0, 0);
    const std::vector<Card> all = {mine, theirs};
    const auto result = BattleBot::CalculateScore(mine, theirs, ECardParameter::spd, ECardParameter::pow);
    // With both hands empty there is no pair left to forecast, so summary is written as an empty
    // array and not left out.
    const BattleExchange body =
        BattleBot::ExchangeBody(mine, theirs, ECardParameter::spd, ECardParameter::pow, result, 5, {}, {}, all);
    EXPECT_EQ(platform::ToJson(body),
              R"({"attributes":{"uocid":"m","utcid":"t","uoid":"me","utid":"bot","aone":"spd","atwo":"pow","wid":"me",)"
              R"("round":5,"summary":[],"bstatus":"cards_distributed"}})");
}

}  // namespace
