#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BaseResponse.h"
#include "platform/json/JsonRecord.h"

// Records of the home endpoints: banners, inbox notifications, insert cards
// and module status.

// One banner; every field is text.
struct BannerDetailsModel {
    std::string _id;
    std::string typ;
    std::string a_img;  // the picture the app shows
    std::string b_img;
    std::string r_img;
    std::string u_id;
    std::string status;
    std::string c_dt;  // creation date; the login banners use the first one's as their cache stamp
    std::string s_dt;
    std::string e_dt;
    std::string link_to;
    std::string txt;
};
JSON_RECORD(BannerDetailsModel, _id, typ, a_img, b_img, r_img, u_id, status, c_dt, s_dt, e_dt, link_to, txt)

struct BannerResponseModel : BaseResponse {
    std::vector<BannerDetailsModel> data;
};
JSON_RECORD_EXTENDS(BannerResponseModel, BaseResponse, data)

// A payload routed inside the app (push data, deep links, inbox items, banners).
// Every field is text.
struct Others {
    std::string following_id;
    std::string t;  // the payload kind
    std::string tradeId;
    std::string friend_id;
    std::string contestId;
    std::string bId;
    std::string pId;
    std::string url;
    std::string senderId;
};
JSON_RECORD(Others, following_id, t, tradeId, friend_id, contestId, bId, pId, url, senderId)

struct AlertObject {
    int32_t level = 0;
    std::string nick_name;
    std::string object_id;
    std::string profile_picture;
    std::string relation;  // "0" to "4"
    std::string notification_type;
    std::string message;
};
JSON_RECORD(AlertObject, level, nick_name, object_id, profile_picture, relation, notification_type, message)

// One inbox item.
struct Notification {
    AlertObject alert_object;
    std::string id;
    bool is_read = false;
    std::string message;
    Others others;
    int64_t sent_time = 0;  // Unix seconds
};
JSON_RECORD(Notification, alert_object, id, is_read, message, others, sent_time)

struct NotificationResponseModel : BaseResponse {
    std::vector<Notification> data;
};
JSON_RECORD_EXTENDS(NotificationResponseModel, BaseResponse, data)

struct NotificationBody {
    std::string notification_id;
    std::string user_id;
};
JSON_RECORD(NotificationBody, notification_id, user_id)

struct NotificationResponse : BaseResponse {
    platform::Json detail_description = platform::Json::object();
    std::string error;
};
JSON_RECORD_EXTENDS(NotificationResponse, BaseResponse, detail_description, error)

// One insert event of the home feed. Its record version "__v" is carried by
// the backend and not kept here (a name with two leading underscores is
// reserved in C++).
struct HomeInsertCardModel {
    std::string _id;
    std::string uid;
    int32_t cdt = 0;
    std::string profpic;
    std::string srcid;
    std::string src;  // "Store", "Trade", "CaseBreaker", "Battle" or "CardHunter"
    int32_t cnt = 0;
    std::string cthumb;
    std::string cid;
    std::string nn;
    std::string colId;
};
JSON_RECORD(HomeInsertCardModel, _id, uid, cdt, profpic, srcid, src, cnt, cthumb, cid, nn, colId)

struct HomeInsertCardResponce {
    int32_t status = 0;
    std::string message;
    std::string timestamp;
    std::vector<HomeInsertCardModel> data;
};
JSON_RECORD(HomeInsertCardResponce, status, message, timestamp, data)

// A module of the side menu beyond the built-in ones.
struct Modules {
    std::string nm;
    int32_t mod_id = 0;  // the SceneType number of the scene it opens
    int32_t ord = 0;
};
JSON_RECORD(Modules, nm, mod_id, ord)

struct UnlockedModule {
    int32_t uniq_no = 0;  // the mod_id it applies to
    std::string nm;
    int32_t status = 0;  // 1 = unlocked
};
JSON_RECORD(UnlockedModule, uniq_no, nm, status)

struct HomeUnlockedModulesData {
    std::vector<UnlockedModule> available_modules;
    std::vector<Modules> modules;
};
JSON_RECORD(HomeUnlockedModulesData, available_modules, modules)

struct HomeUnlockedModulesResponce : BaseResponse {
    int64_t ts = 0;
    HomeUnlockedModulesData data;
};
JSON_RECORD_EXTENDS(HomeUnlockedModulesResponce, BaseResponse, ts, data)
