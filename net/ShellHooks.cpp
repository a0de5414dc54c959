#include "net/ShellHooks.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/PerEngine.h"

namespace API {

ShellHooks& ShellHooks::Current() { return engine::PerRunValue<ShellHooks>(); }

void ShellHooks::Reset() { Current() = ShellHooks{}; }

void ShellHooks::QueueAlert(AlertRequest alert) {
    if (Current().queueAlert) {
        Current().queueAlert(std::move(alert));
        return;
    }
    engine::Debug::Log("alert without a queue: " + alert.title + ": " + alert.description);
}

std::string ShellHooks::GetText(const std::string& key) {
    return Current().getText ? Current().getText(key) : key;
}

std::string ShellHooks::SelectedLanguage() {
    return Current().selectedLanguage ? Current().selectedLanguage() : std::string("English");
}

std::string ShellHooks::Region() { return Current().region ? Current().region() : std::string("English"); }

void ShellHooks::Logout() {
    if (Current().logout) Current().logout();
}

void ShellHooks::GoHome() {
    if (Current().goHome) Current().goHome();
}

void ShellHooks::StopLoadingSpinner() {
    if (Current().stopLoadingSpinner) Current().stopLoadingSpinner();
}

std::string ShellHooks::SignedInUserId() {
    return Current().signedInUserId ? Current().signedInUserId() : std::string();
}

bool ShellHooks::IsUserVIPEnabled() { return Current().isUserVIPEnabled ? Current().isUserVIPEnabled() : false; }

}  // namespace API
