/*
 * Drives the intro scene from set-up to the loading of the launch scene. Awake prepares the UI and
 * the language, then OnEnable runs the storage-permission flow, or starts the game directly when
 * there is none. StartGame initializes the root object and goes straight on to EndReached, which
 * the video's end event also calls.
 */
#include "app/startup/Videolaunch.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/GameManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/SceneType.h"
#include "app/permissions/StoragePermissionFlow.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VideoPlayer.h"

void Videolaunch::Awake() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->Init();
        if (canvas) ui->SetNavigationalTopCanvas(canvas.Get());
    }
    LocalizationManager& localization = LocalizationManager::Instance();
    localization.LoadUsingSystemLanguage();
    // Read after the language is loaded, since region takes the language that was just selected.
    if (GameManager* root = GameManager::GetInstance()) root->region = localization.selectedLanguage;
}

void Videolaunch::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    engine::Ref<Videolaunch> self(this);
    if (videoPlayer)
        endSub_ = videoPlayer->loopPointReached.Add([self](engine::VideoPlayer* player) {
            if (self) self->EndReached(player);
        });
    StoragePermissionFlow* flow = engine::Object::FindObjectOfType<StoragePermissionFlow>(true);
    if (!flow) {
        StartGame();
        return;
    }
    // Set before Begin, so a flow that finishes at once already has its callback.
    flow->startGame = [self] {
        if (self) self->StartGame();
    };
    flow->Begin();
}

void Videolaunch::StartGame() {
    if (GameManager* root = GameManager::GetInstance()) root->Initialize();
    // Does not wait for the video. If the root is not yet initialized here, the video's end event
    // gives EndReached another chance.
    EndReached(videoPlayer.Get());
}

void Videolaunch::EndReached(engine::VideoPlayer*) {
    // The launch scene reads the root object's state: never before the game has started.
    GameManager* root = GameManager::GetInstance();
    // Two routes lead here, and launchLoaded_ keeps the second from loading the scene again.
    if (launchLoaded_ || !root || !root->isInstalize) return;
    launchLoaded_ = true;
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) return;
    eng->GetResources().UnloadUnusedAssets();
    eng->Scenes().LoadScene(static_cast<int>(SceneType::Launch));
}

void Videolaunch::PlayVideo() {
    if (audioSource) audioSource->Play();
    if (videoPlayer) videoPlayer->Play();
}

void Videolaunch::Update() {
    UIManager* ui = UIManager::Instance();
    // While an alert is the current view, sound and video are paused on each frame; Update does
    // not resume them.
    if (!ui || !ui->alertViewController || !ui->alertViewController->currentView) return;
    if (audioSource) audioSource->Pause();
    if (videoPlayer) videoPlayer->Pause();
}
