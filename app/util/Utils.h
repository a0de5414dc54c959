#pragma once

#include <filesystem>
#include <string>

#include "model/TimeCalculation.h"
#include "engine/Math.h"
#include "engine/Object.h"

// Small shared helpers: distances, files and folders, texts.
class Utils {
public:
    static float deg2rad(float deg);
    // Haversine distance on a sphere of radius 6371 km, in single precision.
    static float getDistanceFromLatLonInKm(float lat1, float lon1, float lat2, float lon2);
    static float getDistanceFromLatLonInMetres(float lat1, float lon1, float lat2, float lon2);
    // A point spawnDistance away from center in a random whole-degree direction of the xy plane.
    static engine::Vector3 getpoints(float spawnDistance, const engine::Vector3& center);
    static DateTime UnixTimeStampToDateTime(int64_t unixSeconds);
    // A coin balance as shown: the plain number up to a million, above it millions with one
    // decimal rounded half away from zero on the exact value ("2.6M" for 2,550,000).
    static std::string CoinText(int64_t coins);

    static bool FileExist(const std::string& filePath, const std::string& fileName);
    static std::filesystem::path GetFileInfo(const std::string& _BasePath, const std::string& _FileName,
                                             const std::string& _Extension, const std::string& _FolderName);
    static void CreateDirectory(const std::string& path);
    // Deletes the folder with everything in it. Links are removed, never followed,
    // so nothing outside the folder is touched.
    static void DeleteDirectory(const std::string& path);
    // Fetches source/0.png to source/11.png (blocking) into the destination folder.
    // A fetch that fails writes nothing; an existing link in the destination is
    // replaced, never written through.
    static void CopyDirectory(const std::string& _SourcePath, const std::string& _DestinationPath);

    static void DestroyAllchild(engine::Object* container);

    // count of 1 or less: text + "'S" (caps) or "'s"; above 1: text unchanged.
    static std::string UpdateTextWithcout(int count, const std::string& text, bool caps);
    // True when the text holds, ignoring case, any word of a fixed offensive list.
    static bool CheckBadWords(const std::string& text);
    // The upper-cased localized name of a card attribute ("pow", "skl", "speed",
    // "strn", "hnds"); "" for any other key.
    static std::string GetShortKeyCardParameter(const std::string& shortKey);
};
