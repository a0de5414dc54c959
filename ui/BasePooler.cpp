/*
 * Moves objects between the pool held by ObjectPoolController and the caller, running a hook on
 * the way in and on the way out. Awake may register the pool, and OnDestroy returns the objects
 * before it lets the pool go.
 */
#include "ui/BasePooler.h"

#include "ui/ObjectPoolController.h"

void BasePooler::Register() {
    if (isRegistered) return;
    if (key.empty() && template_) key = template_->name;
    ObjectPoolController::AddEntry(key, template_, prepopulate, maxCount);
    isRegistered = true;
}

void BasePooler::UnRegister() {
    if (!isRegistered) return;
    // Other poolers of the same key keep the pool.
    ObjectPoolController::ReleaseEntry(key);
    isRegistered = false;
}

void BasePooler::Enqueue(Poolable* item) {
    if (willEnqueue) willEnqueue(item);
    ObjectPoolController::Enqueue(item);
}

void BasePooler::EnqueueObject(engine::Object* object) {
    if (!object) return;
    if (Poolable* p = object->GetComponent<Poolable>()) Enqueue(p);
}

void BasePooler::EnqueueScript(engine::Component* component) {
    if (component) EnqueueObject(component->GetObject());
}

Poolable* BasePooler::Dequeue() {
    Poolable* item = ObjectPoolController::Dequeue(key);
    // Runs even for a null item, so the hook must check what it gets.
    if (didDequeue) didDequeue(item);
    return item;
}

void BasePooler::Awake() {
    if (autoRegister) Register();
}

void BasePooler::OnDestroy() {
    // Comes before UnRegister, while this pooler still holds its entry.
    EnqueueAll();
    if (autoClear) UnRegister();
}

void BasePooler::OnApplicationQuit() { EnqueueAll(); }
