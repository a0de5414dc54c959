/*
 * Fills the hooks of the current ToolkitShell with lambdas that capture nothing and look up their
 * target on each call. A sound manager that appears after connecting is therefore used without
 * connecting again, and calling this twice merely assigns the same hooks.
 */
#include "app/root/ToolkitShellConnection.h"

#include <string>

#include "app/localization/LocalizationManager.h"
#include "app/root/ShellRoot.h"
#include "app/sound/ATSoundManager.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Screen.h"
#include "ui/ToolkitShell.h"

void ConnectToolkitShell() {
    ToolkitShell& shell = ToolkitShell::Current();
    // The effect arrives by name, so the loop compares it with the name of each effect from 0 to
    // kSoundEffectCount - 1 and plays the first match. An unknown name plays nothing.
    shell.playSound = [](const std::string& effect) {
        PlaySoundManager* sounds = ShellRoot::SoundManager();
        if (!sounds) return;
        for (int i = 0; i < kSoundEffectCount; ++i)
            if (effect == PlaySoundManager::EffectName(static_cast<ESoundEffect>(i))) {
                sounds->PlaySound(static_cast<ESoundEffect>(i));
                return;
            }
    };
    shell.getText = [](const std::string& key) { return LocalizationManager::Instance().GetText(key); };
    shell.isRegisteredUser = [] { return ShellRoot::IsRegisteredUser(); };
    shell.createOnboardingAlert = [](const std::string& title, const std::string& description, bool withImage) {
        ShellRoot::CreateOnboardingAlert(title, description, withImage);
    };
    shell.playClip = [](engine::AudioSource* source) {
        ATSoundManager::Instance().PlaySound(source, source->clip, false, 0.0f);
    };
    shell.screenDpi = [] { return engine::Screen::dpi; };
    shell.setTargetFrameRate = [](int framesPerSecond) { engine::Application::targetFrameRate = framesPerSecond; };
}
