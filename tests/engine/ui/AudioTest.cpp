/*
 * Checks clip loading, playback on the game clock and the calls that reach the audio device,
 * without making any sound. The AudioTest fixture installs a recording device and a source with a
 * 1 s clip; tests drive the source, step time through h and compare the device's entries with what
 * was asked. Wav builds small files in memory for the loading tests. The last two tests use the
 * plain UI fixture, one for a source with no recorder installed and one for the end event of a
 * video.
 */
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VideoPlayer.h"

namespace uitest {
namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using Action = engine::AudioDevice::Action;

// Builds a PCM WAV with a 44-byte header followed by zero samples. Numbers are stored low byte
// first, as RIFF requires. The 36 counts the header bytes after the size field. For 22050 Hz, 2
// channels, 16 bits and 11025 frames the data is 44100 bytes at 88200 bytes per second, which
// gives 0.5 s.
std::string Wav(int rate, int channels, int bits, int frames) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    uint32_t data = static_cast<uint32_t>(frames * channels * bits / 8);
    std::string s = "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(static_cast<uint16_t>(channels)) +
                    u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate * channels * bits / 8)) +
                    u16(static_cast<uint16_t>(channels * bits / 8)) + u16(static_cast<uint16_t>(bits)) + "data" + u32(data);
    s += std::string(data, '\0');
    return s;
}

class AudioTest : public UiTest {
protected:
    // The recorder is installed before the source exists, so nothing the source does can go to
    // another device.
    void SetUp() override {
        device = std::make_shared<engine::RecordingAudioDevice>();
        AudioDevice::Set(device);
        source = Object::Create("Music")->AddComponent<AudioSource>();
        source->clip = AudioClip::Create("theme", 1.0f);
    }
    std::vector<Action> Actions() const {
        std::vector<Action> out;
        for (const auto& e : device->entries) out.push_back(e.action);
        return out;
    }
    std::shared_ptr<engine::RecordingAudioDevice> device;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, WavHeadersGiveTheLength) {
    auto clip = AudioClip::FromWav("tap", Wav(22050, 2, 16, 11025));
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(AudioClip::FromWav("bad", "RIFF...."), nullptr);
    // 30 bytes end inside the 16-byte format block, which starts at byte 20, so the parser has to
    // refuse a header that breaks off.
    EXPECT_EQ(AudioClip::FromWav("cut", Wav(22050, 1, 16, 100).substr(0, 30)), nullptr);
}

TEST_F(AudioTest, ClipsLoadFromTheResourceFolder) {
    auto dir = std::filesystem::path(h.CacheDir()) / "res";
    std::filesystem::create_directories(dir / "Sounds");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load reads it. 4410 frames at 44100 Hz last 0.1 s.
    std::ofstream(dir / "Sounds" / "button_tap.wav", std::ios::binary) << Wav(44100, 1, 16, 4410);
    h.Engine().GetResources().SetRoot(dir);
    auto clip = h.Engine().GetResources().Load<AudioClip>("Sounds/button_tap");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "button_tap");
    EXPECT_NEAR(clip->length, 0.1f, 1e-6);
}

TEST_F(AudioTest, PlaysOnTheGameClockAndEnds) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    h.Step(0.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.02f);
    // 1.1 s in total is past the end of the 1 s clip, so the source stops by itself.
    h.Step(0.6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device->PlayCount("theme"), 1);
}

TEST_F(AudioTest, LoopKeepsPlayingAndStopIsRecorded) {
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    h.Step(3.0);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    source->Stop();
    // The clip wrapped around during the 3 s, yet there is a single Play entry: looping is handed
    // to the device as a flag, not as repeated plays.
    EXPECT_EQ(Actions(), (std::vector<Action>{Action::Play, Action::Pause, Action::Resume, Action::Stop}));
    EXPECT_FLOAT_EQ(device->entries[0].volume, 0.5f);
    EXPECT_TRUE(device->entries[0].loop);
}

TEST_F(AudioTest, PlayDelayedStartsLaterAndMuteSilences) {
    source->mute = true;
    source->PlayDelayed(0.5f);
    h.Step(0.4);
    EXPECT_TRUE(device->entries.empty());
    // 0.6 s in total passes the 0.5 s delay. A muted source still starts, and its entry carries
    // volume 0.
    h.Step(0.2);
    ASSERT_EQ(device->entries.size(), 1u);
    EXPECT_EQ(device->entries[0].action, Action::Play);
    EXPECT_FLOAT_EQ(device->entries[0].volume, 0);
}

TEST_F(AudioTest, DisablingTheObjectStopsTheSound) {
    source->Play();
    source->GetObject()->SetActive(false);
    // Checked without running a frame: deactivating the object stops the source at once.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Actions().back(), Action::Stop);
}

TEST_F(AudioTest, OneShotsDoNotDisturbTheClip) {
    source->Play();
    source->PlayOneShot(AudioClip::Create("coin", 0.2f), 0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(device->PlayCount("coin"), 1);
    // The one-shot was played last, so the last entry is the coin and not the theme.
    EXPECT_FLOAT_EQ(device->entries.back().volume, 0.5f);
}

TEST_F(UiTest, SilentByDefault) {
    auto* s = Object::Create("S")->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("x", 0.1f);
    s->Play();  // nothing to hear, nothing breaks
    h.Step(0.2);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(UiTest, VideoPlayerRaisesItsEndOnce) {
    auto* v = Object::Create("Intro")->AddComponent<engine::VideoPlayer>();
    v->length = 2.0;
    int ends = 0;
    v->loopPointReached.Add([&](engine::VideoPlayer*) { ++ends; });
    v->Play();
    // The stops at 1.9, 2.1 and 3.1 s lie before, just after and well after the 2 s end, so a
    // second event would show up in the last check.
    h.Step(1.9);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(v->IsPlaying());
    h.Step(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(v->IsPlaying());
    h.Step(1.0);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace uitest
