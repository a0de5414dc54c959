/*
 * Keeps a component's enabled switch and its table of handlers callable by name. Changing the
 * switch goes through the engine, which runs the lifecycle hooks.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::Name() const {
    // The result is a reference, so the fallback has to outlive the call.
    static const std::string empty;
    return owner_ ? owner_->Name() : empty;
}

void Component::SetEnabledInternal(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine* e = Engine::Current();
    if (!e || !owner_ || destroying_) return;
    if (enabled) {
        if (owner_->ActiveInHierarchy()) e->ActivateComponent(this);
    } else {
        // False means only this component is switched off, so its routines keep running.
        e->DeactivateComponent(this, false);
    }
}

void Component::RegisterMessage(const std::string& method, MessageHandler handler) {
    messages_[method] = std::move(handler);
}

bool Component::ReceiveMessage(const std::string& method, const std::any& arg) {
    auto it = messages_.find(method);
    if (it == messages_.end()) return false;
    auto fn = it->second;  // the handler may re-register
    fn(arg);
    return true;
}

bool Component::HasMessage(const std::string& method) const { return messages_.count(method) != 0; }

}  // namespace engine
