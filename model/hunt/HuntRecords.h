#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "model/cards/Card.h"
#include "model/BaseResponse.h"
#include "model/account/UserRecords.h"
#include "platform/json/JsonRecord.h"
#include "model/store/StoreRecords.h"

// The card-hunt wire records: covers, venues, the locked card and the hunt
// settings. Every field is written, in the order given.

// The hunt screen's states.
enum class CardHunterState : int32_t { Map = 0, ArView = 1, CardCollection = 2 };

// ---- Covers ----

struct CoverAttributes {
    int32_t i_cvrs = 0;  // hard covers
    int32_t b_cvrs = 0;  // sleeves
};
JSON_RECORD(CoverAttributes, i_cvrs, b_cvrs)

// Body of the cover use: one cover per call.
struct CoverBody {
    CoverAttributes attributes;
};
JSON_RECORD(CoverBody, attributes)

struct PurchaseCoverAttributes {
    std::string item_id;
    std::string type = "combo";
    std::string purchase_type = "coins";
    int32_t quantity = 0;
};
JSON_RECORD(PurchaseCoverAttributes, item_id, type, purchase_type, quantity)

struct PurchaseCoverBody {
    PurchaseCoverAttributes attributes;

    PurchaseCoverBody() = default;
    PurchaseCoverBody(std::string itemId, int32_t quantity) {
        attributes.item_id = std::move(itemId);
        attributes.quantity = quantity;
    }
    PurchaseCoverBody(std::string itemId, std::string type, std::string purchaseType) {
        attributes.item_id = std::move(itemId);
        attributes.type = std::move(type);
        attributes.purchase_type = std::move(purchaseType);
    }
};
JSON_RECORD(PurchaseCoverBody, attributes)

struct CoverPurchaseResponse {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    int64_t ts = 0;
};
JSON_RECORD(CoverPurchaseResponse, status, message, timestamp, ts)

struct CoversDetails {
    int32_t b_cvrs = 0;
    int32_t i_cvrs = 0;
};
JSON_RECORD(CoversDetails, b_cvrs, i_cvrs)

struct CoversResponse {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    int64_t ts = 0;
    CoversDetails data;
};
JSON_RECORD(CoversResponse, status, message, timestamp, ts, data)

// The user's consumables.
struct Combo {
    int32_t b_cvrs = 0;
    int32_t i_cvrs = 0;
    std::string clm_t;  // claim time, as the backend writes it
    int32_t bars = 0;
    int32_t jucs = 0;
    int32_t boost = 0;
};
JSON_RECORD(Combo, b_cvrs, i_cvrs, clm_t, bars, jucs, boost)

struct Battle {
    int32_t b_cnt = 0;
    int32_t wins = 0;
    int32_t pnt = 0;
};
JSON_RECORD(Battle, b_cnt, wins, pnt)

// The user record as the cover-count request returns it.
struct CoverCountDetails {
    std::string _id;
    std::string user_id;
    std::string nick_name;
    std::string profile_picture;
    std::string status;
    std::string fav_team;
    int32_t on_boarding = 0;
    int32_t on_boarding_stage = 0;
    int32_t on_boarding_step_count = 0;
    std::string team_id;
    std::string type;
    std::string source;
    Score score;
    std::string created_date_time;
    std::string first_name;
    std::string last_name;
    std::string email_id;
    Combo combo;
    Battle battle;
    int32_t followers = 0;
    int32_t achievement = 0;
};
JSON_RECORD(CoverCountDetails, _id, user_id, nick_name, profile_picture, status, fav_team, on_boarding,
            on_boarding_stage, on_boarding_step_count, team_id, type, source, score, created_date_time, first_name,
            last_name, email_id, combo, battle, followers, achievement)

// A 200 reply without data cannot be used.
struct UserRemainingCovers {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    int64_t ts = 0;
    std::optional<CoverCountDetails> data;
};
JSON_RECORD(UserRemainingCovers, status, message, timestamp, ts, data)

struct ClaimCoverResponseData {
    int32_t b_cvrs = 0;
    int32_t i_cvrs = 0;
};
JSON_RECORD(ClaimCoverResponseData, b_cvrs, i_cvrs)

struct ClaimCoverResponse : BaseResponse {
    ClaimCoverResponseData data;
};
JSON_RECORD_EXTENDS(ClaimCoverResponse, BaseResponse, data)

// The covers store listing with the free-cover timer.
struct CoversResponseWithTimer {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    int64_t ts = 0;
    StoreData data;
};
JSON_RECORD(CoversResponseWithTimer, status, message, timestamp, ts, data)

// Carried for the wire and read by nothing.
struct CoverData {
    std::string _id;
    std::string nm;
    std::string desc;
    std::string a_img;
    int32_t price = 0;
    int32_t b_cvrs = 0;
    int32_t i_cvrs = 0;
    std::string pm_id;
    int32_t status = 0;
};
JSON_RECORD(CoverData, _id, nm, desc, a_img, price, b_cvrs, i_cvrs, pm_id, status)

struct CoversData {
    int32_t freeTime = 0;
    std::vector<CoverData> combo;
};
JSON_RECORD(CoversData, freeTime, combo)

struct PurchaseCoverResponse : BaseResponse {
    CoverAttributes data;
};
JSON_RECORD_EXTENDS(PurchaseCoverResponse, BaseResponse, data)

// ---- Venues ----

struct Properties {
    std::string name;
    std::string addr;
    int32_t id = 0;
    std::string img_url;
};
JSON_RECORD(Properties, name, addr, id, img_url)

// Latitude first, longitude second: the reverse of GeoJSON's order.
struct Geometry {
    std::vector<double> coordinates;
    std::string type;

    // (latitude, longitude); nothing for a venue without two coordinates.
    std::optional<std::pair<float, float>> location() const {
        if (coordinates.size() < 2) return std::nullopt;
        return std::make_pair(static_cast<float>(coordinates[0]), static_cast<float>(coordinates[1]));
    }
};
JSON_RECORD(Geometry, coordinates, type)

// One venue.
struct CardHunterPoints {
    std::string id;  // the venue id of the lock and capture paths
    std::string type;
    Properties properties;
    Geometry geometry;
    float radius = 0;  // metres
    int32_t cheventId = 0;
    int32_t limit_per_user = 0;
    int32_t issued_cards_count = 0;
    int64_t evengt_end_time = 0;  // milliseconds since the Unix epoch

    // Runtime only, never on the wire: the venue's marker, its card's animator
    // and the countdown to its end.
    engine::Ref<engine::Object> obj;
    engine::Ref<engine::Component> venuePointAnim;
    engine::Ref<engine::Component> timer;

    // The venue closed: it leaves the map.
    void TimeEnded() {
        if (engine::Object* o = obj.Get()) o->SetActive(false);
    }
};
JSON_RECORD(CardHunterPoints, id, type, properties, geometry, radius, cheventId, limit_per_user, issued_cards_count,
            evengt_end_time)

struct CardHunterResponseModel {
    int32_t status = 0;
    std::string message;
    std::vector<CardHunterPoints> data;
    int64_t timestamp = 0;
};
JSON_RECORD(CardHunterResponseModel, status, message, data, timestamp)

struct LockedCardResponseModel {
    int32_t status = 0;
    std::string message;
    Card data;  // the card reserved for this user at this venue
    int64_t timestamp = 0;
};
JSON_RECORD(LockedCardResponseModel, status, message, data, timestamp)

struct CardCaptureResponce {
    int32_t status = 0;
    std::string message;
    std::string data;
};
JSON_RECORD(CardCaptureResponce, status, message, data)

struct GeoJson {
    std::string id;
    std::string type;
    Properties properties;
    Geometry geometry;
};
JSON_RECORD(GeoJson, id, type, properties, geometry)

struct CHNearbyVenuesResponse : BaseResponse {
    std::vector<GeoJson> data;
};
JSON_RECORD_EXTENDS(CHNearbyVenuesResponse, BaseResponse, data)

// ---- Settings ----

struct CDSettings {
    int32_t id = 0;
    std::string key;
    std::string style;  // appended to every map image request
    bool instant_cards_enabled = false;
    int32_t instant_radius_in_meters = 0;
    int32_t instant_time_in_sec = 0;
    bool isLastCard = false;
    int32_t venue_disable_time_in_sec = 0;
};
JSON_RECORD(CDSettings, id, key, style, instant_cards_enabled, instant_radius_in_meters, instant_time_in_sec,
            isLastCard, venue_disable_time_in_sec)

struct CardhunterSettings {
    int32_t status = 0;
    std::string message;
    CDSettings data;
    int64_t timestamp = 0;
};
JSON_RECORD(CardhunterSettings, status, message, data, timestamp)
