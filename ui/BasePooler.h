#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "ui/Poolable.h"

// Hands out objects of one pool and takes them back, keeping its own record of
// what it handed out (the subclasses). Registers its template with the
// controller when created and clears the pool when destroyed.
class BasePooler : public engine::Behaviour {
public:
    std::function<void(Poolable*)> willEnqueue;
    std::function<void(Poolable*)> didDequeue;
    std::string key;                                  // the template's name when empty
    std::shared_ptr<const engine::Prefab> template_;  // "template" in the screen resources
    int prepopulate = 0;
    int maxCount = 2147483647;
    bool autoRegister = true;
    bool autoClear = true;
    bool isRegistered = false;

    void Register();
    void UnRegister();

    virtual void Enqueue(Poolable* item);
    void EnqueueObject(engine::Object* object);
    void EnqueueScript(engine::Component* component);
    virtual Poolable* Dequeue();
    template <class T>
    T* DequeueScript() {
        Poolable* p = Dequeue();
        return p ? p->GetObject()->GetComponent<T>() : nullptr;
    }
    virtual void EnqueueAll() = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
};
