/*
 * Shows one card on its normal or special side, fetches its picture and back, and drives the
 * animator. SetData fills the view and starts the entrance; CardFlipAction and SlideDown then fire
 * the triggers for the side that IsSpecial picks. The picture and back arrive through callbacks,
 * and the entrance does not wait for them. Slide events come back from the animation as messages,
 * which Awake forwards to the owner's callbacks.
 */
#include "store/StoreCardView.h"

#include <memory>
#include <optional>

#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "cards/BigCardView.h"
#include "cards/CardBackView.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"

namespace {
void Play(ESoundEffect effect) {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(effect);
}
}  // namespace

void StoreCardView::Awake() {
    RegisterMessage(kSlideMiddle, [this](const std::any&) {
        // The callback is looked up when the event fires, so the owner may set it after Awake; an
        // unset one is skipped.
        if (onSlideMiddle) onSlideMiddle(*this);
    });
    RegisterMessage(kSlideEnd, [this](const std::any&) {
        if (onSlideEnd) onSlideEnd(*this);
    });
}

void StoreCardView::SetData(const Card& card, int index) {
    item = card;
    card_index = index;
    hasCard_ = true;
    isFlipped = false;
    const bool special = IsSpecial(card);
    if (special) Play(ESoundEffect::special_Card);
    if (engine::Object* o = normalSide.Get()) o->SetActive(!special);
    if (engine::Object* o = specialSide.Get()) o->SetActive(special);
    // The picture serves every copy: the copy's own number sits on its blank plate.
    const std::string serial = card.sNo > 0 ? BigCardView::SerialOf(card) : "";
    if (engine::Object* strip = GetObject()->Find(special ? "Special/Serial" : "Normal/Serial")) {
        // A card whose sNo is not positive hides the strip, so a number from an earlier card does
        // not stay visible.
        strip->SetActive(!serial.empty());
        engine::Object* label = strip->Find("Text");
        if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr) text->text = serial;
    }

    // Both requests below can answer after the view is destroyed, so their callbacks hold a Ref
    // and test it instead of using this.
    engine::Ref<StoreCardView> self(this);
    const std::string name = ShellRoot::CacheFileName(card.img);
    if (!card.img.empty() && !name.empty())
        ShellRoot::DownloadFile(card.img, platform::Files::TemporaryCachePath() + "/TBImages/", name,
                                [self, special](std::shared_ptr<const engine::Sprite> sprite) {
                                    // No picture: the placeholder stays.
                                    if (!self || !sprite) return;
                                    engine::Image* face = (special ? self->frontSpecialImage : self->frontImage).Get();
                                    engine::Object* shine = (special ? self->shineObject_Special : self->shineObject).Get();
                                    if (face) face->sprite = sprite;
                                    // The shine goes off only once a picture has arrived.
                                    if (shine) shine->SetActive(false);
                                });
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (api)
        api->GetCardBackDetail(true, card.cmId, [self, special](bool ok, const CardBackDetail& detail) {
            if (!self) return;
            CardBackView* back = (special ? self->cardSpecialBack : self->cardBack).Get();
            // A failed request passes nullopt, so the back is still set up from the card alone.
            if (back) back->SetView(ok ? std::optional<CardBackDetail>(detail) : std::nullopt, self->item);
        });
    StartAnimation();
}

void StoreCardView::OnEnable() {
    // An enable before SetData has no card, so it plays nothing; later ones replay the entrance
    // and the special sound.
    if (!hasCard_) return;
    if (IsSpecial(item)) Play(ESoundEffect::special_Card);
    StartAnimation();
}

void StoreCardView::StartAnimation() {
    if (engine::Animator* a = cardAnimator.Get()) a->SetTrigger(IsSpecial(item) ? "SpecialStart" : "NormalStart");
}

void StoreCardView::CardFlipAction() {
    Play(ESoundEffect::store_card_flip);
    // The trigger depends on the side showing before the tap: the first tap on a special card
    // sends SpecialFlip, the second SpecialFlipBack.
    const bool wasFlipped = isFlipped;
    isFlipped = !isFlipped;
    const bool special = IsSpecial(item);
    const char* trigger = special ? (wasFlipped ? "SpecialFlipBack" : "SpecialFlip")
                                  : (wasFlipped ? "NormalFlipBack" : "NormalFlip");
    if (engine::Animator* a = cardAnimator.Get()) a->SetTrigger(trigger);
}

void StoreCardView::SlideDown() {
    if (engine::Animator* a = cardAnimator.Get()) a->SetTrigger(IsSpecial(item) ? "SpecialEnd" : "NormalEnd");
}
