/*
 * Fills three entries of the backend client's hook table with lambdas that look up the alert queue
 * and the localization when they run, not when they are connected. Calling it again simply
 * replaces the entries.
 */
#include "app/root/ShellHooksConnection.h"

#include "app/alerts/AlertViewController.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/UIManager.h"
#include "engine/Log.h"
#include "net/ShellHooks.h"

void ConnectShellHooks() {
    API::ShellHooks& hooks = API::ShellHooks::Current();
    hooks.queueAlert = [](API::AlertRequest request) {
        UIManager* ui = UIManager::Instance();
        // Without a queue the request ends in the log, and its buttonTapped is dropped with it.
        if (!ui || !ui->alertViewController) {
            engine::Debug::Log("alert without a queue: " + request.title + ": " + request.description);
            return;
        }
        auto model = std::make_shared<AlertModel>();
        model->title = std::move(request.title);
        model->description = std::move(request.description);
        model->alertType = AlertType::Information;
        model->buttonTitles = std::move(request.buttonTitles);
        model->buttonTapped = std::move(request.buttonTapped);
        // An empty path leaves the one the model was made with.
        if (!request.path.empty()) model->path = std::move(request.path);
        ui->alertViewController->CreateAlert(model);
    };
    hooks.getText = [](const std::string& key) { return LocalizationManager::Instance().GetText(key); };
    hooks.selectedLanguage = [] { return LocalizationManager::Instance().selectedLanguage; };
}
