#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cards/Card.h"

// The battle's local records: parameters, round results and the running
// record of one battle, as the summary shows it.
enum class ECardParameter { spd = 0, skl = 1, pow = 2, hnds = 3, strn = 4, none = 5 };
enum class EBattleStatus { Won = 0, Loss = 1, Draw = 2 };

// The parameter of a wire name ("spd", "skl", "pow", "hnds", "strn"); none otherwise.
ECardParameter ParameterFromName(const std::string& name);

struct TurnDetails {
    Card playerCard;
    Card opponentCard;
    ECardParameter parameter_1 = ECardParameter::none;
    ECardParameter parameter_2 = ECardParameter::none;
    int32_t player_value1 = 0;
    int32_t player_value2 = 0;
    int32_t opponent_value1 = 0;
    int32_t opponent_value2 = 0;
    EBattleStatus gameStatus = EBattleStatus::Draw;
};

struct WarDetails {
    std::vector<TurnDetails> rounds;
    int32_t currentRound = 0;
    int32_t winRounds = 0;
    int32_t lostRounds = 0;
    int32_t drawRounds = 0;

    // Records one decided round and counts it by its result.
    void RoundStatus(const Card& playerCard, const Card& opponentCard, ECardParameter parameter1,
                     ECardParameter parameter2, int32_t playerValue1, int32_t playerValue2, int32_t opponentValue1,
                     int32_t opponentValue2, EBattleStatus status);
    // Back to no rounds.
    void ClearGameStatus() { *this = WarDetails{}; }
};
