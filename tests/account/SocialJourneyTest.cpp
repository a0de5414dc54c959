// The social screen end to end: the whole app against the local backend run
// in-process with its seed, signed in as the demo user. The demo user follows a
// seeded user, finds them under Following and opens their profile and cards.
// Screens are painted and kept ($QORV_SCREENSHOT_DIR, else the run's folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "account/social/OtherUserProfileView.h"
#include "account/social/SocialFriendItem.h"
#include "account/social/SocialNewTableView.h"
#include "account/social/SocialUserTableView.h"
#include "account/social/SocialView.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/UIManager.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/DemoJourney.h"

namespace {

class SocialJourney : public test::DemoJourney {
protected:
    // The shown row of that user in the list; rows parked for reuse may still hold an old user.
    SocialFriendItem* RowOf(const std::string& nick, SocialUserTableView* list) {
        for (SocialFriendItem* row : engine::Object::FindObjectsOfType<SocialFriendItem>(false))
            if (row->GetObject()->ActiveInHierarchy() && row->hasModel && row->nickName == nick &&
                list && row->currentItem.Get() == list && list->newTableView) {
                auto* holder = list->newTableView->GetItemViewsHolderIfVisible(
                    static_cast<int>(std::distance(list->items.begin(),
                                                   std::find_if(list->items.begin(), list->items.end(),
                                                                [&](const auto& u) { return u.nick_name == nick; }))));
                if (holder && holder->item.Get() == row) return row;
            }
        return nullptr;
    }
};

TEST_F(SocialJourney, FollowASeededUserSeeThemUnderFollowingAndOpenTheirCards) {
    // The social screens are laid out for the app's own screen size.
    ASSERT_TRUE(StartHome()) << "not home";
    Settle(0.5);
    ASSERT_TRUE(OpenScene(SceneType::SocialScene))
        << "no social scene: " << h.Engine().Scenes().GetActiveScene()->BuildIndex() << " switching "
        << GameManager::GetInstance()->sceneController->IsSwitching()
        << " view " << (engine::Object::FindObjectOfType<SocialView>(false) != nullptr);
    SocialView* social = nullptr;
    ASSERT_TRUE(Await([&] {
        social = engine::Object::FindObjectOfType<SocialView>(false);
        return social && social->allUsersTableView && !social->allUsersTableView->items.empty();
    })) << "all users did not load: " << (social ? social->allUsersTableView->items.size() : 99) << " " << BackendLog();
    Settle(0.5);
    Shot("social");

    SocialFriendItem* chen = RowOf("ChipShotChen", social->allUsersTableView.Get());
    ASSERT_NE(chen, nullptr);
    // Rows are recycled, so the user is kept by id.
    const std::string chenId = chen->userId;
    ASSERT_TRUE(TapObject(chen->followObject.Get()));
    ASSERT_TRUE(Await([&] {
        const UserDetailsResponseModel* user = social->allUsersTableView->Find(chenId);
        return user && user->relation == SocialFriendType::Following;
    })) << "the follow did not land" << BackendLog("/users/");
    Settle(0.3);
    UIManager* ui = UIManager::Instance();
    while (ShownAlert()) ui->alertViewController->RemoveAlertWithoutCallBack();
    Settle(0.3);

    ASSERT_TRUE(TapObject(social->allTabs[3]->GetObject()));
    ASSERT_TRUE(Await([&] {
        SocialUserTableView* following = social->followingTableView.Get();
        return following && following->Find(chenId) && RowOf("ChipShotChen", following);
    })) << "not under Following";
    Settle(0.5);

    SocialFriendItem* row = RowOf("ChipShotChen", social->followingTableView.Get());
    ASSERT_NE(row, nullptr);
    Shot("social_following");
    ASSERT_TRUE(TapObject(row->movable.Get()));
    OtherUserProfileView* profile = nullptr;
    ASSERT_TRUE(Await([&] {
        profile = engine::Object::FindObjectOfType<OtherUserProfileView>(false);
        return profile && !profile->cards.empty();
    })) << "the profile's cards did not load";
    EXPECT_EQ(profile->playerNameText->text, "ChipShotChen");
    EXPECT_EQ(profile->type, SocialFriendType::Following);
    Settle(1.0);
    Shot("other_profile");
}

}  // namespace
