#include "app/alerts/AlertViewController.h"

#include <algorithm>

#include "app/alerts/AlertView.h"
#include "app/localization/LocalizationManager.h"
#include "engine/Engine.h"
#include "platform/text/Text.h"

AlertViewController::Model AlertViewController::CreateAlert(const std::string& title, const std::string& description,
                                                            AlertType type, std::vector<std::string> buttonTitles,
                                                            std::function<void(bool)> action) {
    auto model = std::make_shared<AlertModel>();
    model->title = title;
    model->description = description;
    model->alertType = type;
    if (buttonTitles.empty() && type != AlertType::Confirmation)
        buttonTitles.push_back(platform::Text::ToUpper(LocalizationManager::Instance().GetText("Ok")));
    model->buttonTitles = std::move(buttonTitles);
    model->buttonTapped = std::move(action);
    CreateAlert(model);
    return model;
}

void AlertViewController::CreateAlert(Model model) {
    if (!model) return;
    alertQueue.push_back(model);
    if (engine::Object* parent = model->parent.Get()) {
        Show(model, parent);
        return;
    }
    if (!QueueAlertOnScreen()) ShowNext();
}

void AlertViewController::DropGone() {
    // An alert destroyed with its scene is not shown again elsewhere, where OK would run its old action.
    for (const Shown& s : shown_)
        if (!s.view) alertQueue.erase(std::remove(alertQueue.begin(), alertQueue.end(), s.model), alertQueue.end());
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [](const Shown& s) { return !s.view; }), shown_.end());
}

bool AlertViewController::IsShown(const Model& model) {
    DropGone();
    return std::any_of(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.model == model; });
}

bool AlertViewController::QueueAlertOnScreen() {
    DropGone();
    return std::any_of(shown_.begin(), shown_.end(), [](const Shown& s) { return !s.model->parent; });
}

void AlertViewController::ShowAlert() { ShowAlert(nullptr); }

void AlertViewController::ShowAlert(engine::Object* parent) {
    for (const Model& model : alertQueue) {
        if (IsShown(model)) continue;
        Show(model, parent);
        return;
    }
}

void AlertViewController::ShowNext() {
    for (const Model& model : alertQueue) {
        if (IsShown(model)) continue;
        Show(model, nullptr);
        return;
    }
}

void AlertViewController::Show(Model model, engine::Object* parent) {
    if (!engine::Engine::Current()) return;
    if (!parent) {
        parent = shell.topCanvas ? shell.topCanvas() : nullptr;
        if (!parent) parent = engine::Object::FindObjectByName("TopCanvas");
        if (!parent) parent = engine::Object::FindObjectByName("Canvas");
    }
    auto prefab = engine::Resources::Get().Load<engine::Prefab>(model->path);
    engine::Object* instance = prefab ? engine::Instantiate(*prefab, parent) : nullptr;
    AlertView* view = instance ? instance->GetComponent<AlertView>() : nullptr;
    if (!view) {
        // An alert that cannot be built would hold the queue for ever: drop it.
        engine::Debug::LogError("alert resource " + model->path + " could not be created");
        if (instance) engine::Destroy(instance);
        alertQueue.erase(std::remove(alertQueue.begin(), alertQueue.end(), model), alertQueue.end());
        if (!model->parent && !QueueAlertOnScreen()) ShowNext();
        return;
    }
    instance->SetAsLastSibling();
    view->controller = weak_from_this();
    shown_.push_back({model, view});
    currentView = view;
    view->SetData(model);
}

void AlertViewController::RemoveAlert() {
    if (AlertView* view = currentView.Get()) {
        RemoveAlert(view->Model());
        return;
    }
    if (!alertQueue.empty()) alertQueue.pop_front();
    currentView.Reset();
    if (!QueueAlertOnScreen()) ShowNext();
}

void AlertViewController::RemoveAlert(const Model& model) {
    alertQueue.erase(std::remove(alertQueue.begin(), alertQueue.end(), model), alertQueue.end());
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.model == model; }),
                 shown_.end());
    DropGone();
    if (AlertView* view = currentView.Get(); !view || view->Model() == model)
        currentView = shown_.empty() ? engine::Ref<AlertView>() : shown_.back().view;
    if (!QueueAlertOnScreen()) ShowNext();
}

void AlertViewController::RemoveAlertWithoutCallBack() {
    AlertView* view = currentView.Get();
    if (!view) return;
    Model model = view->Model();
    engine::Destroy(view->GetObject());
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.model == model; }),
                 shown_.end());
    RemoveAlert(model);
}

AlertView* AlertViewController::CurrentAlertView() const { return currentView.Get(); }

void AlertViewController::ClearAlertQueue() { alertQueue.clear(); }
