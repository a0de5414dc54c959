#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screens/DataTable.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

class ITopPanel;
class NavigationController;
class SceneHandler;

// The base of main screens and sub-screens: the screen stack's hooks, show and
// hide with input blocked, the slide up and down of overlay screens, and the
// clean-up of delayed calls and routines when the screen goes.
class BaseView : public engine::Behaviour {
public:
    using ViewCallback = std::function<void(BaseView*)>;

    static constexpr float kSlideSpeed = 10.0f;
    static constexpr float kSlideInY = 2.0f;
    static constexpr float kSlideOutY = -2050.0f;

    std::string viewName;
    engine::Ref<engine::Object> parentObject;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    ViewCallback OnShown;
    ViewCallback OnHidden;

    // Subclasses that override these call the base version.
    void Start() override {}
    void Awake() override;
    void OnDestroy() override;

    virtual void Show();
    virtual void Show(ViewCallback onShown);
    // Starts the show animation; the view as a T, or none when it is not one.
    template <class T>
    T* ShowAs() {
        ShowTyped();
        return dynamic_cast<T*>(this);
    }
    virtual engine::Routine ShowAnimation();
    virtual void OnShowFinished();
    virtual void Hide();
    virtual void Hide(ViewCallback onHidden);
    template <class T>
    T* HideAs() {
        HideTyped();
        return dynamic_cast<T*>(this);
    }
    virtual engine::Routine HideAnimation();
    virtual void OnHideFinished();

    // Screen-stack hooks; empty here.
    virtual void OnDismissedSubviews(const std::any& data) {}
    virtual void OnRemoveLastSubView() {}
    virtual void OnAddSubView() {}
    virtual void PresentModelViewController();
    virtual void DismissModelViewController();
    virtual void UpdateTopBar(ITopPanel* topPanel) {}
    virtual void OnViewDidReload(const OptionalTable& data) {}
    virtual OptionalTable OnViewDidUnload() { return std::nullopt; }
    virtual void LoadingAnimationCompleted() {}
    virtual void ViewDidLoad(const std::any& data) {}
    virtual void ViewDidReload(const std::any& data) {}

    bool IsVisible() const { return isVisible_; }
    void SetIsVisible(bool visible) { isVisible_ = visible; }
    const std::string& ViewName() const { return viewName; }
    std::shared_ptr<NavigationController> UINavigationController() const { return navigationController_.lock(); }
    void SetUINavigationController(const std::shared_ptr<NavigationController>& controller) {
        navigationController_ = controller;
    }
    const OptionalTable& ViewData() const { return viewData_; }
    void SetViewData(OptionalTable data) { viewData_ = std::move(data); }
    SceneHandler* GetSceneHandler() const;
    void SetSceneHandler(SceneHandler* handler);

protected:
    void ShowTyped();
    void HideTyped();
    // Moves the anchored y towards the target each frame until within 2 units.
    engine::Routine Slide(float speed, bool moveDown);
    void SetInteractable(bool interactable);

private:
    bool isVisible_ = false;
    std::weak_ptr<NavigationController> navigationController_;
    OptionalTable viewData_;
    engine::Ref<SceneHandler> _SceneHandler;
    engine::RoutineHandle slideRoutine_;
};
