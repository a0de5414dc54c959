/*
 * Forwards static calls to callbacks held in the current run's shell object. With a callback
 * unset, a command does nothing and a query returns a fallback, so callers need no check of their
 * own.
 */
#include "ui/ToolkitShell.h"

#include "engine/ui/PerEngine.h"

ToolkitShell& ToolkitShell::Current() { return engine::PerRunValue<ToolkitShell>(); }

void ToolkitShell::Reset() { Current() = ToolkitShell{}; }

void ToolkitShell::PlaySound(const std::string& effect) {
    if (auto& fn = Current().playSound) fn(effect);
}

// Without a callback the key itself comes back, so "ok" yields "ok".
std::string ToolkitShell::GetText(const std::string& key) {
    auto& fn = Current().getText;
    return fn ? fn(key) : key;
}

bool ToolkitShell::IsRegisteredUser() {
    auto& fn = Current().isRegisteredUser;
    return fn ? fn() : false;
}

void ToolkitShell::CreateOnboardingAlert(const std::string& title, const std::string& description, bool withImage) {
    if (auto& fn = Current().createOnboardingAlert) fn(title, description, withImage);
}

void ToolkitShell::PlayClip(engine::AudioSource* source) {
    // A null source is dropped here and never reaches the callback.
    if (auto& fn = Current().playClip; fn && source) fn(source);
}

float ToolkitShell::ScreenDpi() {
    auto& fn = Current().screenDpi;
    return fn ? fn() : 0.0f;
}

void ToolkitShell::SetTargetFrameRate(int framesPerSecond) {
    if (auto& fn = Current().setTargetFrameRate) fn(framesPerSecond);
}
