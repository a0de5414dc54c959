#pragma once

#include <string>

#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "app/vip/VIPManager.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

// Small null-safe setters the card views use on their optional prefab parts.
namespace cardviews {

inline void SetActive(const engine::Ref<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}
template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
    if (T* comp = c.Get()) comp->GetObject()->SetActive(on);
}
inline void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* txt = t.Get()) txt->text = text;
}
inline void PlaySound(ESoundEffect effect) {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(effect);
}

// A view's entry in the VIP timer's one callback slot, recognisable by type and view:
// a view that goes clears the slot only while it still holds its own entry.
template <class View>
struct VipSlot {
    engine::Ref<View> view;
    void operator()() const {
        if (View* v = view.Get()) v->ConvertToVIP(ShellRoot::IsVIPEnabled(), true);
    }
    static void Take(VIPManager* vip, View* v) {
        if (vip) vip->buttonVIPUpdate = VipSlot{engine::Ref<View>(v)};
    }
    static void Release(VIPManager* vip, const View* v) {
        if (!vip) return;
        const auto* held = vip->buttonVIPUpdate.template target<VipSlot>();
        if (held && held->view.Get() == v) vip->buttonVIPUpdate = nullptr;
    }
};

}  // namespace cardviews
