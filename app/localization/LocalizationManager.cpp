/*
 * Keeps the text table of one language and tells its subscribers when another is loaded. A device
 * or chosen name is first narrowed to a supported language, then LoadLanguage reads that
 * language's JSON file, refills the table and calls Refresh on the listeners, which read their
 * texts back through GetText. The table, the selected name and the listener list are shared by the
 * whole app through Instance.
 */
#include "app/localization/LocalizationManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Engine.h"
#include "platform/Device.h"

namespace {
// An item that is not a string becomes an empty one instead of being dropped, so keys and values
// stay aligned by index: ["a", 5, "c"] gives "a", "", "c".
std::vector<std::string> ReadStrings(const platform::Json& value) {
    std::vector<std::string> out;
    if (!value.is_array()) return out;
    for (const auto& item : value) out.push_back(item.is_string() ? item.get<std::string>() : std::string());
    return out;
}
}  // namespace

std::optional<LanguageData> LanguageData::FromJson(const platform::Json& value) {
    if (!value.is_object()) return std::nullopt;
    LanguageData data;
    if (auto it = value.find("Language"); it != value.end() && it->is_string()) data.Language = it->get<std::string>();
    // The flag records that the field was present, even if it was not an array and the list stays
    // empty.
    if (auto it = value.find("Keys"); it != value.end()) {
        data.KeyList = ReadStrings(*it);
        data.hasKeys = true;
    }
    if (auto it = value.find("Values"); it != value.end()) {
        data.ValueList = ReadStrings(*it);
        data.hasValues = true;
    }
    return data;
}

// The lists are written even when empty, so reading the result back sets both flags.
platform::Json LanguageData::ToJson() const {
    platform::Json out = platform::Json::object();
    out["Language"] = Language;
    out["Keys"] = KeyList;
    out["Values"] = ValueList;
    return out;
}

// Items that are not objects are skipped, so the result can be shorter than the array.
std::vector<LanguageData> LanguageData::FromJsonArray(const platform::Json& value) {
    std::vector<LanguageData> out;
    if (!value.is_array()) return out;
    for (const auto& item : value)
        if (auto data = FromJson(item)) out.push_back(std::move(*data));
    return out;
}

LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager manager;
    return manager;
}

const std::vector<std::string>& LocalizationManager::SupportedLanguages() {
    static const std::vector<std::string> names = {"English", "German",  "Italian", "French",
                                                   "Russian", "Spanish", "Chinese", "Portuguese"};
    return names;
}

std::string LocalizationManager::GetText(const std::string& key) const {
    auto it = m_LanguagePack.find(key);
    return it == m_LanguagePack.end() ? key : it->second;
}

void LocalizationManager::LoadUsingSystemLanguage() {
    SetLanguague(GetLanguageName(platform::Device::Info().systemLanguage));
}

// A case-sensitive search inside the device name: "ChineseSimplified" gives "Chinese". The first
// supported name found wins.
std::string LocalizationManager::GetLanguageName(const std::string& deviceLanguage) {
    for (const auto& name : SupportedLanguages())
        if (deviceLanguage.find(name) != std::string::npos) return name;
    return "English";
}

void LocalizationManager::SetLanguague(const std::string& name) {
    const auto& names = SupportedLanguages();
    // An unsupported name becomes "English" here; LoadLanguage itself makes no such check.
    selectedLanguage = std::find(names.begin(), names.end(), name) != names.end() ? name : "English";
    LoadLanguage(selectedLanguage);
}

void LocalizationManager::LoadLanguage(const std::string& name) {
    // Emptied before reading, so after a failed load every key reads as itself instead of in the
    // previous language.
    m_LanguagePack.clear();
    std::shared_ptr<const engine::TextAsset> asset;
    // A name with ".." could lead out of the resource folder, so it is treated like a file that
    // was not found.
    if (engine::Engine::Current() && !name.empty() && name.find("..") == std::string::npos)
        asset = engine::Resources::Get().Load<engine::TextAsset>(kResourceFolder + name);
    platform::Json root;
    std::optional<LanguageData> data;
    if (asset && platform::ParseJson(asset->text, root)) data = LanguageData::FromJson(root);
    if (!data) {
        engine::Debug::LogWarning("language file missing or unreadable: " + name);
    } else {
        // A key without a value stays out of the table, so it reads as itself.
        size_t count = std::min(data->KeyList.size(), data->ValueList.size());
        if (data->KeyList.size() != data->ValueList.size())
            engine::Debug::LogWarning("language file " + name + " has " + std::to_string(data->KeyList.size()) +
                                      " keys and " + std::to_string(data->ValueList.size()) + " values");
        // With 3 keys and 2 values only the first two are stored. try_emplace keeps the first
        // value of a repeated key.
        for (size_t i = 0; i < count; ++i) m_LanguagePack.try_emplace(data->KeyList[i], data->ValueList[i]);
    }
    // Set before the listeners run, because sprite and text localizers read it in Refresh. It
    // changes even when the load failed.
    selectedLanguage = name;
    // A refresh may subscribe or unsubscribe others: walk a copy, skip the ones gone since.
    std::vector<ILocalizable*> snapshot = m_pszListeners;
    // The check compares addresses only, so a listener destroyed during the walk is not touched,
    // provided it unsubscribed. One added during the walk is not refreshed by it.
    for (ILocalizable* listener : snapshot)
        if (IsSubscribed(listener)) listener->Refresh();
}

bool LocalizationManager::IsSubscribed(const ILocalizable* listener) const {
    return std::find(m_pszListeners.begin(), m_pszListeners.end(), listener) != m_pszListeners.end();
}

// Null and repeated listeners are ignored. The pointers are not owned, so a listener must
// unsubscribe before it is destroyed.
void LocalizationManager::Subscribe(ILocalizable* listener) {
    if (listener && !IsSubscribed(listener)) m_pszListeners.push_back(listener);
}

void LocalizationManager::UnSubscribe(ILocalizable* listener) {
    auto it = std::find(m_pszListeners.begin(), m_pszListeners.end(), listener);
    if (it != m_pszListeners.end()) m_pszListeners.erase(it);
}
