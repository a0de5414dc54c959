/*
 * Forwards calls from the screens to a per-run table of optional callbacks and supplies a fallback
 * where an entry is empty. A typical method fetches the table through Current(), tests its entry
 * and then calls it, since calling an empty std::function throws. Queries without an entry give a
 * plain value such as null, false or none, and simple actions do nothing. Picture downloads, the
 * token check and giving up a contest have working fallbacks instead: a picture goes through
 * DirectDownload, which tries the copy on disk before FetchAndKeep asks the network.
 */
#include "app/screens/ShellRoot.h"

#include <filesystem>
#include <utility>

// The registered handler is read through its handle, which needs the type.
#include "app/screens/SceneHandler.h"
#include "engine/Engine.h"
#include "engine/Texture.h"
#include "engine/ui/PerEngine.h"
#include "model/home/HomeRecords.h"
#include "net/APIHandler.h"
#include "net/TokenFiles.h"
#include "platform/Files.h"
#include "platform/Worker.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"
#include "ui/RemoteImageBehaviour.h"

ShellRoot& ShellRoot::Current() { return engine::PerRunValue<ShellRoot>(); }

// Replaces the whole table with a fresh one rather than clearing entries one by one, so a field
// added to the shell's part later is reset without a change here. The home and top bar sections
// must be moved out before the assignment, which would otherwise wipe them, and are put back
// afterwards. A new section with its own reset needs the same treatment.
void ShellRoot::Reset() {
    ShellRoot& root = Current();
    Home home = std::move(root.home);
    TopBar topBar = std::move(root.topBar);
    root = ShellRoot{};
    root.home = std::move(home);
    root.topBar = std::move(topBar);
}

// Null has two sources, an empty entry or an entry that itself returns null, so callers need one
// null check for both.
PlaySoundManager* ShellRoot::SoundManager() { return Current().soundManager ? Current().soundManager() : nullptr; }

SceneController* ShellRoot::Controller() {
    return Current().sceneController ? Current().sceneController() : nullptr;
}

bool ShellRoot::IsVIPEnabled() { return Current().isVIPEnabled && Current().isVIPEnabled(); }
VIPManager* ShellRoot::VIPTimer() { return Current().vipTimer ? Current().vipTimer() : nullptr; }
void ShellRoot::SetThemeType(const std::string& type) {
    if (Current().setThemeType) Current().setThemeType(type);
}
void ShellRoot::EnableVIP(int32_t vipExpiryTime) {
    if (Current().enableVIP) Current().enableVIP(vipExpiryTime);
}
void ShellRoot::TeamLogo(const std::string& teamId, SpriteHandler done) {
    if (Current().teamLogo) Current().teamLogo(teamId, std::move(done));
}

bool ShellRoot::IsSpecialTheme() { return Current().isSpecialTheme && Current().isSpecialTheme(); }

// The registered handler wins, which avoids a search through the loaded objects. The search needs
// a running engine, so without one the answer is null instead of a lookup.
SceneHandler* ShellRoot::GetSceneHandler() {
    if (SceneHandler* registered = Current().sceneHandler.Get()) return registered;
    if (!engine::Engine::Current()) return nullptr;
    return engine::Object::FindObjectOfType<SceneHandler>();
}

namespace {
// A stored copy is used when it decodes; otherwise the picture is fetched and
// kept only when its bytes decode. Files are read and pictures decoded on a
// worker, within the downloaded-picture budget.
void FetchAndKeep(const std::string& url, const std::string& path, const std::string& fileName,
                  ShellRoot::SpriteHandler done) {
    // The callback owns copies of path, name and handler, because this function has returned by
    // the time the reply arrives. Any status outside the success range ends with a null picture
    // and leaves the disk untouched.
    platform::HttpClient::Instance().Get(url, {}, [path, fileName, done](const platform::HttpResponse& r) {
        if (!r.IsSuccessStatus()) {
            if (done) done(nullptr);
            return;
        }
        // The reply is only borrowed for the length of this callback, while decoding finishes
        // later, so the body is copied into the closure. These original bytes are what gets
        // stored, and a later DirectDownload can decode them the same way.
        platform::ImageDecoder::DecodeAsync(r.body, fileName, [path, fileName, done, bytes = r.body](
                                                                      std::shared_ptr<const engine::Texture> texture) {
            if (texture) {
                // The folder is taken from the joined path, so the directory created is the one
                // the file is written to, even if the name holds a subfolder.
                std::string folder = std::filesystem::path(path).parent_path().string();
                platform::Worker::Run([folder, path, bytes] {
                    platform::Files::EnsureDirectory(folder);
                    platform::Files::WriteAtomic(path, bytes);
                });
            }
            // The handler does not wait for the write above. A failed write therefore costs a new
            // download next time, not the picture now.
            if (done) done(texture ? platform::ImageDecoder::MakeSprite(texture, {0.5f, 0.5f}, fileName) : nullptr);
        });
    });
}

// Disk first, network second. The handler may run before this function returns when the input is
// refused, and later otherwise, so callers should not count on either order.
void DirectDownload(const std::string& url, const std::string& folder, const std::string& fileName,
                    ShellRoot::SpriteHandler done) {
    auto path = platform::SafeJoin(folder, fileName);
    // SafeJoin yields no path for a name it will not place in the folder. An empty URL is turned
    // away here too, even if a stored copy exists under that name.
    if (url.empty() || !path) {
        if (done) done(nullptr);
        return;
    }
    // A slot shared by the two closures below: the worker step fills it and the completion step
    // reads it. The outer pointer keeps the slot alive between them, and the inner one stays null
    // when nothing usable was stored.
    auto stored = std::make_shared<std::shared_ptr<const engine::Texture>>();
    platform::Worker::Run(
        [p = *path, fileName, stored] {
            // The size limit applies to the read. A missing, oversized or undecodable file leaves
            // the slot null and so leads to a download, whose good bytes are then written to the
            // same path.
            if (auto bytes = platform::Files::ReadOwnFile(p, platform::ImageDecoder::kMaxPictureFileBytes))
                *stored = platform::ImageDecoder::DecodeDownloaded(*bytes, fileName);
        },
        [url, p = *path, fileName, done, stored] {
            if (!*stored) {
                FetchAndKeep(url, p, fileName, done);
                return;
            }
            if (done) done(platform::ImageDecoder::MakeSprite(*stored, {0.5f, 0.5f}, fileName));
        });
}
}  // namespace


void ShellRoot::ResetHome() { Current().home = Home{}; }

// A connected downloader takes over completely, including the loader over loaderParent. The direct
// path shows no loader and ignores that argument.
void ShellRoot::DownloadFile(const std::string& url, const std::string& folder, const std::string& fileName,
                                SpriteHandler done, engine::Object* loaderParent) {
    if (Current().home.downloadFile) {
        Current().home.downloadFile(url, folder, fileName, std::move(done), loaderParent);
        return;
    }
    DirectDownload(url, folder, fileName, std::move(done));
}

std::string ShellRoot::UserId() { return Current().home.userId ? Current().home.userId() : std::string(); }

void ShellRoot::SwitchScreen(const Others& payload) {
    if (Current().home.switchScreen) Current().home.switchScreen(payload);
}

bool ShellRoot::IsRegisteredUser() { return Current().home.isRegisteredUser && Current().home.isRegisteredUser(); }

void ShellRoot::CreateOnboardingAlert(const std::string& title, const std::string& text, bool withImage) {
    if (Current().home.createOnboardingAlert) Current().home.createOnboardingAlert(title, text, withImage);
}

void ShellRoot::SetStoreDriven(const std::string& how) {
    if (Current().home.setStoreDriven) Current().home.setStoreDriven(how);
}

// The fallback is 1, not 0, because 0 would put an app without a user record into the first-run
// tour.
int ShellRoot::OnBoarding() { return Current().home.onBoarding ? Current().home.onBoarding() : 1; }

bool ShellRoot::IsHomeCurrent() { return Current().home.isHomeCurrent && Current().home.isHomeCurrent(); }

std::string ShellRoot::CacheFileName(const std::string& url) { return RemoteImageBehaviour::CacheFileName(url); }

// The fallback goes through DownloadFile, not straight to DirectDownload, so a connected
// downloader still serves profile pictures. It uses the URL alone: isMyAccount and nickname have
// no effect there, and no loader is requested.
void ShellRoot::ProfilePicture(const std::string& url, bool isMyAccount, const std::string& nickname,
                                  SpriteHandler done) {
    if (Current().home.profilePicture) {
        Current().home.profilePicture(url, isMyAccount, nickname, std::move(done));
        return;
    }
    DownloadFile(url, platform::Files::TemporaryCachePath(), CacheFileName(url), std::move(done));
}

void ShellRoot::ShowPacksPopUp(const std::string& collectionId) {
    if (Current().home.showPacksPopUp) Current().home.showPacksPopUp(collectionId);
}


void ShellRoot::ResetTopBar() { Current().topBar = TopBar{}; }

ScreenId ShellRoot::CurrentScreen() {
    return Current().topBar.currentScreen ? Current().topBar.currentScreen() : ScreenId::None;
}

int ShellRoot::SubViewCount() { return Current().topBar.subViewCount ? Current().topBar.subViewCount() : 0; }

void ShellRoot::BackToPreviousScreen() {
    if (Current().topBar.backToPreviousScreen) Current().topBar.backToPreviousScreen();
}

void ShellRoot::DismissAllSubviews() {
    if (Current().topBar.dismissAllSubviews) Current().topBar.dismissAllSubviews();
}

// Without an entry no alert appears and tapped is never called, so a caller must not leave work
// pending on an answer.
void ShellRoot::Confirm(const std::string& title, const std::string& text, std::vector<std::string> buttons,
                          std::function<void(bool)> tapped) {
    if (Current().topBar.confirm) Current().topBar.confirm(title, text, std::move(buttons), std::move(tapped));
}

void ShellRoot::SwitchScene(SceneType scene) {
    if (Current().topBar.switchScene) Current().topBar.switchScene(scene);
}

SceneType ShellRoot::CurrentSceneType() {
    return Current().topBar.currentScene ? Current().topBar.currentScene() : SceneType::None;
}

// The fallback looks at the token files themselves, so the answer is meaningful even before anyone
// fills the table.
bool ShellRoot::HasTokenFile() {
    return Current().topBar.hasTokenFile ? Current().topBar.hasTokenFile() : API::TokenFiles::HasToken();
}

bool ShellRoot::PackBattleTutorialRunning() {
    return Current().topBar.packBattleTutorialRunning && Current().topBar.packBattleTutorialRunning();
}

// None stands both for an empty entry and for an entry that reports no trade screen. Tab 0 is a
// real value, so test the optional itself and not the number.
std::optional<int> ShellRoot::TradeTab() {
    return Current().topBar.tradeTab ? Current().topBar.tradeTab() : std::nullopt;
}

void ShellRoot::CardHunterBackEvent() {
    if (Current().topBar.cardHunterBackEvent) Current().topBar.cardHunterBackEvent();
}

std::optional<bool> ShellRoot::InventoryMainPanelActive() {
    return Current().topBar.inventoryMainPanelActive ? Current().topBar.inventoryMainPanelActive() : std::nullopt;
}

void ShellRoot::InventoryBackToMainScreen() {
    if (Current().topBar.inventoryBackToMainScreen) Current().topBar.inventoryBackToMainScreen();
}

std::optional<ShellRoot::ContestState> ShellRoot::Contest() {
    return Current().topBar.contest ? Current().topBar.contest() : std::nullopt;
}

bool ShellRoot::LeaderBoardScrollActive() {
    return Current().topBar.leaderBoardScrollActive && Current().topBar.leaderBoardScrollActive();
}

void ShellRoot::ShowMainLeaderBoard() {
    if (Current().topBar.showMainLeaderBoard) Current().topBar.showMainLeaderBoard();
}

bool ShellRoot::IsTeamUpdated() { return Current().topBar.isTeamUpdated && Current().topBar.isTeamUpdated(); }

// An entry replaces the backend request instead of adding to it, so whoever sets one takes over
// the giving up of the place.
void ShellRoot::UnReserveContest(const std::string& seasonId) {
    if (Current().topBar.unReserveContest) {
        Current().topBar.unReserveContest(seasonId);
        return;
    }
    // The reply is not needed: the user is leaving the contest either way.
    API::APIHandler::FindOrCreate()->UnReserveContest(seasonId, false, nullptr);
}

void ShellRoot::SendContestRankAnalytics() {
    if (Current().topBar.sendContestRankAnalytics) Current().topBar.sendContestRankAnalytics();
}
