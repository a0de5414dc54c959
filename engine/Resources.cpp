/*
 * Turns resource paths into prefabs, cached assets or raw bytes, and prefabs into object trees.
 * LoadErased answers prefabs from their own table; other types go to cache_ and then to the loader
 * registered for the type, and the text loader reads through ReadBytes and FindFile. Asynchronous
 * work waits in pendingAsync_ as closures until Step runs them and Complete announces the result.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

Resources::Resources() {
    const char* env = std::getenv("QORV_RESOURCES");
    // A variable that is set but empty counts as unset and falls back to the built-in folder.
    root_ = env && *env ? std::filesystem::path(env) : std::filesystem::path(QORV_DEFAULT_RESOURCES_DIR);
    RegisterLoader<TextAsset>([](Resources& r, const std::string& path) -> std::shared_ptr<const TextAsset> {
        auto bytes = r.ReadBytes(path);
        if (!bytes) return nullptr;
        auto asset = std::make_shared<TextAsset>();
        asset->name = LastSegment(path);
        asset->text = std::move(*bytes);
        return asset;
    });
    RegisterAudioClipLoader(*this);
}

Resources& Resources::Get() { return Engine::Current()->GetResources(); }

void Resources::SetRoot(const std::filesystem::path& root) {
    root_ = root;
    // Cached assets came from the old root. Overrides, prefabs and loaders are kept.
    cache_.clear();
}

void Resources::AddFileOverride(const std::string& path, const std::filesystem::path& file) {
    overrides_[path] = file;
    // The cache key is type plus path, so one path may have several entries; dropping them all
    // makes the next load read the new file.
    for (auto it = cache_.begin(); it != cache_.end();) {
        it = it->first.second == path ? cache_.erase(it) : std::next(it);
    }
}

std::optional<std::filesystem::path> Resources::FindFile(const std::string& path) const {
    // An override skips the checks below, even the one that its file exists; ReadBytes finds that
    // out on opening it.
    if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
    // Resource paths are relative and never climb out of the folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
    std::error_code ec;
    std::filesystem::path exact = root_ / path;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    std::filesystem::path dir = exact.parent_path();
    std::string stem = exact.filename().string();
    if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = entry.path().filename().string();
        // The dot must come right after the stem: "icon" matches "icon.png" but not "icon2.png".
        if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.')
            matches.push_back(entry.path());
    }
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified, so sorting makes the choice repeatable: "a.json" wins over
    // "a.txt".
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

std::optional<std::string> Resources::ReadBytes(const std::string& path) const {
    auto file = FindFile(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, which callers can tell from the nullopt of a missing
    // one.
    return ss.str();
}

void Resources::RegisterPrefab(const std::string& path, std::function<void(Object& root)> build) {
    auto prefab = std::make_shared<Prefab>();
    prefab->path = path;
    prefab->name = LastSegment(path);
    prefab->build = std::move(build);
    prefabs_[path] = prefab;
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, const std::string& path) {
    // Prefabs bypass cache_, so registering a path again takes effect at once and
    // UnloadUnusedAssets does not drop them.
    if (type == std::type_index(typeid(Prefab))) {
        auto it = prefabs_.find(path);
        return it == prefabs_.end() ? nullptr : std::static_pointer_cast<const void>(it->second);
    }
    auto key = std::make_pair(type, path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) return nullptr;
    std::shared_ptr<const void> asset;
    try {
        asset = loader->second(*this, path);
    } catch (const std::exception& e) {
        Debug::LogError("resource " + path + " failed to load: " + e.what());
    }
    // Misses are not cached, so a later load can find a file that appears.
    if (asset) cache_[key] = asset;
    return asset;
}

void Resources::Step() {
    std::vector<std::function<void()>> batch;
    // Closures may queue more work while they run; it lands in the emptied pendingAsync_ and waits
    // for the next Step.
    batch.swap(pendingAsync_);
    for (auto& fn : batch) fn();
}

void Resources::Complete(AsyncOperation& op) {
    // State is set before the event, so a handler already sees IsDone() true.
    op.progress_ = 1.0f;
    op.done_ = true;
    op.completed.Raise(op);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    pendingAsync_.push_back([this, op] {
        for (auto it = cache_.begin(); it != cache_.end();) {
            // A count of 1 means the cache is the last holder.
            it = it->second.use_count() == 1 ? cache_.erase(it) : std::next(it);
        }
        Complete(*op);
    });
    return op;
}

Object* Instantiate(const Prefab& prefab, Object* parent) {
    Engine::ActivationScope scope;
    Object* root = Object::Create(prefab.name + "(Clone)", parent);
    if (prefab.build) {
        // A builder that throws leaves what it had built so far, and that root is still returned.
        try {
            prefab.build(*root);
        } catch (const std::exception& e) {
            Debug::LogError("prefab " + prefab.path + " failed to build: " + e.what());
        }
    }
    return root;
}

Object* Instantiate(const std::shared_ptr<const Prefab>& prefab, Object* parent) {
    return prefab ? Instantiate(*prefab, parent) : nullptr;
}

}  // namespace engine
