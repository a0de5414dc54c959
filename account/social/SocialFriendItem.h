#pragma once

#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"
#include "model/account/UserRecords.h"
#include "ui/TableViewCell.h"

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
class ScrollRect;
class Text;
struct Sprite;
}  // namespace engine
class SocialUserTableView;
class SocialView;

// One user row of a social list: picture, team, name, the relation marks and a
// follow button; swiped left it shows its block button.
class SocialFriendItem : public TableViewCell,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    static constexpr const char* kPrefab = "Prefabs/Social/SocialFriendItem";
    static constexpr const char* kDummyPic = "Images/Social/dummypic";
    static constexpr const char* kProfilePrefab = "Prefabs/User_Profile/FriendsProfileViewPanel";

    engine::Ref<engine::Image> icon, teamImage;
    engine::Ref<engine::Text> userNameText;
    engine::Ref<engine::Object> followObject, unfollowObject, friendObject, followingObject, blockObject;
    engine::Ref<engine::Object> movable, nonmovable;
    engine::Ref<engine::Image> movable_vip, nonMovable_vip;
    std::string userId, pictureUrl, nickName, team_Id;
    std::shared_ptr<const engine::Sprite> placeHolder, teamPlaceHolder;
    SocialFriendType type = SocialFriendType::None;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> itemRect;
    bool stopResettingOnce = true;
    float dragLimit = -480.0f;
    engine::Ref<SocialView> socialView;
    UserDetailsResponseModel model;
    bool hasModel = false;
    engine::Ref<SocialUserTableView> currentItem;
    engine::Vector2 startPoint;
    bool swipeLeft = false, swipeRight = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Load(const UserDetailsResponseModel& user, SocialUserTableView* list);
    void SetStatus();
    void FollowButtonAction();
    void UnFollowButtonAction();
    void BlockButtonAction();
    void TapAction();
    void FollowOrUnfollowUser(bool followed);
    // Slides the row shut and hides its block button.
    void Close();
    bool IsOpen() const;
    // A follow, unfollow or block request is out for the user this row shows.
    bool IsRequestOut() const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void FindViews();
    void SlideTo(float x);
    bool swiping_ = false;
};
