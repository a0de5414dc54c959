/*
 * Ties the launch bar to the start-up work and starts the game when the bar is full. Start enters
 * the first stage and subscribes to the bar and to the download events; with a stored token it
 * also requests the user details and then sets up purchases. Both routes end in
 * OnFinishedLaunchDownloading, which sets the target to 100, and the bar's completion event then
 * leads to StartGame.
 */
#include "app/startup/LoadingView.h"

#include "app/root/DataHandler.h"
#include "engine/Object.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/ITopPanel.h"
#include "app/startup/LoadingBar.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "net/LaunchDownloads.h"
#include "net/TokenFiles.h"

void LoadingView::Start() {
    if (UIManager* ui = UIManager::Instance(); ui && sceneHandler) {
        ui->SetNavigationalTopPanel(sceneHandler->topPanel.Get());
        ui->SetNavigationalTopCanvas(sceneHandler->topCanvas.Get());
    }
    if (loadingBar) {
        loadingBar->UpdateProgressBar(GameLoadingBarType::SKOperationsInitialized);
        engine::Ref<LoadingView> self(this);
        completeSub_ = loadingBar->OnComplete.Add([self] {
            if (self) self->OnCompleteLoadingBar();
        });
    }
    SharedRoot* root = RootAccess::Root();
    if (root && root->dataHandler) timestamps = root->dataHandler->timestamps;
    engine::Ref<LoadingView> self(this);
    if (timestamps) {
        singleSub_ = timestamps->OnSingleLaunchAPIFinished.Add([self](int32_t increment) {
            if (self) self->OnSingleLaunchAPIFinished(increment);
        });
        finishedSub_ = timestamps->OnLaunchDownloadsFinished.Add([self] {
            if (self) self->OnFinishedLaunchDownloading();
        });
    }
    if (root && root->dataHandler && API::TokenFiles::HasToken()) {
        // Replies may arrive after the launch scene is gone: the handle reads empty then.
        root->dataHandler->GetUpdatedUserDetails([self](const UserDetailsResponseModel*) {
            SharedRoot* gm = RootAccess::Root();
            if (!gm) return;
            gm->InitializeIAP([self](bool) {
                if (self) self->OnStoredLoginHandled();
            });
        });
        // With a token, the finished flag is checked in OnStoredLoginHandled, after both
        // callbacks. The subscription above can still fill the bar before that.
        return;
    }
    // Downloads that finished before Start raised their event with no listener here, so the flag
    // stands in for it.
    if (timestamps && timestamps->IsLaunchDownloadFinished) OnFinishedLaunchDownloading();
}

void LoadingView::OnStoredLoginHandled() {
    if (loadingBar) loadingBar->UpdateProgressBar(GameLoadingBarType::SKOperationsFinished);
    // The stage just entered puts the target at 79 even if the finished event had already set it
    // to 100; the flag restores it.
    if (timestamps && timestamps->IsLaunchDownloadFinished) OnFinishedLaunchDownloading();
}

void LoadingView::OnSingleLaunchAPIFinished(int increment) {
    if (loadingBar) loadingBar->UpdateProgressBar(static_cast<int32_t>(increment));
}

void LoadingView::OnFinishedLaunchDownloading() {
    singleSub_.Reset();
    finishedSub_.Reset();
    if (loadingBar) loadingBar->UpdateProgressBar(GameLoadingBarType::FirstLaunchAPICalls);
}

void LoadingView::OnCompleteLoadingBar() {
    // LoadingBar raises completion on each frame while full, so without this reset StartGame would
    // be called repeatedly.
    completeSub_.Reset();
    if (sceneHandler) sceneHandler->OnSceneLoaded();
    if (SharedRoot* root = RootAccess::Root()) root->StartGame();
}
