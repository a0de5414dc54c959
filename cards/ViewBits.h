#pragma once

#include <string>

#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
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

}  // namespace cardviews
