/*
 * Gives the home screens their outside services through a set of replaceable functions. Each call
 * uses the function set on the shared instance if there is one; otherwise most fall back to the
 * root object, the UI manager or a direct download, and the rest do nothing. The fallbacks look up
 * the root object on every call and accept that it may not exist. Pictures are delivered through a
 * handler, which may run before the call returns when a stored copy is found.
 */
#include "app/root/HomeServices.h"

#include <filesystem>

#include "app/root/DataHandler.h"
#include "app/deeplinks/DeepLinkManager.h"
#include "app/root/GameManager.h"
#include "app/screens/UIManager.h"
#include "engine/Texture.h"
#include "model/home/HomeRecords.h"
#include "platform/Files.h"
#include "platform/Worker.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"

namespace {
// A stored copy is used when it decodes; otherwise the picture is fetched and
// kept only when its bytes decode.
void DirectDownload(const std::string& url, const std::string& folder, const std::string& fileName,
                    HomeServices::SpriteHandler done) {
    // No path comes back when the folder and file name cannot be joined acceptably; that case and
    // an empty URL both answer with a null sprite.
    auto path = platform::SafeJoin(folder, fileName);
    if (url.empty() || !path) {
        if (done) done(nullptr);
        return;
    }
    if (auto bytes = platform::Files::ReadAll(*path)) {
        // A stored file that does not decode is not an error: the code goes on to the download,
        // and a good result overwrites that file.
        if (auto texture = platform::ImageDecoder::Decode(*bytes, fileName)) {
            if (done)
                done(platform::ImageDecoder::MakeSprite(std::make_shared<engine::Texture>(std::move(*texture)),
                                                        {0.5f, 0.5f}, fileName));
            return;
        }
    }
    platform::HttpClient::Instance().Get(url, {}, [path = *path, fileName, done](const platform::HttpResponse& r) {
        std::shared_ptr<const engine::Sprite> sprite;
        if (r.IsSuccessStatus()) {
            if (auto texture = platform::ImageDecoder::Decode(r.body, fileName)) {
                sprite = platform::ImageDecoder::MakeSprite(std::make_shared<engine::Texture>(std::move(*texture)),
                                                            {0.5f, 0.5f}, fileName);
                std::string folder = std::filesystem::path(path).parent_path().string();
                // The disk write runs on a worker, so the sprite does not wait for it and done may
                // run before the file exists. The bytes are copied because the response is only
                // lent to this handler. The folder has to be created before the write.
                platform::Worker::Run([folder, path, bytes = r.body] {
                    platform::Files::EnsureDirectory(folder);
                    platform::Files::WriteAtomic(path, bytes);
                });
            }
        }
        // A failed request or undecodable bytes arrive here with a null sprite, so the handler is
        // answered either way.
        if (done) done(sprite);
    });
}
}  // namespace

HomeServices& HomeServices::Current() {
    // Created on first use, and the same object for the whole run.
    static HomeServices services;
    return services;
}

// Assigns a fresh value to the same object, which drops the functions that were set while
// references to the instance stay valid.
void HomeServices::Reset() { Current() = HomeServices{}; }

void HomeServices::StartLoadingSpinner() {
    // There is no fallback: without a function set, the spinner calls do nothing.
    if (Current().startLoadingSpinner) Current().startLoadingSpinner();
}

void HomeServices::StopLoadingSpinner() {
    if (Current().stopLoadingSpinner) Current().stopLoadingSpinner();
}

void HomeServices::DownloadFile(const std::string& url, const std::string& folder, const std::string& fileName,
                                SpriteHandler done) {
    if (Current().downloadFile) {
        Current().downloadFile(url, folder, fileName, std::move(done));
        return;
    }
    DirectDownload(url, folder, fileName, std::move(done));
}

std::string HomeServices::UserId() {
    if (Current().userId) return Current().userId();
    GameManager* root = GameManager::GetInstance();
    if (root && root->dataHandler && root->dataHandler->userDataModel) return root->dataHandler->userDataModel->user_id;
    // An empty id means that no user record has been stored yet.
    return {};
}

void HomeServices::SwitchScreen(const Others& payload) {
    if (Current().switchScreen)
        Current().switchScreen(payload);
    else if (GameManager* root = GameManager::GetInstance(); root && root->deepLinkManager)
        root->deepLinkManager->SwitchScreen(payload);
}

bool HomeServices::IsRegisteredUser() {
    if (Current().isRegisteredUser) return Current().isRegisteredUser();
    GameManager* root = GameManager::GetInstance();
    return root && root->IsRegisteredUser();
}

void HomeServices::CreateOnboardingAlert(const std::string& title, const std::string& text, bool withImage) {
    if (Current().createOnboardingAlert)
        Current().createOnboardingAlert(title, text, withImage);
    else if (GameManager* root = GameManager::GetInstance())
        root->CreateOnboardingAlert(title, text, withImage);
}

void HomeServices::SetStoreDriven(const std::string& how) {
    if (Current().setStoreDriven)
        Current().setStoreDriven(how);
    else if (GameManager* root = GameManager::GetInstance())
        root->storeDriven = how;
}

int HomeServices::OnBoarding() {
    if (Current().onBoarding) return Current().onBoarding();
    GameManager* root = GameManager::GetInstance();
    if (root && root->dataHandler && root->dataHandler->userDataModel) return root->dataHandler->userDataModel->on_boarding;
    // With no record the answer is 1, the value start-up routing requires before it sends a user
    // to Home, so callers do not see an unfinished onboarding.
    return 1;
}

bool HomeServices::IsHomeCurrent() {
    if (Current().isHomeCurrent) return Current().isHomeCurrent();
    UIManager* ui = UIManager::Instance();
    return ui && ui->GetCurrentScreenID() == ScreenId::Home;
}

std::string HomeServices::UrlFileName(const std::string& url) {
    // The query and fragment are cut off first, so a slash inside them cannot be taken for a
    // folder: "a/b/pic.png?x=1/2" gives "pic.png". A URL ending in a slash gives an empty name.
    std::string path = url.substr(0, url.find_first_of("?#"));
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void HomeServices::ProfilePicture(const std::string& url, bool isMyAccount, const std::string& nickname,
                                  SpriteHandler done) {
    if (Current().profilePicture) {
        Current().profilePicture(url, isMyAccount, nickname, std::move(done));
        return;
    }
    // Goes through DownloadFile rather than straight to the download, so a downloadFile function
    // that has been set also serves profile pictures. isMyAccount and nickname matter only to a
    // profilePicture function.
    DownloadFile(url, platform::Files::TemporaryCachePath(), UrlFileName(url), std::move(done));
}

void HomeServices::ShowPacksPopUp(const std::string& collectionId) {
    // Nothing is shown unless a function has been set, as there is no fallback to the root object
    // here.
    if (Current().showPacksPopUp) Current().showPacksPopUp(collectionId);
}
