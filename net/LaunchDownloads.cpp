/*
 * Fetches pictures and archives for the backend client and runs the launch's downloads on top of
 * that. GetLatestTimeStamps sends the team and banner requests and sets the cosmetic deadline. A
 * reply that the launch should wait for puts a name into downloads; OnDownloadFinished takes it
 * out, raises the events and saves the stamps. Replies and deadline may come in either order, so
 * bannersSettled_ and archiveSettled_ record what has already been closed. Pictures are decoded
 * and the archive is unpacked on platform::Worker, and the steps deferred on TimeStamps go through
 * Guarded.
 */
#include "net/LaunchDownloads.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/AppConfig.h"
#include "model/cards/TeamDetailsModel.h"
#include "engine/Log.h"
#include "net/FileEncryptor.h"
#include "platform/Files.h"
#include "platform/Worker.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"
#include "platform/json/JsonRecord.h"
#include "platform/text/Text.h"
#include "platform/zip/ZipExtractor.h"

namespace fs = std::filesystem;

namespace {

// The stored part of the stamps.
struct TimeStampsFile {
    std::string teams = "-1";
    std::string loginBanners;
};
JSON_RECORD(TimeStampsFile, teams, loginBanners)

const AppConfig* Config() { return AppConfig::Instance(); }

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Looks at the folder's own entries only, so files in subfolders do not count. A missing or
// unreadable folder sets ec, which ends the loop without an exception and gives false.
bool HasFile(const std::string& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) return true;
    return false;
}

void RemoveFolder(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<const engine::Texture> texture, const std::string& name) {
    if (!texture) return nullptr;
    return platform::ImageDecoder::MakeSprite(std::move(texture), {0.5f, 0.5f}, name);
}

// Decodes off the main thread (scaled to a banner's size and the picture budget)
// and, when the bytes were a picture and a target is given, stores them there.
void DecodeOffMain(std::string bytes, std::string name, std::optional<std::string> target,
                   API::APIHandler::ImageCallback callback) {
    // Both steps share this slot: the worker step fills it and the completion step reads it. Left
    // null, it makes SpriteOf return null, which is how the callback learns of a failure. A failed
    // write only logs, and the callback still gets its picture.
    auto texture = std::make_shared<std::shared_ptr<const engine::Texture>>();
    platform::Worker::Run(
        [bytes = std::move(bytes), name, target = std::move(target), texture] {
            *texture = platform::ImageDecoder::DecodeDownloaded(bytes, name, platform::ImageDecoder::kMaxBannerSide);
            // Only a picture is kept: anything else would stand in for it until the stamp changes.
            if (*texture && target && !platform::Files::WriteAtomic(*target, bytes))
                engine::Debug::LogWarning("downloaded image could not be stored");
        },
        [texture, name, callback = std::move(callback)] {
            if (callback) callback(SpriteOf(*texture, name));
        });
}

// Reads and decodes a stored picture off the main thread.
void DecodeStoredOffMain(std::string path, std::string name, API::APIHandler::ImageCallback callback) {
    auto texture = std::make_shared<std::shared_ptr<const engine::Texture>>();
    platform::Worker::Run(
        [path = std::move(path), name, texture] {
            if (auto bytes = API::APIHandler::LoadTexture(path))
                *texture = platform::ImageDecoder::DecodeDownloaded(*bytes, name, platform::ImageDecoder::kMaxBannerSide);
        },
        [texture, name, callback = std::move(callback)] {
            if (callback) callback(SpriteOf(*texture, name));
        });
}

// Safe to hand a deferred step: it runs only while the stamps are alive (and
// held by a shared_ptr, as Read gives them).
template <class F>
auto Guarded(std::weak_ptr<TimeStamps> self, F f) {
    // Holds the object weakly, so a pending reply does not keep it alive; the lock then keeps it
    // alive until f returns. For an object no shared_ptr owns, weak_from_this is empty and f never
    // runs.
    return [weak = std::move(self), f = std::move(f)](auto&&... args) {
        if (auto s = weak.lock()) f(*s, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

// ---- Downloads of the backend client ----

namespace API {

bool APIHandler::IsImage(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = platform::Text::ToLower(name.substr(dot + 1));
    // Judges the name alone: "Logo.PNG" passes, while "0", having no dot, was turned away above.
    return ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "gif";
}

std::optional<std::string> APIHandler::LoadTexture(const std::string& path) {
    return platform::Files::ReadOwnFile(path, kMaxImageBytes);
}

void APIHandler::LoadSprite(const std::string& path, std::function<void(std::optional<std::string>)> callback) {
    // The callback receives the file's undecoded bytes, not a sprite.
    platform::Worker::Run<std::optional<std::string>>([path] { return LoadTexture(path); }, std::move(callback));
}

// The parameters are values because the coroutine keeps using them after co_await, when the
// caller's own strings may be gone.
engine::Routine APIHandler::DownloadImage(std::string URL, std::string FilePath, std::string FileName,
                                          ImageCallback callback) {
    if (URL.empty()) {
        if (callback) callback(nullptr);
        co_return;
    }
    platform::Files::EnsureDirectory(FilePath);
    // An empty name is downloaded every time and never stored. A name that
    // would leave the folder is refused.
    std::optional<std::string> target;
    if (!FileName.empty()) {
        target = platform::SafeJoin(FilePath, FileName);
        if (!target) {
            engine::Debug::LogWarning("image file name leaves its folder; not downloaded");
            if (callback) callback(nullptr);
            co_return;
        }
    }

    // A stored file answers for its name whatever the URL is. A picture that changed under the
    // same name is therefore fetched only after the old file has been removed.
    if (target && platform::Files::Exists(*target)) {
        if (!callback) co_return;
        // A stored login banner is named by its index, such as "0", so it answers null here.
        // OnBannerDownloaded takes no notice of the sprite and counts it as done.
        if (!IsImage(FileName)) {
            callback(nullptr);
            co_return;
        }
        DecodeStoredOffMain(*target, FileName, std::move(callback));
        co_return;
    }

    platform::HttpRequest request;
    request.url = URL;
    request.timeoutSeconds = downloadTimeoutSeconds;
    request.stallSeconds = kDownloadStallSeconds;
    request.maxBodyBytes = kMaxImageBytes;
    auto op = platform::HttpClient::Instance().Send(std::move(request));
    co_await op;
    const platform::HttpResponse& response = op->Response();
    if (!response.IsSuccessStatus()) {
        if (callback) callback(nullptr);
        co_return;
    }
    // A success status can still come with an error text as its body. This test applies only where
    // the body would be stored.
    if (target && response.body.find("AccessDenied") != std::string::npos) {
        if (callback) callback(nullptr);
        co_return;
    }
    DecodeOffMain(response.body, FileName, target, std::move(callback));
}

namespace {

engine::Routine DownloadRoutine(std::string url, std::string target, double timeoutSeconds,
                                std::function<void(bool)> callback) {
    platform::HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    request.stallSeconds = APIHandler::kDownloadStallSeconds;
    request.maxBodyBytes = APIHandler::kMaxArchiveBytes;
    // Written (atomically) only for a 2xx answer: an error page never replaces the file.
    request.downloadPath = target;
    auto op = platform::HttpClient::Instance().Send(std::move(request));
    co_await op;
    bool ok = op->Response().IsSuccessStatus();
    if (callback) callback(ok);
}

}  // namespace

void APIHandler::Download(const std::string& url, const std::string& filePath, const std::string& fileName,
                          std::function<void(bool)> callback) {
    std::optional<std::string> target = platform::SafeJoin(filePath, fileName);
    if (!target || !platform::Files::EnsureDirectory(filePath)) {
        // This answer comes before Download returns, so the caller must have its own state ready
        // beforehand.
        if (callback) callback(false);
        return;
    }
    StartRoutine(DownloadRoutine(url, *target, downloadTimeoutSeconds, std::move(callback)));
}

}  // namespace API

// ---- Launch downloads ----

std::shared_ptr<TimeStamps> TimeStamps::Read() {
    auto stamps = std::make_shared<TimeStamps>();
    const AppConfig* config = Config();
    if (!config) return stamps;
    std::optional<std::string> text = FileEncryptor::Read(config->TimeStampsPath());
    TimeStampsFile stored;
    if (text && platform::ReadJson(*text, stored)) {
        stamps->teams = stored.teams;
        stamps->loginBanners = stored.loginBanners;
    }
    return stamps;
}

bool TimeStamps::Write() const {
    const AppConfig* config = Config();
    if (!config) return false;
    return FileEncryptor::Write(config->TimeStampsPath(), platform::ToJson(TimeStampsFile{teams, loginBanners}));
}

void TimeStamps::GetLatestTimeStamps(RootServices root) {
    IsLaunchDownloadFinished = false;
    gameManager = std::move(root);
    downloads.clear();
    // Cleared before the requests go out, since the replies and the deadline decide by these
    // flags.
    bannersSettled_ = archiveCosmetic_ = archiveSettled_ = false;
    nextBanner_ = bannersInFlight_ = bannersDone_ = 0;
    DownloadTeams();
    DownloadLoginBanners();
    if (API::APIHandler* api = gameManager.apiHandler.Get())
        api->Invoke("launchCosmeticDeadline", cosmeticDeadlineSeconds,
                    Guarded(weak_from_this(), [](TimeStamps& self) { self.OnCosmeticDeadline(); }));
    // Both replies come later, so this always holds here; nobody listens yet.
    if (downloads.empty()) {
        // IsLaunchDownloadFinished stays false here; only OnDownloadFinished sets it.
        OnLaunchDownloadsFinished.Raise();
        Write();
    }
}

void TimeStamps::OnDownloadFinished(const std::string& name) {
    // A name that is no longer listed raises nothing and only saves the stamps. That is the case
    // of a logo archive that ends after the deadline closed "teams": its new stamp is still
    // stored.
    auto it = std::find(downloads.begin(), downloads.end(), name);
    if (it != downloads.end()) {
        // Listeners must leave downloads unchanged, because the iterator is used again right after
        // them.
        OnSingleLaunchAPIFinished.Raise(5);
        downloads.erase(it);
        if (downloads.empty()) {
            // Set before the event, so that listeners already read true.
            IsLaunchDownloadFinished = true;
            OnLaunchDownloadsFinished.Raise();
        }
    }
    Write();
}

void TimeStamps::OnCosmeticDeadline() {
    if (!bannersSettled_) {
        engine::Debug::LogWarning("login banners are late; the launch goes on without them");
        bannersSettled_ = true;
        // If the banner list itself has not come yet, there is no entry to close. One is added so
        // that closing it still gives progress 5 and can end the launch.
        if (std::find(downloads.begin(), downloads.end(), "loginBanners") == downloads.end())
            downloads.push_back("loginBanners");
        OnDownloadFinished("loginBanners");
    }
    // archiveCosmetic_ is true only when logos were there before the request; without them the
    // launch goes on waiting. The download itself is not stopped, and OnArchiveDownloaded still
    // unpacks it later.
    if (archiveCosmetic_ && !archiveSettled_) {
        engine::Debug::LogWarning("logo archive is late; the launch goes on with the copy there is");
        archiveSettled_ = true;
        OnDownloadFinished("teams");
    }
}

void TimeStamps::DownloadFile(const std::string& url, const std::string& folder, const std::string& fileName,
                              API::APIHandler::ImageCallback callback) {
    if (gameManager.downloadFile) {
        gameManager.downloadFile(url, folder, fileName, std::move(callback));
        return;
    }
    API::APIHandler* api = gameManager.apiHandler.Get();
    // Without a client the null answer comes at once, so a banner still counts as done and the
    // count can reach its end.
    if (!api) {
        if (callback) callback(nullptr);
        return;
    }
    api->StartRoutine(api->DownloadImage(url, folder, fileName, std::move(callback)));
}

void TimeStamps::DownloadTeams() {
    const AppConfig* config = Config();
    API::APIHandler* api = gameManager.apiHandler.Get();
    if (!config || !api) return;
    const std::string logoFolder = config->LogoImagesPath();
    if (!IsFolder(logoFolder)) platform::Files::EnsureDirectory(logoFolder);
    // Measured before the request goes out. The reply uses it twice: an empty folder forces a
    // fetch, and a filled one makes the archive cosmetic.
    const bool logoFolderEmpty = !HasFile(logoFolder);

    api->GetTeamsList(Guarded(weak_from_this(), [logoFolder, logoFolderEmpty](TimeStamps& self, bool ok,
                                                                                 const TeamsZipModel& model) {
        // No entry has been opened yet, so a failed reply leaves the stored teams file alone and
        // does not hold the launch.
        if (!ok) return;
        const AppConfig* config = Config();
        if (!config) return;
        if (!FileEncryptor::Write(config->TeamsInfoPath(), platform::ToJson(model)))
            engine::Debug::LogWarning("teams file could not be written");
        // The file written above keeps the hidden teams too; only this list leaves them out.
        if (self.gameManager.setAllTeams) {
            std::vector<TeamDetailsModel> shown;
            std::copy_if(model.list.begin(), model.list.end(), std::back_inserter(shown),
                         [](const TeamDetailsModel& team) { return !team.hideInFil; });
            self.gameManager.setAllTeams(std::move(shown));
        }
        if (model.zip_url.empty()) return;

        std::optional<std::string> archive =
            platform::SafeJoin(platform::Files::TemporaryCachePath(), config->LOGO_IMAGES_FOLDER + ".zip");
        if (!archive) return;
        // An empty stamp never counts as current, even when the stored one is empty as well. If
        // the zip has gone from the temporary folder, it is fetched again although its stamp
        // matches.
        const bool current = !model.zip_last_modified_time.empty() && model.zip_last_modified_time == self.teams &&
                             platform::Files::Exists(*archive);
        if (current && !logoFolderEmpty) return;

        API::APIHandler* api = self.gameManager.apiHandler.Get();
        if (!api) return;
        // Entry and flag must be set before Download, which may call back at once;
        // OnDownloadFinished closes only names it finds in the list.
        self.downloads.push_back("teams");
        self.archiveCosmetic_ = !logoFolderEmpty;
        api->Download(model.zip_url, platform::Files::TemporaryCachePath(), config->LOGO_IMAGES_FOLDER + ".zip",
                      Guarded(self.weak_from_this(),
                              [archive = *archive, stamp = model.zip_last_modified_time](TimeStamps& s, bool done) {
                                  s.OnArchiveDownloaded(done, archive, stamp);
                              }));
    }));
}

void TimeStamps::OnArchiveDownloaded(bool ok, const std::string& archivePath, const std::string& stamp) {
    if (!ok) {
        // The stamp stays, so the next launch fetches the archive again.
        archiveSettled_ = true;
        OnDownloadFinished("teams");
        return;
    }
    const AppConfig* config = Config();
    const std::string logoFolder = config ? config->LogoImagesPath() : std::string();
    auto result = std::make_shared<platform::ZipResult>();
    platform::Worker::Run([archivePath, logoFolder, result] {
        if (!logoFolder.empty()) *result = platform::ZipExtractor::ExtractFile(archivePath, logoFolder);
    },
                          Guarded(weak_from_this(), [result, stamp](TimeStamps& self) {
                              // The stamp moves only after a successful unpacking, so a refused
                              // archive is fetched again at the next launch. OnDownloadFinished
                              // below saves it.
                              if (result->ok) self.teams = stamp;
                              else engine::Debug::LogWarning("logo archive refused: " + result->error);
                              self.archiveSettled_ = true;
                              self.OnDownloadFinished("teams");
                          }));
}

void TimeStamps::DownloadLoginBanners() {
    API::APIHandler* api = gameManager.apiHandler.Get();
    if (!api) return;
    api->GetBannersData("login", Guarded(weak_from_this(), [](TimeStamps& self, bool ok,
                                                                 const std::vector<BannerDetailsModel>& list) {
        // A failed read never replaces the list there is.
        if (const AppConfig* config = Config(); config && ok) {
            BannerResponseModel file;
            file.data = list;
            if (!FileEncryptor::Write(config->LoginBannersInfoPath(), platform::ToJson(file)))
                engine::Debug::LogWarning("login-banner file could not be written");
        }
        if (!ok || list.empty()) {
            // A failed reply and an empty list both put this text in place of the stamp, so a
            // later list whose first c_dt differs from it is downloaded anew.
            self.loginBanners = "loginBanners";
            // The deadline has already closed the entry, so only the stamp is left to save.
            if (self.bannersSettled_) {
                self.Write();
                return;
            }
            self.bannersSettled_ = true;
            // Opened and closed in one go, so this step gives its progress 5 even with nothing to
            // download.
            self.downloads.push_back("loginBanners");
            self.OnDownloadFinished("loginBanners");
            return;
        }
        self.bannerDetailsList = list;
        // After the deadline no entry is opened, and the pictures load in the background.
        if (!self.bannersSettled_) self.downloads.push_back("loginBanners");
        const AppConfig* config = Config();
        const std::string folder = config ? config->LaunchBannersCachePath() : std::string();
        const std::string& first = list.front().c_dt;
        // Only the first banner's file, "0", is checked for the whole set. If that one failed to
        // download, the set is fetched again even though the stamp matches.
        if (!IsFolder(folder) || self.loginBanners != first || !platform::Files::Exists(folder + "/0")) {
            // The old files have to go first: the new banners reuse the names "0", "1" and so on,
            // and DownloadImage does not fetch a name that exists.
            if (IsFolder(folder)) RemoveFolder(folder);
            platform::Files::EnsureDirectory(folder);
            // The stamp is stored once every banner is in, so a launch cut short fetches them again.
            self.pendingBannerStamp_ = first;
            // The teams download may save the stamps while banners are still loading; the old
            // value must not be stored beside a half-filled folder.
            self.loginBanners.clear();
            self.nextBanner_ = self.bannersDone_ = self.bannersInFlight_ = 0;
            // Each finished banner starts the next, so this sets how many run side by side. Of
            // five banners, 0, 1 and 2 start here, and 3 and 4 follow as the first two end.
            for (size_t i = 0; i < kParallelBannerDownloads; ++i) self.DownloadNextBanner();
            return;
        }
        if (self.bannersSettled_) return;
        self.bannersSettled_ = true;
        self.OnDownloadFinished("loginBanners");
    }));
}

void TimeStamps::DownloadNextBanner() {
    if (nextBanner_ >= bannerDetailsList.size()) return;
    // The index is taken before the download starts, because DownloadFile may call back before it
    // returns and OnBannerDownloaded then calls this method again.
    const size_t index = nextBanner_++;
    ++bannersInFlight_;
    const AppConfig* config = Config();
    const std::string folder = config ? config->LaunchBannersCachePath() : std::string();
    DownloadFile(bannerDetailsList[index].a_img, folder, std::to_string(index),
                 Guarded(weak_from_this(),
                         [](TimeStamps& self, std::shared_ptr<engine::Sprite>) { self.OnBannerDownloaded(); }));
}

void TimeStamps::OnBannerDownloaded() {
    if (bannersInFlight_ > 0) --bannersInFlight_;
    // Failed pictures count too, so one bad banner cannot hold up the launch.
    ++bannersDone_;
    if (bannersDone_ < bannerDetailsList.size()) {
        // With five banners in time, the first four give 1 each and the last closes the entry for
        // 5, making 9.
        if (!bannersSettled_) OnSingleLaunchAPIFinished.Raise(1);
        DownloadNextBanner();
        return;
    }
    // Reached once the whole list has been answered; only now may the next launch take the set as
    // fetched.
    loginBanners = pendingBannerStamp_;
    if (bannersSettled_) {
        Write();
        return;
    }
    bannersSettled_ = true;
    OnDownloadFinished("loginBanners");
}
