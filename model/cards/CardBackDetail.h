/*
 * Plain records that carry the statistics for a card's back from a JSON reply:
 * CardBackDetailResponse wraps one CardBackDetail, which holds two CardBackMoreInfo blocks and a
 * NextGame. Each JSON_RECORD names the struct's members again as the JSON keys, so renaming a
 * member also changes its key. Nested types are defined before the structs that hold them by
 * value.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/JsonRecord.h"

// Statistics shown on the back of a card.

struct CardBackMoreInfo {
    int32_t id = 0;
    std::string playerId;
    std::string cardBackStatisticsType;
    std::string gameStatus;  // "closed" when the game is over
    double goals = 0;
    double minutesPlayed = 0;
    double assists = 0;
    double gamesPlayed = 0;
    double shotsOnGoal = 0;
    double shots = 0;
    double cleanSheets = 0;
    double goalsConceded = 0;
    double saves = 0;
    double yellowCards = 0;
    double redCards = 0;
};
JSON_RECORD(CardBackMoreInfo, id, playerId, cardBackStatisticsType, gameStatus, goals, minutesPlayed, assists,
            gamesPlayed, shotsOnGoal, shots, cleanSheets, goalsConceded, saves, yellowCards, redCards)

struct NextGame {
    std::string home_team_name;
    std::string away_team_name;
    int64_t scheduled = 0;  // milliseconds since 1970 UTC; 0 = none
    std::string status;
};
JSON_RECORD(NextGame, home_team_name, away_team_name, scheduled, status)

struct CardBackDetail {
    std::string teamLogo;
    std::string lastGameOpponent;
    std::string teamBackground;
    int64_t lastGameTime = 0;  // milliseconds since 1970 UTC
    // Both blocks share one type, so a counter added to CardBackMoreInfo appears in season and
    // game alike.
    CardBackMoreInfo season;
    CardBackMoreInfo game;
    std::string teamName;
    std::string playerName;
    double GP = 0;
    double averageGP = 0;
    std::string playerPosition;  // "FW", "MF", "DF" or "GK"
    NextGame next_game;
};
JSON_RECORD(CardBackDetail, teamLogo, lastGameOpponent, teamBackground, lastGameTime, season, game, teamName,
            playerName, GP, averageGP, playerPosition, next_game)

struct CardBackDetailResponse {
    int32_t status = 0;
    std::string message;
    CardBackDetail data;
    // 32 bits wide: a present-day count in milliseconds, as lastGameTime holds, would not fit
    // here.
    int32_t timestamp = 0;
};
JSON_RECORD(CardBackDetailResponse, status, message, data, timestamp)
