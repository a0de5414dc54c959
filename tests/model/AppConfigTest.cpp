/*
 * Exercises how the application's configuration gets from JSON text into an AppConfig and out
 * again as URLs and file paths. Instance() loads the text through the engine's Resources and keeps
 * a config that loaded, while FromJson parses a given string with no asset involved. Tests that
 * bring their own text therefore set the resource root or a file override before they first ask
 * for the instance. Both entry points answer null instead of a half-filled object when the text
 * isn't a JSON object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/Resources.h"
#include "model/AppConfig.h"
#include "platform/Files.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRecord.h"
#include "support/Harness.h"

namespace {

class AppConfigTest : public ::testing::Test {
protected:
    // Has to stay declared before resDir, whose initializer calls h.DataDir(); members are
    // initialized in declaration order.
    test::Harness h;
    std::string resDir = h.DataDir() + "/res";
    // Replaces the asset under resDir. The folders are made first because an ofstream doesn't
    // create them, and the temporary stream closes at the end of its statement, so the text is on
    // disk when the caller goes on. It has no effect on loading until a test makes resDir the
    // resource root.
    void WriteAsset(const std::string& text) {
        std::filesystem::create_directories(resDir + "/Configuration");
        std::ofstream(resDir + "/Configuration/AppConfig_LIVE_Qorv.json") << text;
    }
};

TEST_F(AppConfigTest, ShippedAssetLoadsAndPointsAtLoopback) {
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config, AppConfig::Instance());  // cached
    for (const std::string* url : {&config->remoteConfigURLForLogin, &config->remoteConfigURLForUser,
                                   &config->remoteConfigURLFortimeStamp, &config->remoteConfigURLForTrade,
                                   &config->newsFeedURL}) {
        // rfind with position 0 can match only at the start, so this is a prefix test; the port
        // and path after the colon are free.
        EXPECT_EQ(url->rfind("http://127.0.0.1:", 0), 0u) << *url;
    }
    // Trade paths are appended without a leading separator.
    EXPECT_EQ(config->remoteConfigURLForTrade.back(), '/');
    // Encrypted files carry the suffix in their configured names.
    EXPECT_EQ(config->encryptedFileSuffix.size(), 10u);
    EXPECT_EQ(config->encryptionPassPhrase.size(), 31u);
    for (const std::string* p : {&config->TOKEN_DATA_PATH, &config->LINK_TOKEN_PATH, &config->TIMESTAMP_PATH,
                                 &config->TEAMS_INFO_PATH, &config->LOGIN_BANNES_INFO_PATH}) {
        EXPECT_NE(p->find(config->encryptedFileSuffix), std::string::npos) << *p;
    }
    EXPECT_FALSE(config->signingKey.empty());
    EXPECT_TRUE(config->pushKey.empty());
}

TEST_F(AppConfigTest, PathPropertiesJoinTheirFolderByConcatenation) {
    WriteAsset(R"({"TOKEN_DATA_PATH": "/token.bin", "SOCIAL_DATA_PATH": "/Social",
                   "LAUNCH_BANNERS_CACHE_PATH": "/Banners", "SCHEDULES_INFO_PATH": "schedules.json"})");
    h.Engine().GetResources().SetRoot(resDir);
    AppConfig* config = AppConfig::Instance();
    ASSERT_NE(config, nullptr);
    // The token and schedules names join the data folder, the social and banner names the cache
    // folder. The asset sets no name for the images, so ImagesPath() is the bare data folder.
    EXPECT_EQ(config->TokenPath(), h.DataDir() + "/token.bin");
    EXPECT_EQ(config->SocialImagesPath(), h.CacheDir() + "/Social");
    EXPECT_EQ(config->LaunchBannersCachePath(), h.CacheDir() + "/Banners");
    EXPECT_EQ(config->ImagesPath(), h.DataDir());
    // Without a leading separator the name is glued to the folder's last name.
    EXPECT_EQ(config->SchedulesInfoPath(), h.DataDir() + "schedules.json");
    EXPECT_EQ(config->remoteConfigURLForLogin, "");  // absent fields stay empty
}

TEST_F(AppConfigTest, MissingOrForeignAssetGivesNoneAndIsRetriedOnEachUse) {
    h.Engine().GetResources().SetRoot(resDir);
    EXPECT_EQ(AppConfig::Instance(), nullptr);
    // Valid JSON, but an array: parsing alone isn't enough, the top level has to be an object.
    WriteAsset("[1, 2, 3]");
    EXPECT_EQ(AppConfig::Instance(), nullptr);
    WriteAsset(R"({"appId": "x"})");
    // Drops the array text that Resources may still hold, so the next Instance() reads the new
    // file. The two failed calls before it leave nothing behind that blocks this load.
    h.Engine().GetResources().ClearCache();
    ASSERT_NE(AppConfig::Instance(), nullptr);
    EXPECT_EQ(AppConfig::Instance()->appId, "x");
}

TEST_F(AppConfigTest, ACommandLineFileOverridesTheAsset) {
    std::string file = h.DataDir() + "/override.json";
    std::ofstream(file) << R"({"remoteConfigURLForLogin": "http://127.0.0.1:9999/auth"})";
    // The override is keyed by the resource path, not by a file name. The root stays unchanged, so
    // the shipped asset is still there and the override has to win over it.
    h.Engine().GetResources().AddFileOverride(AppConfig::kResourcePath, file);
    ASSERT_NE(AppConfig::Instance(), nullptr);
    EXPECT_EQ(AppConfig::Instance()->remoteConfigURLForLogin, "http://127.0.0.1:9999/auth");
}

TEST_F(AppConfigTest, EveryShippedKeyIsReadIntoTheFieldOfItsName) {
    auto asset = h.Engine().GetResources().Load<engine::TextAsset>(AppConfig::kResourcePath);
    ASSERT_NE(asset, nullptr);
    const std::string& text = asset->text;
    platform::Json shipped;
    ASSERT_TRUE(platform::ParseJson(text, shipped));
    std::unique_ptr<AppConfig> config = AppConfig::FromJson(text);
    ASSERT_NE(config, nullptr);
    platform::Json read;
    // Writing the config back to JSON exposes each field under its own key, so the comparison
    // needs no list of fields.
    ASSERT_TRUE(platform::ParseJson(platform::ToJson(*config), read));
    // A shipped key that no field takes up is absent from the written text, reads as null and
    // fails against its value. The check runs one way: fields the asset doesn't mention are not
    // compared.
    for (const auto& [key, value] : shipped.items()) EXPECT_EQ(read.value(key, platform::Json()), value) << key;
}

TEST_F(AppConfigTest, FromJsonKeepsDefaultsAndRejectsNonObjects) {
    std::unique_ptr<AppConfig> config =
            AppConfig::FromJson(R"({"appId": "a", "unknownKey": [1], "storeUrl": null, "appId": "b"})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->appId, "b");  // a repeated key keeps its last value
    EXPECT_EQ(config->storeUrl, "");
    EXPECT_EQ(AppConfig::FromJson(""), nullptr);
    EXPECT_EQ(AppConfig::FromJson("not json"), nullptr);
    EXPECT_EQ(AppConfig::FromJson(R"("text")"), nullptr);
    EXPECT_EQ(AppConfig::FromJson("[]"), nullptr);
    // A UTF-8 byte order mark before the object is accepted. The last hex escape ends at the
    // brace, which isn't a hex digit.
    config = AppConfig::FromJson("\xEF\xBB\xBF{\"appId\": \"c\"}");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->appId, "c");
}

}  // namespace
