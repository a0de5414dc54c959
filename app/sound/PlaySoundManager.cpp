/*
 * Maps interface effects to preloaded clips and plays them through ATSoundManager. LoadClips has
 * to run first, or the fields have to be set by hand, because an unset clip is null and plays
 * nothing. The overloads taking an effect look up its clip with GetAudioClip, and all overloads
 * end in the one taking a source and a clip. Adding an effect means touching several places that
 * must agree: the enum, the clip field, the load line here, and the cases in GetAudioClip and
 * EffectName.
 */
#include "app/sound/PlaySoundManager.h"

#include "app/sound/ATSoundManager.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// Loads 39 clips, one for each field, and holds them for as long as this object keeps them, so
// playing an effect later needs no load. The path is the folder plus the field's own name, for
// example "Audio/" + "button_tap" gives "Audio/button_tap". The spelling has to be kept exactly,
// including the mixed case in names such as level_Up and trade_card_deSelect, since the string is
// what identifies the asset. Calling it again replaces the fields with whatever the new loads
// return.
void PlaySoundManager::LoadClips(engine::Resources& resources) {
    card_battle_vs = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "card_battle_vs");
    generic_swipe = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "generic_swipe");
    generic_tap_held = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "generic_tap_held");
    packs_card_to_inventory = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "packs_card_to_inventory");
    store_card_flip = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "store_card_flip");
    level_Up = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "level_Up");
    button_tap = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "button_tap");
    claim_Reward = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "claim_Reward");
    tab_tap = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "tab_tap");
    trade_card_select = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "trade_card_select");
    home_launch = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "home_launch");
    swipe_cards_album = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "swipe_cards_album");
    leftmenu_Popup = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "leftmenu_Popup");
    generic_popup = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "generic_popup");
    generic_tab_2 = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "generic_tab_2");
    card_Popup = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "card_Popup");
    pack_Purchase = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "pack_Purchase");
    coins_Purchase = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "coins_Purchase");
    screen_Transition = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "screen_Transition");
    box_Opening = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "box_Opening");
    trade_card_deSelect = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "trade_card_deSelect");
    special_Card = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "special_Card");
    baseCard_highlight = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "baseCard_highlight");
    insertCard_highlight = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "insertCard_highlight");
    card_add_to_player = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "card_add_to_player");
    card_movement = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "card_movement");
    user_highlight = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "user_highlight");
    card_scroll = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "card_scroll");
    user_scroll = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "user_scroll");
    cards_reveal = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "cards_reveal");
    cards_travel = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "cards_travel");
    caseBreaker_open = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "caseBreaker_open");
    caseBreaker_completed = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "caseBreaker_completed");
    bounceEffect = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "bounceEffect");
    comboClip = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "comboClip");
    filter_Open = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "filter_Open");
    filter_Close = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "filter_Close");
    achievementClaim = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "achievementClaim");
    cardhunter_tap_tower = resources.Load<engine::AudioClip>(std::string(kClipFolder) + "cardhunter_tap_tower");
}

// Uses the shared source. If that source is null, the sound still plays, because ATSoundManager
// then creates a temporary object for it.
void PlaySoundManager::PlaySound(ESoundEffect effect) { PlaySound(commonAudioSource.Get(), GetAudioClip(effect)); }

// For callers with a source of their own; the effect is resolved to its clip first, so an effect
// without one ends as a silent call and leaves the source untouched.
void PlaySoundManager::PlaySound(engine::AudioSource* source, ESoundEffect effect) {
    PlaySound(source, GetAudioClip(effect));
}

// Takes a clip directly, so sounds that have no entry in the effect enum can also go through the
// shared source.
void PlaySoundManager::PlaySound(const Clip& clip) { PlaySound(commonAudioSource.Get(), clip); }

// The common end of the overloads. It passes no loop and no delay, so the sound plays once,
// immediately, and is not recorded in ATSoundManager's lists; its Pause and Stop by name or clip
// therefore will not find it. When the source is busy, for instance during two quick taps, the
// second sound plays on a temporary object and overlaps the first. The source actually used is
// dropped here, so callers cannot learn which one it was.
void PlaySoundManager::PlaySound(engine::AudioSource* source, const Clip& clip) {
    ATSoundManager::Instance().PlaySound(source, clip, false, 0.0f);
}

// Returns a shared pointer, so the caller's clip stays alive even if LoadClips later replaces the
// field. The result can be null for three reasons: the effect has no clip, its field was never
// filled, or the number is not in the enum. Callers may pass such a null on to PlaySound, which
// ignores it. The switch has no default, which lets compilers warn when an enumerator has no case.
PlaySoundManager::Clip PlaySoundManager::GetAudioClip(ESoundEffect effect) const {
    switch (effect) {
        case ESoundEffect::card_battle_vs: return card_battle_vs;
        case ESoundEffect::generic_swipe: return generic_swipe;
        case ESoundEffect::generic_tap_held: return generic_tap_held;
        case ESoundEffect::packs_card_to_inventory: return packs_card_to_inventory;
        case ESoundEffect::store_card_flip: return store_card_flip;
        case ESoundEffect::level_Up: return level_Up;
        case ESoundEffect::button_tap: return button_tap;
        case ESoundEffect::claim_Reward: return claim_Reward;
        case ESoundEffect::tab_tap: return tab_tap;
        case ESoundEffect::trade_card_select: return trade_card_select;
        // The one effect without a field or a load line. It keeps its own case so that it reads as
        // deliberately silent and the switch still covers it.
        case ESoundEffect::store_pack_card_closing: return nullptr;
        case ESoundEffect::home_launch: return home_launch;
        case ESoundEffect::swipe_cards_album: return swipe_cards_album;
        case ESoundEffect::leftmenu_Popup: return leftmenu_Popup;
        case ESoundEffect::generic_popup: return generic_popup;
        case ESoundEffect::generic_tab_2: return generic_tab_2;
        case ESoundEffect::card_Popup: return card_Popup;
        case ESoundEffect::pack_Purchase: return pack_Purchase;
        case ESoundEffect::coins_Purchase: return coins_Purchase;
        case ESoundEffect::screen_Transition: return screen_Transition;
        case ESoundEffect::box_Opening: return box_Opening;
        case ESoundEffect::trade_card_deSelect: return trade_card_deSelect;
        case ESoundEffect::special_Card: return special_Card;
        case ESoundEffect::baseCard_highlight: return baseCard_highlight;
        case ESoundEffect::insertCard_highlight: return insertCard_highlight;
        case ESoundEffect::card_add_to_player: return card_add_to_player;
        case ESoundEffect::card_movement: return card_movement;
        case ESoundEffect::user_highlight: return user_highlight;
        case ESoundEffect::card_scroll: return card_scroll;
        case ESoundEffect::user_scroll: return user_scroll;
        case ESoundEffect::cards_reveal: return cards_reveal;
        case ESoundEffect::cards_travel: return cards_travel;
        case ESoundEffect::caseBreaker_open: return caseBreaker_open;
        case ESoundEffect::caseBreaker_completed: return caseBreaker_completed;
        case ESoundEffect::bounceEffect: return bounceEffect;
        case ESoundEffect::comboClip: return comboClip;
        case ESoundEffect::filter_Open: return filter_Open;
        case ESoundEffect::filter_Close: return filter_Close;
        case ESoundEffect::achievementClaim: return achievementClaim;
        case ESoundEffect::cardhunter_tap_tower: return cardhunter_tap_tower;
    }
    // Reached only by values without a case, such as an integer cast to the enum.
    return nullptr;
}

// The strings match the enumerator names and, apart from store_pack_card_closing, the file names
// used in LoadClips, so "Audio/" plus this result gives the path of an effect's clip. They are
// literals with static lifetime: callers may keep the pointer and must not free it.
const char* PlaySoundManager::EffectName(ESoundEffect effect) {
    switch (effect) {
        case ESoundEffect::card_battle_vs: return "card_battle_vs";
        case ESoundEffect::generic_swipe: return "generic_swipe";
        case ESoundEffect::generic_tap_held: return "generic_tap_held";
        case ESoundEffect::packs_card_to_inventory: return "packs_card_to_inventory";
        case ESoundEffect::store_card_flip: return "store_card_flip";
        case ESoundEffect::level_Up: return "level_Up";
        case ESoundEffect::button_tap: return "button_tap";
        case ESoundEffect::claim_Reward: return "claim_Reward";
        case ESoundEffect::tab_tap: return "tab_tap";
        case ESoundEffect::trade_card_select: return "trade_card_select";
        // Has a name although it has no clip, so a name alone does not show that an effect can be
        // heard.
        case ESoundEffect::store_pack_card_closing: return "store_pack_card_closing";
        case ESoundEffect::home_launch: return "home_launch";
        case ESoundEffect::swipe_cards_album: return "swipe_cards_album";
        case ESoundEffect::leftmenu_Popup: return "leftmenu_Popup";
        case ESoundEffect::generic_popup: return "generic_popup";
        case ESoundEffect::generic_tab_2: return "generic_tab_2";
        case ESoundEffect::card_Popup: return "card_Popup";
        case ESoundEffect::pack_Purchase: return "pack_Purchase";
        case ESoundEffect::coins_Purchase: return "coins_Purchase";
        case ESoundEffect::screen_Transition: return "screen_Transition";
        case ESoundEffect::box_Opening: return "box_Opening";
        case ESoundEffect::trade_card_deSelect: return "trade_card_deSelect";
        case ESoundEffect::special_Card: return "special_Card";
        case ESoundEffect::baseCard_highlight: return "baseCard_highlight";
        case ESoundEffect::insertCard_highlight: return "insertCard_highlight";
        case ESoundEffect::card_add_to_player: return "card_add_to_player";
        case ESoundEffect::card_movement: return "card_movement";
        case ESoundEffect::user_highlight: return "user_highlight";
        case ESoundEffect::card_scroll: return "card_scroll";
        case ESoundEffect::user_scroll: return "user_scroll";
        case ESoundEffect::cards_reveal: return "cards_reveal";
        case ESoundEffect::cards_travel: return "cards_travel";
        case ESoundEffect::caseBreaker_open: return "caseBreaker_open";
        case ESoundEffect::caseBreaker_completed: return "caseBreaker_completed";
        case ESoundEffect::bounceEffect: return "bounceEffect";
        case ESoundEffect::comboClip: return "comboClip";
        case ESoundEffect::filter_Open: return "filter_Open";
        case ESoundEffect::filter_Close: return "filter_Close";
        case ESoundEffect::achievementClaim: return "achievementClaim";
        case ESoundEffect::cardhunter_tap_tower: return "cardhunter_tap_tower";
    }
    // Never null, so the result can be printed or turned into a std::string without a check.
    return "";
}
