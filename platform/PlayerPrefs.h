#pragma once

#include <map>
#include <string>
#include <variant>

namespace platform {

// Key-value preferences with int, float and string values, kept in one file
// in the persistent data folder. Every change is written through at once.
class PlayerPrefs {
public:
    // Points the store at a file and loads it (missing or unreadable: empty).
    static void Open(const std::string& file);
    // The file in use; opens "<persistent data>/prefs.json" on first use.
    static const std::string& FilePath();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // A missing key, or one holding another type, gives the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

private:
    using Value = std::variant<int, float, std::string>;
    static void EnsureOpen();
    static void Load();
};

}  // namespace platform
