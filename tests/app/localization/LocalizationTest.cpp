/*
 * Checks how texts are looked up by key and how labels follow a change of language. A language is
 * a JSON file of parallel key and value lists, loaded through the shared LocalizationManager;
 * setting one refreshes the subscribed listeners, such as the TextLocalizer components that write
 * the texts into their labels. Some tests add small language files of their own with UseFile,
 * which must come before the load. Another scans the source tree for the keys the code names and
 * looks each of them up in every supported language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/localization/LocalizationManager.h"
#include "app/localization/TextLocalizer.h"
#include "app/util/Extensions.h"
#include "app/util/Utils.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

class LocalizationTest : public ::testing::Test {
protected:
    test::Harness h;
    // The manager is not owned by the fixture, so a test that reads texts loads the language it
    // needs first and does not rely on what another test left.
    LocalizationManager& manager = LocalizationManager::Instance();

    // A language file in a resource folder of this test.
    void UseFile(const std::string& name, const std::string& json) {
        fs::path file = fs::path(h.DataDir()) / (name + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a load can read it.
        std::ofstream(file) << json;
        h.Engine().GetResources().AddFileOverride("Localization/" + name, file);
    }
};

TEST_F(LocalizationTest, DeviceLanguageChoosesTheFile) {
    struct Case {
        const char* device;
        const char* loaded;
    };
    // Both Chinese variants share one file, and a device language without a file, such as Japanese
    // or an empty name, falls back to English.
    for (Case c : {Case{"English", "English"}, Case{"German", "German"}, Case{"ChineseTraditional", "Chinese"},
                   Case{"ChineseSimplified", "Chinese"}, Case{"Portuguese", "Portuguese"}, Case{"Japanese", "English"},
                   Case{"", "English"}}) {
        platform::Device::Info().systemLanguage = c.device;
        manager.LoadUsingSystemLanguage();
        EXPECT_EQ(manager.GetCurrentLanguage(), c.loaded) << c.device;
    }
    platform::Device::Info().systemLanguage = "German";
    manager.LoadUsingSystemLanguage();
    EXPECT_EQ(manager.GetText("Cancel"), "Abbrechen");
}

// Callers end the notice as a sentence; it must not come out with two stops.
TEST_F(LocalizationTest, TheRegisteredUsersNoticeEndsInOneStopInEveryLanguage) {
    // The registered-users notice already ends in a stop in every language.
    for (const char* language : {"English", "German", "Italian", "French", "Russian", "Spanish", "Chinese", "Portuguese"}) {
        manager.SetLanguague(language);
        const std::string notice = manager.GetText("OnlyRegisteredUsers");
        // EndSentence adds a stop only where one is lacking, so an unchanged text means the notice
        // already ends in one.
        EXPECT_EQ(StringExtensions::EndSentence(notice), notice) << language;
    }
    manager.SetLanguague("English");
}

TEST_F(LocalizationTest, FirstDuplicateWinsAndMissingKeysReadAsThemselves) {
    // The lists are paired by position: Ok takes first, the repeated Ok with second is passed
    // over, and Yes still gets Ja, the third value.
    UseFile("Test", R"({"Language":"Test","Keys":["Ok","Ok","Yes"],"Values":["first","second","Ja"]})");
    manager.LoadLanguage("Test");
    EXPECT_EQ(manager.GetText("Ok"), "first");
    EXPECT_EQ(manager.GetText("Yes"), "Ja");
    EXPECT_EQ(manager.GetText("NotThere"), "NotThere");
}

TEST_F(LocalizationTest, FewerValuesThanKeysLoadsThePairsThatExist) {
    // One value for three keys: Ok is paired with Fine, while Yes and No have no partner and read
    // as their own names.
    UseFile("Short", R"({"Keys":["Ok","Yes","No"],"Values":["Fine"]})");
    manager.LoadLanguage("Short");
    EXPECT_EQ(manager.GetText("Ok"), "Fine");
    EXPECT_EQ(manager.GetText("Yes"), "Yes");
    UseFile("Broken", "not json");
    manager.LoadLanguage("Broken");
    // The failed load does not leave the previous texts in place: Ok reads as its key again, not
    // as Fine.
    EXPECT_EQ(manager.GetText("Ok"), "Ok");
}

TEST_F(LocalizationTest, LocalizersShowKeysUntilALanguageLoadsThenTheirTexts) {
    UseFile("Empty", R"({"Keys":[],"Values":[]})");
    // With no keys at all, each lookup gives back the key, which is how a label looks before a
    // real language is loaded.
    manager.LoadLanguage("Empty");
    // The scope holds back activation until it is deleted below, so the localizer has its keys and
    // flags before it first writes to the label.
    engine::Engine::ActivationScope* scope = new engine::Engine::ActivationScope();
    engine::Object* o = engine::Object::Create("Label");
    auto* text = o->AddComponent<engine::Text>();
    auto* localizer = o->AddComponent<TextLocalizer>();
    localizer->TargetKeys = {"Cancel"};
    // Both flags are set on purpose: capitals win over isLower, so Cancel becomes CANCEL.
    localizer->capitalize = true;
    localizer->isLower = true;
    delete scope;
    EXPECT_EQ(text->text, "CANCEL");
    manager.SetLanguague("French");
    EXPECT_EQ(text->text, "ANNULER");

    // Two targets and one key: nothing changes.
    auto* other = engine::Object::Create("Other")->AddComponent<engine::Text>();
    other->text = "kept";
    // The localizer's own label and this one make two targets for the single key. On such a
    // mismatch neither is written, not even the first, which keeps its French text.
    localizer->TargetText.push_back(other);
    manager.SetLanguague("German");
    EXPECT_EQ(text->text, "ANNULER");
    EXPECT_EQ(other->text, "kept");
}

TEST_F(LocalizationTest, ARefreshThatRemovesAnotherListenerSkipsIt) {
    // The first listener removes the second in the middle of the round, which changes the
    // subscriber list while it is being walked.
    struct Listener : ILocalizable {
        int refreshed = 0;
        Listener* victim = nullptr;
        void Refresh() override {
            ++refreshed;
            if (victim) LocalizationManager::Instance().UnSubscribe(victim);
        }
    } first, second;
    first.victim = &second;
    manager.Subscribe(&first);
    manager.Subscribe(&second);
    // Subscribing a second time has no effect, so first is refreshed once, not twice.
    manager.Subscribe(&first);
    manager.SetLanguague("English");
    EXPECT_EQ(first.refreshed, 1);
    EXPECT_EQ(second.refreshed, 0);
    // The manager holds plain pointers and the listeners live on this stack, so first must leave
    // before the test returns. The second was already removed by first's Refresh.
    manager.UnSubscribe(&first);
}

TEST_F(LocalizationTest, CardParameterNamesAreUpperCasedTexts) {
    manager.SetLanguague("German");
    EXPECT_EQ(Utils::GetShortKeyCardParameter("pow"), "KRAFT");
    EXPECT_EQ(Utils::GetShortKeyCardParameter("skl"), "GESCHICK");
    EXPECT_EQ(Utils::GetShortKeyCardParameter("speed"), "TEMPO");
    EXPECT_EQ(Utils::GetShortKeyCardParameter("strn"), "STÄRKE");
    EXPECT_EQ(Utils::GetShortKeyCardParameter("hnds"), "TECHNIK");
    // An unknown parameter gives an empty text here, unlike GetText, which gives back the key.
    EXPECT_EQ(Utils::GetShortKeyCardParameter("pace"), "");
}

// Keys named in code as GetText("..."), SetTargetID("..."), Localized("..."), Loc("...") or
// Localize(label, "...") literals, in TargetKeys = {...} lists or in ...Keys[] = {...} tables,
// plus those the code reaches through other tables.
std::set<std::string> UsedKeys() {
    std::set<std::string> keys = {"Power", "Skill", "Speed", "Strength", "Technique", "Ok", "Settings",
                                  "StoragePermissionTitle", "StoragePermissionMessage", "StoragePermissionDenied",
                                  "StoragePermissionSettings", "Sleeves", "Covers"};
    fs::path root = fs::path(QORV_TEST_RESOURCES_DIR).parent_path();
    // The literal has to be the whole argument: GetText("Cancel") yields Cancel, while a call with
    // a variable or a joined string is not matched.
    std::regex call(R"(\b(?:GetText|SetTargetID|Localized|Loc)\(\s*"([^"]+)\"\s*\))");
    // A prefab's localized label: the key is the last text before the optional capitals flag.
    std::regex label(R"re(\bLocalize\((?:[^;"]|"[^"]*")*?,\s*"([^"]+)"\s*(?:,\s*(?:true|false)\s*)?\))re");
    // Takes everything between the braces as one piece, line breaks included. From TargetKeys =
    // {"Ok", "Yes"} it captures "Ok", "Yes", and the pattern below then picks out the two keys.
    std::regex list(R"((?:TargetKeys\s*=|Keys\[\d*\]\s*=)\s*\{([^}]*)\})");
    std::regex quoted(R"re("([^"]*)")re");
    for (const char* folder : {"app", "net", "ui", "cards", "account", "store", "trade", "battle", "contest", "hunt"}) {
        // A folder that is not there is skipped, since the directory iterator would throw on it.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            // The file is read whole, not line by line, so that a call or a list spread over
            // several lines still matches.
            text << in.rdbuf();
            std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), call), end; it != end; ++it) keys.insert((*it)[1]);
            for (std::sregex_iterator it(s.begin(), s.end(), label), end; it != end; ++it) keys.insert((*it)[1]);
            for (std::sregex_iterator it(s.begin(), s.end(), list), end; it != end; ++it) {
                // The inner iterator refers to this string while it runs, so the captured text
                // needs a named copy that outlives the loop.
                std::string items = (*it)[1];
                // Empty strings in a list are not keys: an empty key tells a localizer to leave
                // the text alone.
                for (std::sregex_iterator q(items.begin(), items.end(), quoted); q != end; ++q)
                    if (!(*q)[1].str().empty()) keys.insert((*q)[1]);
            }
        }
    }
    return keys;
}

TEST_F(LocalizationTest, EveryUsedKeyHasATextInEveryLanguage) {
    auto keys = UsedKeys();
    ASSERT_GT(keys.size(), 10u);
    for (const auto& language : LocalizationManager::SupportedLanguages()) {
        std::ifstream in(fs::path(QORV_TEST_RESOURCES_DIR) / "Localization" / (language + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        platform::Json json;
        ASSERT_TRUE(platform::ParseJson(text.str(), json)) << language;
        auto data = LanguageData::FromJson(json);
        ASSERT_TRUE(data) << language;
        // Equal lengths are required here because the check below uses a key's position as the
        // index into the values.
        ASSERT_EQ(data->KeyList.size(), data->ValueList.size()) << language;
        // The first of two entries wins, so a second one (often the translated one) would never show.
        std::set<std::string> listed;
        for (const auto& key : data->KeyList) EXPECT_TRUE(listed.insert(key).second) << language << " lists " << key << " twice";
        for (const auto& key : keys) {
            auto it = std::find(data->KeyList.begin(), data->KeyList.end(), key);
            ASSERT_NE(it, data->KeyList.end()) << language << " has no " << key;
            EXPECT_FALSE(data->ValueList[it - data->KeyList.begin()].empty()) << language << ": " << key;
        }
    }
}

TEST_F(LocalizationTest, TargetIdAndFontOnlyRefreshes) {
    manager.SetLanguague("Spanish");
    engine::Object* o = engine::Object::Create("Label");
    auto* text = o->AddComponent<engine::Text>();
    text->text = "from the layout";
    auto* localizer = o->AddComponent<TextLocalizer>();
    auto font = engine::Font::Default();
    // The entry named after the current language is the one applied: Spanish gives a minimum size
    // of 20 and a font size of 48, and the Russian entry is ignored.
    localizer->Fonts = {CustomFont{"Russian", font, 0, 0}, CustomFont{"Spanish", font, 20, 48}};
    localizer->Refresh();
    // An empty first key: fonts change, the text stays.
    EXPECT_EQ(text->text, "from the layout");
    EXPECT_EQ(text->font, font);
    EXPECT_EQ(text->fontSize, 48);
    EXPECT_EQ(text->resizeTextMinSize, 20);
    localizer->SetTargetID("Warning");
    EXPECT_EQ(text->text, "Advertencia");
    // With SelfTarget off, the label on the same object is no longer written, so the next key
    // leaves Advertencia standing.
    localizer->SelfTarget = false;
    localizer->SetTargetID("Cancel");
    EXPECT_EQ(text->text, "Advertencia");
}

TEST_F(LocalizationTest, LanguageDataRoundTrips) {
    platform::Json json;
    // Three elements go in and two come out, since the bare 3 is not an object. Other is not
    // carried over to the output, and Y, which has no lists, is kept with both flags false.
    ASSERT_TRUE(platform::ParseJson(R"([{"Language":"X","Keys":["a"],"Values":["b"],"Other":1},{"Language":"Y"}, 3])", json));
    auto list = LanguageData::FromJsonArray(json);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(platform::DumpJson(list[0].ToJson()), R"({"Language":"X","Keys":["a"],"Values":["b"]})");
    EXPECT_FALSE(list[1].hasKeys);
    EXPECT_FALSE(list[1].hasValues);
}
