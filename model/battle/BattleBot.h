#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/battle/WarDetails.h"
#include "model/battle/BattleRecords.h"
#include "platform/json/Json.h"

// The battle's choices and bodies as plain functions: the bot's greedy picks,
// the forecast of the rounds left, the round's result and the backend bodies.
// `all` is every card dealt in the battle, both hands.
namespace BattleBot {

// The wire name of a parameter ("spd", ..., "none").
std::string ParameterName(ECardParameter parameter);
// The card's value on the parameter; 0 for none.
int32_t GetParameterScore(ECardParameter parameter, const Card* card);

// The first dealt card with that copy id, or none.
std::optional<Card> GetCardFromId(const std::vector<Card>& all, const std::string& id);

struct Opening {
    std::string cardId;  // empty: no card
    ECardParameter c1 = ECardParameter::none;
    ECardParameter c2 = ECardParameter::none;
};
// The card with the largest sum of its two largest values (the earliest on
// equal sums) and those two parameters, equal values in the order spd, strn,
// hnds, pow, skl.
Opening PickCard(const std::vector<Card>& cards, const std::vector<Card>& all);
// The card with the largest sum on the two parameters (the earliest on equal
// sums); empty for no cards.
std::string PickCardFromCardParameter(const std::vector<Card>& cards, ECardParameter c1, ECardParameter c2,
                                      const std::vector<Card>& all);

// One forecast pair from the working copies, which lose the two cards played;
// none when either copy is empty or a card cannot be found.
std::optional<BPlacedCards> GetBestCardFromPlacedCards(std::vector<Card>& bestPlayerCards,
                                                       std::vector<Card>& bestOpponentCards,
                                                       const std::vector<Card>& all);
// Every pair left, as if this side opened every round with its best card.
std::vector<BPlacedCards> Forecast(std::vector<Card> own, std::vector<Card> opponent, const std::vector<Card>& all);

struct RoundResult {
    EBattleStatus status = EBattleStatus::Draw;
    std::string winnerId;  // the winning card's u_id, or "DRAW"
    int32_t playerSum = 0, opponentSum = 0;
};
RoundResult CalculateScore(const Card& playerCard, const Card& opponentCard, ECardParameter first,
                           ECardParameter second);

// {"attributes": {"uopid", "uoid", "pmid", "bot": 1, "m_id"}} in that order.
platform::Json BotCreateBody(const std::string& packId, const std::string& userId, const std::string& packMetaId);
// {"attributes": {"uopid", "uoid", "pmid", "utpid", "utid", "m_id"}} in that order.
platform::Json TwoPlayerCreateBody(const std::string& packId, const std::string& userId, const std::string& packMetaId,
                                   const std::string& opponentPackId, const std::string& opponentId);
// The report of one decided round, the device's own card as user one, with
// the forecast of the cards both sides still hold.
BattleExchange ExchangeBody(const Card& own, const Card& opponent, ECardParameter first, ECardParameter second,
                            const RoundResult& result, int32_t round, const std::vector<Card>& ownLeft,
                            const std::vector<Card>& opponentLeft, const std::vector<Card>& all);

}  // namespace BattleBot
