/*
 * Loads the configuration once per engine run and hands out a plain pointer to the single cached
 * copy. Instance checks the run id, parses through FromJson and replaces the cache only after a
 * successful parse. The path methods read the loaded fields and join them to a device folder on
 * each call, so they store nothing.
 */
#include "model/AppConfig.h"

#include <memory>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "platform/Files.h"

namespace {
// A function-local static is built on first call, so the cache is ready even for a caller that
// runs during static initialisation.
std::unique_ptr<AppConfig>& Owned() {
    static std::unique_ptr<AppConfig> owned;
    return owned;
}
uint64_t gLoadedRun = 0;  // the engine run the cached asset was loaded in
}  // namespace

std::unique_ptr<AppConfig> AppConfig::FromJson(const std::string& text) {
    // Editors may save a UTF-8 byte order mark, which the JSON reader rejects.
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    auto config = std::make_unique<AppConfig>();
    // A failed read may leave some fields filled, so the whole object is dropped instead of being
    // returned in part.
    if (!platform::ReadJson(body, *config)) return nullptr;
    return config;
}

AppConfig* AppConfig::Instance() {
    engine::Engine* e = engine::Engine::Current();
    std::unique_ptr<AppConfig>& owned = Owned();
    // With no engine, the last loaded asset still answers.
    if (owned && (!e || e->RunId() == gLoadedRun)) return owned.get();
    if (!e) return nullptr;
    auto asset = e->GetResources().Load<engine::TextAsset>(kResourcePath);
    // Failures are not cached: each later call in this run loads and logs again, and an asset from
    // an earlier run stays in the cache.
    if (!asset) {
        engine::Debug::LogError("configuration asset missing");
        return nullptr;
    }
    std::unique_ptr<AppConfig> config = FromJson(asset->text);
    if (!config) {
        engine::Debug::LogError("configuration asset is not a configuration");
        return nullptr;
    }
    // This frees the asset of the previous run, so pointers obtained from Instance then must not
    // be kept across runs.
    owned = std::move(config);
    gLoadedRun = e->RunId();
    return owned.get();
}

// Pointers handed out earlier dangle after this; callers have to ask Instance again.
void AppConfig::Reset() {
    gLoadedRun = 0;
    Owned().reset();
}

namespace {
// With the folder "/data/app", the field "/teams" gives "/data/app/teams", while "teams" would
// give "/data/appteams".
std::string Data(const std::string& field) { return platform::Files::PersistentDataPath() + field; }
std::string Cache(const std::string& field) { return platform::Files::TemporaryCachePath() + field; }
}  // namespace

std::string AppConfig::SchedulesInfoPath() const { return Data(SCHEDULES_INFO_PATH); }
std::string AppConfig::TeamsInfoPath() const { return Data(TEAMS_INFO_PATH); }
std::string AppConfig::LoginBannersInfoPath() const { return Data(LOGIN_BANNES_INFO_PATH); }
std::string AppConfig::ImagesPath() const { return platform::Files::PersistentDataPath(); }
std::string AppConfig::LogoImagesPath() const { return Data(LOGO_IMAGES_PATH); }
std::string AppConfig::HelmetImagesPath() const { return Data(HELMENT_IMAGES_PATH); }
std::string AppConfig::SocialImagesPath() const { return Cache(SOCIAL_DATA_PATH); }
std::string AppConfig::TokenPath() const { return Data(TOKEN_DATA_PATH); }
std::string AppConfig::LinkTokenPath() const { return Data(LINK_TOKEN_PATH); }
std::string AppConfig::TimeStampsPath() const { return Data(TIMESTAMP_PATH); }
std::string AppConfig::LaunchBannersCachePath() const { return Cache(LAUNCH_BANNERS_CACHE_PATH); }
std::string AppConfig::ProfilePicsPath() const { return Data(PROFILEIMAGES_PATH); }
