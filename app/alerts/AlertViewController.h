#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/alerts/AlertModel.h"
#include "engine/Handle.h"

class AlertView;
class PlaySoundManager;
namespace engine {
class Object;
}

// The queue of modal alerts: one shown at a time, first in first out; an alert
// given its own parent is shown at once. Alerts are matched by identity, so an
// answer only ever removes the alert that was answered. An alert whose view went
// with its parent (a scene change, a closed popup) leaves the queue unanswered:
// its action belongs to a screen that no longer exists.
class AlertViewController : public std::enable_shared_from_this<AlertViewController> {
public:
    using Model = std::shared_ptr<AlertModel>;

    // What the queue and its views use of the shell above them, given by whoever makes
    // the queue. Each reads as empty without: no sounds, the regular look, and alerts
    // go on the scene's "TopCanvas".
    struct Shell {
        std::function<PlaySoundManager*()> soundManager;
        std::function<bool()> isSpecialTheme;
        std::function<engine::Object*()> topCanvas;
    };

    AlertViewController() = default;
    explicit AlertViewController(Shell shell) : shell(std::move(shell)) {}

    Shell shell;

    std::deque<Model> alertQueue;
    engine::Ref<AlertView> currentView;

    // The model stays shared with the caller, who may set its callback later.
    void CreateAlert(Model model);
    void CreateAlert(const AlertModel& model) { CreateAlert(std::make_shared<AlertModel>(model)); }
    Model CreateAlert(const std::string& title, const std::string& description, AlertType type,
                      std::vector<std::string> buttonTitles, std::function<void(bool)> action);
    // Shows the first queued alert not yet on screen.
    void ShowAlert(engine::Object* parent);
    void ShowAlert();
    // The alert on screen leaves the queue; the next one is shown.
    void RemoveAlert();
    // Called by an answered or closed alert.
    void RemoveAlert(const Model& model);
    // Closes the alert on screen without calling its callback.
    void RemoveAlertWithoutCallBack();
    void ClearAlertQueue();
    int GetAlertQueueCount() {
        DropGone();
        return static_cast<int>(alertQueue.size());
    }
    AlertView* CurrentAlertView() const;

private:
    struct Shown {
        Model model;
        engine::Ref<AlertView> view;
    };
    // By value: the failure path erases the queue entry the caller may have passed.
    void Show(Model model, engine::Object* parent);
    bool IsShown(const Model& model);
    // Whether an alert of the queue's own order (no parent of its own) is on screen.
    bool QueueAlertOnScreen();
    void ShowNext();
    void DropGone();

    std::vector<Shown> shown_;
};
