/*
 * Keeps typed settings in one in-memory map and mirrors that map to a JSON file. Calls other than
 * Open pass through EnsureOpen, which loads the default file unless Open has already named one.
 * Lookups then read just the map, while a change rewrites the whole file through Save. The shared
 * store has no lock, so calls must not overlap between threads.
 */
#include "platform/PlayerPrefs.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/Files.h"
#include "platform/json/Json.h"

namespace platform {
namespace {
struct Store {
    std::string file;
    bool open = false;
    std::map<std::string, std::variant<int, float, std::string>> values;
};
// Preferences are a few dozen short values; anything far larger is not ours.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

Store& S() {
    static Store s;
    return s;
}
}  // namespace

void PlayerPrefs::Open(const std::string& file) {
    S().file = file;
    S().open = true;
    Load();
}

const std::string& PlayerPrefs::FilePath() {
    EnsureOpen();
    return S().file;
}

void PlayerPrefs::EnsureOpen() {
    if (!S().open) Open(Files::PersistentDataPath() + "/prefs.json");
}

// File format: {"key": {"i": 1}} / {"f": 0.5} / {"s": "text"}, so types survive a reload.
void PlayerPrefs::Load() {
    // Emptied first, so opening a second file does not mix its keys with those of the first.
    S().values.clear();
    std::error_code ec;
    // The link itself is looked at, not its target: a dangling link counts as present and goes on
    // to the read below instead of passing for a missing file.
    const bool present = std::filesystem::symlink_status(S().file, ec).type() != std::filesystem::file_type::not_found;
    if (!present) return;
    auto text = Files::ReadOwnFile(S().file, kMaxFileBytes);
    if (text && text->empty()) return;
    // Parsing runs with exceptions off and yields a non-object for bad syntax, so a failed read,
    // too deep nesting and broken text all reach the branch below.
    nlohmann::json doc =
        text && JsonDepthWithin(*text) ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        // Kept for whoever wants it back; the next save starts a new file beside it.
        const std::string aside = S().file + ".unreadable";
        // An older copy makes way for this one. The rename overwrites ec, so the warning depends
        // on the rename alone.
        std::filesystem::remove(aside, ec);
        std::filesystem::rename(S().file, aside, ec);
        engine::Debug::LogWarning(ec ? "preferences file unreadable; starting empty"
                                     : "preferences file unreadable; kept as " + aside + ", starting empty");
        return;
    }
    for (auto& [key, v] : doc.items()) {
        if (!v.is_object()) continue;
        // The tag decides the type, not the look of the number: {"f": 2} comes back as a float. An
        // entry without a usable tag is skipped and so vanishes from the file at the next save.
        if (auto i = v.find("i"); i != v.end() && i->is_number_integer()) {
            S().values[key] = i->get<int>();
        } else if (auto f = v.find("f"); f != v.end() && f->is_number()) {
            S().values[key] = f->get<float>();
        } else if (auto s = v.find("s"); s != v.end() && s->is_string()) {
            S().values[key] = s->get<std::string>();
        }
    }
}

bool PlayerPrefs::Save() {
    EnsureOpen();
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : S().values) {
        if (auto* i = std::get_if<int>(&v)) doc[key] = {{"i", *i}};
        else if (auto* f = std::get_if<float>(&v)) doc[key] = {{"f", *f}};
        else doc[key] = {{"s", std::get<std::string>(v)}};
    }
    bool ok = Files::WriteAtomic(S().file, doc.dump());
    if (!ok) engine::Debug::LogWarning("preferences could not be saved");
    return ok;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    EnsureOpen();
    S().values[key] = value;
    // If the write fails, the new value still holds in memory, and the next change writes the full
    // map again.
    Save();
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    EnsureOpen();
    S().values[key] = value;
    Save();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    EnsureOpen();
    S().values[key] = value;
    Save();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    EnsureOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    // No conversion between types: after SetInt("a", 1), GetFloat("a", 0.5f) gives 0.5.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    EnsureOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureOpen();
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureOpen();
    return S().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureOpen();
    // Removing an unknown key leaves the file untouched.
    if (S().values.erase(key)) Save();
}

void PlayerPrefs::DeleteAll() {
    EnsureOpen();
    S().values.clear();
    Save();
}

}  // namespace platform
