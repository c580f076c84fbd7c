/*
 * Checks four on/off switches (sound, music, joystick, vibrate) as they are loaded from Prefs,
 * toggled, stored and announced. The fixture subscribes to the four change events and writes each
 * one down as a short string, so a test can compare both the values and the order of the
 * announcements. AudioManager holds its switches statically, so they are reset before and after
 * each test. Tests first run initAudioStatus, and those interested only in later changes clear the
 * recorded events after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AudioManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/AppFixture.h"

namespace game {
namespace {

using engine::Prefs;

class AudioSwitchesTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        AudioManager::ResetToDefaults();
        // Builds one handler per switch; a change to true is recorded as "sound+", a change to
        // false as "sound-".
        auto record = [this](const char* name) {
            return [this, name](bool value) { events.push_back(std::string(name) + (value ? "+" : "-")); };
        };
        subs_.push_back(AudioManager::OnSoundStatusChangedEvent.Subscribe(record("sound")));
        subs_.push_back(AudioManager::OnMusicStatusChangedEvent.Subscribe(record("music")));
        subs_.push_back(AudioManager::OnJoyStickStatusChangedEvent.Subscribe(record("joystick")));
        subs_.push_back(AudioManager::OnVibrateStatusChangedEvent.Subscribe(record("vibrate")));
    }
    void TearDown() override {
        // The handlers capture this fixture, so the subscriptions go before the reset and before
        // the fixture itself.
        subs_.clear();
        AudioManager::ResetToDefaults();
        AppFixture::TearDown();
    }

    std::vector<std::string> events;

private:
    std::vector<engine::Subscription> subs_;
};

TEST_F(AudioSwitchesTest, FirstStartTurnsAllButTheJoystickOnAndWritesEveryKey) {
    AudioManager::initAudioStatus();
    EXPECT_TRUE(AudioManager::isSoundEnabled());
    EXPECT_TRUE(AudioManager::isMusicEnabled());
    EXPECT_FALSE(AudioManager::isJoyStickEnabled());
    EXPECT_TRUE(AudioManager::isVibrateEnabled());
    for (const char* key : {"isSoundEnabled", "isMusicEnabled", "isJoyStickEnabled", "isVibrateEnabled"}) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
    }
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("isJoyStickEnabled", -1), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"sound+", "music+", "joystick-", "vibrate+"}));
}

// Neither 2 nor -1 passes for on, so the load compares with 1 instead of testing for non-zero.
TEST_F(AudioSwitchesTest, OnlyAStoredOneCountsAsOn) {
    Prefs::SetInt("isSoundEnabled", 2);
    Prefs::SetInt("isMusicEnabled", 0);
    Prefs::SetInt("isJoyStickEnabled", 1);
    Prefs::SetInt("isVibrateEnabled", -1);
    AudioManager::initAudioStatus();
    EXPECT_FALSE(AudioManager::SoundStatus);
    EXPECT_FALSE(AudioManager::MusicStatus);
    EXPECT_TRUE(AudioManager::JoyStickStatus);
    EXPECT_FALSE(AudioManager::VibrateStatus);
    EXPECT_EQ(Prefs::GetInt("isSoundEnabled"), 0) << "written back as 0 or 1";
}

TEST_F(AudioSwitchesTest, TogglesStoreAndAnnounceTheNewValue) {
    AudioManager::initAudioStatus();
    events.clear();
    AudioManager::ToggleSoundStatus();
    AudioManager::ToggleMusicStatus();
    AudioManager::ToggleJoyStickStatus();
    AudioManager::ToggleVibrateStatus();
    // The toggle above turned the joystick on from its default of off; this call turns it off
    // again, which adds the fifth event and leaves 0 stored.
    AudioManager::SetJoyStickStatus(false, true);
    EXPECT_EQ(events, (std::vector<std::string>{"sound-", "music-", "joystick+", "vibrate-", "joystick-"}));
    EXPECT_EQ(Prefs::GetInt("isSoundEnabled", -1), 0);
    EXPECT_EQ(Prefs::GetInt("isMusicEnabled", -1), 0);
    EXPECT_EQ(Prefs::GetInt("isJoyStickEnabled", -1), 0);
    EXPECT_EQ(Prefs::GetInt("isVibrateEnabled", -1), 0);
}

TEST_F(AudioSwitchesTest, VideoSilencesInMemoryAndRestoresTheStoredSwitches) {
    Prefs::SetInt("isSoundEnabled", 1);
    Prefs::SetInt("isMusicEnabled", 0);
    AudioManager::initAudioStatus();
    events.clear();

    AudioManager::StopSoundWhenPlayVideo(false);
    EXPECT_FALSE(AudioManager::SoundStatus);
    EXPECT_EQ(Prefs::GetInt("isSoundEnabled"), 1) << "nothing is stored while the video plays";
    AudioManager::StopSoundWhenPlayVideo(true);
    EXPECT_TRUE(AudioManager::SoundStatus);
    EXPECT_FALSE(AudioManager::MusicStatus);
    // Each call announces music first, then sound. Music stays off in the second pair because its
    // stored switch is 0.
    EXPECT_EQ(events, (std::vector<std::string>{"music-", "sound-", "music-", "sound+"}));

    // Unlike a first start, where missing keys turn sound on, restoring after a video does not
    // fall back to on.
    Prefs::DeleteKey("isSoundEnabled");
    AudioManager::StopSoundWhenPlayVideo(true);
    EXPECT_FALSE(AudioManager::SoundStatus) << "a missing key counts as off here";
}

}  // namespace
}  // namespace game
