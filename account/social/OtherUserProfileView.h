/*
 * Declares the profile screen together with the state its requests and its grid share. The opener
 * calls SetView with a user record and a callback that hears later follow changes. The grid reads
 * cards directly and calls OnAPICall for more, while the private members keep replies from
 * overlapping or landing in the wrong tab.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/screens/BaseView.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "model/account/UserRecords.h"
#include "model/cards/Card.h"
#include "model/trade/TradeRecords.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine
class GridFriendCardsTable;

// Another user's profile, a sub-screen over the social lists: figures, a follow
// button, a direct trade, and that user's cards and wish list in a paged grid.
class OtherUserProfileView : public BaseView {
public:
    static constexpr const char* kPrefab = "Prefabs/User_Profile/FriendsProfileViewPanel";
    // Sent with the wish list request and compared with the size of the reply, so both uses must
    // stay equal.
    static constexpr int32_t kWishPage = 60;
    // kNoTab differs from both real tabs, which lets the first OpenTab go through.
    enum Tab : int32_t { kNoTab = -1, kCardsTab = 1, kWishTab = 2 };

    engine::Ref<engine::Text> playerNameText, levelNumber, cardsCountText, teamNameText, tradeCountText,
        achievementCountText;
    engine::Ref<engine::Image> teamLogo, profilePic;
    engine::Ref<engine::Button> followButton;
    engine::Ref<engine::Text> followButtonText;
    engine::Ref<engine::Object> noDataObject;
    std::vector<engine::Ref<engine::Button>> tabs;
    engine::Ref<engine::Image> normal_profileNameBG, vip_profileNameBG;
    engine::Ref<engine::Image> cardsTableFrame;
    std::shared_ptr<const engine::Sprite> normal_cardsTableFrame, vip_cardsTableFrame;
    engine::Color vip_nameTextColor{114 / 255.0f, 47 / 255.0f, 6 / 255.0f, 1.0f};
    // One list serves both tabs; OpenTab empties it before loading.
    std::vector<Card> cards;
    engine::Ref<GridFriendCardsTable> tableView;
    std::string user_id;
    UserDetailsResponseModel model;
    // The working copy of model.relation; CallBackStatus changes the two together.
    SocialFriendType type = SocialFriendType::None;
    std::function<void(bool)> followButtonAction;
    BidUserDetails directTradeUserInfo;
    // Where the next wish list page starts; OpenTab puts it back to "0".
    std::string wishCardTimeStamp = "0";
    int32_t pageNo = 0;
    bool isPagingOver = false;
    int32_t currentIndex = kNoTab;

    void Start() override;
    void SetView(const UserDetailsResponseModel& user, std::function<void(bool)> callback);
    void UpdateUserDetails();
    void SetStatus();
    void CallBackStatus();
    void FollowButtonAction();
    void OnTradeButtonAction();
    void UserAllCardsButtonAction();
    void UserWishlistButtonAction();
    bool OnAPICall();
    void LoadData();
    bool IsPageRequestOut() const { return pageInFlight_; }

private:
    void OpenTab(int32_t index);
    void GetCardsList();
    void GetWishListCards();
    void AfterPage();
    void Follow();
    void Unfollow();
    bool pageInFlight_ = false;
    bool followInFlight_ = false;
    // Raised on each tab change and captured by page requests, so a reply can tell whether its tab
    // is still the current one.
    int tabSerial_ = 0;
};
