/*
 * Holds the references and tab state of a screen built on VeltraBase, whose start and sub-view
 * hooks it overrides. SelectTab takes a plain number, while ListOf takes a SocialTab and hands
 * back a raw table pointer without changing the view.
 */
#pragma once

#include <array>
#include <cstdint>

#include "account/social/SocialRules.h"
#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"

namespace engine {
class Object;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine
class ITopPanel;
class SocialFriendItem;
class SocialUserTableView;
class TabBarAnimationHandler;

// The social scene's main screen: all users, friends, followers and followed
// users in four tabs, each a paged list with a search.
class SocialView : public VeltraBase {
public:
    static constexpr const char* kPrefab = "Prefabs/Views/SocialPanel";

    engine::Ref<engine::Object> basePanel;
    // Four toggles, as many as there are table views below.
    std::array<engine::Ref<engine::Toggle>, 4> allTabs;
    engine::Ref<engine::RectTransform> topTabSelectionTrans;
    engine::Ref<SocialUserTableView> allUsersTableView, friendsTableView, followersTableView, followingTableView;
    engine::Ref<engine::Text> totalFriendsCount;
    engine::Ref<TabBarAnimationHandler> tabBarAnimationHandler;
    SocialTab currentTab = SocialTab::AllUsers;
    // Starts equal to currentTab, so before the first switch the two do not show that a change has
    // happened.
    SocialTab prevTab = SocialTab::AllUsers;
    engine::Ref<ITopPanel> topPanel;
    int32_t tab = 0;
    engine::Ref<SocialFriendItem> swipedObject;
    engine::Ref<engine::Object> noData;

    void Start() override;
    void OnAddSubView() override;
    void OnRemoveLastSubView() override;
    void SelectTab(int tabNumber);
    SocialUserTableView* ListOf(SocialTab tab) const;
};
