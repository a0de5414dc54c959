/*
 * Turns a link or push payload into a screen change. The payload's t selects the action: "url" and
 * "logout" are handled on the spot, and other values are looked up in a fixed table that gives the
 * scene, the tab and the kind of data to pass. The target scene is stored in sceneType, which
 * CreateScreen then reads, so it has to be set before that call. JSON text takes the same path
 * once it is parsed.
 */
#include "app/deeplinks/DeepLinkManager.h"

#include <map>
#include <utility>

#include "app/screens/DataTable.h"
#include "app/screens/SceneController.h"
#include "app/screens/UIManager.h"
#include "platform/text/Text.h"
#include "platform/json/JsonRecord.h"
#include "platform/services/Services.h"
#include "model/trade/TradeRecords.h"

namespace {
// Selects which part of the payload a scene receives, and with it the type inside the std::any.
// The receiving scene has to cast to exactly that type, so changing a route's kind means changing
// its reader too.
enum class DataKind { ContestId, Payload, Empty, Trade, FollowingId, FriendId, KindText };

struct Route {
    SceneType scene;
    int tab;
    DataKind data;
    bool registeredOnly = false;
};

// Built on the first call and constant afterwards, so references to its entries stay valid. Keys
// match exactly, including case: "trade_Bid" is found, "trade_bid" is not.
const std::map<std::string, Route>& Routes() {
    static const std::map<std::string, Route> routes = {
        {"game_Completed", {SceneType::ContestScene, 2, DataKind::ContestId}},
        {"contest_Winner", {SceneType::ContestScene, 2, DataKind::ContestId}},
        {"season_Winner", {SceneType::ContestScene, 2, DataKind::ContestId}},
        {"contest_Start", {SceneType::ContestScene, 0, DataKind::ContestId}},
        {"season_Rewards", {SceneType::ContestScene, 0, DataKind::ContestId}},
        {"contest_Rewards", {SceneType::ContestScene, 0, DataKind::ContestId}},
        {"store_packs", {SceneType::StoreScene, 0, DataKind::Payload}},
        {"store_boxes", {SceneType::StoreScene, 1, DataKind::Payload}},
        {"store_coins", {SceneType::StoreScene, 2, DataKind::Payload}},
        {"store_vip", {SceneType::StoreScene, 3, DataKind::Payload}},
        {"trade_All", {SceneType::TradeScene, 0, DataKind::Empty}},
        {"trade_Feature", {SceneType::TradeScene, 1, DataKind::Empty}},
        {"trade_Create", {SceneType::TradeScene, 2, DataKind::Empty}},
        {"trade_Mine", {SceneType::TradeScene, 3, DataKind::Empty}},
        {"trade_Bid", {SceneType::TradeScene, 3, DataKind::Trade}},
        {"trade_Request", {SceneType::TradeScene, 3, DataKind::Trade}},
        {"trade_Reject", {SceneType::TradeScene, 3, DataKind::Trade}},
        {"trade_Success", {SceneType::TradeScene, 3, DataKind::Trade}},
        {"social", {SceneType::SocialScene, 0, DataKind::Payload, true}},
        {"friend", {SceneType::SocialScene, 1, DataKind::FollowingId, true}},
        {"follow", {SceneType::SocialScene, 2, DataKind::FriendId, true}},
        {"settings", {SceneType::SettingsScene, 0, DataKind::KindText}},
        {"packBattle", {SceneType::PackwarScene, 3, DataKind::Payload}},
        {"newsFeed", {SceneType::InboxScene, 1, DataKind::KindText}},
        {"cardHunter", {SceneType::CardHunterScene, 0, DataKind::Payload}},
        {"mystatus", {SceneType::ProfileScene, 0, DataKind::Payload}},
        {"mycollection", {SceneType::AlbumScene, 0, DataKind::Payload}},
        {"inventory", {SceneType::InventoryScene, 0, DataKind::Payload}},
        {"referrer", {SceneType::HomeScene, 0, DataKind::Payload}},
        {"referral_compensation", {SceneType::HomeScene, 0, DataKind::Payload}},
        {"referree_compensation", {SceneType::HomeScene, 0, DataKind::Payload}},
    };
    return routes;
}

// For example, "trade_Bid" yields a TradeResponse with only _id filled in from tradeId, while
// "store_coins" yields the whole payload and "settings" just the text "settings".
std::any DataOf(const Route& route, const Others& payload) {
    switch (route.data) {
        case DataKind::ContestId: return payload.contestId;
        case DataKind::Payload: return payload;
        case DataKind::Empty: return std::string();
        case DataKind::Trade: {
            TradeResponse trade;
            trade._id = payload.tradeId;
            return trade;
        }
        case DataKind::FollowingId: return payload.following_id;
        case DataKind::FriendId: return payload.friend_id;
        case DataKind::KindText: return payload.t;
    }
    // Reached only by a value outside the enumeration, since the switch returns for every
    // enumerator.
    return {};
}
}  // namespace

bool DeepLinkManager::IsWebAddress(const std::string& url) {
    const std::string lower = platform::Text::ToLower(url.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// True means the payload was dealt with, not that a screen changed. An unknown t gives false, and
// so does "url", even when the address was opened.
bool DeepLinkManager::SwitchScreen(const Others& payload, Origin origin) {
    if (payload.t == "url") {
        if (!payload.url.empty() && IsWebAddress(payload.url)) platform::Services::Urls().OpenUrl(payload.url);
        return false;
    }
    if (payload.t == "logout") {
        // The payload is cleared for every origin and before the sign-out, so a logout link from
        // outside is used up although it signs nobody out.
        if (root_.clearPayload) root_.clearPayload();
        // A link from outside the app must not be able to sign the user out.
        if (root_.logout && origin == Origin::InApp) root_.logout();
        return true;
    }
    auto it = Routes().find(payload.t);
    if (it == Routes().end()) return false;
    const Route& route = it->second;
    if (route.registeredOnly) {
        // A guest is left on the current screen, yet the link counts as handled. Without an
        // isRegisteredUser function everyone is taken for a guest.
        if (!root_.isRegisteredUser || !root_.isRegisteredUser()) return true;
    }
    sceneType = route.scene;
    CreateScreen(DataOf(route, payload), route.tab);
    return true;
}

bool DeepLinkManager::LoadPayLoadData(const std::string& json, Origin origin) {
    auto payload = platform::FromJson<Others>(json);
    // Text that does not parse gives the same false as an unknown t, so callers cannot tell the
    // two apart.
    if (!payload) return false;
    return SwitchScreen(*payload, origin);
}

void DeepLinkManager::CreateScreen(std::any data, int tabNumber) {
    // The scene reads its tab and data under these two keys, so they must match the names it looks
    // up.
    DataTable table{{"loadTab", tabNumber}, {"Data", std::move(data)}};
    SceneController* controller = root_.sceneController ? root_.sceneController() : nullptr;
    if (!controller) return;
    // A link to the scene already showing reloads it, so that it picks up the new tab and data;
    // the UIManager call has to come before the reload. Any other scene is reached by a normal
    // switch with the same table.
    if (controller->CurrentScene() == sceneType) {
        if (UIManager* ui = UIManager::Instance()) ui->LogoutAction();
        controller->ReloadScene(std::move(table));
    } else {
        controller->SwitchScene(sceneType, std::move(table));
    }
}
