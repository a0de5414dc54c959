/*
 * Offers static helpers that share no state besides a random generator kept per thread. The
 * distance and point functions convert degrees to radians through deg2rad before any trigonometry.
 * The folder functions pass an error code to their filesystem calls and return nothing, so a
 * caller who must know the outcome has to check afterwards, for example with FileExist.
 * CopyDirectory builds on CreateDirectory and then downloads file by file on the calling thread.
 */
#include "app/util/Utils.h"

#include <cmath>
#include <random>
#include <system_error>

#include "app/util/Extensions.h"
#include "app/localization/LocalizationManager.h"
#include "engine/Log.h"
#include "platform/Files.h"
#include "platform/text/Text.h"
#include "platform/http/HttpClient.h"

namespace fs = std::filesystem;

float Utils::deg2rad(float deg) { return deg * 0.017453292f; }

float Utils::getDistanceFromLatLonInKm(float lat1, float lon1, float lat2, float lon2) {
    const float R = 6371.0f;
    float dLat = deg2rad(lat2 - lat1);
    float dLon = deg2rad(lon2 - lon1);
    // The squared half chord between the points on a unit sphere. For one degree of latitude on
    // the same meridian, a is about 0.0000762, c about 0.01745 and the result about 111.2 km.
    float a = std::sin(dLat / 2) * std::sin(dLat / 2) +
              std::cos(deg2rad(lat1)) * std::cos(deg2rad(lat2)) * std::sin(dLon / 2) * std::sin(dLon / 2);
    float c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return R * c;
}

float Utils::getDistanceFromLatLonInMetres(float lat1, float lon1, float lat2, float lon2) {
    return getDistanceFromLatLonInKm(lat1, lon1, lat2, lon2) * 1000.0f;
}

engine::Vector3 Utils::getpoints(float spawnDistance, const engine::Vector3& center) {
    // Seeded once per thread, so successive calls continue one sequence and threads do not share
    // generator state.
    static thread_local std::mt19937 rng{std::random_device{}()};
    // Both bounds are included, so 359 is the last value; 360 would give direction 0 a double
    // chance.
    std::uniform_int_distribution<int> degrees(0, 359);
    float a = deg2rad(static_cast<float>(degrees(rng)));
    return {center.x + std::cos(a) * spawnDistance, center.y + std::sin(a) * spawnDistance, center.z};
}

DateTime Utils::UnixTimeStampToDateTime(int64_t unixSeconds) { return DateTime::FromUnixSeconds(unixSeconds); }

std::string Utils::CoinText(int64_t coins) {
    // Exactly 1,000,000 is still printed in full, as are negative amounts; 1,000,001 becomes
    // "1.0M".
    if (coins <= 1000000) return std::to_string(coins);
    // Whole tenths of a million, rounded on the integer: a float would turn 2.55 into 2.5499.
    const int64_t tenths = coins / 100000 + (coins % 100000 >= 50000 ? 1 : 0);
    // Working in tenths lets a rounding carry reach the whole part: 1,960,000 gives 19 plus 1, so
    // 20 tenths, shown as "2.0M".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "M";
}

bool Utils::FileExist(const std::string& filePath, const std::string& fileName) {
    std::error_code ec;
    // With the error code a missing or unreadable path gives false instead of an exception. A
    // folder of that name gives false as well.
    return fs::is_regular_file(filePath + "/" + fileName, ec);
}

fs::path Utils::GetFileInfo(const std::string& _BasePath, const std::string& _FileName, const std::string& _Extension,
                            const std::string& _FolderName) {
    // The extension is appended as it is, so it must bring its own dot: "data", "a", ".png" and
    // "img" give "data/img/a.png". The file need not exist.
    return fs::path(_BasePath + "/" + _FolderName + "/" + _FileName + _Extension);
}

void Utils::CreateDirectory(const std::string& path) {
    std::error_code ec;
    // Creates missing parent folders too, and a folder that already exists is no error.
    fs::create_directories(path, ec);
}

namespace {
// Works depth first, because fs::remove deletes a directory only when it is empty.
void DeleteTree(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const fs::path& p = entry.path();
        // Looks at the entry itself. Plain status would follow a link to a folder, and the
        // recursion would then delete files outside the tree.
        fs::file_status st = fs::symlink_status(p, ec);
        if (fs::is_symlink(st)) {
            fs::remove(p, ec);  // the link only
        } else if (fs::is_directory(st)) {
            DeleteTree(p);
        } else {
            // Some platforms, such as Windows, can refuse to remove a read-only file, so write
            // permission is added first.
            fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
            fs::remove(p, ec);
        }
    }
    fs::remove(dir, ec);
}
}  // namespace

void Utils::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    // The root gets the same link check as the entries inside, since DeleteTree would iterate
    // through a linked folder.
    fs::file_status st = fs::symlink_status(path, ec);
    if (ec) return;
    if (fs::is_symlink(st)) {
        fs::remove(path, ec);
        return;
    }
    // A regular file at this path is left in place, and a missing path does nothing.
    if (fs::is_directory(st)) DeleteTree(path);
}

void Utils::CopyDirectory(const std::string& _SourcePath, const std::string& _DestinationPath) {
    CreateDirectory(_DestinationPath);
    for (int i = 0; i < 12; ++i) {
        std::string name = std::to_string(i) + ".png";
        platform::HttpRequest request;
        request.url = _SourcePath + "/" + name;
        // Blocks until the reply arrives, so the twelve downloads run one after another and the
        // caller waits for their sum.
        platform::HttpResponse response = platform::HttpClient::SendBlocking(request);
        engine::Debug::Log(request.url);
        engine::Debug::Log("Bytes: " + std::to_string(response.body.size()));
        // Skips just this picture; the loop goes on, so the destination can end up with some of
        // the numbers missing.
        if (!response.IsSuccessStatus()) continue;
        platform::Files::WriteAtomic(_DestinationPath + "/" + name, response.body);
    }
}

void Utils::DestroyAllchild(engine::Object* container) { SceneObjectExtensions::DestroyAllChild(container); }

std::string Utils::UpdateTextWithcout(int count, const std::string& text, bool caps) {
    if (count <= 1) return text + (caps ? "'S" : "'s");
    return text;
}

namespace {
const char* const kBadWords[] = {
    "anal", "anus", "arse", "arsehole", "ass", "asshat", "asshole", "bastard", "bellend", "bitch",
    "bitches", "bloody hell", "blowjob", "bollocks", "boner", "boob", "boobs", "bugger", "bullshit", "butthole",
    "buttplug", "clit", "cock", "cocksucker", "crap", "cum", "cumshot", "cunt", "damn", "dick",
    "dickhead", "dildo", "dipshit", "douche", "douchebag", "dumbass", "ejaculate", "erection", "fart", "felch",
    "fellatio", "fuck", "fucked", "fucker", "fuckface", "fuckhead", "fucking", "fuckoff", "fuck off", "fuck you",
    "goddamn", "handjob", "hardcore", "horny", "jackass", "jerk off", "jizz", "knob", "knobhead", "masturbate",
    "milf", "motherfucker", "naked", "nipple", "nude", "orgasm", "orgy", "penis", "piss", "pissed",
    "piss off", "porn", "porno", "pornography", "prick", "pube", "pussy", "rimjob", "scrotum", "semen",
    "sex", "sexy", "shag", "shit", "shithead", "shitty", "skank", "slut", "smegma", "son of a bitch",
    "spunk", "testicle", "tit", "tits", "twat", "vagina", "wank", "wanker", "whore", "wtf",
};
// Adding or removing a word stops the build until this count is changed with it.
static_assert(sizeof(kBadWords) / sizeof(kBadWords[0]) == 100);
}  // namespace

bool Utils::CheckBadWords(const std::string& text) {
    for (const char* word : kBadWords) {
        if (StringExtensions::Contains(text, word, StringComparison::OrdinalIgnoreCase)) return true;
    }
    return false;
}

std::string Utils::GetShortKeyCardParameter(const std::string& shortKey) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"pow", "Power"}, {"skl", "Skill"}, {"speed", "Speed"}, {"strn", "Strength"}, {"hnds", "Technique"}};
    // Keys are compared exactly, case included, so "POW" finds nothing. The paired name is the
    // lookup key for the localized text, and upper-casing comes after the translation.
    for (const auto& [key, name] : kNames)
        if (shortKey == key) return platform::Text::ToUpper(LocalizationManager::Instance().GetText(name));
    return "";
}
