/*
 * Builds the app shell for a test and takes it down again. SetUp installs the recording audio
 * device, clears the global hooks, registers prefabs and scenes, loads the video scene, wires the
 * shell and runs one frame, so a test begins with the UI manager in place. TearDown clears the
 * same globals, since they outlive the test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/localization/LocalizationManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/ShellPrefabs.h"
#include "app/root/ShellRoot.h"
#include "app/root/ShellWiring.h"
#include "app/screens/ShellScenes.h"
#include "app/screens/UIManager.h"
#include "engine/audio/AudioDevice.h"
#include "net/ShellHooks.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

// The intro scene with the UI manager, the shell's prefabs and a stand-in root
// object: a scene controller and a sound manager with the app's clips.
class ShellTest : public ::testing::Test {
protected:
    // Declared first because ui is built on it; for the same reason it is destroyed last.
    test::Harness h;
    test::UiDriver ui{h};
    std::shared_ptr<engine::RecordingAudioDevice> audio = std::make_shared<engine::RecordingAudioDevice>();
    std::unique_ptr<SceneController> controller;
    PlaySoundManager sounds;

    void SetUp() override {
        engine::AudioDevice::Set(audio);
        API::ShellHooks::Reset();
        ShellRoot::Reset();
        RegisterShellPrefabs(h.Engine().GetResources());
        ShellScenes::Register(h.Engine().Scenes());
        h.Engine().Scenes().LoadScene(static_cast<int>(SceneType::Video));
        WireShell(nullptr);
        controller = std::make_unique<SceneController>();
        sounds.LoadClips(h.Engine().GetResources());
        // Both hooks capture this, so TearDown has to reset ShellRoot before the fixture's members
        // go away.
        ShellRoot::Current().sceneController = [this] { return controller.get(); };
        ShellRoot::Current().soundManager = [this] { return &sounds; };
        LocalizationManager::Instance().SetLanguague("English");
        h.Frame();
    }
    void TearDown() override {
        ShellRoot::Reset();
        API::ShellHooks::Reset();
        engine::AudioDevice::Set(nullptr);
    }
    UIManager& Ui() { return *UIManager::Instance(); }
};
