// The avatar picker over the login scene, opened the way its openers open it,
// against a fake backend.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "account/profile/AvatarDataModel.h"
#include "account/profile/ProfilePicSelectionController.h"
#include "account/profile/ProfilePicView.h"
#include "account/signin/LaunchScreen.h"
#include "app/root/DataHandler.h"
#include "app/root/ShellRoot.h"
#include "engine/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "model/AppConfig.h"
#include "platform/PlayerPrefs.h"
#include "ui/TableView.h"

namespace account_test {
namespace {

// Tests here sign in with SignedInAs, open the picker with Open, act on its cells and then check
// that it is gone. The fixture's recording device and the list of handed-back pictures let them
// check sounds and callbacks as well as the record and the requests.
class AvatarPickerTest : public AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // The recorder goes in before the start-up, and the member keeps a reference to it so that
        // tests can read its play counts later.
        audio = std::make_shared<engine::RecordingAudioDevice>();
        engine::AudioDevice::Set(audio);
        // The sound checks compare play counts around an action, so they should not depend on a
        // stored preference.
        platform::PlayerPrefs::SetInt("Sound", 1);
    }
    void TearDown() override {
        // A fresh recorder takes over instead of leaving the device empty, so the base class still
        // has one in place while it tears down.
        engine::AudioDevice::Set(std::make_shared<engine::RecordingAudioDevice>());
        AccountTest::TearDown();
    }

    // Signed in with this record, wherever the start-up takes that user.
    void SignedInAs(const Json& record) {
        // Only a record with the source "Guest" gets "g1". A record without a source falls back to
        // an empty one and counts as not a guest. The session and the served user must both be in
        // place before Launch, because the start-up works from them.
        SignIn(Session(record.value("source", "") == "Guest" ? "g1" : "", API::ELoginType::Email));
        ServeUser(record);
        Launch();
        // The record decides which of the two scenes comes up, so either will do. The wait also
        // needs the scene switch to be over and the user record loaded, since the tests read and
        // compare that record. Root() is tested first because the condition is polled while the
        // shell may not exist yet.
        ASSERT_TRUE(Await([&] {
            return Root() && (ActiveIs(SceneType::HomeScene) || ActiveIs(SceneType::LoginScene)) &&
                   !Root()->sceneController->IsSwitching() && Root()->dataHandler->userDataModel.has_value();
        }));
        Settle(0.3);
    }

    // Opened as the profile and sign-up screens open it: the preselection, then the table.
    ProfilePicSelectionController* Open(const std::string& preselected) {
        SceneHandler* handler = ShellRoot::GetSceneHandler();
        auto prefab = h.Engine().GetResources().Load<engine::Prefab>(ProfilePicSelectionController::kPrefab);
        // Without a scene handler or a registered prefab the result is null, which is why callers
        // assert on it before touching the picker.
        if (!handler || !prefab) return nullptr;
        engine::Object* popup = engine::Instantiate(*prefab, handler->topCanvas.Get());
        auto* picker = popup->GetComponent<ProfilePicSelectionController>();
        // The preselection has to be set before ReloadTableView, so that the table is built with
        // it already known.
        picker->currentSelectedPic = preselected;
        // The callback appends rather than overwrites, so a second call would show up as an extra
        // entry and fail the comparison.
        picker->OnSelectPic = [this](const std::string& picture) { handedBack.push_back(picture); };
        picker->ReloadTableView();
        opened_ = engine::Ref<ProfilePicSelectionController>(picker);
        // These frames let the table create and lay out its cells; tests look them up right after
        // Open returns.
        h.Frame();
        h.Frame();
        return picker;
    }

    // The search covers the whole scene, not one picker. A test that opens a second picker must
    // therefore see the first one closed, or cells of both would be mixed.
    static std::vector<ProfilePicView*> Cells() {
        return engine::Object::FindObjectsOfType<ProfilePicView>(false);
    }
    // Null means that no cell carries that row at present, which can happen for a row outside the
    // visible part of the table. Scroll to such a row first.
    static ProfilePicView* Cell(int row) {
        for (ProfilePicView* cell : Cells())
            if (cell->Index == row) return cell;
        return nullptr;
    }
    // Returns all lit rows, so comparing with a list of one also proves that no second cell stayed
    // lit.
    static std::vector<int> Highlighted() {
        std::vector<int> rows;
        for (ProfilePicView* cell : Cells())
            if (cell->highLight->GetObject()->ActiveSelf()) rows.push_back(cell->Index);
        return rows;
    }
    // Gives the full address the picker uses for a built-in avatar: "avatar_05" becomes the
    // configured base followed by "/avatar_05.jpg".
    static std::string Avatar(const std::string& name) { return AppConfig::Instance()->avatarImagesURL + "/" + name + ".jpg"; }

    // Writes a real image under the bare name "fbpic", without an extension. Call it before Open,
    // since the picker has to find the file when it builds its list.
    void SaveFacebookPicture() {
        const std::string folder = AppConfig::Instance()->ProfilePicsPath();
        ASSERT_TRUE(platform::Files::EnsureDirectory(folder));
        auto png = platform::Files::ReadAll(std::string(QORV_TEST_FIXTURES_DIR) + "/endpoints/banner.png");
        ASSERT_TRUE(png.has_value());
        ASSERT_TRUE(platform::Files::WriteAtomic(folder + "/fbpic", *png));
    }
    // Position 0 is the end of the list. The frame afterwards gives the table time to put cells on
    // the rows that came into view.
    void ScrollToEnd(ProfilePicSelectionController* picker) {
        picker->tableView->ScrollViewRect()->SetNormalizedPosition({0, 0});
        h.Frame();
    }
    // Whether the picker last opened is gone; its pointer may already dangle, so the handle taken at opening tells.
    bool Closed(ProfilePicSelectionController*) {
        // The frame lets a close that was just requested take effect before the handle is read.
        h.Frame();
        return !opened_;
    }
    // Each Open replaces this handle, so it follows only the latest picker.
    engine::Ref<ProfilePicSelectionController> opened_;

    std::shared_ptr<engine::RecordingAudioDevice> audio;
    // Collects pictures over the whole test and is not cleared by Open, so an expected list of one
    // means exactly one callback.
    std::vector<std::string> handedBack;
};

TEST_F(AvatarPickerTest, ListsTheBuiltInAvatarsAndTheFacebookPictureLast) {
    SignedInAs(Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}});
    // The pass without the file must run first: once saved, the picture would still be there for
    // the next pass.
    for (bool facebook : {false, true}) {
        SCOPED_TRACE(facebook);
        if (facebook) SaveFacebookPicture();
        ProfilePicSelectionController* picker = Open("");
        ASSERT_NE(picker, nullptr);
        const size_t builtIns = AvatarImages::Names().size();
        // The Facebook picture adds one row after the built-in ones, whose positions stay the same
        // in both passes.
        ASSERT_EQ(picker->profilePics.size(), builtIns + (facebook ? 1 : 0));
        for (size_t i = 0; i < builtIns; ++i) {
            EXPECT_EQ(picker->profilePics[i]->imageUrl, Avatar(AvatarImages::Names()[i]));
            EXPECT_EQ(picker->profilePics[i]->index, static_cast<int>(i));
            EXPECT_TRUE(picker->profilePics[i]->fileName.empty());
        }
        if (facebook) {
            EXPECT_EQ(picker->profilePics.back()->fileName, "fbpic");
            EXPECT_EQ(picker->profilePics.back()->imageUrl, AppConfig::Instance()->avatarImagesURL + "/fbpic");
        }
        // Each shown cell paints its own avatar.
        ProfilePicView* first = Cell(0);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->avatarPic->sprite, nullptr);
        EXPECT_EQ(first->avatarPic->sprite->name, "avatar_01");
        EXPECT_TRUE(Highlighted().empty());
        // The picker has to be gone before the next pass, because Cell(0) would otherwise find the
        // old table's first row too.
        picker->OnCancelButtonAction();
        ASSERT_TRUE(Closed(picker));
    }
}

TEST_F(AvatarPickerTest, NoAvatarsAndNoFacebookPictureGiveAnEmptyTableAndSaveHandsBackThePreselection) {
    SignedInAs(Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}});
    // Shows that there were avatars to begin with, so the empty table below really comes from
    // clearing them.
    ASSERT_FALSE(AvatarImages::Of(*Root()).empty());
    Root()->avatarSprites.clear();
    ProfilePicSelectionController* picker = Open("avatar_04.jpg");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->profilePics.empty());
    EXPECT_TRUE(Cells().empty());
    ASSERT_TRUE(TapObject(picker->savebButton->GetObject()));
    EXPECT_TRUE(Closed(picker));
    // With no row to match, the preselection stays as given. Where a row matches, a bare file name
    // turns into the full address.
    EXPECT_EQ(handedBack, std::vector<std::string>{"avatar_04.jpg"});
    // The record had no picture: the preselection is the one the opener gave.
    EXPECT_EQ(Root()->dataHandler->userDataModel->profile_picture, "avatar_04.jpg");
    ASSERT_TRUE(Await([&] { return Sent("PUT", "/users/v2/user").size() == 1; }));
}

TEST_F(AvatarPickerTest, AFullAddressAndABareFileNameSelectTheSameCellSilently) {
    SignedInAs(Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}});
    for (const std::string& preselected : {Avatar("avatar_05"), std::string("avatar_05.jpg")}) {
        SCOPED_TRACE(preselected);
        const int taps = audio->PlayCount("button_tap");
        ProfilePicSelectionController* picker = Open(preselected);
        ASSERT_NE(picker, nullptr);
        // Names count from 01 and rows from 0, so avatar_05 sits in row 4.
        EXPECT_EQ(Highlighted(), std::vector<int>{4});
        EXPECT_TRUE(Cell(4)->toggle->IsOn());
        EXPECT_TRUE(picker->profilePics[4]->isSelected);
        // Whichever form came in, the selection ends up as the matched row's full address, so
        // later comparisons deal with one form.
        EXPECT_EQ(picker->currentSelectedPic, Avatar("avatar_05"));
        EXPECT_EQ(audio->PlayCount("button_tap"), taps) << "the preselection makes no sound";
        picker->OnCancelButtonAction();
        ASSERT_TRUE(Closed(picker));
    }
}

TEST_F(AvatarPickerTest, ATapMovesTheSelectionWithASound) {
    SignedInAs(Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}});
    ProfilePicSelectionController* picker = Open("avatar_05");
    ASSERT_NE(picker, nullptr);
    const int taps = audio->PlayCount("button_tap");
    ASSERT_TRUE(TapObject(Cell(1)->avatarPic->GetObject()));
    // The selection lives in several places: the highlight, the toggle, the row's data and the
    // picker's current picture. All have to move together from row 4 to row 1.
    EXPECT_EQ(Highlighted(), std::vector<int>{1});
    EXPECT_FALSE(Cell(4)->toggle->IsOn());
    EXPECT_EQ(picker->currentSelectedPic, Avatar("avatar_02"));
    EXPECT_FALSE(picker->profilePics[4]->isSelected);
    EXPECT_GT(audio->PlayCount("button_tap"), taps);
}

// Where the picker was opened from and for whom: whether save sends the picture, and what.
struct SaveRule {
    std::string name;
    std::string source;
    std::string opener;  // "profile", "signup" or "login"
    // In this and the other picture fields "@" stands for the configured avatar address.
    std::string before;  // the record's picture
    int tappedRow;       // -1: no tap, -2: the Facebook picture
    std::optional<std::string> sent;  // the attributes sent; none: nothing
    std::string handedBack;
    std::string after;  // the record's picture afterwards
};

// The rows are built when the suite is registered, before any fixture has run, so the configured
// address is left as "@" and filled in by WithHost inside the test.
std::vector<SaveRule> SaveRules() {
    const std::string base = "http://127.0.0.1:1/images/avatars";  // replaced by the configured host in the test
    return {
        {"EmailSavesAnywhere", "Email", "login", "", 2,
         R"({"profile_picture":"@/avatar_03.jpg","source":"Email"})", "@/avatar_03.jpg", "@/avatar_03.jpg"},
        {"GuestSavesAnywhere", "Guest", "login", "@/avatar_01.jpg", 2,
         R"({"profile_picture":"@/avatar_03.jpg","source":"Guest"})", "@/avatar_03.jpg", "@/avatar_03.jpg"},
        {"SocialSavesFromTheProfile", "Social", "profile", "", 2,
         R"({"profile_picture":"@/avatar_03.jpg","source":"Social"})", "@/avatar_03.jpg", "@/avatar_03.jpg"},
        {"SocialSavesFromASignUpScreen", "Social", "signup", "", 2,
         R"({"profile_picture":"@/avatar_03.jpg","source":"Social"})", "@/avatar_03.jpg", "@/avatar_03.jpg"},
        // The login screen's nickname panel sends the picture itself.
        {"SocialElsewhereOnlyChangesTheLocalRecord", "Social", "login", "", 2, std::nullopt, "@/avatar_03.jpg",
         "@/avatar_03.jpg"},
        {"UnchangedSendsNothing", "Email", "profile", "@/avatar_03.jpg", -1, std::nullopt, "@/avatar_03.jpg",
         "@/avatar_03.jpg"},
        {"TappingTheSelectedCellSendsNothing", "Email", "profile", "@/avatar_03.jpg", 2, std::nullopt, "@/avatar_03.jpg",
         "@/avatar_03.jpg"},
        {"NoPictureAndNoChoiceSendsNothing", "Guest", "profile", "", -1, std::nullopt, "", ""},
        {"TheFacebookPictureSendsItsStoredAddress", "Email", "profile", "", -2,
         R"({"profile_picture":"https://graph.example/me/picture.jpg","source":"Email"})", "@/fbpic",
         "https://graph.example/me/picture.jpg"},
    };
}

std::string WithHost(std::string text) {
    const std::string host = AppConfig::Instance()->avatarImagesURL;
    // The position moves past the inserted address after each replacement, so an "@" inside that
    // address would not be replaced again.
    for (size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += host.size()) text.replace(at, 1, host);
    return text;
}

class AvatarSave : public AvatarPickerTest, public ::testing::WithParamInterface<SaveRule> {};

TEST_P(AvatarSave, FollowsTheRulesOfTheAccountAndTheOpener) {
    const SaveRule& c = GetParam();
    // The same picture goes into the record here and into Open below, so a row without a tap
    // starts and ends with an unchanged choice.
    SignedInAs(Json{{"nick_name", "Kai"}, {"source", c.source}, {"on_boarding", 1}, {"profile_picture", WithHost(c.before)}});
    // The file makes the row appear, and the stored address is what the record and the request
    // receive. The opener still gets the picker's own address, ending in "/fbpic".
    if (c.tappedRow == -2) {
        SaveFacebookPicture();
        platform::PlayerPrefs::SetString(ProfilePicSelectionController::kFacebookPictureKey,
                                         "https://graph.example/me/picture.jpg");
    }
    // The profile is recognised by the current screen and a sign-up by its panel in the scene,
    // which may be empty. The "login" rows set up neither.
    if (c.opener == "profile") ShellRoot::Current().topBar.currentScreen = [] { return ScreenId::Profile; };
    if (c.opener == "signup") {
        h.Engine().GetResources().RegisterPrefab(LaunchScreen::kSignUpPanel, [](engine::Object&) {});
        engine::Instantiate(*h.Engine().GetResources().Load<engine::Prefab>(LaunchScreen::kSignUpPanel),
                            ShellRoot::GetSceneHandler()->mainCanvas.Get());
    }
    ProfilePicSelectionController* picker = Open(WithHost(c.before));
    ASSERT_NE(picker, nullptr);
    if (c.tappedRow != -1) {
        // The Facebook picture is the last row, so its number is the list size less one; it needs
        // scrolling to before it has a cell.
        const int row = c.tappedRow == -2 ? static_cast<int>(picker->profilePics.size()) - 1 : c.tappedRow;
        if (c.tappedRow == -2) ScrollToEnd(picker);
        ProfilePicView* cell = Cell(row);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(TapObject(cell->avatarPic->GetObject()));
    }
    ASSERT_TRUE(TapObject(picker->savebButton->GetObject()));
    EXPECT_TRUE(Closed(picker));
    // The callback comes once in every row, also in those where no request is sent.
    EXPECT_EQ(handedBack, std::vector<std::string>{WithHost(c.handedBack)});
    EXPECT_EQ(Root()->dataHandler->userDataModel->profile_picture, WithHost(c.after));
    // Gives an unwanted request time to show up before the list is checked for being empty.
    Settle(0.4);
    std::vector<test::FakeRequest> puts = Sent("PUT", "/users/v2/user");
    if (!c.sent) {
        EXPECT_TRUE(puts.empty());
        return;
    }
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(Attributes(puts[0]), WithHost(*c.sent));
}

INSTANTIATE_TEST_SUITE_P(Rows, AvatarSave, ::testing::ValuesIn(SaveRules()),
                         [](const auto& info) { return info.param.name; });

TEST_F(AvatarPickerTest, ARefusedSavePutsThePreviousPictureBack) {
    SignedInAs(Json{{"nick_name", "Kai"}, {"source", "Guest"}, {"on_boarding", 1}, {"profile_picture", Avatar("avatar_01")}});
    // Replaces the fake backend's answer before the save, so the request is refused.
    backend.On("PUT", "/users/v2/user", FakeReply::Status(400, "Not now"));
    ProfilePicSelectionController* picker = Open(Avatar("avatar_01"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(TapObject(Cell(6)->avatarPic->GetObject()));
    ASSERT_TRUE(TapObject(picker->savebButton->GetObject()));
    // The record changes at once, before the answer arrives: row 6 is avatar_07. The refusal later
    // restores avatar_01.
    EXPECT_EQ(Root()->dataHandler->userDataModel->profile_picture, Avatar("avatar_07"));
    ASSERT_TRUE(Await([&] { return Sent("PUT", "/users/v2/user").size() == 1 && !alerts.empty(); }));
    Settle(0.2);
    EXPECT_EQ(Root()->dataHandler->userDataModel->profile_picture, Avatar("avatar_01"));
    EXPECT_EQ(alerts[0].description, "Not now");
    // The refusal undoes the record only; the opener is not called a second time with the old
    // picture.
    EXPECT_EQ(handedBack, std::vector<std::string>{Avatar("avatar_07")});
}

TEST_F(AvatarPickerTest, CancelAndTheBackKeyNeverCallBack) {
    SignedInAs(Json{{"nick_name", "Kai"}, {"source", "Email"}, {"on_boarding", 1}});
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey);
        ProfilePicSelectionController* picker = Open("avatar_02");
        ASSERT_NE(picker, nullptr);
        // A different row is chosen first, so that leaving has a pending choice to drop.
        ASSERT_TRUE(TapObject(Cell(3)->avatarPic->GetObject()));
        if (backKey) test::UiDriver(h).PressBack();
        else ASSERT_TRUE(TapObject(picker->cancelButton->GetObject()));
        EXPECT_TRUE(Closed(picker));
    }
    Settle(0.3);
    EXPECT_TRUE(handedBack.empty());
    EXPECT_TRUE(Sent("PUT", "/users/v2/user").empty());
    EXPECT_TRUE(Root()->dataHandler->userDataModel->profile_picture.empty());
}

}  // namespace
}  // namespace account_test
