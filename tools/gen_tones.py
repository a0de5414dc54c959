#!/usr/bin/env python3
"""Writes the short tones that stand in for the interface sounds and music.

Run from the repository root: python3 tools/gen_tones.py
Each clip is 8 kHz, 8-bit mono PCM, a sine with a short fade in and out.
"""
import math
import os
import struct

RATE = 8000
EFFECTS = """card_battle_vs generic_swipe generic_tap_held packs_card_to_inventory store_card_flip level_Up
button_tap claim_Reward tab_tap trade_card_select home_launch swipe_cards_album leftmenu_Popup
generic_popup generic_tab_2 card_Popup pack_Purchase coins_Purchase screen_Transition box_Opening
trade_card_deSelect special_Card baseCard_highlight insertCard_highlight card_add_to_player card_movement
user_highlight card_scroll user_scroll cards_reveal cards_travel caseBreaker_open caseBreaker_completed
bounceEffect comboClip filter_Open filter_Close achievementClaim cardhunter_tap_tower""".split()
# The pack battles' own effects, played by name.
BATTLE = """player_cards_spread timer_tick card_placemen_slot_appear confirm_selected_card battlepack_win
battlepack_lose opponent_cards_spread""".split()
MUSIC = {"battle_lobby_music": 1.0, "cardhunter_music": 1.0}


def tone(path, seconds, frequency):
    frames = int(RATE * seconds)
    fade = max(1, int(RATE * 0.01))
    data = bytearray()
    for i in range(frames):
        envelope = min(1.0, i / fade, (frames - 1 - i) / fade)
        sample = math.sin(2 * math.pi * frequency * i / RATE) * envelope * 0.5
        data.append(int(128 + 127 * sample))
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    with open(path, "wb") as out:
        out.write(header + fmt + b"data" + struct.pack("<I", len(data)) + bytes(data))


def main():
    for index, name in enumerate(EFFECTS):
        tone(os.path.join("resources", "Audio", name + ".wav"), 0.15, 440 + 20 * index)
    for index, name in enumerate(BATTLE):
        tone(os.path.join("resources", "Audio", name + ".wav"), 0.15, 330 + 30 * index)
    for name, seconds in MUSIC.items():
        tone(os.path.join("resources", "Sounds", name + ".wav"), seconds, 262)


if __name__ == "__main__":
    main()
