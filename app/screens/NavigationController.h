#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/DataTable.h"
#include "app/screens/ScreenId.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

class BaseView;
class ITopPanel;
class TransitionAnimation;
class UIManager;

// One entry of the main-screen stack.
struct ScreenDetail {
    std::string Path;
    OptionalTable Data;  // stored, never read back
    ScreenId screenId = ScreenId::None;
};

// One main screen, loaded asynchronously, with a stack of sub-screens above it.
class NavigationController : public std::enable_shared_from_this<NavigationController> {
public:
    using ViewCallback = std::function<void(BaseView*)>;

    explicit NavigationController(UIManager* host);

    std::vector<ScreenDetail> mainScreenStack;  // never more than one entry
    std::vector<engine::Ref<engine::Object>> subScreenViewStack;
    engine::Ref<BaseView> currentView;
    engine::Ref<ITopPanel> topPanel;
    engine::Ref<engine::Object> topCanvasTrans;
    engine::Ref<TransitionAnimation> transitionAnimation;

    void LoadScreen(ScreenId viewID, const std::string& path, OptionalTable viewData, engine::Object* parent,
                    ITopPanel* topBar, ViewCallback callback);
    engine::Object* LoadSubScreen(const std::string& path, int indexFromLast, OptionalTable viewData,
                                  bool canDisbleParent);
    void GoToPreviousScreen();
    void DismissAllSubviews(const std::any& data);
    void LogoutViews();
    ScreenId GetCurrentScreenID() const;
    int GetSubviewCount() const { return static_cast<int>(subScreenViewStack.size()); }
    BaseView* CurrentView() const;
    bool IsTransitionRunning() const;
    void LoadTransitionAnimation();
    void TransitionCompleted();

    // The main screen at path could not be built: it is no longer the current one.
    void ForgetMainScreen(const std::string& path);
    // Called by the host's load routine when the main screen has been created.
    void OnMainScreenLoaded(BaseView* view, OptionalTable viewData, const ViewCallback& callback);

private:
    void ShowHomeIcon();
    engine::Ref<UIManager> host_;
};
