/*
 * Finds the open presence of a back-key item and runs its action, or destroys its object when it
 * has none.
 */
#include "app/screens/BackKeyPresence.h"

#include "engine/Object.h"

BackKeyPresence* BackKeyPresence::Find(BackKeyItem item) {
    for (BackKeyPresence* presence : engine::Object::FindObjectsOfType<BackKeyPresence>()) {
        // Anything already being destroyed is skipped, so a repeated press cannot act on it.
        if (presence->item != item || presence->IsDestroying() || presence->GetObject()->IsDestroying()) continue;
        if (presence->isOpen && !presence->isOpen()) continue;
        return presence;
    }
    return nullptr;
}

void BackKeyPresence::Back() {
    if (onBack) {
        // A copy: the action may destroy this component.
        std::function<void()> action = onBack;
        action();
        return;
    }
    engine::Destroy(GetObject());
}
