#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "net/APIHandler.h"
#include "model/home/HomeRecords.h"

struct TeamDetailsModel;
struct TeamsZipModel;

// The launch downloads: at every start they bring the teams file, the team-logo
// archive and the login banners up to date while the loading view is on show.
// The stamps file remembers which archive and banner set were fetched last, so
// that an unchanged one is not fetched again. Held through the shared_ptr that
// Read gives: replies that arrive after it is gone are dropped.
class TimeStamps : public std::enable_shared_from_this<TimeStamps> {
public:
    // What the downloads use of the root object.
    struct RootServices {
        engine::Ref<API::APIHandler> apiHandler;
        // Receives the teams offered in the team filters (hideInFil false), in list order.
        std::function<void(std::vector<TeamDetailsModel>)> setAllTeams;
        // The root object's image download; empty: the client's DownloadImage run on the client.
        std::function<void(const std::string& url, const std::string& folder, const std::string& fileName,
                           API::APIHandler::ImageCallback callback)>
            downloadFile;
    };

    // Stored.
    std::string teams = "-1";  // zip_last_modified_time of the archive fetched last
    std::string loginBanners;  // c_dt of the first banner fetched last; "loginBanners" after none
    // Not stored.
    std::vector<std::string> downloads;  // one entry per launch download still running
    bool IsLaunchDownloadFinished = false;
    engine::Event<int32_t> OnSingleLaunchAPIFinished;  // progress: 5 per download, 1 per banner but the last
    engine::Event<> OnLaunchDownloadsFinished;
    std::vector<BannerDetailsModel> bannerDetailsList;
    RootServices gameManager;

    // The stored stamps; teams "-1" and empty loginBanners without a readable stamps file.
    static std::shared_ptr<TimeStamps> Read();
    // Starts the launch downloads.
    void GetLatestTimeStamps(RootServices root);
    // Writes the stamps file.
    bool Write() const;

    // The launch waits this long at most for what is only cosmetic (the login
    // banners, and the logo archive when a copy is already there); the rest
    // lands in the background.
    static constexpr double kCosmeticDeadlineSeconds = 4;
    double cosmeticDeadlineSeconds = kCosmeticDeadlineSeconds;
    // Banner pictures fetched at once.
    static constexpr size_t kParallelBannerDownloads = 3;

private:
    // Closes the named download's entry (once): progress 5, and the end when none is left.
    void OnDownloadFinished(const std::string& name);
    void OnCosmeticDeadline();
    void DownloadTeams();
    void DownloadLoginBanners();
    void DownloadNextBanner();
    void OnBannerDownloaded();
    void OnArchiveDownloaded(bool ok, const std::string& archivePath, const std::string& stamp);
    void DownloadFile(const std::string& url, const std::string& folder, const std::string& fileName,
                      API::APIHandler::ImageCallback callback);

    bool bannersSettled_ = false;  // the banners no longer hold the launch
    bool archiveCosmetic_ = false; // a logo copy exists, so the archive need not be waited for
    bool archiveSettled_ = false;
    size_t nextBanner_ = 0;
    size_t bannersInFlight_ = 0;
    size_t bannersDone_ = 0;
    std::string pendingBannerStamp_;  // stored once every banner is in
};
