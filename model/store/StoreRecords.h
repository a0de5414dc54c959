#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/cards/Card.h"
#include "model/BaseResponse.h"
#include "model/store/PackKinds.h"
#include "platform/json/JsonRecord.h"

// What the store sells and how the backend answers purchases. Field names are
// the backend's JSON keys; fields the client never reads stay in the records
// so that a record read and written again keeps them.

// One pack on sale, or one pack the user owns.
struct PackDetail {
    std::string _id;  // the item id of coin and cover purchases
    std::string pmId;  // pack meta id; battle rooms match players on it
    std::string sDt;
    std::string eDt;
    std::string nm;
    int32_t store_order = 0;
    int32_t cnt = 0;       // created for sale
    int32_t used_cnt = 0;
    int32_t no_of_cards = 0;
    double price = 0;      // coins when price_typ is 1, else the fallback money price
    std::string desc;
    std::string l_desc;
    bool one_time_per_user = false;
    bool vip = false;
    int32_t on_offer = 0;
    std::string a_tp_img;
    std::string a_btm_img;
    std::string a_shp_img;
    std::string a_thmb_img;
    std::string a_img;
    std::string c_dt;
    std::string status;
    std::string m_dt;
    int32_t created_by = 0;
    int32_t price_typ = 0;    // 1 coins, anything else real money
    int32_t price_type = -1;  // the covers store's price kind
    std::string typ;
    int32_t sold_cnt = 0;
    std::vector<std::string> coll_ids;
    std::string abs_shop_image;
    std::string abs_pack_bottom;
    std::string abs_pack_top;
    std::string app_bndle_id;  // store product id of a real-money sale
    std::string app_bundle_price;
    int32_t spl_cards_cnt = 0;
    int32_t spl_cards_sold_cnt = 0;
    std::string pack_real_id;
    std::string pId;  // one owned pack: what opening sends
    std::string u_id;
    std::string brnd_id;
    int32_t is_opnd = 0;
    std::string abs_pack_thumb_image_url;
    int32_t no_of_packs = 0;
    std::string a_bnr_img;
    bool isFlipped = false;  // set by the client
    int32_t bonus_percentage = 0;
    int64_t duration = 0;  // VIP hours granted by a real-money sale
    bool isHighlight = false;  // set by the client
    std::string p_id;  // backend item id of a real-money battle pack
    std::string s_dt;
    std::string e_dt;
    int32_t avail_cnt = 0;
    int32_t disc_pct = 0;
    std::vector<int32_t> team_id;
    std::string notif_msg;
    int32_t is_notif_snt = 0;
    int32_t is_brnd_time_updtd = 0;
    std::vector<std::string> bm_ids;
    int32_t b_cvrs = 0;  // sleeves in a cover pack
    int32_t i_cvrs = 0;  // hard covers in a cover pack
    std::string theme;

    // A cover pack's kind from its name: "sleeves" (blanks and case aside) is
    // the base cover, every other name the insert cover.
    static CoverType GetCoverType(const std::string& coverType);
};
JSON_RECORD(PackDetail, _id, pmId, sDt, eDt, nm, store_order, cnt, used_cnt, no_of_cards, price, desc, l_desc,
            one_time_per_user, vip, on_offer, a_tp_img, a_btm_img, a_shp_img, a_thmb_img, a_img, c_dt, status, m_dt,
            created_by, price_typ, price_type, typ, sold_cnt, coll_ids, abs_shop_image, abs_pack_bottom, abs_pack_top,
            app_bndle_id, app_bundle_price, spl_cards_cnt, spl_cards_sold_cnt, pack_real_id, pId, u_id, brnd_id,
            is_opnd, abs_pack_thumb_image_url, no_of_packs, a_bnr_img, isFlipped, bonus_percentage, duration,
            isHighlight, p_id, s_dt, e_dt, avail_cnt, disc_pct, team_id, notif_msg, is_notif_snt, is_brnd_time_updtd,
            bm_ids, b_cvrs, i_cvrs, theme)

// One box on sale; a box holds several packs.
struct BoxData {
    std::string _id;
    std::string b_id;
    std::string nm;
    std::string desc;
    std::string odds_desc;
    int32_t used_cnt = 0;
    int32_t sold_cnt = 0;
    int32_t cnt = 0;
    std::string tot_packs;  // packs in one box, as decimal text
    int32_t no_of_cards = 0;
    int32_t price_typ = 0;
    double price = 0;
    int32_t one_time_per_user = 0;
    int32_t vip = 0;
    int32_t on_offer = 0;
    std::string a_s1_img;
    std::string a_s2_img;
    std::string c_dt;
    std::string status;
    std::string m_dt;
    std::string typ;
    std::string app_bundle_price;
    std::string brnd_id;
    std::string notif_msg;
    int32_t created_by = 0;
    int32_t store_order = 0;
    int32_t avail_cnt = 0;
    int32_t no_of_boxes = 0;
    int32_t u_id = 0;
    int32_t is_notif_snt = 0;
    int32_t is_brnd_time_updt = 0;
    std::string app_bndle_id;
    std::string clr;
    int32_t bonus_percentage = 0;
    int64_t duration = 0;
    bool isHighlight = false;
    int32_t disc_pct = 0;
    std::vector<int32_t> team_id;
};
JSON_RECORD(BoxData, _id, b_id, nm, desc, odds_desc, used_cnt, sold_cnt, cnt, tot_packs, no_of_cards, price_typ, price,
            one_time_per_user, vip, on_offer, a_s1_img, a_s2_img, c_dt, status, m_dt, typ, app_bundle_price, brnd_id,
            notif_msg, created_by, store_order, avail_cnt, no_of_boxes, u_id, is_notif_snt, is_brnd_time_updt,
            app_bndle_id, clr, bonus_percentage, duration, isHighlight, disc_pct, team_id)

// One coin bundle, sold only for real money.
struct CoinsBundle {
    std::string _id;
    std::string nm;
    int32_t coin_count = 0;
    int32_t used_cnt = 0;
    int32_t sold_cnt = 0;
    int32_t store_order = 0;
    int32_t no_of_coins = 0;
    std::string a_img;
    double price = 0;
    std::string status;
    std::string s_dt;
    std::string e_dt;
    std::string c_dt;
    std::string m_dt;
    std::string bundle_meta_id;
    std::string coin_type;
    std::string price_typ;
    int32_t on_offer = 0;
    std::string app_bndle_id;
    int32_t one_time_per_user = 0;
    int32_t bonus_percent = 0;
    int64_t duration = 0;
    bool isHighlight = false;
    int32_t disc_pct = 0;
};
JSON_RECORD(CoinsBundle, _id, nm, coin_count, used_cnt, sold_cnt, store_order, no_of_coins, a_img, price, status, s_dt,
            e_dt, c_dt, m_dt, bundle_meta_id, coin_type, price_typ, on_offer, app_bndle_id, one_time_per_user,
            bonus_percent, duration, isHighlight, disc_pct)

// An item of the store's VIP tab, made from a VIP-only box or pack; never
// sent or received. It carries no VIP hours of its own.
struct VIPData {
    StoreItemType type = StoreItemType::VIP;
    std::string nm;
    double price = 0;
    int32_t price_typ = 0;
    std::string _id;
    int32_t on_offer = 0;
    int32_t disc_pct = 0;
    int32_t bonus_percentage = 0;
    int32_t one_time_per_user = 0;
    std::string desc;
    std::string l_desc;
    std::string image_url;
    std::string frame_image_url;
    std::string box_image_url;
    int32_t cnt = 0;  // packs per box, or cards per pack
    int32_t sold_cnt = 0;
    int32_t used_cnt = 0;
    int32_t total_count = 0;  // created
    std::string color;
    std::string app_bundle_identifier;
    int64_t duration = 0;
    bool isFlipped = false;
    bool isHighlight = false;

    VIPData() = default;
    explicit VIPData(const BoxData& box);
    explicit VIPData(const PackDetail& pack);
};

// The packs in one box from its decimal text; 0 when it is not a whole number.
int32_t PacksPerBox(const std::string& tot_packs);

struct BrandDetail {
    std::string _id;
    std::string nm;
    std::string desc;
    int32_t ord = 0;  // display order, ascending
    std::string a_img;
    std::string m_dt;
    bool isHighlight = false;  // set by the client
    std::string theme;
};
JSON_RECORD(BrandDetail, _id, nm, desc, ord, a_img, m_dt, isHighlight, theme)

struct BrandData {
    std::vector<BrandDetail> brands;
    std::vector<std::string> pack_brand_ids;
    std::vector<std::string> box_brand_ids;
    std::vector<std::string> vip_pack_brand_ids;
    std::vector<std::string> vip_box_brand_ids;
};
JSON_RECORD(BrandData, brands, pack_brand_ids, box_brand_ids, vip_pack_brand_ids, vip_box_brand_ids)

struct StoreData {
    std::vector<CoinsBundle> coin_bundles;
    std::vector<BoxData> boxes;
    std::vector<PackDetail> packs;
    std::vector<PackDetail> combo;  // cover packs of the card hunt
    int32_t freeTime = 0;           // milliseconds until the next free cover
};
JSON_RECORD(StoreData, coin_bundles, boxes, packs, combo, freeTime)

// ---- Catalogue replies ----

struct StoreResponse {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    StoreData data;
};
JSON_RECORD(StoreResponse, status, message, timestamp, data)

struct PackResponse {
    int32_t status = 0;
    std::string message;
    std::vector<PackDetail> data;
    int32_t timestamp = 0;
    int32_t count = 0;  // the total, for paged lists
};
JSON_RECORD(PackResponse, status, message, data, timestamp, count)

struct BoxResponse {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    std::vector<BoxData> data;
};
JSON_RECORD(BoxResponse, status, message, timestamp, data)

struct CoinsBundleResponse : BaseResponse {
    std::vector<CoinsBundle> data;
};
JSON_RECORD_EXTENDS(CoinsBundleResponse, BaseResponse, data)

struct BrandResponse {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    BrandData data;
};
JSON_RECORD(BrandResponse, status, message, timestamp, data)

// One product of the in-app catalogue.
struct IAPBundle {
    std::string item_id;
    std::string item_name;
    std::string price_type;
    double price = 0;
    std::string app_bundle;  // store product id; may be empty
    std::string product_type;
};
JSON_RECORD(IAPBundle, item_id, item_name, price_type, price, app_bundle, product_type)

struct IAPBundlesResponse {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    std::vector<IAPBundle> data;
};
JSON_RECORD(IAPBundlesResponse, status, message, timestamp, data)

// ---- Purchase replies ----

// The user's VIP window after a purchase, Unix seconds.
struct PurchaseUserInfo {
    int32_t exp_at = 0;
    int32_t start_at = 0;
};
JSON_RECORD(PurchaseUserInfo, exp_at, start_at)

struct AchievementEvent {
    int32_t xp = 0;
    int32_t coin = 0;
};
JSON_RECORD(AchievementEvent, xp, coin)

struct PurchasePackData {
    PackDetail pack_info;
    std::vector<std::string> pack_ids;  // the packs now owned
    std::vector<Card> cards;
    PurchaseUserInfo user_info;
    AchievementEvent achievement;
};
JSON_RECORD(PurchasePackData, pack_info, pack_ids, cards, user_info, achievement)

// The item's stock, sent with a refused purchase.
struct ErrorPackObject {
    int32_t pack_count = 0;
    int32_t pack_used_count = 0;
    int32_t pack_sold_count = 0;
};
JSON_RECORD(ErrorPackObject, pack_count, pack_used_count, pack_sold_count)

struct PackPurchaseResponse : BaseResponse {
    PurchasePackData data;
    ErrorPackObject error_object;
};
JSON_RECORD_EXTENDS(PackPurchaseResponse, BaseResponse, data, error_object)

struct TransactionInfo {
    std::string purchase_type;
    std::string user_id;
    std::string purchase_type_id;
    std::string currency_type;
};
JSON_RECORD(TransactionInfo, purchase_type, user_id, purchase_type_id, currency_type)

struct PurchaseBoxData {
    std::vector<PackDetail> pack_info;  // the packs the box held
    TransactionInfo transaction_info;
    PurchaseUserInfo user_info;
};
JSON_RECORD(PurchaseBoxData, pack_info, transaction_info, user_info)

struct ErrorBoxObject {
    int32_t box_created_count = 0;
    int32_t box_used_count = 0;
    int32_t box_sold_count = 0;
};
JSON_RECORD(ErrorBoxObject, box_created_count, box_used_count, box_sold_count)

struct BoxPurchaseResponse : BaseResponse {
    PurchaseBoxData data;
    ErrorBoxObject error_object;
};
JSON_RECORD_EXTENDS(BoxPurchaseResponse, BaseResponse, data, error_object)

struct PurchaseData {
    std::string purchase_type;
    std::string user_id;
    PurchaseUserInfo user_info;
};
JSON_RECORD(PurchaseData, purchase_type, user_id, user_info)

// Delivery reply of a coin bundle.
struct PurchaseResponse {
    int32_t status = 0;
    std::string message;
    int32_t timestamp = 0;
    PurchaseData data;
};
JSON_RECORD(PurchaseResponse, status, message, timestamp, data)

// The cards revealed when packs are opened.
struct UpdatePackResponse : BaseResponse {
    std::vector<Card> data;
};
JSON_RECORD_EXTENDS(UpdatePackResponse, BaseResponse, data)
