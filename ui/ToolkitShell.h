#pragma once

#include <functional>
#include <string>

namespace engine {
class AudioSource;
class Object;
}

// The few app-shell services the toolkit's widgets call (sound effects, texts,
// the registered-user check and the guest prompt). The shell connects them at
// start-up; until then each has a quiet default, so the toolkit runs headless
// and tests can script them. Per engine run: a new engine starts from the defaults.
struct ToolkitShell {
    // A numbered effect by its name ("generic_tab_2", "generic_swipe", "tab_tap").
    std::function<void(const std::string& effect)> playSound;
    // The localized text of a key.
    std::function<std::string(const std::string& key)> getText;
    std::function<bool()> isRegisteredUser;
    // The guest prompt with a title, a text and optionally the coins picture.
    std::function<void(const std::string& title, const std::string& description, bool withImage)> createOnboardingAlert;
    // Plays the source's prepared clip once through the app's audio player, unless sound is off.
    std::function<void(engine::AudioSource* source)> playClip;
    // The screen's dots per inch; 0 when unknown.
    std::function<float()> screenDpi;
    std::function<void(int framesPerSecond)> setTargetFrameRate;

    static ToolkitShell& Current();
    static void Reset();

    static void PlaySound(const std::string& effect);
    static std::string GetText(const std::string& key);
    static bool IsRegisteredUser();
    static void CreateOnboardingAlert(const std::string& title, const std::string& description, bool withImage);
    static void PlayClip(engine::AudioSource* source);
    static float ScreenDpi();
    static void SetTargetFrameRate(int framesPerSecond);
};
