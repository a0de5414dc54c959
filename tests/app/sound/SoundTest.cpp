/*
 * Plays effects and music and checks them against the "Sound" preference, the sharing of audio
 * sources and the lifetime of the objects made for single sounds. Effects chosen by enum go
 * through the fixture's sounds, while clips, music and the list of loaded clips go through
 * ATSoundManager. Results are read from play counts, source states and named objects while h steps
 * the clock. The preference is stored state, so it is set before the playback it governs.
 */
#include "app/sound/ATSoundManager.h"
#include "engine/audio/AudioSource.h"
#include "platform/PlayerPrefs.h"
#include "app/screens/ShellFixture.h"

TEST_F(ShellTest, SoundFollowsThePreferenceAndBusySourcesGetTheirOwnObject) {
    platform::PlayerPrefs::SetInt("Sound", 0);
    sounds.PlaySound(ESoundEffect::button_tap);
    EXPECT_EQ(audio->PlayCount("button_tap"), 0);
    platform::PlayerPrefs::SetInt("Sound", 1);
    auto* shared = engine::Object::Create("Shared")->AddComponent<engine::AudioSource>();
    sounds.commonAudioSource = shared;
    sounds.PlaySound(ESoundEffect::button_tap);
    sounds.PlaySound(ESoundEffect::button_tap);
    EXPECT_EQ(audio->PlayCount("button_tap"), 2);
    // The first tap keeps the shared source busy, so the second gets an object of its own, which
    // is gone 0.3 s later.
    EXPECT_NE(h.Find("Audio: button_tap"), nullptr);
    h.Step(0.3);
    EXPECT_EQ(h.Find("Audio: button_tap"), nullptr);
    sounds.PlaySound(ESoundEffect::store_pack_card_closing);
    sounds.PlaySound(static_cast<ESoundEffect>(40));
    // The two entries are the two taps; neither of the last two calls added one.
    EXPECT_EQ(audio->entries.size(), 2u);

    auto clip = sounds.GetAudioClip(ESoundEffect::tab_tap);
    engine::AudioSource* loop = ATSoundManager::Instance().PlaySound(shared, clip, true, 0);
    EXPECT_NE(loop, shared);
    h.Step(1.0);
    EXPECT_TRUE(loop->IsPlaying());
    ATSoundManager::Instance().PauseAllSound();
    EXPECT_FALSE(loop->IsPlaying());
    ATSoundManager::Instance().ResumeAllSound();
    EXPECT_TRUE(loop->IsPlaying());
    ATSoundManager::Instance().Stop(clip);
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(ShellTest, SoundDetails) {
    auto& player = ATSoundManager::Instance();
    platform::PlayerPrefs::DeleteKey("Sound");
    auto clip = sounds.GetAudioClip(ESoundEffect::level_Up);
    engine::AudioSource* delayed = player.PlaySound(nullptr, clip, true, 2.0f);
    // The raw pointer cannot tell that its object is gone; the Ref turns false.
    engine::Ref<engine::AudioSource> ref(delayed);
    EXPECT_EQ(delayed->GetObject()->Name(), "Audio: level_Up");
    // For a clip of 1 s the object is still there at 2.95 s and gone at 3.05 s.
    h.Step(2.0 + clip->length - 0.05);
    EXPECT_TRUE(ref);
    h.Step(0.1);
    EXPECT_FALSE(ref);

    player.LoadAudioClipToList("battle_lobby_music");
    player.LoadAudioClipToList("battle_lobby_music");
    player.LoadAudioClipToList(std::vector<std::string>{"", "no_such_clip"});
    size_t listed = 0;
    // Counted by walking the list, because a lookup by key would hide a duplicate.
    for (const auto& [key, c] : player.SoundList()) listed += key == "battle_lobby_music";
    EXPECT_EQ(listed, 1u);
    player.RemoveAudioClipFromList("battle_lobby_music");

    player.Stop(sounds.GetAudioClip(ESoundEffect::card_scroll));  // nobody plays it
    platform::PlayerPrefs::SetInt("Sound", 0);
    auto* music = engine::Object::Create("Music")->AddComponent<engine::AudioSource>();
    // The refused call must leave the source usable: the same one plays once the preference is on.
    player.PlayMusic(music, "battle_lobby_music", false);
    EXPECT_FALSE(music->IsPlaying());
    platform::PlayerPrefs::SetInt("Sound", 1);
    player.PlayMusic(music, "battle_lobby_music", true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop);
    player.Stop("battle_lobby_music");
    EXPECT_FALSE(music->IsPlaying());
}
