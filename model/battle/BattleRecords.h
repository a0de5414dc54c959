#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/cards/Card.h"
#include "platform/json/JsonRecord.h"

// The pack-battle wire records: battles, dealt hands, round reports, the
// battle history and the leaderboards. Keys are the backend's, in order.

// One decided round as the backend recorded it.
struct CardsDistributed {
    std::string _id;
    std::string l_cim;  // image of the losing card
    std::string w_cim;  // image of the winning card
    int32_t l_aone_v = 0;
    int32_t l_atwo_v = 0;
    int32_t w_aone_v = 0;
    int32_t w_atwo_v = 0;
    std::string atwo;
    std::string aone;
    std::string wid;  // winner's user id; "0" for a draw
    std::string l_cid;
    std::string w_cid;
};
JSON_RECORD(CardsDistributed, _id, l_cim, w_cim, l_aone_v, l_atwo_v, w_aone_v, w_atwo_v, atwo, aone, wid, l_cid, w_cid)

// One battle as the backend keeps it.
struct BattleInfo {
    std::string _id;
    std::string uoid;   // user one: the creator
    std::string pmid;   // meta id of the battle pack
    std::string uopid;  // user one's pack id
    int32_t created_at = 0;
    int32_t started_at = 0;
    int32_t ended_at = 0;
    int32_t updated_at = 0;
    std::vector<CardsDistributed> cards_distributed;
    platform::Json summary;  // not read
    std::string ut_status;
    std::string uo_status;
    std::string status;  // "ended" once it is over
    std::string buid;
    std::string utpid;
    std::string utid;
    int32_t __v = 0;
};
JSON_RECORD(BattleInfo, _id, uoid, pmid, uopid, created_at, started_at, ended_at, updated_at, cards_distributed,
            summary, ut_status, uo_status, status, buid, utpid, utid, __v)

struct UserBattleInfo {
    std::string user_id;
    std::string nick_name;
    std::string profile_picture;
    int32_t cards_count = 0;
};
JSON_RECORD(UserBattleInfo, user_id, nick_name, profile_picture, cards_count)

// The same keys as UserBattleInfo, as the dealt-cards reply names them.
struct UserOneInfo : UserBattleInfo {};
JSON_RECORD_EXTENDS(UserOneInfo, UserBattleInfo)

struct UserTwoInfo : UserBattleInfo {};
JSON_RECORD_EXTENDS(UserTwoInfo, UserBattleInfo)

struct WarData {
    UserBattleInfo user_one_info;
    UserBattleInfo user_two_info;
    BattleInfo battle_info;
};
JSON_RECORD(WarData, user_one_info, user_two_info, battle_info)

// Reply to creating a battle.
struct BattleCreatedInfo {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    WarData data;
};
JSON_RECORD(BattleCreatedInfo, status, message, timestamp, data)

// The two dealt hands.
struct Cards {
    std::vector<Card> user_one_cards;
    std::vector<Card> user_two_cards;
};
JSON_RECORD(Cards, user_one_cards, user_two_cards)

struct PWData {
    std::vector<BattleInfo> battle_info;
    UserOneInfo user_one_info;
    UserTwoInfo user_two_info;
    Cards cards;
};
JSON_RECORD(PWData, battle_info, user_one_info, user_two_info, cards)

// Reply to fetching the dealt cards.
struct BattleCards {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    PWData data;
};
JSON_RECORD(BattleCards, status, message, timestamp, data)

// Reply to the pending-battle query and to the battle summary.
struct InfoBattle {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    int32_t count = 0;  // battle packs the user holds
    BattleInfo data;
};
JSON_RECORD(InfoBattle, status, message, timestamp, count, data)

struct MyHistory {
    int32_t b_cnt = 0;  // battles played
    int32_t wins = 0;
    int32_t pnt = 0;
    int32_t rnk = 0;
    int32_t d_cnt = 0;  // draws
};
JSON_RECORD(MyHistory, b_cnt, wins, pnt, rnk, d_cnt)

struct HistoryData {
    std::string _id;
    std::string user_id;
    std::string nick_name;
    std::string first_name;
    std::string last_name;
    std::string profile_picture;
    MyHistory battle;
};
JSON_RECORD(HistoryData, _id, user_id, nick_name, first_name, last_name, profile_picture, battle)

struct BattleHistory {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    HistoryData data;
};
JSON_RECORD(BattleHistory, status, message, timestamp, data)

struct BPBattle {
    int32_t b_cnt = 0;  // wins + losses
    int32_t wins = 0;
    int32_t pnt = 0;
    int32_t rnk = 0;
    int32_t w_p = 0;  // win percentage, whole number
};
JSON_RECORD(BPBattle, b_cnt, wins, pnt, rnk, w_p)

// One leaderboard row.
struct BPLeader {
    std::string _id;
    std::string user_id;
    std::string nick_name;
    std::string profile_picture;
    BPBattle battle;
};
JSON_RECORD(BPLeader, _id, user_id, nick_name, profile_picture, battle)

// Reply of both leaderboards.
struct LeaderBoardBP {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    std::vector<BPLeader> data;
};
JSON_RECORD(LeaderBoardBP, status, message, timestamp, data)

// ---- The round report ----

// One forecast pair of the cards still to be played.
struct BPlacedCards {
    std::string uocid;
    std::string utcid;
    std::string uoid;
    std::string utid;
    std::string aone;
    std::string atwo;
    std::string wid;  // empty for a draw
};
JSON_RECORD(BPlacedCards, uocid, utcid, uoid, utid, aone, atwo, wid)

struct BattleAtt {
    std::string uocid;  // the reporting device's own card
    std::string utcid;  // the opponent's card
    std::string uoid;
    std::string utid;
    std::string aone;  // parameters, lower case
    std::string atwo;
    std::string wid;  // the winning card's u_id, or "DRAW"
    int32_t round = 0;
    std::vector<BPlacedCards> summary;
    std::string bstatus = "cards_distributed";
};
JSON_RECORD(BattleAtt, uocid, utcid, uoid, utid, aone, atwo, wid, round, summary, bstatus)

struct BattleExchange {
    BattleAtt attributes;
};
JSON_RECORD(BattleExchange, attributes)

// A placed card sent to the other app: the two values by name, whether it
// opens the round (1) or answers (2), and the card's own JSON text.
struct RoomSelectedCardModel {
    std::string selectedField_1;
    std::string selectedField_2;
    int32_t turnState = 0;
    std::string selectedCard;
};
JSON_RECORD(RoomSelectedCardModel, selectedField_1, selectedField_2, turnState, selectedCard)
