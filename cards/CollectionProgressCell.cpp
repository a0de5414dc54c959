/*
 * Draws a cell's progress bar and text, and swaps the text between count and percentage as the
 * group toggle changes, which it follows just while enabled.
 */
#include "cards/CollectionProgressCell.h"

#include <algorithm>

#include "app/screens/SceneHandler.h"
#include "cards/AlbumLook.h"
#include "cards/ViewBits.h"
#include "engine/ui/Image.h"

void CollectionProgressCell::Start() {
    const bool vip = albumlook::VipOn();
    cardviews::SetActive(progressBarBgLeft, !vip);
    cardviews::SetActive(progressBarBgRight, !vip);
    cardviews::SetActive(progressBarBgLeft_vip, vip);
    cardviews::SetActive(progressBarBgRight_vip, vip);
    for (auto& frame : frameImages)
        if (engine::Image* image = frame.Get()) image->sprite = vip ? vipSprite : regSprite;
}

void CollectionProgressCell::OnEnable() {
    engine::Ref<CollectionProgressCell> self(this);
    toggleSub_ = albumlook::OnGroupToggle([self](bool value) {
        if (self) self->Toggel(value);
    });
}

void CollectionProgressCell::OnDisable() { toggleSub_.Remove(); }

void CollectionProgressCell::ShowProgress(int32_t owned, int32_t total) {
    hasRecord_ = true;
    progress_ = albumlists::ProgressOf(owned, total);
    // The cap applies to the bar alone; progress_ keeps its fill as computed, so a derived cell
    // that sizes another bar from it has to cap it again.
    if (engine::Image* bar = loadingImage.Get()) bar->fillAmount = std::min(1.0f, progress_.fill);
    cardviews::SetText(totalPercentageText, progress_.percent);
}

void CollectionProgressCell::Toggel(bool value) {
    // A toggle can arrive before the first record is loaded, when progress_ has nothing to show
    // yet.
    if (!hasRecord_) return;
    cardviews::SetText(totalPercentageText, value ? progress_.count : progress_.percentClamped);
}
