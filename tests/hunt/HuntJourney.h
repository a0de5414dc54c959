/*
 * Puts each test at a fixed position with the tutorial marked as seen, then offers one call that
 * goes from the home screen to a loaded map. The static accessors look the live objects up again
 * at every call, so they can be polled while scenes change. What the app did is read back from two
 * logs: the server's requests and the engagement sandbox's tracked events.
 */
#pragma once

// The hunt on the local backend, the desktop's location sandbox standing in
// for the phone's: the fixture of the hunt's journeys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/Timer.h"
#include "engine/ui/Image.h"
#include "hunt/CardHunterController.h"
#include "hunt/CardHunterUiManager.h"
#include "hunt/Maps.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/Services.h"
#include "app/screens/TopPanel.h"
#include "support/DemoJourney.h"

namespace hunttest {

using CardHunter::Maps;
using platform::DesktopDevice;

class HuntJourney : public test::DemoJourney {
protected:
    void SetUp() override {
        DemoJourney::SetUp();
        platform::LocationSandbox& location = platform::Services::Sandbox().location;
        // Set before the hunt opens; a test needing another delay or outcome overrides it before
        // opening the scene.
        location.SetFix(DesktopDevice::kHuntCentreLatitude, DesktopDevice::kHuntCentreLongitude);
        location.SetInitializationDelay(0.5);
        // The first visit's tutorial is not what these tests follow.
        platform::PlayerPrefs::SetString("CardHunterTutorial", "true");
    }
    static CardHunterController* Screen() { return CardHunterController::Instance(); }
    // Null while there is no controller, so wait conditions can test it first.
    static CardHunterUiManager* Ui() { return Screen() ? Screen()->uimanger.Get() : nullptr; }
    static std::vector<Maps*> MapViews() {
        std::vector<Maps*> live;
        // Views already being destroyed don't count, so a view on its way out is not taken for a
        // second one.
        for (Maps* m : engine::Object::FindObjectsOfType<Maps>(true))
            if (!m->GetObject()->IsDestroying()) live.push_back(m);
        return live;
    }
    static Maps* Map() {
        auto views = MapViews();
        return views.empty() ? nullptr : views.front();
    }
    bool OpenHunt() {
        if (!StartHome()) return false;
        // Ui() and Map() are checked before maploaded because the condition can run before either
        // exists.
        return OpenScene(SceneType::CardHunterScene, [] { return Ui() && Map() && Map()->maploaded; });
    }
    static std::string LeftIcon() {
        TopPanel* bar = TopPanel::Registered();
        if (!bar) return "";
        engine::Image* image = (ShellRoot::IsVIPEnabled() ? bar->leftButtonImage_Vip : bar->leftButtonImage).Get();
        return image && image->sprite ? image->sprite->name : "";
    }
    // Matches by prefix whatever the method: "/hunt/venues/" also counts targets with more after
    // it.
    size_t Requests(const std::string& path) const {
        size_t n = 0;
        for (const auto& e : server->Log())
            if (e.target.rfind(path, 0) == 0) ++n;
        return n;
    }
    static std::vector<platform::Json> Events(const std::string& name) {
        std::vector<platform::Json> out;
        for (const auto& c : platform::Services::Sandbox().engagement.Log().Calls("TrackEvent"))
            if (!c.args.empty() && c.args[0] == name) out.push_back(c.payload);
        return out;
    }
    // Needs a live Ui(); unlike Map(), it has no null result to test.
    static engine::RectTransform* Toast() { return Ui()->toastMessageTrans.Get(); }
    static size_t Named(const std::string& name) {
        size_t n = 0;
        for (Timer* t : engine::Object::FindObjectsOfType<Timer>(true))
            if (t->GetObject()->Name() == name && !t->GetObject()->IsDestroying()) ++n;
        return n;
    }
};

}  // namespace hunttest
