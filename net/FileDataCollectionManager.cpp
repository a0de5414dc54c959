/*
 * Keeps a list of file records in memory and mirrors it to one JSON file in the persistent data
 * folder. Loading replaces the list, while each update or removal changes the list first and then
 * rewrites the whole file. Entries are matched by Name. LoadFromFile should therefore come before
 * the first change, or that change's save overwrites the records on disk with whatever the list
 * holds.
 */
#include "net/FileDataCollectionManager.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/json/Json.h"

std::string FileDataCollectionManager::FilePath() {
    return platform::Files::PersistentDataPath() + "/" + kFileName;
}

bool FileDataCollectionManager::LoadFromFile() {
    auto text = platform::Files::ReadAll(FilePath());
    if (!text) return false;
    // An empty file counts as a successful load but leaves the current list as it is, without
    // clearing it.
    if (text->empty()) return true;
    platform::Json root;
    if (!platform::ParseJson(*text, root) || !root.is_object()) return false;
    // Entries are gathered in a local list so that a failure halfway through leaves fileDataList
    // untouched.
    std::vector<FileData> entries;
    try {
        const platform::Json& array = root.at("FileDataArray");
        if (!array.is_array()) return false;
        for (const platform::Json& item : array) {
            if (!item.is_object()) return false;
            FileData entry;
            // An absent field takes the default given here instead of failing the load. The stored
            // names differ from the members in two places, "Status" for IsDone and "Path" for
            // FilePath, and must match those written by SaveToFile.
            entry.Name = item.value("Name", std::string());
            entry.IsDone = item.value("Status", false);
            entry.FilePath = item.value("Path", std::string());
            entry.Tag = item.value("Tag", std::string());
            entries.push_back(std::move(entry));
        }
    } catch (const std::exception&) {
        // A value of the wrong type: the file is not ours to trust.
        return false;
    }
    // Reached only once every item has been read, so the list is replaced as a whole or not at
    // all.
    fileDataList = std::move(entries);
    return true;
}

bool FileDataCollectionManager::SaveToFile() const {
    platform::Json array = platform::Json::array();
    for (const FileData& entry : fileDataList)
        array.push_back({{"Name", entry.Name}, {"Status", entry.IsDone}, {"Path", entry.FilePath}, {"Tag", entry.Tag}});
    platform::Json root = {{"FileDataArray", array}};
    // The folder has to exist before the file can be written into it.
    platform::Files::EnsureDirectory(platform::Files::PersistentDataPath());
    return platform::Files::WriteAtomic(FilePath(), root.dump());
}

bool FileDataCollectionManager::UpdateToFile(const FileData& entry) {
    auto it = std::find_if(fileDataList.begin(), fileDataList.end(),
                           [&](const FileData& e) { return e.Name == entry.Name; });
    // The stored entry is overwritten whole, so a caller must fill in every field, not just the
    // changed one. If the save then fails, the result is false but the list in memory keeps the
    // change.
    if (it != fileDataList.end()) *it = entry;
    else fileDataList.push_back(entry);
    return SaveToFile();
}

bool FileDataCollectionManager::RemoveFile(const FileData& entry) {
    auto it = std::find_if(fileDataList.begin(), fileDataList.end(),
                           [&](const FileData& e) { return e.Name == entry.Name; });
    // An unknown name removes nothing, yet the file is still rewritten. The result reports the
    // save, so true does not show that an entry was found.
    if (it != fileDataList.end()) fileDataList.erase(it);
    return SaveToFile();
}
