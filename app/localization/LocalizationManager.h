#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/json/Json.h"

// Something that shows localized content and re-applies it after a language load.
class ILocalizable {
public:
    virtual ~ILocalizable() = default;
    virtual void Refresh() = 0;
};

// The in-memory form of one language file.
struct LanguageData {
    std::string Language;
    std::vector<std::string> KeyList;
    std::vector<std::string> ValueList;
    bool hasKeys = false;
    bool hasValues = false;

    // Reads "Language", "Keys" and "Values"; nothing when the value is not an object.
    static std::optional<LanguageData> FromJson(const platform::Json& value);
    platform::Json ToJson() const;
    static std::vector<LanguageData> FromJsonArray(const platform::Json& value);
};

// The table of the loaded language and the components that follow it.
class LocalizationManager {
public:
    static constexpr const char* kResourceFolder = "Localization/";

    static LocalizationManager& Instance();

    // The eight languages that have files, in the order the device name is tested.
    static const std::vector<std::string>& SupportedLanguages();

    std::string selectedLanguage = "None";

    // The text of key, or key itself when the table has none.
    std::string GetText(const std::string& key) const;
    void LoadUsingSystemLanguage();
    // One of the eight names; "English" when the device name contains none of them.
    static std::string GetLanguageName(const std::string& deviceLanguage);
    void SetLanguague(const std::string& name);
    void LoadLanguage(const std::string& name);
    std::string GetCurrentLanguage() const { return selectedLanguage; }

    void Subscribe(ILocalizable* listener);
    void UnSubscribe(ILocalizable* listener);
    size_t SubscriberCount() const { return m_pszListeners.size(); }

private:
    LocalizationManager() = default;
    bool IsSubscribed(const ILocalizable* listener) const;

    std::unordered_map<std::string, std::string> m_LanguagePack;
    std::vector<ILocalizable*> m_pszListeners;
};
