/*
 * Finds a canvas's place among nested ones by walking up its parents, and keeps it registered with
 * the UI system while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    Object* o = GetObject();
    for (Object* p = o ? o->Parent() : nullptr; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    Object* o = GetObject();
    // The walk goes on past the first match, so the last canvas found, the outermost, is returned.
    for (Object* p = o ? o->Parent() : nullptr; p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) top = c;
    return top;
}

void Canvas::Awake() { RectTransform::Ensure(GetObject()); }

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Get()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

}  // namespace engine
