/*
 * Swaps lists of images between the regular and the special look as the component is enabled and
 * disabled, skipping handles that no longer resolve.
 */
#include "app/screens/ThemeUIHandler.h"

#include "app/screens/ShellRoot.h"
#include "engine/ui/Image.h"

namespace {
void SetAll(const std::vector<engine::Ref<engine::Image>>& images, bool enabled) {
    for (const auto& ref : images)
        if (engine::Image* image = ref.Get()) image->SetEnabled(enabled);
}
}  // namespace

void ThemeUIHandler::OnEnable() {
    isVIPEnabled = ShellRoot::IsVIPEnabled();
    SetAll(disableImages, false);
    SetAll(enableImages, true);
    for (const auto& ref : themereplaceImages)
        if (engine::Image* image = ref.Get()) image->sprite = replaceSprite;
    // Comes after the general lists, so the VIP setting wins for an image in both.
    if (isVIPEnabled) {
        SetAll(vipImages, true);
        SetAll(disableVIPImages, false);
    }
}

void ThemeUIHandler::OnDisable() {
    SetAll(disableImages, true);
    SetAll(enableImages, false);
    SetAll(vipImages, false);
}
