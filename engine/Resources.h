#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Scene.h"

namespace engine {

class Object;

// A builder that lays out an object tree and sets the fields its components bind to.
struct Prefab {
    std::string path;
    std::string name;
    std::function<void(Object& root)> build;
};

// A text or binary file under resources/.
struct TextAsset {
    std::string name;
    std::string text;
};

template <class T>
class ResourceRequest : public AsyncOperation {
public:
    std::shared_ptr<const T> asset;
};

// Assets by path: registered prefabs, files under the resource folder, and any
// type a layer registers a loader for. Loaded assets are cached by type and path.
class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(Resources&, const std::string& path)>;

    static Resources& Get();

    void SetRoot(const std::filesystem::path& root);
    const std::filesystem::path& Root() const { return root_; }
    // A file that answers for a resource path instead of the resource folder.
    void AddFileOverride(const std::string& path, const std::filesystem::path& file);
    // The file a resource path names: an exact file, or the first "path.*".
    std::optional<std::filesystem::path> FindFile(const std::string& path) const;
    std::optional<std::string> ReadBytes(const std::string& path) const;

    void RegisterPrefab(const std::string& path, std::function<void(Object& root)> build);
    bool HasPrefab(const std::string& path) const { return prefabs_.count(path) != 0; }
    // Every registered prefab path, in order.
    std::vector<std::string> PrefabPaths() const {
        std::vector<std::string> paths;
        for (const auto& entry : prefabs_) paths.push_back(entry.first);
        return paths;
    }

    template <class T>
    void RegisterLoader(Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] = [loader](Resources& r, const std::string& p) -> std::shared_ptr<const void> {
            return loader(r, p);
        };
    }

    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) {
        return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), path));
    }

    // Completes on a later frame.
    template <class T>
    std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path) {
        auto req = std::make_shared<ResourceRequest<T>>();
        pendingAsync_.push_back([this, req, path] {
            req->asset = Load<T>(path);
            Complete(*req);
        });
        return req;
    }

    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    void ClearCache() { cache_.clear(); }

private:
    friend class Engine;
    Resources();
    void Step();
    void Complete(AsyncOperation& op);
    std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& path);

    std::filesystem::path root_;
    std::map<std::string, std::filesystem::path> overrides_;
    std::map<std::string, std::shared_ptr<const Prefab>> prefabs_;
    std::map<std::type_index, std::function<std::shared_ptr<const void>(Resources&, const std::string&)>> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
    std::vector<std::function<void()>> pendingAsync_;
};

// Builds a copy of the prefab named "<name>(Clone)" under parent (or as a root
// of the active scene). Awake and OnEnable run once the whole tree is built.
Object* Instantiate(const Prefab& prefab, Object* parent = nullptr);
Object* Instantiate(const std::shared_ptr<const Prefab>& prefab, Object* parent = nullptr);

template <class T>
T* Instantiate(const Prefab& prefab, Object* parent = nullptr);

}  // namespace engine

#include "engine/Object.h"

namespace engine {
template <class T>
T* Instantiate(const Prefab& prefab, Object* parent) {
    Object* o = Instantiate(prefab, parent);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace engine
