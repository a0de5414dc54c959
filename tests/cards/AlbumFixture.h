/*
 * Sets up a signed-in user, a UI manager and the shell around a root object, then gives tests the
 * means to open the album, touch it and read what it sent. The constructor does the wiring, so a
 * test scripts its replies first and then calls OpenAlbum(). From there Tap() and TypeInto() drive
 * the screens, Wait() runs the app until a condition holds, and ShownOf() and Sent() report the
 * cells in view and the requests made.
 */
#pragma once

#include <string>
#include <vector>

#include "CardViewFixture.h"
#include "TapObject.h"
#include "app/root/DataHandler.h"
#include "app/screens/NavigationController.h"
#include "app/screens/UIManager.h"
#include "app/vip/VIPManager.h"
#include "cards/AlbumView.h"
#include "engine/ui/EventSystem.h"
#include "platform/json/Json.h"
#include "support/UiDriver.h"

namespace cardtest {

// The album's screens from their prefabs over the fake backend: a root object
// with a screen stack whose main screen sub-screens go onto, and taps and
// typing by a finger.
class AlbumTest : public CardViewTest {
protected:
    static constexpr const char* kCollections = "/catalog/v2/albums/all/collections";
    static constexpr const char* kCardMeta = "/cardmeta";
    static constexpr const char* kBookmarks = "/inventory/v5/user/cards/bookmark";
    static constexpr const char* kWishList = "/inventory/user/wishList";

    AlbumTest() {
        // Comes first: all the wiring below hangs on the root object.
        Root();
        {
            engine::Engine::ActivationScope scope;
            ui = engine::Object::Create("UIManager")->AddComponent<UIManager>();
            if (!root->vipManager) root->vipManager = root->GetObject()->AddComponent<VIPManager>();
        }
        ui->Init();
        WireShell(root);
        if (!root->dataHandler) root->dataHandler = std::make_shared<DataHandler>(root);
        UserDetailsResponseModel user;
        user.user_id = "me";
        user.score.level = 7;
        root->dataHandler->userDataModel = user;
        Script();
        // The same id as the user model above, so both sources name one user.
        ShellRoot::Current().home.userId = [] { return std::string("me"); };
    }

    // The album screen as the scene would make it, the stack's main screen.
    AlbumView* OpenAlbum() {
        album = Spawn<AlbumView>(AlbumView::kPrefab);
        // Sub-screens are stacked on the current view, so the album has to be set before anything
        // is tapped.
        if (album) ui->UINatigationController()->currentView = album;
        h.Frame();
        return album;
    }

    // An empty c_id makes a catalogue card, whose "_id" falls back to cmId: ("m1", "c1") gives
    // "c1", ("m0", "") gives "m0".
    static platform::Json CardJson(const std::string& cmId, const std::string& c_id, const std::string& name = "") {
        return {{"cmId", cmId}, {"c_id", c_id}, {"nm", name.empty() ? cmId : name}, {"_id", c_id.empty() ? cmId : c_id}};
    }
    static platform::Json Cards(const std::vector<platform::Json>& cards) { return platform::Json(cards); }

    bool Wait(const std::function<bool()>& pred, double seconds = 10) { return h.RunUntilReal(pred, seconds); }
    // The condition is never true, so the app runs for the full time.
    void Settle(double seconds) { h.RunUntilReal([] { return false; }, seconds); }
    bool Tap(engine::Object* o) { return TapObject(h, o); }
    // Taps a field and types into it, a character a frame.
    bool TypeInto(engine::Object* field, const std::string& text) {
        if (!Tap(field)) return false;
        test::UiDriver(h).TypeText(text);
        return true;
    }
    template <class T>
    std::vector<T*> ShownOf() {
        std::vector<T*> found;
        // Cells come back in no promised order; sort by index where order matters.
        for (T* c : engine::Object::FindObjectsOfType<T>(false))
            if (c->GetObject()->ActiveInHierarchy()) found.push_back(c);
        return found;
    }
    // Compares the path alone, without the query, which is found in target. Matches keep the
    // backend's order.
    std::vector<test::FakeRequest> Sent(const std::string& path) const {
        std::vector<test::FakeRequest> found;
        for (const auto& r : backend.Requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    static platform::Json BodyOf(const test::FakeRequest& r) { return platform::Json::parse(r.body); }

    UIManager* ui = nullptr;
    AlbumView* album = nullptr;
};

}  // namespace cardtest
