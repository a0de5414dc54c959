#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class Scene;
struct Prefab;
class Object;
void DontDestroyOnLoad(Object* object);

// A node of the scene tree: a name, an active flag, a parent, ordered children
// and the components it owns. Create with Object::Create; end with Destroy.
class Object : public EngineObject {
public:
    // Creates an object under parent, or as a root of the active scene.
    static Object* Create(const std::string& name, Object* parent = nullptr);

    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Object* Parent() const { return parent_; }
    // keepLocal is accepted for call-site parity with the UI layer; the hierarchy
    // itself has no world transform to preserve.
    void SetParent(Object* parent, bool keepLocal = false);
    size_t ChildCount() const { return children_.size(); }
    Object* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    std::vector<Object*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const Object* ancestor) const;
    Object* Root();

    // A child by relative path "a/b/c"; inactive children count.
    Object* Find(const std::string& path) const;
    // The path from the scene root, "Root/Child/Leaf".
    std::string Path() const;

    Scene* GetScene() const;
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the method registered under this name on every component; true when one took it.
    bool SendMessage(const std::string& method, const std::any& arg = {});
    // The same, on this object and every descendant.
    bool BroadcastMessage(const std::string& method, const std::any& arg = {});

    // Lookups across loaded scenes (and the persistent objects).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachLoadedObject([&](Object* o) {
            if (found || o->destroying_) return;
            if (!includeInactive && !o->ActiveInHierarchy()) return;
            found = o->GetComponent<T>();
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachLoadedObject([&](Object* o) {
            if (o->destroying_) return;
            if (!includeInactive && !o->ActiveInHierarchy()) return;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        });
        return out;
    }
    // An active object by name, or by a path from a root when the name holds "/".
    static Object* FindObjectByName(const std::string& name);

    static void ForEachLoadedObject(const std::function<void(Object*)>& fn);

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend void DontDestroyOnLoad(Object* object);
    explicit Object(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    void ForEachInSubtree(const std::function<void(Object*)>& fn);
    void OnHierarchyActiveChanged(bool nowActive);
    std::unique_ptr<Object> DetachFromOwner();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// Marks an object (with its subtree) or a component for destruction at the end of the frame.
void Destroy(Object* object);
void Destroy(Component* component);
// Destroys after a delay in scaled seconds.
void Destroy(Object* object, double delay);
// Keeps a root object (or the root of the given object) across single scene loads.
void DontDestroyOnLoad(Object* object);

}  // namespace engine
