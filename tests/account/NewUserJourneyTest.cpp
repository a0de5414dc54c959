// A new user's first minutes, the whole app against the local backend run
// in-process with its seed: NEW USER, the favourite-team picker, Next, the home
// screen with the tour's first step, and the avatar picker. Each screen is
// painted and kept as a picture ($QORV_SCREENSHOT_DIR, else the run's own folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "account/profile/ProfilePicSelectionController.h"
#include "account/profile/ProfilePicView.h"
#include "account/settings/SettingsView.h"
#include "account/signin/LaunchScreen.h"
#include "account/signin/LoginScreen.h"
#include "account/teams/SelectedItem.h"
#include "account/teams/SelectionPanel.h"
#include "account/tour/OnBoardingView.h"
#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/localization/LocalizationManager.h"
#include "app/permissions/StoragePermissionFlow.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ShellLayout.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "cards/ConsolidatedCardsView.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/Texture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/RegisterGame.h"
#include "model/AppConfig.h"
#include "net/LocalClock.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/crypto/Uuid.h"
#include "platform/image/PngWriter.h"
#include "platform/json/Json.h"
#include "platform/services/Services.h"
#include "platform/text/Text.h"
#include "store/StoreCoinsItem.h"
#include "store/StorePackAnimationHandler.h"
#include "store/StorePackItem.h"
#include "support/AppJourney.h"
#include "support/Harness.h"
#include "prefabs/ScreenReading.h"
#include "support/UiDriver.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/PointedConfig.h"
#include "tools/backend/TourGrants.h"
#include "trade/CardsTableView.h"
#include "trade/TradeCell.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeDetailsViewController.h"
#include "trade/TradeViewController.h"
#include "trade/TradesList.h"

namespace {

// Runs one test with the app and a local backend in the same process. SetUp starts the backend and
// points the app's config at it. The helpers then drive the app through the harness, read the
// account back through the app's own API handler and look into the backend with WithState. An
// ASSERT inside a void helper leaves only that helper, so calls to such helpers are wrapped in
// ASSERT_NO_FATAL_FAILURE; otherwise the test would run on from a broken start.
class NewUserJourney : public ::testing::Test {
protected:
    void SetUp() override {
        // These three resets clear process-wide state, so a test does not begin with the hooks,
        // clock or shell that an earlier test in the same process left behind.
        API::ShellHooks::Reset();
        API::LocalClock::Reset();
        ShellRoot::Reset();
        backend::BackendServer::Options options;
        // A saved state, so that a test can make one write of it fail.
        // Tests run side by side in separate processes: each gets a folder of its own.
        stateDir = std::filesystem::temp_directory_path() / ("journey-" + platform::Uuid::NewV4());
        std::filesystem::remove_all(stateDir);
        options.stateDir = stateDir.string();
        // Despite its name, the callback returns true to let a write through and false to refuse
        // it. A negative counter means no failure is due. With 1 set, the first write reads 1,
        // stores 0 and passes; the second reads 0, stores -1 and is refused; later writes read -1
        // and pass again. A set failure therefore happens once and then clears itself.
        options.commitVeto = [this] {
            const int n = writesBeforeFailure.load();
            if (n < 0) return true;
            writesBeforeFailure = n - 1;
            return n != 0;
        };
        server = std::make_unique<backend::BackendServer>(options);
        std::string error;
        // Port 0 leaves the choice of a free port to the system, so tests running side by side do
        // not fight over one. The port actually taken is read back from the server below, which is
        // why the config can only be built after a successful start.
        ASSERT_TRUE(server->Start(0, &error)) << error;
        std::unique_ptr<AppConfig> pointed = interop::PointedConfig(server->port());
        ASSERT_NE(pointed, nullptr);
        // The pointed config is assigned into the existing instance instead of replacing it, so
        // code that already holds a pointer to the instance sees the local backend too.
        ASSERT_NE(AppConfig::Instance(), nullptr);
        *AppConfig::Instance() = *pointed;
        // Granted in advance, since no test here answers a storage permission prompt.
        platform::Services::Sandbox().android.SetGranted(StoragePermissionFlow::kStoragePermission, true);
        const char* dir = std::getenv("QORV_SCREENSHOT_DIR");
        // A variable that is set but empty counts as unset, so the pictures do not end up at the
        // root of the file system.
        shots = dir && *dir ? dir : platform::Files::TemporaryCachePath();
    }
    // GoogleTest calls this even after a fatal failure in SetUp. The order matters: the shell goes
    // first, while its backend still runs, then the server stops, and the state folder is removed
    // last, so that a running server does not write into a folder that is being deleted.
    void TearDown() override {
        ShellRoot::Reset();
        API::ShellHooks::Reset();
        // The pointer is still null if SetUp threw before it made the server. Stopping here,
        // before the members are destroyed, also ends the veto callback's use of this object.
        if (server) server->Stop();
        std::filesystem::remove_all(stateDir);
    }
    // The backend's write after the next n goes wrong (0: the next one).
    void FailWriteAfter(int n) { writesBeforeFailure = n; }
    // The backend's refusal shows as an alert; its button closes it.
    void CloseAlert(const std::string& shot) {
        // The alert may take a while to arrive, because the app first has to get the backend's
        // refusal. The view is then closed by calling its button action directly, not by a tap.
        // The two short waits let it come fully into view for the picture and go away again before
        // the test taps something beneath it.
        AlertViewController* alerts = UIManager::Instance()->alertViewController.get();
        ASSERT_TRUE(Await([&] { return alerts->CurrentAlertView() != nullptr; })) << "no refusal shown";
        Settle(0.3);
        Shot(shot);
        alerts->CurrentAlertView()->RightButtonAction();
        Settle(0.3);
    }
    static std::vector<std::string> Pages() {
        std::vector<std::string> out;
        // Keeps repeats, so a test can count how often a page was reported as well as check that
        // it was reported at all.
        for (const auto& call : platform::Services::Sandbox().engagement.Log().Calls("TrackPageView"))
            out.push_back(call.args.at(0));
        return out;
    }

    // Returns as soon as the condition holds, or false once the time runs out. It records no
    // failure of its own, so the result has to be asserted by the caller. The limit is real time,
    // because replies come from a real server.
    bool Await(const std::function<bool()>& pred, double seconds = 15) { return h.RunUntilReal(pred, seconds); }
    // The condition is never met, so the harness runs for the full time given. Use it to let
    // movement and late replies finish; where there is something to wait for, Await is quicker and
    // surer.
    void Settle(double seconds) { h.RunUntilReal([] { return false; }, seconds); }
    bool ActiveIs(SceneType scene) { return test::AppJourney::ActiveIs(h, scene); }

    // Paints the screen as the app's headless run does and keeps it; the texture for looking at it.
    engine::Texture Shot(const std::string& name) {
        engine::Texture picture;
        // An EXPECT, so a picture that could not be painted is recorded as a failure while the
        // journey goes on. The size is half of a 1080 by 1920 screen in each direction; At scales
        // its points to whatever size the picture has.
        EXPECT_TRUE(test::AppJourney::Paint(shots + "/" + name + ".png", 540, 960, &picture)) << shots;
        return picture;
    }
    // The colour at a point of an object (fractions of its width and height from its lower left), in the painted picture.
    static engine::Color At(const engine::Texture& picture, engine::Object* o, float fx = 0.5f, float fy = 0.5f) {
        // Corner 0 is the lower left and corner 2 the upper right. World points are scaled to the
        // picture, and y is turned over because the picture's rows start at the top. On a 1080 by
        // 1920 screen with a 540 by 960 picture, the point (200, 300) becomes x = 100 and y = 960
        // - 1 - 150 = 809, so the pixel starts at (809 * 540 + 100) * 4 = 1747840. The point must
        // lie on the screen, since the index is used as computed.
        engine::Vector3 c[4];
        o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        const float sx = static_cast<float>(picture.width) / engine::Screen::width;
        const float sy = static_cast<float>(picture.height) / engine::Screen::height;
        const int x = static_cast<int>((c[0].x + (c[2].x - c[0].x) * fx) * sx);
        const int y = picture.height - 1 - static_cast<int>((c[0].y + (c[2].y - c[0].y) * fy) * sy);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
        // Bytes become fractions from 0 to 1. The picture's alpha is left out and 1 is put in its
        // place, as the tests compare only red and green.
        return engine::Color(picture.pixels[i] / 255.0f, picture.pixels[i + 1] / 255.0f, picture.pixels[i + 2] / 255.0f, 1);
    }
    bool TapObject(engine::Object* o) { return test::AppJourney::TapObject(h, o); }
    // The shown controls and texts of the host screen that the tour's skip button lies over.
    static std::vector<std::string> UnderSkip() {
        OnBoardingView* tour = engine::Object::FindObjectOfType<OnBoardingView>(true);
        if (!tour || !tour->go_SkipButton || !tour->go_SkipButton->ActiveInHierarchy()) return {"(no skip button shown)"};
        struct Box {
            float x0, y0, x1, y1;
        };
        // Takes the smaller and larger of two opposite corners, so the box has x0 <= x1 and y0 <=
        // y1 even for an object that is scaled by a negative factor. The overlap sums below depend
        // on that order.
        auto boxOf = [](const engine::Object* o) {
            engine::Vector3 c[4];
            engine::RectTransform::Of(const_cast<engine::Object*>(o))->GetWorldCorners(c);
            return Box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                       std::max(c[0].y, c[2].y)};
        };
        // What shows of an object: its rectangle cut by every mask above it.
        auto shownOf = [&](const engine::Object* o) {
            // An object cut away completely ends up with an inverted box. A row at y 900 to 1000
            // under a mask at y 0 to 800 becomes y0 = 900 and y1 = 800, so its overlap with
            // anything is negative and it is not reported. The walk starts at the parent, so a
            // mask on the object itself does not cut it.
            Box b = boxOf(o);
            for (const engine::Object* p = o->Parent(); p; p = p->Parent())
                if (p->GetComponent<engine::Mask>()) {
                    const Box m = boxOf(p);
                    b = {std::max(b.x0, m.x0), std::max(b.y0, m.y0), std::min(b.x1, m.x1), std::min(b.y1, m.y1)};
                }
            return b;
        };
        const Box skip = boxOf(tour->go_SkipButton.Get());
        std::vector<std::string> under;
        auto check = [&](const engine::Object* o) {
            // The tour's own controls are meant to sit near the skip button, so the tour and its
            // children are left out. Only the host screen's objects count.
            if (o->IsChildOf(tour->GetObject()) || o == tour->GetObject()) return;
            const Box b = shownOf(o);
            // The overlap must exceed one unit in both directions, so edges that merely touch or
            // differ by rounding are ignored. With the button at x 800 to 1000, a control ending
            // at 801 overlaps by 1 and is clear, while one ending at 802 overlaps by 2 and counts
            // if the heights overlap as well.
            if (std::min(b.x1, skip.x1) - std::max(b.x0, skip.x0) > 1 && std::min(b.y1, skip.y1) - std::max(b.y0, skip.y0) > 1)
                under.push_back(o->Name());
        };
        // A backdrop that closes a menu when tapped spans the whole screen; everything lies over it.
        auto backdrop = [](const Box& b) {
            // Allows one unit of rounding at each edge, the same margin as the overlap test.
            return b.x0 <= 1 && b.y0 <= 1 && b.x1 >= engine::Screen::width - 1 && b.y1 >= engine::Screen::height - 1;
        };
        // The backdrop test uses the uncut box, since what matters is how large the control itself
        // is. Only controls get this exemption; texts are checked without it.
        for (engine::Selectable* control : engine::Object::FindObjectsOfType<engine::Selectable>(false))
            if (control->IsActiveAndEnabled() && !backdrop(boxOf(control->GetObject()))) check(control->GetObject());
        // An empty text paints nothing, so covering it does no harm. A covered button with a label
        // can put two names in the list, its own and the label's, which helps to find it.
        for (engine::Text* text : engine::Object::FindObjectsOfType<engine::Text>(false))
            if (text->IsActiveAndEnabled() && !text->text.empty()) check(text->GetObject());
        return under;
    }
    static SelectedItem* Row(const std::string& name) {
        // Looks a team up by the text on its row. Null means that no such row is shown, which is
        // also the case before the list has arrived, so an expected absence proves something only
        // once another row is known to be there.
        for (SelectedItem* row : engine::Object::FindObjectsOfType<SelectedItem>(false))
            if (row->teamNameText->text == name) return row;
        return nullptr;
    }
    // From the intro: NEW USER, the team, Next, home as a guest in the tour.
    void GuestAtHome(const std::string& team) {
        // Goes through the app's real start instead of placing a guest at home by hand, so the
        // token, the team and the first tour position come about as they do for a user. The app
        // itself moves on from the Video scene to the login scene.
        RegisterGame(h.Engine());
        h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
        h.Frame();
        ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene); }));
        Settle(0.5);
        ASSERT_TRUE(test::UiDriver(h).Tap("Canvas/MainCanvas/LaunchScreen(Clone)/LaunchScreenPanel/NewUserButton"));
        // Waits for both the token and the team's row. The token shows that the guest is signed
        // in, the row that the picker has its list; tapping before the row exists would
        // dereference null.
        ASSERT_TRUE(Await([&] { return API::TokenFiles::HasToken() && Row(team) != nullptr; }));
        Settle(0.3);
        ASSERT_TRUE(TapObject(Row(team)->GetObject()));
        Settle(0.2);
        // The top bar's right button is the picker's Next. It is tapped only after a team has been
        // chosen.
        ASSERT_TRUE(TapObject(engine::Object::FindObjectOfType<TopPanel>(true)->rightButton->GetObject()));
        ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); }));
        Settle(0.5);
    }
    // A new guest whose tour stopped at a position, back in that position's scene.
    void GuestAt(int stage, int step, SceneType scene, const std::function<void()>& beforeSwitch = {}) {
        // The team has no bearing on the tour position, so it is fixed here. The optional callback
        // is handed on and runs just before the scene switch.
        ASSERT_NO_FATAL_FAILURE(GuestAtHome("REDHAVEN CITY"));
        ASSERT_NO_FATAL_FAILURE(SaveAndSwitch(stage, step, scene, beforeSwitch));
    }
    // Saves the tour position as the tour does.
    void SavePosition(int stage, int step) {
        GameManager* root = GameManager::GetInstance();
        // A value of 0 in on_boarding means that the tour is still running; 1 marks it finished.
        // Stage and step together form the position that the comments and tests write as, for
        // example, 2/3. The attributes are sent as JSON text inside the field, so they are dumped
        // to a string first.
        platform::Json attributes = {{"on_boarding", 0}, {"on_boarding_stage", stage}, {"on_boarding_step_count", step},
                                     {"source", "Guest"}};
        // Stays false when the backend refuses, so a refused save shows up as the wait below
        // running out. Only the backend's record changes here; the app's local copy keeps the old
        // position until SaveAndSwitch replaces it.
        bool saved = false;
        root->apiHandler->UpdateUserDetails({{"attributes", platform::DumpJson(attributes)}}, "", "", "",
                                            [&](bool ok) { saved = ok; });
        ASSERT_TRUE(Await([&] { return saved; }));
    }
    // Saves the tour position, takes the backend's record as the local one and switches to the scene.
    void SaveAndSwitch(int stage, int step, SceneType scene, const std::function<void()>& beforeSwitch) {
        GameManager* root = GameManager::GetInstance();
        // The order is save, fetch, replace the local record, run the callback, switch. The scene
        // has to find the new position in the local record when it opens, so the switch comes
        // last.
        ASSERT_NO_FATAL_FAILURE(SavePosition(stage, step));
        auto held = Fetched();
        ASSERT_TRUE(held.has_value());
        root->dataHandler->userDataModel = *held;
        // Runs after this helper's own save, so FailWriteAfter(0) in the callback hits the opened
        // scene's first write and not the save above.
        if (beforeSwitch) beforeSwitch();
        // Does not wait for the scene. The caller awaits the scene and the control it needs.
        ShellRoot::SwitchScene(scene);
    }
    // A new guest whose tour stopped in the store at a step, back in the store.
    void GuestInStoreAt(int step) { GuestAt(2, step, SceneType::StoreScene); }
    // The same past the store: the free bundle claimed and the tour pack bought, so the guest has cards to bid.
    void GuestWithTourPackAt(int stage, int step, SceneType scene, const std::function<void()>& beforeSwitch = {}) {
        ASSERT_NO_FATAL_FAILURE(GuestAtHome("REDHAVEN CITY"));
        // The position goes through 2/2 and then 2/3, as it does when a user claims the bundle and
        // opens the packs tab, and does not jump ahead. The purchase below comes only after both.
        ASSERT_NO_FATAL_FAILURE(SavePosition(2, 2));
        ASSERT_NO_FATAL_FAILURE(SavePosition(2, 3));
        GameManager* root = GameManager::GetInstance();
        std::string packId;
        // Only the id is copied out, so nothing points into the backend's state once the callback
        // has ended. If there is no tour pack the id stays empty and the assertion below stops the
        // test.
        server->WithState([&](backend::BackendState& state) {
            if (const platform::Json* pack = backend::TourGrants::Pack(state)) packId = pack->value("_id", "");
        });
        ASSERT_FALSE(packId.empty());
        const platform::Json body = {
            {"attributes", {{"item_id", packId}, {"type", "pack"}, {"is_opn", 1}, {"step_cnt", 2}}}};
        bool bought = false;
        // Buys through the app's API handler without the store screen, so no reveal is opened. The
        // response's content is not needed; the fetched account shows the result later.
        root->apiHandler->PurchasePackWithCoins(platform::DumpJson(body),
                                                [&](bool ok, const std::optional<PackPurchaseResponse>&) { bought = ok; });
        ASSERT_TRUE(Await([&] { return bought; }));
        // The position asked for is saved only now, so the guest arrives at that stage with the
        // pack's cards already in the collection.
        ASSERT_NO_FATAL_FAILURE(SaveAndSwitch(stage, step, scene, beforeSwitch));
    }
    // The rows the trade screen's my-trades list shows on its selected sub-tab.
    static std::vector<TradeCell*> MyTradeRows(TradesList*& list) {
        // The list is handed back as well as the rows, so that a caller can ask about its tab and
        // loading state. It is null when the trade screen is not there; it can be set while the
        // rows are empty, when the list exists but is hidden.
        std::vector<TradeCell*> rows;
        auto* screen = engine::Object::FindObjectOfType<TradeViewController>();
        list = screen ? screen->MyTradesList() : nullptr;
        if (!list || !list->GetObject()->ActiveInHierarchy()) return rows;
        for (TradeCell* row : list->GetObject()->GetComponentsInChildren<TradeCell>(false))
            if (row->tradeModel) rows.push_back(row);
        return rows;
    }
    // The id of the bot's trade the backend keeps for this user; empty when none.
    std::string BotTradeId(const std::string& userId) {
        std::string id;
        // Asks the backend's own state, so the id does not depend on what the trade screen shows.
        // The default values make trades that lack either field count as no match. If several
        // matched, the last one would be returned.
        server->WithState([&](backend::BackendState& state) {
            for (const platform::Json& t : state.trades)
                if (t.value("onboarding", false) && t.value("friend_id", "") == userId) id = t.value("_id", "");
        });
        return id;
    }

    // The account as the backend holds it.
    std::optional<UserDetailsResponseModel> Fetched() {
        GameManager* root = GameManager::GetInstance();
        std::optional<UserDetailsResponseModel> got;
        // Set on success and on failure, so a refused request ends the wait at once instead of
        // using up its time. The result is empty both for a refusal and for no answer, and callers
        // check it before use.
        bool done = false;
        root->apiHandler->GetUserDetails([&](bool ok, const UserDetailsResponseModel& user) {
            if (ok) got = user;
            done = true;
        });
        // The outcome of the wait is not asserted here, because some callers poll with this method
        // and simply try again.
        Await([&] { return done; });
        return got;
    }

    // Declared before the server, so it is destroyed after it.
    test::Harness h;
    std::unique_ptr<backend::BackendServer> server;
    std::filesystem::path stateDir;
    // A value of -1 means that no failure is due. It returns to -1 when the failing write has been
    // refused, and tests wait for that as proof that the write was really tried. It is atomic, so
    // the backend may run the veto on a thread other than the test's.
    std::atomic<int> writesBeforeFailure{-1};
    std::string shots;
};

// Writes out the steps of GuestAtHome by hand, because it checks the picker and takes pictures
// between them. It then looks at the saved account and finally opens the avatar picker on top of
// the home screen.
TEST_F(NewUserJourney, NewUserChoosesATeamAndLandsInTheTourThenPicksAnAvatar) {
    RegisterGame(h.Engine());
    h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
    h.Frame();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene); })) << "the landing did not show";
    Settle(0.5);
    test::UiDriver ui(h);
    ASSERT_TRUE(ui.Tap("Canvas/MainCanvas/LaunchScreen(Clone)/LaunchScreenPanel/NewUserButton"));

    // The picker with the seed's teams, those hidden from pickers left out.
    ASSERT_TRUE(Await([&] { return API::TokenFiles::HasToken() && Row("REDHAVEN CITY") != nullptr; }));
    Settle(0.3);
    // These absences mean something because REDHAVEN CITY is already listed, so the teams have
    // arrived.
    EXPECT_EQ(Row("RIVERSIDE ACADEMY"), nullptr);
    EXPECT_EQ(Row("ALL STARS XI"), nullptr);
    Shot("picker");
    ASSERT_TRUE(TapObject(Row("REDHAVEN CITY")->GetObject()));
    Settle(0.2);
    engine::Texture chosen = Shot("picker-chosen");
    // Looked up again after the tap, so the test does not rely on the row object from before it.
    SelectedItem* row = Row("REDHAVEN CITY");
    ASSERT_TRUE(row->IsTicked());
    // Beside the mark's glyph, the tick's badge is green; another row has none there.
    const engine::Color tick = At(chosen, row->checkMark.Get(), 0.12f, 0.12f);
    // Green has to beat red by a clear margin, so a white or grey pixel does not pass. A pixel of
    // (40, 180, 90) gives 0.706 against 0.157 + 0.3 = 0.457 and passes; plain white gives 1
    // against 1.3 and fails.
    EXPECT_GT(tick.g, tick.r + 0.3f) << "the tick is painted green";
    SelectedItem* other = Row("NORTHBRIDGE ROVERS");
    ASSERT_NE(other, nullptr);
    const engine::Color none = At(chosen, other->checkMark.Get(), 0.12f, 0.12f);
    // Taken at the same spot within the other row's mark. White passes here, as 1 is less than
    // 1.1, which makes this the counterpart that shows the green above comes from the choice and
    // not from the row itself.
    EXPECT_LT(none.g, none.r + 0.1f) << "an unchosen row shows no tick";
    TopPanel* bar = engine::Object::FindObjectOfType<TopPanel>(true);
    ASSERT_TRUE(bar->rightButton->interactable);

    ASSERT_TRUE(TapObject(bar->rightButton->GetObject()));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "Next did not lead home";
    // The tour's first step: its welcome bubble.
    OnBoardingView* tour = nullptr;
    // The search includes inactive objects, so finding the tour is not enough; its bubble has to
    // be active as well. The pointer is set inside the condition and is used for the checks that
    // follow.
    ASSERT_TRUE(Await([&] {
        tour = engine::Object::FindObjectOfType<OnBoardingView>(true);
        return tour && tour->go_BubbleGuide && tour->go_BubbleGuide->ActiveInHierarchy();
    })) << "the tour did not start";
    Settle(1.0);
    // Compared with the localized text behind the key, so a change of wording does not break the
    // test, while a wrong or missing step title does.
    EXPECT_EQ(tour->txt_Title->text, LocalizationManager::Instance().GetText("Tour_welcome_Title"));
    Shot("home-tour");

    auto saved = Fetched();
    ASSERT_TRUE(saved.has_value());
    // Read back from the backend, so these checks show that the choice was saved and not just
    // displayed. The position 1/0 onward belongs to a running tour, hence on_boarding is still 0.
    EXPECT_EQ(saved->fav_team, "REDHAVEN CITY");
    EXPECT_EQ(saved->team_id, "103");
    EXPECT_EQ(saved->on_boarding_stage, 1);
    EXPECT_EQ(saved->on_boarding, 0);
    EXPECT_EQ(saved->source, "Guest");

    // The avatar picker over the home screen, as the profile opens it.
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    ASSERT_NE(handler, nullptr);
    auto prefab = h.Engine().GetResources().Load<engine::Prefab>(ProfilePicSelectionController::kPrefab);
    ASSERT_NE(prefab, nullptr);
    // The popup is created straight from its prefab on the top canvas, so the test does not have
    // to go through the profile screen.
    engine::Object* popup = engine::Instantiate(*prefab, handler->topCanvas.Get());
    auto* picker = popup->GetComponent<ProfilePicSelectionController>();
    std::string handedBack;
    // The callback stands in for the profile. It receives the picture when Save is tapped, which
    // lets the test check what the picker hands back separately from what reaches the account.
    picker->SetDefaultProfilePic(saved->profile_picture, [&](const std::string& picture) { handedBack = picture; });
    Settle(0.3);
    ASSERT_EQ(picker->profilePics.size(), 12u);
    Shot("avatar-picker");
    ProfilePicView* third = nullptr;
    // Index counts from 0, so 2 is the third cell, and its picture is avatar_03.
    for (ProfilePicView* cell : engine::Object::FindObjectsOfType<ProfilePicView>(false))
        if (cell->Index == 2) third = cell;
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(TapObject(third->avatarPic->GetObject()));
    Settle(0.1);
    Shot("avatar-picker-chosen");
    EXPECT_TRUE(third->highLight->GetObject()->ActiveSelf());
    ASSERT_TRUE(TapObject(picker->savebButton->GetObject()));
    // Built from the config that SetUp installed, so the expected address follows the base address
    // in use.
    const std::string expected = AppConfig::Instance()->avatarImagesURL + "/avatar_03.jpg";
    EXPECT_EQ(handedBack, expected);
    // The callback gets the picture at once, but the account changes only after a request, so it
    // is polled. Each try is a complete fetch that waits for its own answer.
    ASSERT_TRUE(Await([&] {
        auto now = Fetched();
        return now && now->profile_picture == expected;
    })) << "the picture did not reach the account";
}

// A guest plays, then signs in to a registered e-mail account (the seed's
// fresh@qorv.app, which has no team yet and 500 coins): the guest's team is on
// the account afterwards, but the guest's starting coins are no one else's.
TEST_F(NewUserJourney, AGuestWhoLogsInBringsTheirTeamButNotTheirCoinsToTheAccount) {
    // Uses another account than the guest's, unlike the sign-up test below, which turns the
    // guest's own account into a registered one. That is why the team has to be carried over and
    // the coins must not be.
    ASSERT_NO_FATAL_FAILURE(GuestAtHome("NORTHBRIDGE ROVERS"));
    test::UiDriver ui(h);
    auto guest = Fetched();
    ASSERT_TRUE(guest.has_value());
    ASSERT_EQ(guest->source, "Guest");
    // A guest without a team would make the comparison at the end pass with two empty ids, so the
    // team must be there to begin with.
    ASSERT_FALSE(guest->team_id.empty());

    // The guest prompt's Sign Up opens the login scene; the landing hands the guest the login panel.
    GameManager::GetInstance()->sceneController->SwitchScene(SceneType::LoginScene);
    // The part "(Clone)" belongs to the names of objects created from prefabs at run time. The
    // paths fail to match if the panel is made another way or moved.
    const std::string panel = "Canvas/MainCanvas/LaunchScreen(Clone)/LoginPanel(Clone)";
    // The scene can be active before the panel has been made, so both are awaited.
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene) && engine::Object::FindObjectOfType<LoginScreen>(true); }));
    Settle(0.5);
    Shot("login");
    // The forgot-password face and back.
    ASSERT_TRUE(ui.Tap(panel + "/LoginForm/ForgotPassword"));
    Settle(0.2);
    Shot("forgot-password");
    ASSERT_TRUE(ui.Tap(panel + "/CancelButton"));
    Settle(0.2);
    ASSERT_TRUE(ui.Type(panel + "/LoginForm/Email", "fresh@qorv.app"));
    ASSERT_TRUE(ui.Type(panel + "/LoginForm/Password", "fresh1234"));
    Shot("login-typed");
    ASSERT_TRUE(ui.Tap(panel + "/LoginForm/LoginButton"));
    // The account has no nickname yet: that step comes first.
    auto* loginScreen = engine::Object::FindObjectOfType<LoginScreen>(true);
    ASSERT_TRUE(Await([&] { return loginScreen->go_NickNamePanel->ActiveInHierarchy(); })) << "no nickname step";
    ASSERT_TRUE(ui.Type(panel + "/NickNamePanel/NickName", "Freshman"));
    // Sets the picture directly instead of going through the picker. This must come before Save.
    loginScreen->selectedProfilePic = "avatar_03.png";
    ASSERT_TRUE(ui.Tap(panel + "/NickNamePanel/SaveButton"));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "the login did not lead home";

    // The token kept on the device must have changed from the guest's to the e-mail login;
    // otherwise the next start would bring the guest back.
    auto token = API::TokenFiles::ReadToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->eLoginType, API::ELoginType::Email);
    EXPECT_EQ(token->email, "fresh@qorv.app");
    auto account = Fetched();
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->source, "Email");
    EXPECT_EQ(account->team_id, guest->team_id);
    EXPECT_EQ(account->fav_team, guest->fav_team);
    // An exact amount on purpose. If the guest's coins were added, the sum would be above 500, and
    // a simple check for a positive balance would not notice.
    EXPECT_EQ(account->score.coins, 500) << "the account's own coins only";
}

// A guest who finished the tour signs up from the settings, logs in to the new
// account and is home with the guest's team; then deletes the account and is
// back at the landing, and the backend no longer knows the address.
TEST_F(NewUserJourney, AGuestSignsUpFromTheSettingsThenDeletesTheAccount) {
    // The screen the app lays out on.
    engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
    // Puts the usual size back when the test ends, whichever way it ends. A failed ASSERT returns
    // from the test early, and a line at its end would then be skipped, leaving the next test in
    // this process with the wrong screen size.
    struct Restore {
        ~Restore() { engine::Screen::SetSize(1080, 1920); }
    } restore;
    ASSERT_NO_FATAL_FAILURE(GuestAtHome("NORTHBRIDGE ROVERS"));
    test::UiDriver ui(h);
    auto guest = Fetched();
    ASSERT_TRUE(guest.has_value());

    // The tour's end, as its last step leaves it.
    GameManager* root = GameManager::GetInstance();
    // The finished tour is recorded in three places: the token files, the backend and the local
    // record. All three are set here, so that the settings scene and the next start see the same
    // finished guest.
    ASSERT_TRUE(API::TokenFiles::MarkGuestGameSession(true));
    bool saved = false;
    root->apiHandler->UpdateUserDetails({{"attributes", R"({"on_boarding":1,"source":"Guest"})"}}, "", "", "",
                                        [&](bool ok) { saved = ok; });
    ASSERT_TRUE(Await([&] { return saved; }));
    root->dataHandler->userDataModel->on_boarding = 1;

    const std::string list = "Canvas/MainCanvas/SettingsPanel(Clone)/SettingsList";
    root->sceneController->SwitchScene(SceneType::SettingsScene);
    // The result is kept and asserted after the picture, so a failed wait still leaves a picture
    // of what was on the screen. The login step below does the same.
    const bool shown = Await([&] { return ActiveIs(SceneType::SettingsScene) && ui.IsTappable(list + "/SignUp/Button"); });
    Shot("settings-guest-journey");
    ASSERT_TRUE(shown) << root->dataHandler->userDataModel->source;
    ASSERT_TRUE(ui.Tap(list + "/SignUp/Button"));

    const std::string signUp = "Canvas/MainCanvas/LaunchScreen(Clone)/SignUpMainPanel(Clone)";
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene) && ui.IsTappable(signUp + "/SignUpForm/SignUpButton"); }))
        << "the landing offers the sign-up";
    ASSERT_TRUE(ui.Type(signUp + "/SignUpForm/FirstName", "Ana"));
    ASSERT_TRUE(ui.Type(signUp + "/SignUpForm/LastName", "Lee"));
    ASSERT_TRUE(ui.Type(signUp + "/SignUpForm/Email", "ana@lee.co"));
    // The pound sign lies outside ASCII, so this also checks that sign-up and login treat such a
    // character alike. The same text has to be typed at the login below.
    ASSERT_TRUE(ui.Type(signUp + "/SignUpForm/Password", "goal£2024"));
    ASSERT_TRUE(ui.Type(signUp + "/SignUpForm/ConfirmPassword", "goal£2024"));
    ASSERT_TRUE(ui.Tap(signUp + "/SignUpForm/SignUpButton"));

    const std::string login = "Canvas/MainCanvas/LaunchScreen(Clone)/LoginPanel(Clone)";
    // This search includes inactive objects, so it shows that the panel was made; the alert of the
    // registration may still lie over it.
    const bool atLogin = Await([&] { return engine::Object::FindObjectOfType<LoginScreen>(true) != nullptr; });
    Shot("signup-registered");
    ASSERT_TRUE(atLogin) << "registered, the login panel";
    // The registration's own success alert goes first.
    if (AlertViewController* alerts = UIManager::Instance()->alertViewController.get())
        while (alerts->CurrentAlertView()) alerts->RemoveAlertWithoutCallBack();
    // The alerts above were dropped without their callbacks. The pause lets the panel come free
    // before the typing begins.
    Settle(0.3);
    ASSERT_TRUE(ui.Type(login + "/LoginForm/Email", "ana@lee.co"));
    ASSERT_TRUE(ui.Type(login + "/LoginForm/Password", "goal£2024"));
    ASSERT_TRUE(ui.Tap(login + "/LoginForm/LoginButton"));
    // The account has no nickname yet: the nickname step comes before home.
    auto* loginScreen = engine::Object::FindObjectOfType<LoginScreen>(true);
    ASSERT_TRUE(Await([&] { return loginScreen->go_NickNamePanel->ActiveInHierarchy(); })) << "no nickname step";
    Settle(0.3);
    Shot("signup-nickname");
    ASSERT_TRUE(ui.Type(login + "/NickNamePanel/NickName", "AnaLee"));
    loginScreen->selectedProfilePic = "avatar_02.png";
    ASSERT_TRUE(ui.Tap(login + "/NickNamePanel/SaveButton"));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "the nickname save did not lead home";
    auto account = Fetched();
    ASSERT_TRUE(account.has_value());
    // The same id shows that the registration took over the guest's account and made no second
    // one, so the guest's coins stay as well.
    EXPECT_EQ(account->user_id, guest->user_id) << "the guest's own account, now registered";
    EXPECT_EQ(account->source, "Email");
    EXPECT_EQ(account->nick_name, "AnaLee");
    EXPECT_EQ(account->team_id, guest->team_id);
    // The bonus is added to what the guest had: a guest with 200 coins ends up with 5200. The
    // amount on the right is from before the sign-up, so a bonus paid twice would be noticed.
    EXPECT_EQ(account->score.coins, guest->score.coins + 5000) << "the sign-up bonus the prompt promised";

    // The app starts again: the signed-in account goes home, not to the landing.
    h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
    // The home scene was already active before the restart. Running a frame first gives the new
    // scene load a chance to begin, so the wait below is not simply met by the old home.
    h.Frame();
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); })) << "a restart lost the session";
    // The search includes inactive objects, so even a landing that was made and then hidden would
    // count as a lost session.
    EXPECT_EQ(engine::Object::FindObjectOfType<LaunchScreen>(true), nullptr);

    // Settings, delete the account.
    root->sceneController->SwitchScene(SceneType::SettingsScene);
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::SettingsScene) && ui.IsTappable(list + "/DeleteAccount/Button"); }));
    ASSERT_TRUE(ui.Tap(list + "/DeleteAccount/Button"));
    auto* dialogue = engine::Object::FindObjectOfType<DeleteUserAccountDialogue>(true);
    ASSERT_NE(dialogue, nullptr);
    Settle(0.2);
    // The box has to be ticked before Proceed is tapped; the order follows the dialogue.
    ASSERT_TRUE(TapObject(dialogue->CheckBox->GetObject()));
    ASSERT_TRUE(TapObject(dialogue->ProceedButton->GetObject()));
    std::shared_ptr<AlertModel> confirm;
    // Finds the confirmation by its title among the queued alerts, since others may be waiting
    // too. It is answered through its model, so it does not need to be the one on the screen.
    for (const auto& model : UIManager::Instance()->alertViewController->alertQueue)
        if (model->title == "Delete Account ?") confirm = model;
    ASSERT_NE(confirm, nullptr);
    confirm->buttonTapped(true);
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::LoginScene) && engine::Object::FindObjectOfType<LaunchScreen>(true); }))
        << "back at the landing";
    // The session token and the link token must both be gone, as either could tie the next start
    // to the deleted account.
    EXPECT_FALSE(API::TokenFiles::ReadToken().has_value());
    EXPECT_FALSE(API::TokenFiles::ReadLinkToken().has_value());
    // Starts as true, so the check below fails if the lookup did not run.
    bool known = true;
    server->WithState([&](backend::BackendState& state) { known = state.FindByEmail("ana@lee.co") != nullptr; });
    EXPECT_FALSE(known) << "the backend no longer holds the account";
}

// The tour as a new guest walks it against the local backend: the welcome, the store
// button, the coins tab with its free bundle, the packs tab with the tour pack and its
// reveal, the side menu, home again with the bot's trade, and on to the trade scene.
TEST_F(NewUserJourney, TheTourWalksFromTheWelcomeThroughTheStoreToTheBotTrade) {
    // Walks the tour in one go, taking at each step the control that the tour offers. After
    // important steps it compares the app's state with the account on the backend, because the two
    // can differ for a while. The screen size has to be set before the app starts laying itself
    // out.
    engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
    struct Restore {
        ~Restore() { engine::Screen::SetSize(1080, 1920); }
    } restore;
    ASSERT_NO_FATAL_FAILURE(GuestAtHome("REDHAVEN CITY"));
    auto start = Fetched();
    ASSERT_TRUE(start.has_value());
    // Searches anew at each use, because the tour changes scenes on its way and a kept pointer
    // could refer to a view that went away with its scene.
    auto tour = [] { return engine::Object::FindObjectOfType<OnBoardingView>(true); };
    // Takes a pointer to a member, so the same test serves different controls of whichever tour
    // view exists at that moment. A missing view or an unset reference counts as not shown.
    auto shown = [&](auto field) {
        OnBoardingView* t = tour();
        return t && (t->*field) && (t->*field)->ActiveInHierarchy();
    };
    // Wherever the tour stands with its popup, its skip button leaves the host screen's own controls clear.
    auto skipClear = [&](const char* at) {
        // Compares with an empty list rather than only its size, so a failure prints the names of
        // the covered objects.
        EXPECT_EQ(UnderSkip(), std::vector<std::string>{}) << "the skip button covers the screen at " << at;
    };
    // Each step as a person reads it: the tour's own bubble and controls while they show, else the screen.
    std::string unreadable;
    // Adds findings to a list instead of failing on the spot, so one run reports all steps. The
    // list is asserted at the end of the test. While the tour is hidden, the screen's canvas is
    // read in its place.
    auto read = [&](const std::string& step) {
        OnBoardingView* t = tour();
        engine::Object* root = t && t->GetObject()->ActiveInHierarchy() ? t->GetObject() : engine::Object::FindObjectByName("Canvas");
        screenreading::Options byDesign;
        // This pair of objects is meant to overlap, so it is not reported.
        byDesign.overlapsByDesign = {{"Level", "LevelIcon"}};
        if (root)
            for (const std::string& f : screenreading::Read("tour " + step, root, byDesign)) unreadable += "\n  " + f;
    };
    ASSERT_TRUE(Await([&] { return shown(&OnBoardingView::go_BubbleGuide); }));
    Settle(0.5);
    skipClear("welcome");
    Shot("tour-1-welcome");
    read("tour-1-welcome");
    ASSERT_TRUE(TapObject(tour()->btn_Tap->GetObject()));
    ASSERT_TRUE(Await([&] { return tour() && tour()->storeButton->GetObject()->ActiveInHierarchy(); }));
    Settle(0.5);
    skipClear("explore");
    Shot("tour-1-explore");
    read("tour-1-explore");
    ASSERT_TRUE(TapObject(tour()->storeButton->GetObject()));

    // The store: its coins tab, and the free bundle, whose claim the backend credits.
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::StoreScene) && shown(&OnBoardingView::go_CoinsButton); }))
        << "the store's first step did not show";
    Settle(0.5);
    Shot("tour-2-store");
    read("tour-2-store");
    ASSERT_TRUE(TapObject(tour()->go_CoinsButton.Get()));
    StoreCoinsItem* bundle = nullptr;
    ASSERT_TRUE(Await([&] {
        // The tour uses the same reference for the cell of the coins tab and that of the packs
        // tab. The component on it tells which one is there, so a cell of the wrong kind gives
        // null and the wait goes on.
        bundle = tour() && tour()->go_StoreItemCell ? tour()->go_StoreItemCell->GetComponent<StoreCoinsItem>() : nullptr;
        return bundle != nullptr && bundle->GetObject()->ActiveInHierarchy();
    }));
    Settle(0.5);
    Shot("tour-2-claim-coins");
    read("tour-2-claim-coins");
    // The button shows its label in capitals, so the localized text is converted before comparing.
    EXPECT_EQ(bundle->priceText->text, platform::Text::ToUpper(LocalizationManager::Instance().GetText("Claim")))
        << "the free bundle's button says nothing";
    ASSERT_TRUE(TapObject(bundle->GetObject()->Find("Views/Buy")));
    ASSERT_TRUE(Await([&] { return shown(&OnBoardingView::go_PacksButton); })) << "the claim did not go on";
    auto claimed = Fetched();
    ASSERT_TRUE(claimed.has_value());
    // The claim is saved as 2/2, and the coins compared below come from the fetched account, not
    // from a count that the app keeps.
    EXPECT_EQ(claimed->on_boarding_stage, 2);
    EXPECT_EQ(claimed->on_boarding_step_count, 2);
    const int64_t credited = claimed->score.coins - start->score.coins;
    EXPECT_GT(credited, 0) << "the free bundle's coins are the backend's";
    Settle(0.5);
    Shot("tour-2-continue");
    read("tour-2-continue");

    // The packs tab and the tour pack, bought and revealed.
    ASSERT_TRUE(TapObject(tour()->go_PacksButton.Get()));
    StorePackItem* pack = nullptr;
    ASSERT_TRUE(Await([&] {
        pack = tour() && tour()->go_StoreItemCell ? tour()->go_StoreItemCell->GetComponent<StorePackItem>() : nullptr;
        return pack != nullptr && pack->GetObject()->ActiveInHierarchy();
    }));
    EXPECT_EQ(pack->packType, EPackType::Regular);
    // The pack has a fixed place while the tour points at it, and the position must match the
    // tour's constant exactly.
    EXPECT_EQ(engine::RectTransform::Of(pack->GetObject())->anchoredPosition.y, OnBoardingView::kTourPackY);
    Settle(0.5);
    Shot("tour-2-buy-pack");
    read("tour-2-buy-pack");
    engine::Object* buy = nullptr;
    // Picks the button by its object name, as the cell may hold more than one button.
    for (engine::Button* b : pack->GetObject()->GetComponentsInChildren<engine::Button>(false))
        if (b->GetObject()->Name() == "BuyButton") buy = b->GetObject();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(TapObject(buy));
    StorePackAnimationHandler* reveal = nullptr;
    ASSERT_TRUE(Await([&] {
        // The handler can be found while inactive and before its animation is through. Its lower
        // controls being active is the sign that the close button can be tapped.
        reveal = engine::Object::FindObjectOfType<StorePackAnimationHandler>(true);
        return reveal && reveal->go_BottomSet && reveal->go_BottomSet->ActiveInHierarchy();
    })) << "the tour pack did not open";
    // The app runs ahead of the backend here. The restart test further down finds step 3 on the
    // backend while the reveal is up, and step 5 only after it has been closed.
    EXPECT_EQ(tour()->stepCount, 5);
    Settle(0.5);
    Shot("tour-2-reveal");
    read("tour-2-reveal");
    ASSERT_TRUE(TapObject(reveal->GetObject()->Find("BottomSet/CloseButton")));
    ASSERT_TRUE(Await([&] { return shown(&OnBoardingView::go_SideMenuButton); }));
    Settle(0.5);
    Shot("tour-2-congratulations");
    read("tour-2-congratulations");
    ASSERT_TRUE(TapObject(tour()->go_SideMenuButton.Get()));
    ASSERT_TRUE(Await([&] { return shown(&OnBoardingView::go_HomeButton); }));
    Settle(0.5);
    Shot("tour-2-go-home");
    read("tour-2-go-home");
    EXPECT_EQ(engine::Object::FindObjectOfType<ConsolidatedCardsView>(false), nullptr)
        << "the side menu opened beneath the pack's card list";
    ASSERT_TRUE(TapObject(tour()->go_HomeButton.Get()));

    // Home again: the bot's trade.
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene) && shown(&OnBoardingView::go_TradeButton); }))
        << "home did not show the bot trade";
    Settle(0.5);
    skipClear("the bot trade");
    Shot("tour-3-trade");
    read("tour-3-trade");
    auto home = Fetched();
    ASSERT_TRUE(home.has_value());
    // Going home ends the store's stage, so the position becomes 3/0: the stage goes up and the
    // step starts again at 0.
    EXPECT_EQ(home->on_boarding_stage, 3);
    EXPECT_EQ(home->on_boarding_step_count, 0);
    EXPECT_GT(home->score.cards, start->score.cards) << "the pack's cards are in the collection";
    // Compared with the balance after the claim and not with the start, because the free bundle
    // could otherwise hide the price of the pack.
    EXPECT_LT(home->score.coins, claimed->score.coins) << "the pack was paid for";
    ASSERT_TRUE(TapObject(tour()->go_TradeButton.Get()));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::TradeScene); }));
    Settle(1.0);
    Shot("tour-4-trade-scene");
    read("tour-4-trade-scene");
    auto trade = Fetched();
    ASSERT_TRUE(trade.has_value());
    // Tapping the trade moves the position from 3/0 to stage 4, and the tour is still unfinished.
    EXPECT_EQ(trade->on_boarding_stage, 4);
    EXPECT_EQ(trade->on_boarding, 0);

    // The bot trade's details, and its trade button.
    ASSERT_TRUE(Await([&] { return shown(&OnBoardingView::go_DetailsVeiwTradeButton); })) << "no details step";
    ASSERT_NE(engine::Object::FindObjectOfType<TradeDetailsViewController>(false), nullptr);
    EXPECT_EQ(tour()->txt_Title->text, LocalizationManager::Instance().GetText("Tour_viewTrade_Title"));
    Settle(0.5);
    skipClear("the trade details");
    EXPECT_FALSE(tour()->btn_Tap->GetObject()->ActiveInHierarchy()) << "the bubble shows an Ok that does nothing";
    Shot("tour-4-view-trade");
    read("tour-4-view-trade");
    ASSERT_TRUE(TapObject(tour()->go_DetailsVeiwTradeButton.Get()));
    // Looks only for an active composer, as one that is hidden does not count as open.
    auto composer = [] { return engine::Object::FindObjectOfType<TradeCreateViewController>(false); };
    // The message gives the composer, the step and the number of cards, which tells apart the ways
    // to get stuck here: no composer, the wrong step, or no card to offer.
    ASSERT_TRUE(Await([&] { return composer() && shown(&OnBoardingView::go_CardImage); }))
        << "no card to bid: composer " << (composer() != nullptr) << ", step " << (tour() ? tour()->stepCount : -1)
        << ", cards " << (composer() ? composer()->bottomCardsTableViewLeft->UserCards().size() : 0);
    auto bidStep = Fetched();
    ASSERT_TRUE(bidStep.has_value());
    EXPECT_EQ(bidStep->on_boarding_step_count, 1);
    Settle(0.5);
    skipClear("the bid");
    Shot("tour-4-place-bid");
    read("tour-4-place-bid");

    // A new start of the trade scene at 4/1 opens the composer at once, with the popup and the card.
    ShellRoot::SwitchScene(SceneType::TradeScene);
    ASSERT_TRUE(Await([&] {
        return ActiveIs(SceneType::TradeScene) && composer() && shown(&OnBoardingView::go_CardImage) &&
               shown(&OnBoardingView::go_BubbleGuide);
    })) << "the bid step did not resume";
    // The step comes from the stored position 4/1. The tour must neither fall back to the details
    // step nor skip the bid.
    EXPECT_EQ(tour()->stepCount, 1);
    EXPECT_EQ(tour()->txt_Title->text, LocalizationManager::Instance().GetText("Tour_placeYourBid_Title"));
    EXPECT_FALSE(tour()->go_DetailsVeiwTradeButton->ActiveSelf());
    Settle(0.5);
    Shot("tour-4-resumed-bid");
    read("tour-4-resumed-bid");

    // The card joins the bid; the bid button comes with the 4/2 popup. The picture tapped is the card bid.
    ASSERT_TRUE(Await([&] { return tour()->img_Card->sprite && tour()->img_Card->sprite->texture; }));
    // Holds its own share of the texture, so the picture can still be compared after the tap has
    // moved the card and the tour's image may have changed.
    const std::shared_ptr<const engine::Texture> tapped = tour()->img_Card->sprite->texture;
    ASSERT_TRUE(TapObject(tour()->go_CardImage.Get()));
    ASSERT_TRUE(Await([&] { return shown(&OnBoardingView::go_TradeBidButton); }));
    ASSERT_NE(tour()->onBoardingCell.Get(), nullptr);
    engine::Object* bidThumb = tour()->onBoardingCell->GetObject()->Find("Card/Front/Thumb");
    ASSERT_NE(bidThumb, nullptr);
    // The thumbnail carries a texture named PendingPicture until the real one is loaded. Comparing
    // before then would compare the tapped card with that filler.
    ASSERT_TRUE(Await([&] {
        auto* raw = bidThumb->GetComponent<engine::RawImage>();
        return raw->texture && raw->texture->name != "PendingPicture";
    }));
    // Compares the pixels and not the pointers, since the two views may hold separate textures of
    // the same picture.
    EXPECT_EQ(tapped->pixels, bidThumb->GetComponent<engine::RawImage>()->texture->pixels)
        << "the picture shown is not the card that joins the bid";
    // Exactly one card may be in the bid, and it must be the card in the tour's own cell.
    ASSERT_EQ(composer()->GiveSelection().size(), 1u);
    EXPECT_EQ(composer()->GiveSelection().front().c_id, tour()->onBoardingCell->Item().c_id);
    EXPECT_EQ(tour()->txt_Title->text, LocalizationManager::Instance().GetText("Tour_confirmBid_Title"));
    Settle(0.5);
    Shot("tour-4-confirm-bid");
    read("tour-4-confirm-bid");

    // A bid the backend cannot keep offers the bid button again.
    FailWriteAfter(0);
    ASSERT_TRUE(TapObject(tour()->go_TradeBidButton.Get()));
    // The button was already in view before the tap, so its presence alone would prove nothing.
    // The counter dropping below 0 shows that the write was tried and refused.
    ASSERT_TRUE(Await([&] { return writesBeforeFailure.load() < 0 && shown(&OnBoardingView::go_TradeBidButton); }))
        << "a failed bid left no way on";
    EXPECT_EQ(tour()->stepCount, 1);
    ASSERT_NE(composer(), nullptr);
    ASSERT_NO_FATAL_FAILURE(CloseAlert("tour-4-bid-refused"));
    // The bid goes through, but its save does not: the button comes again and saves only.
    FailWriteAfter(1);
    // With the counter at 1, the bid's write passes and leaves 0, and the save of the tour
    // position is the one refused. The bid then exists on the backend while the tour is still
    // open.
    ASSERT_TRUE(TapObject(tour()->go_TradeBidButton.Get()));
    ASSERT_TRUE(Await([&] { return writesBeforeFailure.load() < 0 && shown(&OnBoardingView::go_TradeBidButton); }))
        << "a failed save left no way on";
    EXPECT_EQ(Fetched()->on_boarding, 0);
    ASSERT_NO_FATAL_FAILURE(CloseAlert("tour-4-save-refused"));
    // The third tap has only the save left to do. That it places no second bid is shown later by
    // the single TUTORIAL_PLACEBID page and the trade's single bid.
    ASSERT_TRUE(TapObject(tour()->go_TradeBidButton.Get()));
    ASSERT_TRUE(Await([&] { return tour() && tour()->stepCount == 4 && tour()->btn_Tap->interactable; }))
        << "the tour did not end";
    auto done = Fetched();
    ASSERT_TRUE(done.has_value());
    // Only now is the tour finished on the backend; the check after the refused save still found
    // 0.
    EXPECT_EQ(done->on_boarding, 1);
    EXPECT_EQ(done->on_boarding_stage, 4);
    EXPECT_EQ(done->on_boarding_step_count, 4);
    EXPECT_FALSE(tour()->go_SkipButton->ActiveSelf()) << "nothing left to skip";
    // Behind the last popup the trade screen is on its my-trades tab, whose active list holds the bid-on trade.
    const std::string botTrade = BotTradeId(done->user_id);
    ASSERT_FALSE(botTrade.empty());
    TradesList* mine = nullptr;
    // Waits until no page is being loaded, so a half-filled list is not judged. Then exactly one
    // row must remain, with the id the backend gave and marked as bid on.
    auto listsBotTrade = [&] {
        std::vector<TradeCell*> rows = MyTradeRows(mine);
        return mine && mine->selectedSubTabType == ETradeSubTabType::All && !mine->IsPageInFlight() && rows.size() == 1 &&
               rows[0]->tradeModel->_id == botTrade && rows[0]->tradeModel->placed_bid;
    };
    EXPECT_TRUE(Await(listsBotTrade)) << "my trades shows " << MyTradeRows(mine).size() << " rows";
    Settle(0.5);
    Shot("tour-4-awesome");
    read("tour-4-awesome");

    ASSERT_TRUE(TapObject(tour()->btn_Tap->GetObject()));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::HomeScene); }));
    const auto pages = Pages();
    EXPECT_NE(std::find(pages.begin(), pages.end(), "TUTORIAL_COMPLETED"), pages.end());
    // Three taps were made on the bid button, one with a refused bid and one with only a save, so
    // a count of 1 shows that just one bid was reported.
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "TUTORIAL_PLACEBID"), 1) << "one bid went through";
    Settle(1.0);
    // The search includes inactive objects, so the tour must really be gone and not merely hidden.
    EXPECT_EQ(tour(), nullptr);
    Shot("tour-5-home");
    read("tour-5-home");

    // The trade scene opened on my trades later still lists it, with its one bid.
    DataTable myTrades;
    // The value 3 makes the trade scene open on the my-trades tab, which the list check depends
    // on.
    myTrades["loadTab"] = 3;
    GameManager::GetInstance()->sceneController->SwitchScene(SceneType::TradeScene, myTrades);
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::TradeScene) && listsBotTrade(); }))
        << "my trades shows " << MyTradeRows(mine).size() << " rows";
    EXPECT_EQ(MyTradeRows(mine)[0]->tradeModel->bids.size(), 1u);
    Settle(0.5);
    Shot("tour-5-my-trades");
    read("tour-5-my-trades");
    // The findings collected at all steps are reported together here.
    EXPECT_TRUE(unreadable.empty()) << unreadable;
}

// A tour that stopped in the store goes on there at its step when the store opens again.
struct StoreResumeCase {
    const char* name;
    // Equal to resumedStep in all rows but one. A stored step 4 is a reveal that was never
    // finished, and the store saves 5 for it on opening.
    int storedStep;
    int resumedStep;  // the backend's step once the store took over
    const char* shown;  // the tour control in view
};

// Adds a table row to the journey fixture, so each row runs as a test of its own with a fresh
// backend and guest.
class StoreTourResume : public NewUserJourney, public ::testing::WithParamInterface<StoreResumeCase> {};

TEST_P(StoreTourResume, TheStoreGoesOnAtTheStoredStep) {
    const StoreResumeCase& row = GetParam();
    engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
    struct Restore {
        ~Restore() { engine::Screen::SetSize(1080, 1920); }
    } restore;
    // The position is written to the backend and copied into the local record before the store
    // opens, which is what the app finds after a start in the middle of the tour.
    ASSERT_NO_FATAL_FAILURE(GuestInStoreAt(row.storedStep));
    auto tour = [] { return engine::Object::FindObjectOfType<OnBoardingView>(true); };
    auto inView = [&] {
        OnBoardingView* t = tour();
        if (!t || !ActiveIs(SceneType::StoreScene)) return false;
        const std::string shown = row.shown;
        // The bundle and the pack share one reference in the tour, so they are told apart by their
        // component. The other names lead to buttons that have references of their own.
        if (shown == "coin bundle")
            return t->go_StoreItemCell && t->go_StoreItemCell->GetComponent<StoreCoinsItem>() &&
                   t->go_StoreItemCell->ActiveInHierarchy();
        if (shown == "tour pack")
            return t->go_StoreItemCell && t->go_StoreItemCell->GetComponent<StorePackItem>() &&
                   t->go_StoreItemCell->ActiveInHierarchy();
        // Any name not listed falls through to the home button, so a new kind of control in the
        // table needs its own branch here.
        engine::Object* o = shown == "coins" ? t->go_CoinsButton.Get()
                            : shown == "packs" ? t->go_PacksButton.Get()
                            : shown == "side menu" ? t->go_SideMenuButton.Get()
                                                   : t->go_HomeButton.Get();
        return o && o->ActiveInHierarchy() && t->go_BubbleGuide->ActiveInHierarchy();
    };
    ASSERT_TRUE(Await(inView)) << row.shown << " did not show";
    EXPECT_EQ(tour()->stageIndex, 2);
    auto record = Fetched();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->on_boarding_stage, 2);
    // Checked on the backend, because step 4 has to be moved on there as well: the row with stored
    // step 4 expects a saved 5.
    EXPECT_EQ(record->on_boarding_step_count, row.resumedStep);
    Settle(0.5);
    EXPECT_EQ(UnderSkip(), std::vector<std::string>{}) << "the skip button covers the store's own controls";
    Shot(std::string("tour-resume-2-") + std::to_string(row.storedStep));
}

// The row's name becomes part of the test's name, so it must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Steps, StoreTourResume,
                         ::testing::Values(StoreResumeCase{"Panel", 0, 0, "coins"},
                                           StoreResumeCase{"CoinsTab", 1, 1, "coin bundle"},
                                           StoreResumeCase{"Claimed", 2, 2, "packs"},
                                           StoreResumeCase{"PacksTab", 3, 3, "tour pack"},
                                           StoreResumeCase{"UnfinishedReveal", 4, 5, "side menu"},
                                           StoreResumeCase{"Revealed", 5, 5, "side menu"},
                                           StoreResumeCase{"SideMenu", 6, 6, "home"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A save the backend cannot keep at any of the store's steps leaves the step
// on offer: its bubble, the skip button and its control come back (a purchase
// offers the pack again); the retry saves and the tour goes on.
enum class Control { CoinsButton, Bundle, PacksButton, TourPack, RevealClose, SideMenu, HomeButton, HomeScene };
// Describes one failed save and its retry. The test opens the store at storedStep, taps before if
// it differs from failing, lets the save behind failing go wrong, taps again and expects next to
// be in view with savedStage and savedStep on the backend.
struct RetryCase {
    const char* name;
    // GoogleTest uses this to print the parameter. Without it, a failure message would show the
    // bytes of the struct.
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
    int storedStep;
    Control before;   // walked through first, when it is not the failing control itself
    Control failing;  // whose save (or purchase) fails, then is retried
    Control next;     // in view once the retry went through
    int savedStage, savedStep;  // the backend's position after the retry
};
// Turns the control names of the table into objects on the screen. ControlObject finds the object,
// InView decides whether it can be used, and the test taps through the first and waits on the
// second.
class StoreTourRetry : public NewUserJourney, public ::testing::WithParamInterface<RetryCase> {
protected:
    static OnBoardingView* Tour() { return engine::Object::FindObjectOfType<OnBoardingView>(true); }
    static engine::Object* ItemCell() {
        OnBoardingView* t = Tour();
        return t && t->go_StoreItemCell ? t->go_StoreItemCell.Get() : nullptr;
    }
    // Looks the control up at each call, because store cells and the reveal come and go during a
    // test. Null means that it does not exist at the moment; the tests tap the result only after
    // InView has accepted it.
    static engine::Object* ControlObject(Control c) {
        OnBoardingView* t = Tour();
        if (!t) return nullptr;
        switch (c) {
            case Control::CoinsButton: return t->go_CoinsButton.Get();
            case Control::PacksButton: return t->go_PacksButton.Get();
            case Control::SideMenu: return t->go_SideMenuButton.Get();
            case Control::HomeButton: return t->go_HomeButton.Get();
            case Control::Bundle: {
                engine::Object* item = ItemCell();
                // The cell has to be of the matching kind. While the packs tab's cell is there,
                // the bundle counts as absent, and the other way round.
                return item && item->GetComponent<StoreCoinsItem>() ? item->Find("Views/Buy") : nullptr;
            }
            case Control::TourPack: {
                engine::Object* item = ItemCell();
                if (!item || !item->GetComponent<StorePackItem>()) return nullptr;
                for (engine::Button* b : item->GetComponentsInChildren<engine::Button>(false))
                    if (b->GetObject()->Name() == "BuyButton") return b->GetObject();
                return nullptr;
            }
            case Control::RevealClose: {
                auto* reveal = engine::Object::FindObjectOfType<StorePackAnimationHandler>(true);
                return reveal && reveal->go_BottomSet && reveal->go_BottomSet->ActiveInHierarchy()
                           ? reveal->GetObject()->Find("BottomSet/CloseButton")
                           : nullptr;
            }
            // Reaching the home scene has no object to tap. InView answers this case by the active
            // scene, so it is usable as the next control only.
            case Control::HomeScene: return nullptr;
        }
        return nullptr;
    }
    bool InView(Control c) {
        if (c == Control::HomeScene) return ActiveIs(SceneType::HomeScene);
        engine::Object* o = ControlObject(c);
        if (!o || !o->ActiveInHierarchy()) return false;
        auto* button = o->GetComponent<engine::Button>();
        // A button that is shown but locked does not count, since a retry needs one that can be
        // tapped. An object without a Button component is judged by being active alone.
        return !button || button->interactable;
    }
    static bool BubbleAndSkip() {
        OnBoardingView* t = Tour();
        return t && t->go_BubbleGuide->ActiveInHierarchy() && t->go_SkipButton->ActiveInHierarchy();
    }
};

TEST_P(StoreTourRetry, AFailedSaveOffersTheStepAgainAndTheRetryGoesOn) {
    const RetryCase& row = GetParam();
    engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
    struct Restore {
        ~Restore() { engine::Screen::SetSize(1080, 1920); }
    } restore;
    ASSERT_NO_FATAL_FAILURE(GuestInStoreAt(row.storedStep));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::StoreScene) && InView(row.before); })) << "the step did not show";
    Settle(0.5);
    // Needed for the row RevealEnd alone: it buys the pack first and then fails at closing the
    // reveal. Its purchase has to go through, which is why the failure is set only after this
    // block.
    if (row.before != row.failing) {
        ASSERT_TRUE(TapObject(ControlObject(row.before)));
        ASSERT_TRUE(Await([&] { return InView(row.failing); })) << "the failing step did not come";
        Settle(0.5);
    }
    // Fetched after any first step, so for RevealEnd the bought pack is already included and the
    // comparison below covers the failing save alone.
    auto start = Fetched();
    ASSERT_TRUE(start.has_value());
    // The app's own step, which can differ from the stored one, so it is remembered separately
    // from the fetched account.
    const int stepBefore = Tour()->stepCount;

    FailWriteAfter(0);
    ASSERT_TRUE(TapObject(ControlObject(row.failing)));
    ASSERT_NO_FATAL_FAILURE(CloseAlert(std::string("tour-retry-") + row.name + "-refused"));
    ASSERT_TRUE(Await([&] {
        // A reveal that has been closed cannot be closed again. The tour goes on to the side-menu
        // button there even though its save failed, so that button is what has to be offered.
        Control offered = row.failing == Control::RevealClose ? Control::SideMenu : row.failing;
        return writesBeforeFailure.load() < 0 && InView(offered) && BubbleAndSkip();
    })) << "a failed save left no way on";
    Settle(0.5);
    Shot(std::string("tour-retry-") + row.name + "-offered");
    auto kept = Fetched();
    ASSERT_TRUE(kept.has_value());
    // The account is fetched again, so these checks show that the refused write left no trace on
    // the backend, in the position or in the balance.
    EXPECT_EQ(kept->on_boarding_stage, start->on_boarding_stage) << "nothing was saved";
    EXPECT_EQ(kept->on_boarding_step_count, start->on_boarding_step_count);
    EXPECT_EQ(kept->score.coins, start->score.coins) << "nothing was credited or charged";
    EXPECT_EQ(kept->score.cards, start->score.cards);
    // Left out for the reveal's end, where the tour does not go back but stands at the side menu.
    if (row.failing != Control::RevealClose) {
        EXPECT_EQ(Tour()->stageIndex, 2);
        EXPECT_EQ(Tour()->stepCount, stepBefore) << "the tour stands where the step began";
    }

    // The retry: the reveal's end offers the side-menu button, whose tap saves the next step.
    const Control retried = row.failing == Control::RevealClose ? Control::SideMenu : row.failing;
    ASSERT_TRUE(TapObject(ControlObject(retried)));
    ASSERT_TRUE(Await([&] { return InView(row.next); })) << "the retry did not go on";
    auto done = Fetched();
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->on_boarding, 0);
    // For RevealEnd the saved step goes from 3 straight to 6: the save of 5 was refused, and the
    // tap on the side menu saves the step after it.
    EXPECT_EQ(done->on_boarding_stage, row.savedStage);
    EXPECT_EQ(done->on_boarding_step_count, row.savedStep);
    if (row.failing == Control::Bundle) {
        EXPECT_GT(done->score.coins, start->score.coins) << "the claim was credited";
    }
    // Both sides are checked, so a pack handed out without payment and a payment without cards
    // would each fail.
    if (row.failing == Control::TourPack) {
        EXPECT_GT(done->score.cards, start->score.cards) << "the pack was bought once it went through";
        EXPECT_LT(done->score.coins, start->score.coins);
    }
    Settle(0.5);
    Shot(std::string("tour-retry-") + row.name + "-next");
}

// TourPack stays at 2/3 after its retry, because the purchase itself saves no new step and the
// reveal's step is kept in the app. HomeButton ends at 3/0, since leaving the store closes stage
// 2. The names must be unique and of letters and digits, as they go into the test names.
INSTANTIATE_TEST_SUITE_P(
    Steps, StoreTourRetry,
    ::testing::Values(
        RetryCase{"CoinsButton", 0, Control::CoinsButton, Control::CoinsButton, Control::Bundle, 2, 1},
        RetryCase{"Claim", 1, Control::Bundle, Control::Bundle, Control::PacksButton, 2, 2},
        RetryCase{"PacksButton", 2, Control::PacksButton, Control::PacksButton, Control::TourPack, 2, 3},
        RetryCase{"TourPack", 3, Control::TourPack, Control::TourPack, Control::RevealClose, 2, 3},
        RetryCase{"RevealEnd", 3, Control::TourPack, Control::RevealClose, Control::HomeButton, 2, 6},
        RetryCase{"SideMenu", 5, Control::SideMenu, Control::SideMenu, Control::HomeButton, 2, 6},
        RetryCase{"HomeButton", 6, Control::HomeButton, Control::HomeButton, Control::HomeScene, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Serves tests in which the app starts again or opens a scene whose first write fails. Unlike the
// tests above, it puts the screen size back in TearDown, so a test only has to call Portrait
// before the app starts.
class StoreTourRestart : public NewUserJourney {
protected:
    static OnBoardingView* Tour() { return engine::Object::FindObjectOfType<OnBoardingView>(true); }
    // Returns the button only when it is active and can be tapped, so the same call serves both as
    // the condition to wait for and as the object to tap.
    static engine::Object* TourPackBuyButton() {
        OnBoardingView* t = Tour();
        engine::Object* item = t && t->go_StoreItemCell ? t->go_StoreItemCell.Get() : nullptr;
        if (!item || !item->GetComponent<StorePackItem>()) return nullptr;
        for (engine::Button* b : item->GetComponentsInChildren<engine::Button>(false))
            if (b->GetObject()->Name() == "BuyButton" && b->GetObject()->ActiveInHierarchy() && b->interactable)
                return b->GetObject();
        return nullptr;
    }
    // Null until the lower controls of the reveal are active, so a reveal that is still playing
    // does not count.
    static StorePackAnimationHandler* Reveal() {
        auto* reveal = engine::Object::FindObjectOfType<StorePackAnimationHandler>(true);
        return reveal && reveal->go_BottomSet && reveal->go_BottomSet->ActiveInHierarchy() ? reveal : nullptr;
    }
    // Accepts null, so a control that has not been made yet reads as not shown.
    static bool Shown(engine::Object* o) { return o && o->ActiveInHierarchy(); }
    // The app starts again: the local record is what the backend holds, and the store opens.
    void Restart() {
        // Imitates a start by dropping what only the app knew: the local record is replaced by the
        // backend's, and the store opens from that. It does not go through the Video scene or sign
        // in again.
        auto held = Fetched();
        ASSERT_TRUE(held.has_value());
        GameManager::GetInstance()->dataHandler->userDataModel = *held;
        ShellRoot::SwitchScene(SceneType::StoreScene);
    }
    void Portrait() { engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight); }
    void TearDown() override {
        // The size goes back before the base class takes down the shell and the server, and this
        // also happens when the test failed early.
        engine::Screen::SetSize(1080, 1920);
        NewUserJourney::TearDown();
    }
};

// Killed during the tour pack's reveal, before the step after it was saved: the
// store offers the pack again and buying it goes on to the reveal, once paid.
TEST_F(StoreTourRestart, APackBoughtBeforeTheAppWasKilledGoesOnToItsReveal) {
    Portrait();
    // Step 3 is the packs tab with the tour pack on offer, the last step saved before the
    // purchase.
    ASSERT_NO_FATAL_FAILURE(GuestInStoreAt(3));
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::StoreScene) && TourPackBuyButton(); }));
    Settle(0.5);
    ASSERT_TRUE(TapObject(TourPackBuyButton()));
    ASSERT_TRUE(Await([&] { return Reveal() != nullptr; })) << "the tour pack did not open";
    auto bought = Fetched();
    ASSERT_TRUE(bought.has_value());
    // The purchase is on the backend, but the position is still 3. This gap is what the restart
    // below runs into: the pack is owned, and the store offers it once more.
    EXPECT_EQ(bought->on_boarding_step_count, 3) << "the reveal's step lives only in the app";

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::StoreScene) && TourPackBuyButton(); }))
        << "the store did not offer the tour pack again";
    Settle(0.5);
    ASSERT_TRUE(TapObject(TourPackBuyButton()));
    ASSERT_TRUE(Await([&] { return Reveal() != nullptr; })) << "the pack bought before was refused";
    // The second purchase must be accepted quietly. An alert here would mean that the backend's
    // answer was shown as an error although the reveal opened.
    EXPECT_EQ(UIManager::Instance()->alertViewController->CurrentAlertView(), nullptr);
    Settle(0.5);
    Shot("tour-restart-reveal");
    ASSERT_TRUE(TapObject(Reveal()->GetObject()->Find("BottomSet/CloseButton")));
    ASSERT_TRUE(Await([&] { return Tour() && Shown(Tour()->go_SideMenuButton.Get()); }));
    auto after = Fetched();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->on_boarding_step_count, 5);
    // Compared with the account after the first purchase and before the restart, so a second
    // charge or a second set of cards would be seen.
    EXPECT_EQ(after->score.coins, bought->score.coins) << "the pack was paid for once";
    EXPECT_EQ(after->score.cards, bought->score.cards) << "its cards were made once";
    // The side-menu step answers.
    ASSERT_TRUE(TapObject(Tour()->go_SideMenuButton.Get()));
    EXPECT_TRUE(Await([&] { return Tour() && Shown(Tour()->go_HomeButton.Get()); }));
}

// The store resumes a stored unfinished reveal by saving the step after it; when
// that save fails, the tour still comes there, and its control saves and goes on.
TEST_F(StoreTourRestart, AFailedSaveAfterAnUnfinishedRevealStillBringsTheTour) {
    Portrait();
    // The store's first write is the save of the step after the reveal.
    ASSERT_NO_FATAL_FAILURE(GuestAt(2, 4, SceneType::StoreScene, [&] { FailWriteAfter(0); }));
    // The counter below 0 shows that the store has tried its save on opening and was refused. The
    // test does not tap anything before that.
    ASSERT_TRUE(Await([&] { return ActiveIs(SceneType::StoreScene) && writesBeforeFailure.load() < 0; }));
    ASSERT_NO_FATAL_FAILURE(CloseAlert("tour-resume-reveal-refused"));
    // The store is held by the tour at this point, so all three have to be there: the control to
    // go on, the bubble that explains it and the skip button to leave.
    ASSERT_TRUE(Await([&] {
        OnBoardingView* t = Tour();
        return t && Shown(t->go_SideMenuButton.Get()) && Shown(t->go_BubbleGuide.Get()) && Shown(t->go_SkipButton.Get());
    })) << "a failed save left the store locked without the tour";
    Settle(0.5);
    Shot("tour-resume-reveal-after-failure");
    ASSERT_TRUE(TapObject(Tour()->go_SideMenuButton.Get()));
    ASSERT_TRUE(Await([&] { return Tour() && Shown(Tour()->go_HomeButton.Get()); }));
    auto after = Fetched();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->on_boarding_stage, 2);
    // The refused save would have stored 5. The tap saves the step after it, so the position goes
    // from 4 to 6 and the failure leaves no lasting gap.
    EXPECT_EQ(after->on_boarding_step_count, 6);
}

}  // namespace

namespace {

// A save the backend cannot keep on the home screen's and the trade scene's
// steps offers the step again; the retry saves and the tour goes on.
struct HomeTradeRetryCase {
    const char* name;
    friend void PrintTo(const HomeTradeRetryCase& c, std::ostream* os) { *os << c.name; }
    // The position to start from. The retry test also expects it unchanged on the backend and in
    // the tour after the refused save.
    int stage, step;
    SceneType scene;
    // A pointer to a member and not an object, because the table is filled before any tour view
    // exists and the view differs from scene to scene.
    engine::Ref<engine::Object> OnBoardingView::*control;  // tapped; its save fails, then it is tapped again
    SceneType nextScene;
    engine::Ref<engine::Object> OnBoardingView::*next;  // in view once the retry went through
    int savedStage, savedStep;
};
// Works like the store's retry fixture, but its controls are plain references of the tour view, so
// the table can name them directly and no lookup by kind is needed.
class HomeTradeTourRetry : public NewUserJourney, public ::testing::WithParamInterface<HomeTradeRetryCase> {
protected:
    static OnBoardingView* Tour() { return engine::Object::FindObjectOfType<OnBoardingView>(true); }
    bool InView(SceneType scene, engine::Ref<engine::Object> OnBoardingView::*field) {
        // The scene is part of the condition, because a control of the same name could still
        // belong to the scene being left.
        OnBoardingView* t = Tour();
        engine::Object* o = t ? (t->*field).Get() : nullptr;
        return ActiveIs(scene) && o && o->ActiveInHierarchy();
    }
    static bool BubbleAndSkip() {
        OnBoardingView* t = Tour();
        return t && t->go_BubbleGuide->ActiveInHierarchy() && t->go_SkipButton->ActiveInHierarchy();
    }
};

TEST_P(HomeTradeTourRetry, AFailedSaveOffersTheStepAgainAndTheRetryGoesOn) {
    const HomeTradeRetryCase& row = GetParam();
    engine::Screen::SetSize(ShellLayout::kScreenWidth, ShellLayout::kScreenHeight);
    struct Restore {
        ~Restore() { engine::Screen::SetSize(1080, 1920); }
    } restore;
    // Past the store the guest needs the tour pack's cards, since the step after the trade details
    // offers a card to bid.
    ASSERT_NO_FATAL_FAILURE(GuestWithTourPackAt(row.stage, row.step, row.scene));
    ASSERT_TRUE(Await([&] { return InView(row.scene, row.control) && BubbleAndSkip(); })) << "the step did not show";
    Settle(0.5);

    // Set only once the step is in view, so the writes made while the scene opened are over and
    // the tap's save is the one refused.
    FailWriteAfter(0);
    ASSERT_TRUE(TapObject((Tour()->*row.control).Get()));
    ASSERT_NO_FATAL_FAILURE(CloseAlert(std::string("tour-retry-") + row.name + "-refused"));
    // The counter is checked together with the control, as the control was already in view before
    // the tap and would satisfy the wait too early.
    ASSERT_TRUE(Await([&] { return writesBeforeFailure.load() < 0 && InView(row.scene, row.control) && BubbleAndSkip(); }))
        << "a failed save left no way on";
    Settle(0.5);
    Shot(std::string("tour-retry-") + row.name + "-offered");
    auto kept = Fetched();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->on_boarding_stage, row.stage) << "nothing was saved";
    EXPECT_EQ(kept->on_boarding_step_count, row.step);
    // The app's position has to match the backend's again. A tour that had moved on by itself
    // would save the wrong step at the next tap.
    EXPECT_EQ(Tour()->stageIndex, row.stage);
    EXPECT_EQ(Tour()->stepCount, row.step) << "the tour stands where the step began";

    // The view is looked up again for the second tap, so the test does not rely on the object from
    // the first one.
    ASSERT_TRUE(TapObject((Tour()->*row.control).Get()));
    // If this fails, the message tells how far the retry came: the app's step, whether the
    // composer opened and which step was saved.
    ASSERT_TRUE(Await([&] { return InView(row.nextScene, row.next); }))
        << "the retry did not go on: step " << (Tour() ? Tour()->stepCount : -1) << ", composer "
        << (engine::Object::FindObjectOfType<TradeCreateViewController>(false) != nullptr) << ", saved step "
        << Fetched()->on_boarding_step_count;
    auto done = Fetched();
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->on_boarding, 0);
    EXPECT_EQ(done->on_boarding_stage, row.savedStage);
    EXPECT_EQ(done->on_boarding_step_count, row.savedStep);
    Settle(0.5);
    Shot(std::string("tour-retry-") + row.name + "-next");
}

// BotTrade starts at 3/0 on the home screen and ends at 4/0 in the trade scene. ViewTrade stays in
// the trade scene and goes from 4/0 to 4/1, where the card to bid appears.
INSTANTIATE_TEST_SUITE_P(
    Steps, HomeTradeTourRetry,
    ::testing::Values(HomeTradeRetryCase{"BotTrade", 3, 0, SceneType::HomeScene, &OnBoardingView::go_TradeButton,
                                         SceneType::TradeScene, &OnBoardingView::go_DetailsVeiwTradeButton, 4, 0},
                      HomeTradeRetryCase{"ViewTrade", 4, 0, SceneType::TradeScene,
                                         &OnBoardingView::go_DetailsVeiwTradeButton, SceneType::TradeScene,
                                         &OnBoardingView::go_CardImage, 4, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// At 3/0 home and the top bar belong to the tour: a bot trade the backend cannot make
// leaves the skip button in reach and offers another try, which shows the trade.
TEST_F(StoreTourRestart, AFailedBotTradeOffersTheSkipAndAnotherTry) {
    Portrait();
    // The failure is set after the guest has been prepared and just before the switch, so it meets
    // the first write that comes from the opened home screen.
    ASSERT_NO_FATAL_FAILURE(GuestWithTourPackAt(3, 0, SceneType::HomeScene, [&] { FailWriteAfter(0); }));
    AlertViewController* alerts = UIManager::Instance()->alertViewController.get();
    // Recognizes the offer of another try by its localized text, which separates it from other
    // alerts that may come before it.
    auto retryShown = [&] {
        AlertView* shown = alerts->CurrentAlertView();
        return shown && shown->Model()->description == LocalizationManager::Instance().GetText("CheckYourInternet");
    };
    // The condition also acts: an alert other than the one expected is closed, so the next one can
    // come up. The wait ends only when the alert with the offer is showing on the home scene.
    ASSERT_TRUE(Await([&] {
        if (AlertView* shown = alerts->CurrentAlertView(); shown && !retryShown()) shown->RightButtonAction();
        return ActiveIs(SceneType::HomeScene) && retryShown();
    })) << "a failed bot trade offered no other try";
    ASSERT_NE(Tour(), nullptr);
    EXPECT_TRUE(Shown(Tour()->go_SkipButton.Get()));
    // A loader left running after the failure would mean that the screen is still waiting,
    // although an answer has come.
    EXPECT_FALSE(GameManager::GetInstance()->IsLoaderIsRunning());
    Settle(0.3);
    Shot("tour-3-bot-trade-failed");
    // Taps the button on the screen instead of calling its action, which shows that it can really
    // be reached. By now the counter is back at -1, so this try is allowed to write.
    ASSERT_TRUE(TapObject(alerts->CurrentAlertView()->rightButton->GetObject()));
    // Waits for the trade's cell as well as the button, since the button alone does not show that
    // a trade was made.
    ASSERT_TRUE(Await([&] { return Tour() && Shown(Tour()->go_TradeButton.Get()) && Tour()->go_TradeCell; }))
        << "the retry did not show the trade";
    ASSERT_TRUE(TapObject(Tour()->go_TradeButton.Get()));
    // Going on to the details step shows that the trade from the second try is one the tour can
    // continue with.
    EXPECT_TRUE(Await([&] { return ActiveIs(SceneType::TradeScene) && Tour() && Shown(Tour()->go_DetailsVeiwTradeButton.Get()); }));
}

}  // namespace
