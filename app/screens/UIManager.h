#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "app/screens/DataTable.h"
#include "app/screens/SceneType.h"
#include "app/screens/ScreenId.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class Object;
}

class AlertViewController;
class BaseView;
class ITopPanel;
class NavigationController;

// Owner of the screen stack and the alert queue; lives from the intro scene to
// the end of the app. Main-screen loads run as its routines so they survive the
// screen that asked for them.
class UIManager : public engine::Behaviour {
public:
    using ViewCallback = std::function<void(BaseView*)>;

    std::shared_ptr<NavigationController> _navigationController;
    std::shared_ptr<AlertViewController> alertViewController;

    static UIManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // A new stack and a new alert queue; the backend client's alerts and texts go through them.
    void Init();
    void CreateScreen(const std::string& path, ScreenId viewID, OptionalTable viewData, engine::Object* parent,
                      ITopPanel* topBar, ViewCallback callback);
    engine::Object* CreateSubScreen(const std::string& path, int indexFromLast, OptionalTable viewData,
                                    bool canDisbleParent);
    void BackToPreviousScreen();
    void DismissAllSubviews(const std::any& data = {});
    void LogoutAction();
    ScreenId GetCurrentScreenID() const;
    int GetSubViewCount() const;
    BaseView* CurrentView() const;
    NavigationController* UINatigationController() const { return _navigationController.get(); }
    void SetNavigationalTopPanel(ITopPanel* topBar);
    void SetNavigationalTopCanvas(engine::Object* container);

    void StartMainScreenLoad(std::weak_ptr<NavigationController> stack, const std::string& path, OptionalTable viewData,
                             engine::Object* parent, ViewCallback callback);

    // Where a scene whose main screen cannot be built sends the user.
    static SceneType WayBackFrom(SceneType failed);

private:
    // A main screen that cannot be built ends its own transition with an alert whose OK, or the back
    // key, leads away; one whose switch was replaced meanwhile leaves the newer one alone.
    void MainScreenMissing(const std::weak_ptr<NavigationController>& stack, const std::string& path, int switchGeneration);
    engine::Routine LoadMainScreen(std::weak_ptr<NavigationController> stack, std::string path, OptionalTable viewData,
                                   engine::Ref<engine::Object> parent, bool hadParent, ViewCallback callback,
                                   int switchGeneration);
};
