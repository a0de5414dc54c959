#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Object;
void DontDestroyOnLoad(Object* object);

enum class LoadSceneMode { Single, Additive };

// One loaded scene: a numbered set of root objects built by its builder.
class Scene {
public:
    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    std::vector<Object*> GetRootObjects() const;
    size_t RootCount() const { return roots_.size(); }

private:
    friend class Object;
    friend class Engine;
    friend class SceneManager;
    friend void DontDestroyOnLoad(Object* object);
    Scene(int index, std::string name) : buildIndex_(index), name_(std::move(name)) {}

    int buildIndex_;
    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<Object>> roots_;
};

// An asynchronous scene or resource operation, polled by routines and callers.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // While false, a scene load holds at 0.9 and does not activate.
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    friend class Resources;
    float progress_ = 0.0f;
    bool done_ = false;
};

// Scenes by number. Single loads drop every object not marked persistent.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Get();

    void RegisterScene(int index, std::string name, Builder builder);
    bool HasScene(int index) const { return definitions_.count(index) != 0; }
    std::string SceneName(int index) const;

    // Loads at once: a single load marks the old scenes' objects for destruction
    // and builds the new scene as the active one. Asked for while another scene is
    // being built, it runs right after that build (and returns null).
    Scene* LoadScene(int index, LoadSceneMode mode = LoadSceneMode::Single);
    // Progress reaches 0.9 on the next frame; activation waits for allowSceneActivation.
    // A held load whose operation nobody holds any more can never be let go: it is dropped.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int index);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByBuildIndex(int index) const;
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    Scene* PersistentScene() const { return persistent_.get(); }
    // Loads and unloads asked for and not yet done.
    size_t PendingCount() const { return pending_.size(); }

    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // Where new root objects go (the active scene, or the one being built).
    Scene* CreationTarget() const { return building_ ? building_ : active_; }

private:
    friend class Engine;
    SceneManager();

public:
    ~SceneManager();

private:
    void Step();           // advances pending asynchronous loads; once per frame
    void ReleaseDead();    // frees scenes whose objects are gone
    void DestroyAll();
    Scene* BuildScene(int index, LoadSceneMode mode);
    Scene* BuildAndDrain(int index, LoadSceneMode mode);
    void UnloadScene(Scene* scene, bool announceActiveChange);

    struct Definition {
        std::string name;
        Builder builder;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        int index;
        LoadSceneMode mode;
        bool unload;
        int64_t startFrame;
    };

    std::map<int, Definition> definitions_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::vector<std::unique_ptr<Scene>> dying_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<PendingLoad> pending_;
    struct DeferredLoad {
        int index;
        LoadSceneMode mode;
    };
    std::vector<DeferredLoad> deferred_;
};

}  // namespace engine
