#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/root/GameManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneType.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "platform/image/PngWriter.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

namespace test {

// What the whole-app journeys share: the scene that settled, a painted screen
// kept as a picture, and a tap on an object that must be on top where it is.
class AppJourney {
public:
    // The active scene is that one and no transition runs.
    static bool ActiveIs(Harness& h, SceneType scene) {
        engine::Scene* active = h.Engine().Scenes().GetActiveScene();
        GameManager* root = GameManager::GetInstance();
        return active && active->BuildIndex() == static_cast<int>(scene) && root && root->sceneController &&
               !root->sceneController->IsSwitching();
    }
    // Paints the screen as the app's headless run does and writes it; false when
    // it could not be written. The picture goes to `picture` when one is given.
    static bool Paint(const std::string& file, int width = 540, int height = 960, engine::Texture* picture = nullptr) {
        engine::Renderer renderer(width, height);
        renderer.Render();
        engine::Texture painted = renderer.Snapshot();
        const bool written = platform::PngWriter::Write(painted, file);
        if (picture) *picture = std::move(painted);
        return written;
    }
    // The live components of type T on active objects.
    template <class T>
    static std::vector<T*> AllLive() {
        std::vector<T*> shown;
        for (T* t : engine::Object::FindObjectsOfType<T>(false))
            if (t->GetObject()->ActiveInHierarchy()) shown.push_back(t);
        return shown;
    }
    // The first live component of type T on an active object; null when none.
    template <class T>
    static T* Live() {
        return Live<T>([](const T&) { return true; });
    }
    // The first such one that `pred` takes; null when none.
    template <class T, class Pred>
    static T* Live(Pred pred) {
        for (T* t : engine::Object::FindObjectsOfType<T>(false))
            if (t->GetObject()->ActiveInHierarchy() && pred(*t)) return t;
        return nullptr;
    }
    // Taps the object's centre; false when it is hidden or something else lies on top there.
    static bool TapObject(Harness& h, engine::Object* o) {
        if (!o || !o->ActiveInHierarchy()) return false;
        engine::Vector3 c[4];
        o->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        const engine::Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        auto hits = engine::EventSystem::Current()->RaycastAll(centre);
        const bool onTop = !hits.empty() && (hits.front().gameObject == o || hits.front().gameObject->IsChildOf(o));
        UiDriver(h).TapAt(centre);
        return onTop;
    }
};

}  // namespace test
