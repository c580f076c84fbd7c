/*
 * Exercises sound playback at two levels: AudioSource components on scene objects, and the
 * backends that carry out what they ask. The fixture puts in a silent backend that records calls,
 * so a test drives a source, moves time on with Advance and then reads back both the source's
 * state and the calls. Tests without the fixture choose or create a backend themselves where they
 * need one. The backend behind Audio is shared by the whole process, which is why tests call
 * Shutdown around their own choice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/testing/AppFixture.h"

namespace {

using engine::Audio;
using engine::AudioCall;
using engine::AudioClip;
using engine::AudioSource;

class AudioTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        silent_ = &Audio::UseSilent();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the app goes first, while the backend its sources call is still
        // there.
        AppFixture::TearDown();
        Audio::Shutdown();
    }
    // Borrowed: Audio keeps the backend, and the Shutdown in TearDown ends its use.
    engine::SilentAudioBackend* silent_ = nullptr;
};

TEST_F(AudioTest, PlayStopLoopVolumeAndTheClip) {
    auto& music = Make("Music").AddComponent<AudioSource>();
    const auto menu = AudioClip::Silence("MainMenuBG", 2.0f);
    EXPECT_FALSE(music.isPlaying());
    music.Play();  // no clip: nothing
    // Without a clip the request stops in the source; the backend isn't called at all.
    EXPECT_TRUE(silent_->calls().empty());

    music.SetClip(menu);
    music.SetLoop(true);
    music.SetVolume(0.3f);
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    const auto plays = silent_->CallsOf(AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "MainMenuBG");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.3f);
    Advance(5.0);
    EXPECT_TRUE(music.isPlaying());  // looping

    music.SetVolume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    // The backend is given the limited value, 1.0 and not 2.0, and a change made during playback
    // reaches it at once.
    EXPECT_FLOAT_EQ(silent_->CallsOf(AudioCall::Kind::SetVolume).back().volume, 1.0f);
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.clip(), menu);

    music.SetLoop(false);
    music.Play();
    Advance(1.0);
    EXPECT_TRUE(music.isPlaying());
    Advance(1.1);
    EXPECT_FALSE(music.isPlaying());  // a two-second clip ends by itself
}

TEST_F(AudioTest, OneShotsPlayOverTheMainClipAtTheSourceVolume) {
    auto& effects = Make("UIAudio").AddComponent<AudioSource>();
    effects.SetVolume(0.5f);
    const auto tap = AudioClip::Silence("ButtonTapSound", 0.1f);
    effects.PlayOneShot(tap);
    effects.PlayOneShot(tap, 0.5f);
    effects.PlayOneShot(nullptr);
    const auto shots = silent_->CallsOf(AudioCall::Kind::PlayOneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
    // The one-shot's own scale multiplies the source volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(shots[1].volume, 0.25f);
    EXPECT_EQ(shots[0].source, effects.sourceId());
    EXPECT_FALSE(effects.isPlaying());  // one-shots are not the main clip
}

TEST_F(AudioTest, DisablingOrDestroyingStops) {
    auto& object = Make("Music");
    auto& music = object.AddComponent<AudioSource>();
    music.SetClip(AudioClip::Silence("Loop", 1.0f));
    music.SetLoop(true);
    music.Play();
    object.SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.Play();  // an inactive source does not play
    EXPECT_EQ(silent_->CallsOf(AudioCall::Kind::Play).size(), 1u);

    object.SetActive(true);
    music.Play();
    // Kept now because Destroy takes the source away by the end of the next Step, and music can't
    // be used after that.
    const int id = music.sourceId();
    engine::Destroy(object);
    Step();
    const auto releases = silent_->CallsOf(AudioCall::Kind::Release);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].source, id);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    auto& tick = Make("TimerWatch").AddComponent<AudioSource>();
    tick.SetClip(AudioClip::Silence("Tick", 2.0f));
    tick.Play();
    Advance(0.5);
    tick.Pause();
    EXPECT_FALSE(tick.isPlaying());
    EXPECT_TRUE(tick.isPaused());
    Advance(5.0);  // longer than the clip: a paused clip does not run out
    EXPECT_NEAR(tick.time(), 0.5f, 1e-3f);
    EXPECT_TRUE(tick.isPaused());
    tick.UnPause();
    EXPECT_TRUE(tick.isPlaying());
    Advance(1.0);
    // Goes on from the held place: 0.5 + 1.0 = 1.5. The 0.6 that follows makes 2.1, beyond the
    // 2-second clip.
    EXPECT_NEAR(tick.time(), 1.5f, 1e-3f);
    Advance(0.6);
    EXPECT_FALSE(tick.isPlaying());  // the rest of the clip ran out

    // Play after a pause starts over; Stop ends the pause; pausing what does not play does nothing.
    tick.Play();
    Advance(0.5);
    tick.Pause();
    tick.Play();
    EXPECT_TRUE(tick.isPlaying());
    EXPECT_NEAR(tick.time(), 0, 1e-3f);
    tick.Pause();
    tick.Stop();
    EXPECT_FALSE(tick.isPaused());
    tick.UnPause();
    EXPECT_FALSE(tick.isPlaying());
    tick.Pause();
    EXPECT_FALSE(tick.isPaused());

    // A looping clip keeps its place within the loop.
    tick.SetLoop(true);
    tick.Play();
    Advance(2.5);
    tick.Pause();
    Advance(3.0);
    // 2.5 seconds into a 2-second loop is 0.5 into the second round, and the 3.0 seconds spent
    // paused add nothing.
    EXPECT_NEAR(tick.time(), 0.5f, 1e-3f);
    EXPECT_EQ(silent_->CallsOf(AudioCall::Kind::Pause).back().source, tick.sourceId());
}

TEST(SdlAudioBackendTest, PauseAndResumeOnTheMixer) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, since setenv may invalidate the text getenv points to.
    const std::string kept = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its driver from the variable when audio is opened, so it is set beforehand; the
    // dummy driver needs no sound hardware.
    auto made = engine::SdlAudioBackend::Create();
    if (!made) {
        if (previous) ::setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
        GTEST_SKIP() << made.error();
    }
    engine::SdlAudioBackend& mixer = **made;
    // Real time passes here, with no Advance to control it; five seconds keep the clip from ending
    // between the checks.
    const auto clip = AudioClip::Silence("Tick", 5.0f);
    mixer.Play(1, clip, false, 1);
    EXPECT_TRUE(mixer.IsPlaying(1));
    mixer.Pause(1);
    EXPECT_TRUE(mixer.IsPaused(1));
    EXPECT_FALSE(mixer.IsPlaying(1));
    const float held = mixer.Position(1);
    EXPECT_FLOAT_EQ(mixer.Position(1), held);
    mixer.Resume(1);
    EXPECT_FALSE(mixer.IsPaused(1));
    EXPECT_TRUE(mixer.IsPlaying(1));
    // Not an exact match, because playback may have moved on since Resume.
    EXPECT_GE(mixer.Position(1), held);
    mixer.Pause(1);
    mixer.Play(1, clip, false, 1);  // starts over, no longer paused
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_FALSE(mixer.IsPaused(1));
    mixer.Pause(1);
    mixer.Stop(1);
    EXPECT_FALSE(mixer.IsPaused(1));
    EXPECT_FALSE(mixer.IsPlaying(1));
    // Ends the mixer before the variable changes; the mixer reference is dead from here on.
    made->reset();
    if (previous) {
        ::setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(AudioBackendTest, HeadlessRunsChooseTheSilentBackend) {
    const char* previous = std::getenv("CORRIDORS_AUDIO");
    ::setenv("CORRIDORS_AUDIO", "silent", 1);
    // Backend() would otherwise give back one chosen earlier, and the variable would have no say.
    // The Shutdown after the check likewise makes later tests choose afresh.
    Audio::Shutdown();
    EXPECT_EQ(Audio::Backend().name(), "silent");
    Audio::Shutdown();
    if (previous) {
        ::setenv("CORRIDORS_AUDIO", previous, 1);
    } else {
        ::unsetenv("CORRIDORS_AUDIO");
    }
}

TEST(AudioClipTest, RecognisesSoundFormats) {
    const auto wav = AudioClip::Silence("x", 0.5f, 8000);
    EXPECT_EQ(wav->frequency(), 8000);
    EXPECT_EQ(wav->channels(), 1);
    EXPECT_NEAR(wav->length(), 0.5f, 1e-3);
    EXPECT_TRUE(AudioClip::FromBytes("ogg", engine::ToBytes("OggS\0\0\0rest")));
    EXPECT_FALSE(AudioClip::FromBytes("html", engine::ToBytes("<html>404</html>")));
    EXPECT_FALSE(AudioClip::FromBytes("short", engine::ToBytes("RIFF\x04\0\0\0WAVE")));
    EXPECT_FALSE(AudioClip::FromBytes("empty", {}));
}

// Without a sound device the probe says so in one line of its own and sounds go silent; the sound
// libraries' own complaints stay off the console.
TEST(AudioDevice, NoDeviceLogsOneLineAndPlaysSilently) {
    Audio::Shutdown();
    // Either setting would skip the probe altogether.
    std::vector<std::pair<const char*, std::optional<std::string>>> kept;
    for (const char* name : {"SDL_AUDIODRIVER", "CORRIDORS_AUDIO"}) {
        const char* value = std::getenv(name);
        // An optional keeps a variable that was unset apart from one that was set but empty.
        kept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    testing::internal::CaptureStderr();
    // The probe runs inside this first Backend() call, so the capture encloses nothing else.
    const std::string backend = Audio::Backend().name();
    const std::string output = testing::internal::GetCapturedStderr();
    // Restored before the skip and the checks below, so neither can leave the environment changed.
    // Names that were unset need nothing, as the loop above cleared them.
    for (const auto& [name, value] : kept) {
        if (value) ::setenv(name, value->c_str(), 1);
    }
    Audio::Shutdown();
    if (backend == "sdl-mixer") GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(backend, "silent");
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("audio:"), std::string::npos) << output;
}

}  // namespace
