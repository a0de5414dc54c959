/*
 * Plays pack-battle rounds as sums over two parameters: the opening side picks the card with its
 * strongest pair, the other side answers with its best card on that same pair, and the larger sum
 * wins. While picking, the cards in a hand serve only as ids, and their values are read from the
 * list of all dealt cards. The forecast repeats pick, answer and removal until a hand runs out or
 * a lookup fails, and the round report carries the result.
 */
#include "model/battle/BattleBot.h"

#include <algorithm>
#include <array>

namespace BattleBot {
namespace {
// The order equal values keep when a card's best two are chosen.
constexpr std::array<ECardParameter, 5> kTieOrder = {ECardParameter::spd, ECardParameter::strn, ECardParameter::hnds,
                                                     ECardParameter::pow, ECardParameter::skl};
}  // namespace
}  // namespace BattleBot

// Matching is exact and case-sensitive, so SPD gives none. The text none also ends there, which
// keeps this the reverse of ParameterName.
ECardParameter ParameterFromName(const std::string& name) {
    if (name == "spd") return ECardParameter::spd;
    if (name == "skl") return ECardParameter::skl;
    if (name == "pow") return ECardParameter::pow;
    if (name == "hnds") return ECardParameter::hnds;
    if (name == "strn") return ECardParameter::strn;
    return ECardParameter::none;
}

void WarDetails::RoundStatus(const Card& playerCard, const Card& opponentCard, ECardParameter parameter1,
                             ECardParameter parameter2, int32_t playerValue1, int32_t playerValue2,
                             int32_t opponentValue1, int32_t opponentValue2, EBattleStatus status) {
    // The braces fill TurnDetails in declaration order, and the four values are neighbouring
    // integers, so reordering them in the struct would swap them without a compile error.
    rounds.push_back({playerCard, opponentCard, parameter1, parameter2, playerValue1, playerValue2, opponentValue1,
                      opponentValue2, status});
    ++currentRound;
    // The conditional yields the counter itself, not its value, so the increment lands on exactly
    // one of the three and together they add up to currentRound.
    ++(status == EBattleStatus::Won ? winRounds : status == EBattleStatus::Loss ? lostRounds : drawRounds);
}

namespace BattleBot {

std::string ParameterName(ECardParameter parameter) {
    switch (parameter) {
        case ECardParameter::spd: return "spd";
        case ECardParameter::skl: return "skl";
        case ECardParameter::pow: return "pow";
        case ECardParameter::hnds: return "hnds";
        case ECardParameter::strn: return "strn";
        case ECardParameter::none: break;
    }
    return "none";
}

int32_t GetParameterScore(ECardParameter parameter, const Card* card) {
    // A missing card counts 0 on every parameter, which lets PickCardFromCardParameter score a
    // failed lookup without a branch of its own.
    if (!card) return 0;
    switch (parameter) {
        case ECardParameter::spd: return card->speed;
        case ECardParameter::skl: return card->skl;
        case ECardParameter::pow: return card->pow;
        case ECardParameter::hnds: return card->hnds;
        case ECardParameter::strn: return card->strn;
        case ECardParameter::none: break;
    }
    return 0;
}

std::optional<Card> GetCardFromId(const std::vector<Card>& all, const std::string& id) {
    for (const Card& card : all)
        if (card.c_id == id) return card;
    return std::nullopt;
}

Opening PickCard(const std::vector<Card>& cards, const std::vector<Card>& all) {
    Opening best;
    std::optional<Card> chosen;
    int32_t bestScore = 0;
    for (const Card& listed : cards) {
        std::optional<Card> card = GetCardFromId(all, listed.c_id);
        if (!card) continue;
        std::array<ECardParameter, 5> order = kTieOrder;
        // A stable sort with a strict comparison leaves equal values in kTieOrder. With spd 80,
        // strn 60, hnds 90, pow 70 and skl 90, the first two are hnds and skl, and the card scores
        // 180.
        std::stable_sort(order.begin(), order.end(), [&](ECardParameter a, ECardParameter b) {
            return GetParameterScore(a, &*card) > GetParameterScore(b, &*card);
        });
        const int32_t score = GetParameterScore(order[0], &*card) + GetParameterScore(order[1], &*card);
        // Testing chosen admits the first card found even when its score is 0. If no id is found,
        // best keeps its empty id and two none parameters.
        if (!chosen || score > bestScore) {
            chosen = card;
            bestScore = score;
            best = {card->c_id, order[0], order[1]};
        }
    }
    return best;
}

std::string PickCardFromCardParameter(const std::vector<Card>& cards, ECardParameter c1, ECardParameter c2,
                                      const std::vector<Card>& all) {
    std::string bestId;
    bool any = false;
    int32_t bestScore = 0;
    for (const Card& listed : cards) {
        std::optional<Card> card = GetCardFromId(all, listed.c_id);
        const Card* found = card ? &*card : nullptr;
        // Unlike in PickCard, an id not found in all stays in the running with 0 and can be
        // returned. GetBestCardFromPlacedCards then fails its own lookup, and the forecast ends.
        const int32_t score = GetParameterScore(c1, found) + GetParameterScore(c2, found);
        if (!any || score > bestScore) {
            any = true;
            bestScore = score;
            bestId = listed.c_id;
        }
    }
    return bestId;
}

std::optional<BPlacedCards> GetBestCardFromPlacedCards(std::vector<Card>& bestPlayerCards,
                                                       std::vector<Card>& bestOpponentCards,
                                                       const std::vector<Card>& all) {
    if (bestPlayerCards.empty() || bestOpponentCards.empty()) return std::nullopt;
    const Opening own = PickCard(bestPlayerCards, all);
    std::optional<Card> ownCard = GetCardFromId(all, own.cardId);
    // The answer is judged on the opener's two parameters, not on the opponent's own best pair. On
    // spd and pow, a card with 70 and 60 is chosen over one with 50 and 50, even if the latter has
    // skl 99.
    std::optional<Card> opponentCard =
        GetCardFromId(all, PickCardFromCardParameter(bestOpponentCards, own.c1, own.c2, all));
    if (!ownCard || !opponentCard) return std::nullopt;
    const int32_t ownSum = GetParameterScore(own.c1, &*ownCard) + GetParameterScore(own.c2, &*ownCard);
    const int32_t opponentSum = GetParameterScore(own.c1, &*opponentCard) + GetParameterScore(own.c2, &*opponentCard);
    BPlacedCards pair;
    pair.uocid = ownCard->c_id;
    pair.uoid = ownCard->u_id;
    pair.utcid = opponentCard->c_id;
    pair.utid = opponentCard->u_id;
    pair.aone = ParameterName(own.c1);
    pair.atwo = ParameterName(own.c2);
    // A draw leaves wid empty in a forecast pair, whereas CalculateScore names it DRAW.
    pair.wid = ownSum == opponentSum ? std::string() : ownSum > opponentSum ? ownCard->u_id : opponentCard->u_id;
    auto drop = [](std::vector<Card>& list, const std::string& id) {
        auto at = std::find_if(list.begin(), list.end(), [&](const Card& c) { return c.c_id == id; });
        if (at != list.end()) list.erase(at);
    };
    // Each pair shortens both hands by one card, which is what ends the loop in Forecast: hands of
    // 4 and 3 cards give at most 3 pairs.
    drop(bestOpponentCards, opponentCard->c_id);
    drop(bestPlayerCards, ownCard->c_id);
    return pair;
}

std::vector<BPlacedCards> Forecast(std::vector<Card> own, std::vector<Card> opponent, const std::vector<Card>& all) {
    std::vector<BPlacedCards> pairs;
    while (auto pair = GetBestCardFromPlacedCards(own, opponent, all)) pairs.push_back(std::move(*pair));
    return pairs;
}

RoundResult CalculateScore(const Card& playerCard, const Card& opponentCard, ECardParameter first,
                           ECardParameter second) {
    RoundResult r;
    // The status is seen from playerCard's side: 80 + 70 against 75 + 76 gives 150 to 151, a Loss
    // won by the opponent's u_id.
    r.playerSum = GetParameterScore(first, &playerCard) + GetParameterScore(second, &playerCard);
    r.opponentSum = GetParameterScore(first, &opponentCard) + GetParameterScore(second, &opponentCard);
    if (r.playerSum == r.opponentSum) {
        r.status = EBattleStatus::Draw;
        r.winnerId = "DRAW";
    } else if (r.playerSum > r.opponentSum) {
        r.status = EBattleStatus::Won;
        r.winnerId = playerCard.u_id;
    } else {
        r.status = EBattleStatus::Loss;
        r.winnerId = opponentCard.u_id;
    }
    return r;
}

platform::Json BotCreateBody(const std::string& packId, const std::string& userId, const std::string& packMetaId) {
    platform::Json attributes = platform::Json::object();
    attributes["uopid"] = packId;
    attributes["uoid"] = userId;
    attributes["pmid"] = packMetaId;
    attributes["bot"] = 1;
    attributes["m_id"] = userId;
    platform::Json body = platform::Json::object();
    body["attributes"] = std::move(attributes);
    return body;
}

platform::Json TwoPlayerCreateBody(const std::string& packId, const std::string& userId, const std::string& packMetaId,
                                   const std::string& opponentPackId, const std::string& opponentId) {
    platform::Json attributes = platform::Json::object();
    attributes["uopid"] = packId;
    attributes["uoid"] = userId;
    attributes["pmid"] = packMetaId;
    attributes["utpid"] = opponentPackId;
    attributes["utid"] = opponentId;
    attributes["m_id"] = userId;
    platform::Json body = platform::Json::object();
    body["attributes"] = std::move(attributes);
    return body;
}

BattleExchange ExchangeBody(const Card& own, const Card& opponent, ECardParameter first, ECardParameter second,
                            const RoundResult& result, int32_t round, const std::vector<Card>& ownLeft,
                            const std::vector<Card>& opponentLeft, const std::vector<Card>& all) {
    BattleExchange body;
    BattleAtt& a = body.attributes;
    a.uocid = own.c_id;
    a.utcid = opponent.c_id;
    a.uoid = own.u_id;
    a.utid = opponent.u_id;
    a.aone = ParameterName(first);
    a.atwo = ParameterName(second);
    a.wid = result.winnerId;
    a.round = round;
    // Both hands must already be without the cards just played, or the forecast would play them
    // again. Forecast works on its own copies, so the caller's hands stay whole.
    a.summary = Forecast(ownLeft, opponentLeft, all);
    return body;
}

}  // namespace BattleBot
