/*
 * Keeps the set of loaded scenes and moves between them. LoadScene builds at once through
 * BuildAndDrain, while the asynchronous calls queue a PendingLoad that Step advances over several
 * frames into the same path. UnloadScene marks a scene's roots for destruction and parks the scene
 * in dying_, where ReleaseDead frees it once those roots are gone. active_ and building_ are raw
 * pointers to scenes that loaded_ owns.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

// A snapshot, so callers can destroy or move roots while walking it without disturbing the loop.
std::vector<Object*> Scene::GetRootObjects() const {
    std::vector<Object*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// The persistent scene stays out of loaded_, so neither the lookups nor a single load reach it.
SceneManager::SceneManager() : persistent_(new Scene(-1, "DontDestroyOnLoad")) {
    // Objects made before any scene load belong to an untitled scene.
    loaded_.emplace_back(new Scene(-1, "Untitled"));
    active_ = loaded_.back().get();
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Engine::Current()->Scenes(); }

void SceneManager::RegisterScene(int index, std::string name, Builder builder) {
    definitions_[index] = Definition{std::move(name), std::move(builder)};
}

std::string SceneManager::SceneName(int index) const {
    auto it = definitions_.find(index);
    return it == definitions_.end() ? std::string() : it->second.name;
}

void SceneManager::UnloadScene(Scene* scene, bool announceActiveChange) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == loaded_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    owned->loaded_ = false;
    for (Object* root : owned->GetRootObjects()) Destroy(root);
    Scene* raw = owned.get();
    // Destroy only marks the roots, so the scene that owns them must outlive this call. Parking it
    // here also keeps raw valid for the events below.
    dying_.push_back(std::move(owned));
    if (active_ == raw) {
        Scene* old = active_;
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
        if (announceActiveChange) activeSceneChanged.Raise(old, active_);
    }
    sceneUnloaded.Raise(raw);
}

Scene* SceneManager::BuildScene(int index, LoadSceneMode mode) {
    auto it = definitions_.find(index);
    if (it == definitions_.end()) {
        Debug::LogError("scene " + std::to_string(index) + " is not registered");
        return nullptr;
    }
    Scene* previousActive = active_;
    if (mode == LoadSceneMode::Single) {
        // One change of active scene is announced, from the old one to the new one.
        std::vector<Scene*> old;
        for (auto& s : loaded_) old.push_back(s.get());
        for (Scene* s : old) UnloadScene(s, false);
    }
    loaded_.emplace_back(new Scene(index, it->second.name));
    Scene* scene = loaded_.back().get();
    // An additive load takes over as active only when no scene is active.
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    // Copied so that a builder which registers its own index again does not replace the function
    // while it runs.
    Builder builder = it->second.builder;
    Scene* outer = building_;
    building_ = scene;
    {
        // Awake and OnEnable run when the scope ends, still as part of this build.
        Engine::ActivationScope scope;
        // A scene whose builder throws stays loaded with what was built so far, and is still
        // announced.
        try {
            if (builder) builder(*scene);
        } catch (const std::exception& e) {
            Debug::LogError("scene " + scene->name_ + " failed to build: " + e.what());
        }
    }
    // Restored before the events: with no outer build, a handler that calls LoadScene gets its
    // scene at once instead of being deferred.
    building_ = outer;
    if (active_ != previousActive) activeSceneChanged.Raise(previousActive, active_);
    sceneLoaded.Raise(scene, mode);
    return scene;
}

Scene* SceneManager::LoadScene(int index, LoadSceneMode mode) {
    // A load asked for while a scene is being built (from an Awake, say) runs once
    // that build is finished and announced, so scene changes stay in order.
    if (building_) {
        deferred_.push_back({index, mode});
        return nullptr;
    }
    return BuildAndDrain(index, mode);
}

// Runs the loads that were asked for during a build, in order, and returns the last result. If the
// builder of scene 1 asks for 2 and then 3, all three are built in turn and the caller gets 3.
Scene* SceneManager::BuildAndDrain(int index, LoadSceneMode mode) {
    Scene* scene = BuildScene(index, mode);
    while (!deferred_.empty()) {
        DeferredLoad next = deferred_.front();
        deferred_.erase(deferred_.begin());
        scene = BuildScene(next.index, next.mode);
    }
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({op, index, mode, false, Time::frameCount});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({op, index, LoadSceneMode::Additive, true, Time::frameCount});
    return op;
}

// A load asked for in frame 10 is passed over in frame 10, reaches 0.9 in frame 11 and can
// activate in frame 12 at the earliest.
void SceneManager::Step() {
    // Only this list holds a load that waits for activation: whoever could allow it has gone.
    std::erase_if(pending_, [](const PendingLoad& p) {
        return !p.unload && !p.op->allowSceneActivation && p.op.use_count() == 1;
    });
    // One operation activates per frame, in the order they were asked for.
    std::vector<PendingLoad> batch = pending_;
    bool activatedOne = false;
    std::vector<AsyncOperation*> finished;
    for (PendingLoad& p : batch) {
        if (p.startFrame >= Time::frameCount) continue;  // asked for this frame: wait one
        AsyncOperation& op = *p.op;
        if (p.unload) {
            // An unload that finds no such scene still completes.
            if (Scene* s = GetSceneByBuildIndex(p.index)) UnloadScene(s, true);
            op.progress_ = 1.0f;
            op.done_ = true;
            finished.push_back(&op);
            continue;
        }
        if (op.progress_ < 0.9f) {
            op.progress_ = 0.9f;
            continue;
        }
        // A held load does not use up the frame's one activation, so a later load that is allowed
        // may overtake it.
        if (!op.allowSceneActivation || activatedOne) continue;
        activatedOne = true;
        BuildAndDrain(p.index, p.mode);
        op.progress_ = 1.0f;
        op.done_ = true;
        finished.push_back(&op);
    }
    // Erasing by done_, rather than clearing the list, keeps requests that arrived during the
    // loop.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const PendingLoad& p) { return p.op->done_; }),
                   pending_.end());
    // Raised last, so handlers see pending_ without the finished operations and may queue new
    // ones.
    for (auto& p : batch) {
        if (std::find(finished.begin(), finished.end(), p.op.get()) != finished.end()) p.op->completed.Raise(*p.op);
    }
}

void SceneManager::ReleaseDead() {
    dying_.erase(std::remove_if(dying_.begin(), dying_.end(), [](const auto& s) { return s->roots_.empty(); }),
                 dying_.end());
}

void SceneManager::DestroyAll() {
    std::vector<Scene*> all;
    for (auto& s : loaded_) all.push_back(s.get());
    for (Scene* s : all)
        for (Object* root : s->GetRootObjects()) Destroy(root);
    for (Object* root : persistent_->GetRootObjects()) Destroy(root);
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // A scene in dying_ has loaded_ false and is refused.
    if (!scene || !scene->loaded_) return false;
    if (scene == active_) return true;
    Scene* old = active_;
    active_ = scene;
    activeSceneChanged.Raise(old, active_);
    return true;
}

// With the same index loaded twice, the earlier scene is found, so that is also the one
// UnloadSceneAsync removes.
Scene* SceneManager::GetSceneByBuildIndex(int index) const {
    for (auto& s : loaded_)
        if (s->buildIndex_ == index) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : loaded_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : loaded_) out.push_back(s.get());
    return out;
}

}  // namespace engine
