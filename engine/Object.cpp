/*
 * Keeps the tree of objects: who owns whom, which objects are active, and how they are found and
 * sent messages. A parent holds its children through unique_ptr and a scene holds its roots the
 * same way, so an object sits in one owning list, while parent_ and scene_ are plain back
 * pointers. Only a root stores its scene; the others reach it by climbing. Moves first take the
 * object out of its list with DetachFromOwner and then link it elsewhere. Code that calls
 * component hooks over a subtree or for messages first collects Ref handles, since a hook may
 * destroy or move what is being walked.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
    // Children first, then own components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

// The new object is owned by its parent or, without one, by the scene that is the current creation
// target. The returned pointer does not own it.
Object* Object::Create(const std::string& name, Object* parent) {
    std::unique_ptr<Object> owned(new Object(name));
    Object* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        // An object born under a parent that is being destroyed shares its fate, so it is marked
        // at once.
        if (parent->destroying_) raw->destroying_ = true;
    } else {
        Engine* e = Engine::Current();
        Scene* scene = e ? e->Scenes().CreationTarget() : nullptr;
        raw->scene_ = scene;
        if (scene) {
            scene->roots_.push_back(std::move(owned));
        } else {
            owned.release();  // no engine: the caller owns a detached object (not expected in practice)
        }
    }
    return raw;
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::ForEachInSubtree(const std::function<void(Object*)>& fn) {
    fn(this);
    // Visits parents before children. Indexing instead of iterators keeps the loop valid when fn
    // appends children, and those are visited too.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInSubtree(fn);
}

void Object::OnHierarchyActiveChanged(bool nowActive) {
    Engine* e = Engine::Current();
    if (!e) return;
    // Children whose own flag is off stay inactive and are not visited.
    std::vector<Ref<Object>> nodes;
    std::function<void(Object*)> collect = [&](Object* o) {
        nodes.push_back(Ref<Object>(o));
        for (auto& c : o->children_)
            if (c->activeSelf_) collect(c.get());
    };
    collect(this);
    for (auto& ref : nodes) {
        Object* o = ref.Get();
        if (!o || o->destroying_) continue;
        if (o->ActiveInHierarchy() != nowActive) continue;  // changed again by a hook
        // Collected per object for the same reason: a hook may add or remove components.
        std::vector<Ref<Component>> comps;
        for (auto& c : o->components_) comps.push_back(Ref<Component>(c.get()));
        for (auto& cref : comps) {
            Component* c = cref.Get();
            if (!c || c->destroying_) continue;
            if (nowActive)
                e->ActivateComponent(c);
            else
                e->DeactivateComponent(c, true);
        }
    }
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // Hooks depend on the effective state, not the flag. Under an inactive parent, switching this
    // flag changes nothing visible, so none run until the parent is activated.
    if (was != now && !destroying_) OnHierarchyActiveChanged(now);
}

// Takes the object out of its parent's children or its scene's roots and passes ownership to the
// caller, or returns null if no list held it. Both back pointers are cleared, so the caller must
// set the new one.
std::unique_ptr<Object> Object::DetachFromOwner() {
    std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (scene_) {
        list = &scene_->roots_;
    }
    std::unique_ptr<Object> owned;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
        if (it != list->end()) {
            // Ownership moves out before the erase; otherwise erasing the entry would destroy this
            // object.
            owned = std::move(*it);
            list->erase(it);
        }
    }
    parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

void Object::SetParent(Object* parent, bool) {
    // Refuses a parent from the object's own subtree, which would make a cycle that owns itself
    // and that every climb to the root would follow forever.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    bool was = ActiveInHierarchy();
    // Scene and active state are read before detaching, since DetachFromOwner clears the links
    // they are derived from.
    Scene* scene = GetScene();
    Object* oldParent = parent_;
    std::unique_ptr<Object> owned = DetachFromOwner();
    if (!owned) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        scene_ = scene;
        if (scene) scene->roots_.push_back(std::move(owned));
    }
    for (auto& c : components_)
        if (!c->destroying_) c->OnTransformParentChanged();
    for (Object* p : {oldParent, parent}) {
        if (!p) continue;
        for (auto& c : p->components_)
            if (!c->destroying_) c->OnTransformChildrenChanged();
    }
    // Compared only after the links are in place: moving from an active parent to an inactive one
    // deactivates the subtree even though its own flag is unchanged.
    bool now = ActiveInHierarchy();
    if (was != now && !destroying_) OnHierarchyActiveChanged(now);
}

std::vector<Object*> Object::Children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int Object::GetSiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    list->erase(it);
    // The index counts positions after the removal, and a negative or too large one means the end.
    // In A, B, C, moving A to 1 leaves B, C and then gives B, A, C.
    size_t pos = index < 0 ? list->size() : std::min(static_cast<size_t>(index), list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(pos), std::move(owned));
    if (parent_) {
        for (auto& c : parent_->components_)
            if (!c->destroying_) c->OnTransformChildrenChanged();
    }
}

// Strict: an object is not a child of itself.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Walks down one name per slash, starting with the children of this object and taking the first
// match at each level. Inactive objects are found, those being destroyed are not.
Object* Object::Find(const std::string& path) const {
    const Object* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        // An empty part stays where it is, so doubled, leading and trailing slashes do no harm:
        // "a//b/" finds the same object as "a/b".
        if (part.empty()) {
            next = cur;
        } else {
            for (auto& c : cur->children_) {
                if (c->name_ == part && !c->destroying_) {
                    next = c.get();
                    break;
                }
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return path.empty() ? nullptr : const_cast<Object*>(cur);
}

std::string Object::Path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Scene* Object::GetScene() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    if (destroying_) c->destroying_ = true;
    components_.push_back(std::move(component));
    // Announced only once the component has its owner and is stored in the list, so the engine
    // sees it fully attached.
    if (Engine* e = Engine::Current(); e && !destroying_) e->OnComponentAttached(c);
}

// Offers the message to each component present at the start and returns true if at least one
// accepted it. Components added by a handler do not get it.
bool Object::SendMessage(const std::string& method, const std::any& arg) {
    bool any = false;
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.push_back(Ref<Component>(c.get()));
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (c && !c->destroying_ && c->ReceiveMessage(method, arg)) any = true;
    }
    return any;
}

bool Object::BroadcastMessage(const std::string& method, const std::any& arg) {
    bool any = SendMessage(method, arg);
    std::vector<Ref<Object>> kids;
    for (auto& c : children_) kids.push_back(Ref<Object>(c.get()));
    for (auto& k : kids)
        if (Object* o = k.Get()) any = o->BroadcastMessage(method, arg) || any;
    return any;
}

void Object::ForEachLoadedObject(const std::function<void(Object*)>& fn) {
    Engine* e = Engine::Current();
    if (!e) return;
    std::vector<Scene*> scenes = e->Scenes().LoadedScenes();
    if (Scene* p = e->Scenes().PersistentScene()) scenes.push_back(p);
    for (Scene* s : scenes) {
        for (Object* root : s->GetRootObjects()) root->ForEachInSubtree(fn);
    }
}

Object* Object::FindObjectByName(const std::string& name) {
    Object* found = nullptr;
    if (name.find('/') != std::string::npos) {
        size_t slash = name.find('/');
        std::string rootName = name.substr(0, slash);
        std::string rest = name.substr(slash + 1);
        ForEachLoadedObject([&](Object* o) {
            // The walk cannot be stopped early, so found makes the remaining visits return at once
            // and the first match wins. The part before the first slash must name a root.
            if (found || o->parent_ || o->name_ != rootName || o->destroying_) return;
            Object* hit = o->Find(rest);
            if (hit && hit->ActiveInHierarchy()) found = hit;
        });
        return found;
    }
    ForEachLoadedObject([&](Object* o) {
        // Only objects active in the hierarchy count, so an inactive namesake does not hide a
        // later active one.
        if (found || o->destroying_ || o->name_ != name || !o->ActiveInHierarchy()) return;
        found = o;
    });
    return found;
}

void DontDestroyOnLoad(Object* object) {
    Engine* e = Engine::Current();
    if (!e || !object) return;
    // The whole tree moves, because a scene lists only roots; keeping just the given object would
    // mean tearing it from its parent.
    Object* root = object->Root();
    Scene* target = e->Scenes().PersistentScene();
    if (root->scene_ == target) return;
    std::unique_ptr<Object> owned = root->DetachFromOwner();
    if (!owned) return;
    // Set after detaching, which clears scene_. Descendants need no update, as they look up their
    // scene through the root.
    root->scene_ = target;
    target->roots_.push_back(std::move(owned));
}

}  // namespace engine
