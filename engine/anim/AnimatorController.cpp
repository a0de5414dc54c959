/*
 * Looks up states and parameters by name, and keeps a per-engine table of controllers that a
 * resource loader answers from. Register fills the table and Resources::Load reads it through the
 * loader.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/Engine.h"
#include "engine/ui/PerEngine.h"

namespace engine {

// The pointer leads into the states vector, so changing that vector can invalidate it.
const AnimatorState* AnimatorLayer::Find(const std::string& state) const {
    int i = IndexOf(state);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

// Names are matched exactly and the first of any duplicates wins; -1 means not found.
int AnimatorLayer::IndexOf(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameter) const {
    for (const auto& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

namespace {
struct ControllerRegistry {
    explicit ControllerRegistry(Engine& engine) {
        // The loader keeps this raw pointer, so the registry must stay at its address while the
        // loader can be called.
        auto* self = this;
        engine.GetResources().RegisterLoader<AnimatorController>(
            [self](Resources&, const std::string& path) -> std::shared_ptr<const AnimatorController> {
                auto it = self->controllers.find(path);
                return it == self->controllers.end() ? nullptr : it->second;
            });
    }
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
};
}  // namespace

void AnimatorController::Register(const std::string& path, std::shared_ptr<const AnimatorController> controller) {
    if (auto* r = PerEngine<ControllerRegistry>::Get()) r->controllers[path] = std::move(controller);
}

}  // namespace engine
