#pragma once

// The app from its intro scene against a fake backend, with the account
// area's screens as the app registers them, driven by taps.

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <string>
#include <vector>

#include "account/signin/GuestSession.h"
#include "account/teams/SelectedItem.h"
#include "account/teams/SelectionPanel.h"
#include "account/teams/SelectionPanelTableView.h"
#include "app/alerts/AlertViewController.h"
#include "app/screens/TopPanel.h"
#include "app/startup/StartupFixture.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/image/PngWriter.h"
#include "support/UiDriver.h"

namespace account_test {

using platform::Json;

// A team of the teams list as the teams download sends it.
inline Json Team(int id, const std::string& name, bool hideInOb = false) {
    return Json{{"id", id}, {"name", name}, {"logo", ""}, {"hideInOb", hideInOb}, {"hideInFil", false}};
}

// A stored session.
inline API::TokenModel Token(bool loggedIn, std::string guestId = "", bool signedUp = false, bool guestGame = false,
                             API::ELoginType kind = API::ELoginType::None) {
    API::TokenModel t;
    t.token = "tok";
    t.refreshToken = "ref";
    t.isLoggedIn = loggedIn;
    t.guestId = std::move(guestId);
    t.isSignedUp = signedUp;
    t.isGuestGameSession = guestGame;
    t.eLoginType = kind;
    return t;
}
// A logged-in session of that kind.
inline API::TokenModel Session(std::string guestId, API::ELoginType kind) {
    return Token(true, std::move(guestId), false, false, kind);
}

class AccountTest : public StartupTest {
protected:
    static constexpr const char* kLanding = "Canvas/MainCanvas/LaunchScreen(Clone)";

    void SetUp() override {
        StartupTest::SetUp();
        backend.On("POST", "/auth/login", [this](const test::FakeRequest&) {
            ++guestLogins;
            FakeReply reply =
                FakeReply::Ok(Json{{"token", "guest-token-" + std::to_string(guestLogins)}, {"refreshToken", "r"}});
            reply.delaySeconds = loginDelay;
            return reply;
        });
        backend.On("POST", "/users/v2/user", FakeReply::Ok(Json{{"fav_team", "saved"}}));
        backend.On("PUT", "/users/v2/user", FakeReply::Ok());
        // The home scene's screen reports itself shown; what it does is the home screen's own business.
        h.Engine().GetResources().RegisterPrefab("Prefabs/Views/HomePanel",
                                                 [](engine::Object& o) { o.AddComponent<ReportingHome>(); });
    }

    // The teams download answers with these teams, and the launch writes the teams file.
    void ServeTeams(const Json& list) {
        backend.On("GET", "/teams/mobile/teams",
                   FakeReply::Ok(Json{{"zip_url", ""}, {"list", list}, {"zip_last_modified_time", "z2"}}));
    }

    // Launched to the landing, its transition over.
    void Landed() {
        Launch();
        ASSERT_TRUE(Await([&] {
            return Root() && Target() == SceneType::LoginScene && ActiveIs(SceneType::LoginScene) &&
                   !Root()->sceneController->IsSwitching();
        }));
        Settle(0.3);
    }

    // A new user taps NEW USER and gets the picker with a guest session.
    SelectionPanel* NewUser() {
        Landed();
        if (!test::UiDriver(h).Tap(std::string(kLanding) + "/LaunchScreenPanel/NewUserButton")) return nullptr;
        // The guest login has answered, with a session or without.
        Await([&] { return !GuestSession::IsPending() && !Spinning(); });
        Settle(0.2);
        return Picker();
    }

    static SelectionPanel* Picker() { return engine::Object::FindObjectOfType<SelectionPanel>(true); }
    static TopPanel* Bar() { return engine::Object::FindObjectOfType<TopPanel>(true); }
    static bool Spinning() { return engine::Object::FindObjectByName(GameManager::kSpinnerName) != nullptr; }

    // The rows the list shows now, top to bottom.
    static std::vector<SelectedItem*> Rows() {
        std::vector<SelectedItem*> rows;
        SelectionPanel* picker = Picker();
        if (!picker || !picker->content) return rows;
        engine::Object* content = picker->content->GetObject();
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            engine::Object* o = content->GetChild(i);
            if (auto* row = o->GetComponent<SelectedItem>(); row && o->ActiveSelf()) rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end(), [](SelectedItem* a, SelectedItem* b) { return Top(a) > Top(b); });
        return rows;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (SelectedItem* row : Rows()) names.push_back(row->teamNameText->text);
        return names;
    }
    static SelectedItem* Row(const std::string& name) {
        for (SelectedItem* row : Rows())
            if (row->teamNameText->text == name) return row;
        return nullptr;
    }

    // Taps the middle of an object, as a finger would; false when something else is on top there.
    bool TapObject(engine::Object* o) {
        if (!o || !o->ActiveInHierarchy()) return false;
        engine::Vector2 centre = Centre(o);
        engine::EventSystem* events = engine::EventSystem::Current();
        auto hits = events ? events->RaycastAll(centre) : std::vector<engine::RaycastResult>{};
        const bool onTop = !hits.empty() && (hits.front().gameObject == o || hits.front().gameObject->IsChildOf(o));
        test::UiDriver(h).TapAt(centre);
        return onTop;
    }
    bool TapTeam(const std::string& name) {
        SelectedItem* row = Row(name);
        return row && TapObject(row->GetObject());
    }
    bool TapNext() {
        TopPanel* bar = Bar();
        return bar && TapObject(bar->rightButton->GetObject());
    }

    std::vector<test::FakeRequest> Sent(const std::string& method, const std::string& path) const {
        std::vector<test::FakeRequest> out;
        for (const auto& r : backend.Requests())
            if (r.method == method && r.path == path) out.push_back(r);
        return out;
    }
    static std::string Attributes(const test::FakeRequest& r) {
        for (const auto& [name, value] : r.FormFields())
            if (name == "attributes") return value;
        return "";
    }
    // Paints the screen as the headless app does and keeps it ($QORV_SCREENSHOT_DIR, else the run's folder).
    static void Paint(const std::string& name) {
        const char* dir = std::getenv("QORV_SCREENSHOT_DIR");
        const std::string folder = dir && *dir ? dir : platform::Files::TemporaryCachePath();
        engine::Renderer renderer(540, 960);
        renderer.Render();
        EXPECT_TRUE(platform::PngWriter::Write(renderer.Snapshot(), folder + "/" + name + ".png"));
    }
    bool AtHome() {
        return Await([&] { return ActiveIs(SceneType::HomeScene) && !Root()->sceneController->IsSwitching(); });
    }

    std::atomic<int> guestLogins{0};
    double loginDelay = 0;  // read by the backend's threads before any login is sent

private:
    static float Top(TableViewCell* cell) {
        engine::Vector3 c[4];
        cell->GetObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return c[1].y;
    }
    static engine::Vector2 Centre(engine::Object* o) {
        engine::Vector3 c[4];
        o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
};

}  // namespace account_test
