#pragma once

#include <memory>
#include <string>

#include "app/sound/ESoundEffect.h"
#include "engine/Handle.h"

namespace engine {
class AudioSource;
class Resources;
struct AudioClip;
}  // namespace engine

// The interface sounds: one clip per effect, played once on the shared source.
// store_pack_card_closing has no clip and plays nothing.
class PlaySoundManager {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr const char* kClipFolder = "Audio/";

    engine::Ref<engine::AudioSource> commonAudioSource;
    Clip card_battle_vs;
    Clip generic_swipe;
    Clip generic_tap_held;
    Clip packs_card_to_inventory;
    Clip store_card_flip;
    Clip level_Up;
    Clip button_tap;
    Clip claim_Reward;
    Clip tab_tap;
    Clip trade_card_select;
    Clip home_launch;
    Clip swipe_cards_album;
    Clip leftmenu_Popup;
    Clip generic_popup;
    Clip generic_tab_2;
    Clip card_Popup;
    Clip pack_Purchase;
    Clip coins_Purchase;
    Clip screen_Transition;
    Clip box_Opening;
    Clip trade_card_deSelect;
    Clip special_Card;
    Clip baseCard_highlight;
    Clip insertCard_highlight;
    Clip card_add_to_player;
    Clip card_movement;
    Clip user_highlight;
    Clip card_scroll;
    Clip user_scroll;
    Clip cards_reveal;
    Clip cards_travel;
    Clip caseBreaker_open;
    Clip caseBreaker_completed;
    Clip bounceEffect;
    Clip comboClip;
    Clip filter_Open;
    Clip filter_Close;
    Clip achievementClaim;
    Clip cardhunter_tap_tower;

    // Fills every clip field from "Audio/" + the effect's name.
    void LoadClips(engine::Resources& resources);

    void PlaySound(ESoundEffect effect);
    void PlaySound(engine::AudioSource* source, ESoundEffect effect);
    void PlaySound(const Clip& clip);
    void PlaySound(engine::AudioSource* source, const Clip& clip);
    // The clip of an effect, or nothing (also for numbers outside the table).
    Clip GetAudioClip(ESoundEffect effect) const;

    // The effect's name, or "" outside the table.
    static const char* EffectName(ESoundEffect effect);
};
