// Profile pictures on the real home screen and its inserts go through the root object's service.

#include <filesystem>
#include <string>

#include "app/startup/StartupFixture.h"
#include "app/social/FBManager.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "home/HomeInsertCell.h"
#include "home/HomeView.h"

namespace {

namespace fs = std::filesystem;

class HomePictures : public StartupTest {
protected:
    // A registered user with this picture address, settled on the real home screen.
    HomeView* ArriveWithPicture(const std::string& url) {
        // Token and record go in before Launch, because the start-up reads them to choose its
        // scene.
        SignIn();
        Json record = Registered();
        record["profile_picture"] = url;
        ServeUser(record);
        Launch();
        HomeView* view = nullptr;
        // The last poll leaves its pointer in view. A timeout gives nullptr instead, so callers
        // must check before using the result.
        const bool arrived = Await([&] {
            view = engine::Object::FindObjectOfType<HomeView>();
            return view && ActiveIs(SceneType::HomeScene) && Root() && !Root()->sceneController->IsSwitching();
        });
        return arrived ? view : nullptr;
    }
    std::shared_ptr<const engine::Sprite> Shown(HomeView* view) { return view->profilePic->sprite; }
    // A failed ASSERT here ends only this helper; the calling test goes on.
    static void Store(const std::string& folder, const std::string& name, const std::string& bytes) {
        fs::create_directories(folder);
        ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/" + name, bytes));
    }
};

TEST_F(HomePictures, TheOwnStoredPictureIsShownWithoutFetchingItAgain) {
    // Stored under the last part of the address, "me.png", and before the launch, so the picture
    // is on disk when the home screen asks for it.
    Store(AppConfig::Instance()->ProfilePicsPath(), "me.png", Fixture("banner.png"));
    HomeView* view = ArriveWithPicture(backend.Url("/pics/me.png"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Await([&] { return Shown(view) != nullptr; }));
    EXPECT_EQ(Shown(view)->name, "me.png");
    EXPECT_EQ(RequestsTo("/pics/me.png"), 0u);
}

TEST_F(HomePictures, AFailedPictureShowsThePlaceholder) {
    HomeView* view = ArriveWithPicture(backend.Url("/pics/missing.png"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Await([&] { return Shown(view) != nullptr; }));
    // Compares pointers: it must be the root's own placeholder, not a sprite that looks like it.
    EXPECT_EQ(Shown(view), Root()->dummySprite);
}

TEST_F(HomePictures, InsertOwnersGetThePlaceholderForAnEmptyOrSocialOwnPictureName) {
    ASSERT_NE(ArriveWithPicture(""), nullptr);
    engine::Object* page = engine::Instantiate(h.Engine().GetResources().Load<engine::Prefab>("Prefabs/Home/InsertCell"),
                                               engine::Object::FindObjectByName("Canvas"));
    ASSERT_NE(page, nullptr);
    auto* cell = page->GetComponent<HomeInsertCell>();
    for (const std::string& url : {std::string(), backend.Url(std::string("/pics/") + FBManager::FB_PROFILE_IMAGE_NAME)}) {
        // Cleared on each turn, or the placeholder left by the previous address would end the wait
        // at once.
        cell->iconImage->sprite = nullptr;
        cell->SetView(url, "", "Ana");
        ASSERT_TRUE(Await([&] { return cell->iconImage->sprite != nullptr; })) << url;
        EXPECT_EQ(cell->iconImage->sprite, Root()->dummySprite) << url;
    }
    // A failed download ends in the same placeholder, so only the request count shows that the
    // name alone decided it.
    EXPECT_EQ(RequestsTo(std::string("/pics/") + FBManager::FB_PROFILE_IMAGE_NAME), 0u);
}

}  // namespace
