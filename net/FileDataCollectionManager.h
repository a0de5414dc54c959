#pragma once

#include <string>
#include <vector>

// One download's record: its name, where it went, whether it finished and a tag.
struct FileData {
    std::string Name;
    std::string FilePath;
    bool IsDone = false;
    std::string Tag;
};

// The records of downloads, kept as plain JSON in "FileDownloadStatus.JSON" in
// the persistent data folder: {"FileDataArray": [{"Name", "Status", "Path",
// "Tag"}, ...]}. No feature uses it.
class FileDataCollectionManager {
public:
    static constexpr const char* kFileName = "FileDownloadStatus.JSON";

    std::vector<FileData> fileDataList;

    static std::string FilePath();
    // False when the file is missing or cannot be read; an empty file leaves the
    // list as it is; otherwise the list becomes the file's entries.
    bool LoadFromFile();
    // Writes the list, making the file when missing.
    bool SaveToFile() const;
    // Replaces the entry of the same name, or appends it; then saves.
    bool UpdateToFile(const FileData& entry);
    // Removes the first entry of the same name; then saves.
    bool RemoveFile(const FileData& entry);
};
