/*
 * Checks how background music, button sounds and vibration follow the shared sound switches. A
 * silent backend records each call in place of real playback, and the controller is given clips
 * with known names, so tests judge by clip names, volumes and recorded calls. Music tests request
 * a track and then advance the clock through its fades: a change of track dips the volume for
 * about a second, swaps the clip and brings the volume up again. The last tests cover what a
 * tapped button logs and how it is squeezed.
 */
#include <gtest/gtest.h>

#include "engine/fx/Animator.h"

#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "base/AudioManager.h"
#include "board/scene/Gameplay.h"
#include "editor/sound/AudioReplaceManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Button.h"
#include "frame/sound/UIAudioController.h"
#include "frame/sound/VibrationController.h"
#include "profile/UserProfile.h"
#include "services/FirebaseController.h"

namespace game::testing {
namespace {

using engine::AudioCall;
using engine::AudioClip;

// AudioManager's switches and the device overrides are static, so they are put back after each
// test. The backend is replaced before the controller exists, so that whatever the controller
// plays is recorded.
class UIAudioTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        audio = &engine::Audio::UseSilent();
        AudioManager::ResetToDefaults();
        engine::GameObject& holder = Make("UIAudioController");
        // Kept inactive while the clips are assigned, because adding the component to an active
        // object would wake it first. Waking fills in the packaged sounds, and the tests rely on
        // these named clips being the ones in use.
        holder.SetActive(false);
        controller = &holder.AddComponent<UIAudioController>();
        controller->MainMenuBG = AudioClip::Silence("Menu", 30);
        controller->LevelCompleteBG = AudioClip::Silence("Complete", 3);
        controller->RescueSound = AudioClip::Silence("Rescue", 3);
        controller->ButtonTapSound = AudioClip::Silence("Tap", 0.1f);
        controller->Close_Button = AudioClip::Silence("Close", 0.1f);
        for (int i = 0; i < 6; ++i)
            controller->GameplayBGMusic.push_back(AudioClip::Silence("Level" + std::to_string(i), 30));
        holder.SetActive(true);
        // Forgets whatever was recorded during set-up, so a test counts only the calls it causes.
        audio->ClearCalls();
    }
    void TearDown() override {
        FrameFixture::TearDown();
        engine::Device::ResetOverrides();
        AudioManager::ResetToDefaults();
    }

    engine::AudioSource& music() { return *controller->BGAudioSource; }
    // Empty while the source holds no clip, so tests can compare names without checking for null.
    std::string MusicClip() { return music().clip() ? music().clip()->name() : std::string(); }
    std::vector<std::string> Played(AudioCall::Kind kind) {
        std::vector<std::string> names;
        for (const AudioCall& call : audio->CallsOf(kind)) names.push_back(call.clip);
        return names;
    }
    Gameplay& MakeBoard(GameModes mode) {
        // The profile comes first and already carries the mode, since the board's choice of track
        // depends on it.
        Make("UserProfile").AddComponent<UserProfile>().gameMode = mode;
        return Make("Gameplay").AddComponent<Gameplay>();
    }

    engine::SilentAudioBackend* audio = nullptr;
    UIAudioController* controller = nullptr;
};

// A second controller removes its whole object within a frame. Had it left a listener behind,
// switching the music off and on would start two tracks, so exactly one recorded Play is expected.
TEST_F(UIAudioTest, SecondControllerLeavesAndTheFirstKeepsAnswering) {
    engine::GameObject& second = Make("Second");
    second.AddComponent<UIAudioController>();
    Step();
    EXPECT_EQ(&UIAudioController::Instance(), controller);
    EXPECT_EQ(Find("Second"), nullptr);
    AudioManager::SetMusicStatus(false);
    AudioManager::SetMusicStatus(true);
    Advance(1.6);
    EXPECT_EQ(Played(AudioCall::Kind::Play).size(), 1u) << "one track, not two";
}

TEST_F(UIAudioTest, WakingTakesTheStoredSwitchesAndFillsInThePackagedSounds) {
    // The fixture's controller has to go first, or the fresh one would count as the second and
    // remove itself.
    engine::Destroy(controller->gameObject());
    Step();
    // Stored before the component is added, because the switches are read when it wakes.
    engine::Prefs::SetInt("isMusicEnabled", 0);
    auto& fresh = Make("Fresh").AddComponent<UIAudioController>();
    EXPECT_FALSE(AudioManager::MusicStatus);
    EXPECT_TRUE(fresh.thisAudioSource);
    EXPECT_TRUE(fresh.BGAudioSource);
    ASSERT_EQ(fresh.GameplayBGMusic.size(), 6u);
    for (const auto& clip : fresh.GameplayBGMusic) EXPECT_TRUE(clip);
    for (const auto* clip : {&fresh.MainMenuBG, &fresh.LevelCompleteBG, &fresh.RescueSound,
                             &fresh.ButtonTapSound, &fresh.Close_Button}) {
        EXPECT_TRUE(*clip);
    }
}

TEST_F(UIAudioTest, MenuMusicStartsLowAndFadesUp) {
    controller->EnableBGSoundForMainMenu();
    EXPECT_EQ(MusicClip(), "Menu");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop());
    EXPECT_FLOAT_EQ(music().volume(), 0.3f);
    Advance(0.5);
    // The fade runs from 0.3 to 1.0 in one second, so halfway it stands at 0.3 + 0.7 * 0.5 = 0.65.
    // The tolerance of 0.03 covers a frame or two of rounding.
    EXPECT_NEAR(music().volume(), 0.65f, 0.03f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);

    audio->ClearCalls();
    // Asking for the track that already plays must neither restart it nor drop its volume back to
    // 0.3.
    controller->EnableBGSoundForMainMenu();
    Advance(1.5);
    EXPECT_TRUE(Played(AudioCall::Kind::Play).empty()) << "the menu music already plays";
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

// With a track already playing, the old clip first fades from 1.0 down to 0.3 over a second, and
// only then is it replaced. At 0.5 s Level2 is still on at 0.65; at 1.05 s the menu clip is in; a
// further 1.1 s brings it to full volume.
TEST_F(UIAudioTest, ChangingTrackDipsThenBringsTheNewClipBack) {
    controller->EnableBGSoundForGamePlay(2);
    Advance(1.1);
    ASSERT_EQ(MusicClip(), "Level2");

    controller->EnableBGSoundForMainMenu();
    Advance(0.5);
    EXPECT_EQ(MusicClip(), "Level2") << "the clip changes at the bottom of the dip";
    EXPECT_NEAR(music().volume(), 0.65f, 0.03f);
    Advance(0.55);
    EXPECT_EQ(MusicClip(), "Menu");
    EXPECT_TRUE(music().loop());
    Advance(1.1);
    EXPECT_FLOAT_EQ(music().volume(), 1.0f);
}

TEST_F(UIAudioTest, LevelEndClipsDoNotLoop) {
    controller->EnableBGSoundForLevelComplete();
    // Nothing played before, so there is no dip and the clip is in place at once. The rescue clip
    // below replaces a playing one and needs the wait of just over a second.
    EXPECT_EQ(MusicClip(), "Complete");
    EXPECT_FALSE(music().loop());
    controller->EnableBGSoundForRescue();
    Advance(1.05);
    EXPECT_EQ(MusicClip(), "Rescue");
    EXPECT_FALSE(music().loop());
}

TEST_F(UIAudioTest, MusicFollowsItsSwitch) {
    Gameplay& board = MakeBoard(GameModes::EnemyMode);
    board.SetGameplaySound();
    Advance(1.1);
    ASSERT_EQ(MusicClip(), "Level1");

    AudioManager::ToggleMusicStatus();
    EXPECT_FALSE(music().isPlaying()) << "stopped at once";
    // A request made while music is off is dropped, not saved up: switching on again below brings
    // the level's track.
    controller->EnableBGSoundForMainMenu();
    EXPECT_FALSE(music().isPlaying()) << "no music changes while it is off";

    AudioManager::ToggleMusicStatus();
    Advance(1.1);
    EXPECT_EQ(MusicClip(), "Level1") << "the level's track, not the menu music";
    EXPECT_TRUE(music().isPlaying());

    // With the board gone, switching music back on falls to the menu track, so the choice is made
    // anew each time.
    engine::Destroy(board.gameObject());
    Step();
    AudioManager::ToggleMusicStatus();
    AudioManager::ToggleMusicStatus();
    Advance(1.6);
    EXPECT_EQ(MusicClip(), "Menu");
    EXPECT_TRUE(music().loop());
}

// The switch goes off halfway through the dip, while the change to the level-complete clip is
// still pending. That change must be cancelled, or it would start the music again; the clip
// staying at Level0 shows that it never happened.
TEST_F(UIAudioTest, MusicSwitchedOffDuringADipStaysOff) {
    controller->EnableBGSoundForGamePlay(0);
    Advance(1.1);
    controller->EnableBGSoundForLevelComplete();
    Advance(0.5);
    AudioManager::SetMusicStatus(false);
    Advance(1.5);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(MusicClip(), "Level0");
}

// The mode is looked at before the bonus flag for multiplayer, which gets Level5 even on a bonus
// level, while a classic bonus level gets Level4. No two cases share a clip, so each pass needs a
// real change of track.
TEST_F(UIAudioTest, BoardTrackDependsOnTheLevelKind) {
    const struct {
        GameModes mode;
        bool bonus;
        const char* clip;
    } cases[] = {
        {GameModes::MultiplayerMode, true, "Level5"}, {GameModes::ClassicMode, true, "Level4"},
        {GameModes::EnemyMode, false, "Level1"},      {GameModes::SlipperyMode, false, "Level2"},
        {GameModes::TrapMode, false, "Level3"},       {GameModes::HardMode, false, "Level0"},
    };
    Gameplay& board = MakeBoard(GameModes::ClassicMode);
    for (const auto& c : cases) {
        UserProfile::Instance()->gameMode = c.mode;
        board.isBonusLevel = c.bonus;
        board.SetGameplaySound();
        // Just over the one-second dip, after which the new clip is in place even though it is
        // still fading up.
        Advance(1.1);
        EXPECT_EQ(MusicClip(), c.clip) << static_cast<int>(c.mode);
    }
}

TEST_F(UIAudioTest, MusicStopsAtOnceOrAfterItsFade) {
    controller->EnableBGSoundForMainMenu();
    Advance(1.1);
    controller->DisableBGSoundForUI(true);
    // The fade-out is slower than a track change: after 2 s the music is still faintly playing,
    // and by 2.6 s it has stopped. Without the fade, as below, it stops within the call.
    Advance(2.0);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_LT(music().volume(), 0.3f);
    Advance(0.6);
    EXPECT_FALSE(music().isPlaying());

    controller->EnableBGSoundForMainMenu();
    controller->DisableBGSoundForUI(false);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(UIAudioTest, TapsFollowTheSoundSwitch) {
    controller->OnButtonTap();
    controller->PlayButtonCloseSound();
    AudioManager::SetSoundStatus(false);
    controller->OnButtonTap();
    EXPECT_EQ(Played(AudioCall::Kind::PlayOneShot), (std::vector<std::string>{"Tap", "Close"}));
    EXPECT_FALSE(audio->CallsOf(AudioCall::Kind::Stop).empty()) << "switching sound off stops the effects";
}

// The switch is looked at when the delay ends, not only when the sound is requested. The second
// request is made with sound on and dropped because sound went off half a second later.
TEST_F(UIAudioTest, DelayedOneShotIsDroppedWhenSoundGoesOffMeanwhile) {
    const auto coin = AudioClip::Silence("Coin", 0.2f);
    controller->OnPlayAudioOneShot(coin, 1);
    Advance(0.9);
    EXPECT_TRUE(Played(AudioCall::Kind::PlayOneShot).empty());
    Advance(0.2);
    EXPECT_EQ(Played(AudioCall::Kind::PlayOneShot), std::vector<std::string>{"Coin"});

    audio->ClearCalls();
    controller->OnPlayAudioOneShot(coin, 1);
    Advance(0.5);
    AudioManager::SetSoundStatus(false);
    Advance(1);
    EXPECT_TRUE(Played(AudioCall::Kind::PlayOneShot).empty());
}

TEST_F(UIAudioTest, DeveloperReplacementIsPlayedInstead) {
    // Replacements are found by clip name. This one is also called "Tap", so recorded names cannot
    // tell the two apart and the check below compares the clips themselves.
    Make("AudioReplaceManager").AddComponent<AudioReplaceManager>().dict_downloadedFiles["Tap"] =
        AudioClip::Silence("Tap", 0.3f, 11025);
    controller->OnButtonTap();
    const auto calls = audio->CallsOf(AudioCall::Kind::PlayOneShot);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(controller->IsReplacedAudioAvailable(controller->ButtonTapSound), controller->ButtonTapSound);
    EXPECT_EQ(controller->IsReplacedAudioAvailable(controller->Close_Button), controller->Close_Button);
}

TEST_F(UIAudioTest, VideoMutesBothSources) {
    controller->EnableBGSoundForMainMenu();
    Advance(1.1);
    // Passing false silences the sounds for the video and true brings them back. The effects
    // source is muted through its volume, while the music is stopped.
    AudioManager::StopSoundWhenPlayVideo(false);
    EXPECT_FLOAT_EQ(controller->thisAudioSource->volume(), 0.0f);
    EXPECT_FALSE(music().isPlaying());
    AudioManager::StopSoundWhenPlayVideo(true);
    EXPECT_FLOAT_EQ(controller->thisAudioSource->volume(), 1.0f);
}

TEST_F(UIAudioTest, VibratesOnlyWithAVibratorAndTheSwitchOn) {
    std::vector<engine::LogLevel> levels;
    auto sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (line.starts_with("Vibration InMethod")) levels.push_back(level);
    });
    VibrationController& without = VibrationController::Instance();
    Step();
    EXPECT_FALSE(without.isSupportVibation);
    controller->VibrateDevice();
    EXPECT_EQ(engine::Device::VibrationCount(), 0);

    // Support for vibration is found out when the controller starts, so the old one is destroyed
    // and a new one created after the device gains a vibrator.
    engine::Destroy(without.gameObject());
    Step();
    engine::Device::SetHasVibrator(true);
    VibrationController& with = VibrationController::Instance();
    Step();
    ASSERT_TRUE(with.isSupportVibation);
    controller->VibrateDevice();
    AudioManager::SetVibrateStatus(false);
    controller->VibrateDevice();
    EXPECT_EQ(engine::Device::VibrationCount(), 1) << "once: the second call had the switch off";
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), engine::LogLevel::Debug) << "a routine vibration is no error";
}

// Most buttons log the screen and their own name. Numbers such as 3 and 11 put the parent in
// front, giving Episode2-3, while 6 under the same parent logs just its number. A buy button logs
// its parent instead of itself, since its own name would not say which pack was meant.
TEST(ButtonLogLineTest, NumberedAndBuyButtonsNameTheirParent) {
    const struct {
        const char* button;
        const char* parent;
        const char* line;
    } cases[] = {
        {"3", "Episode2", "EpisodeScreen_Episode2-3"},
        {"11", "Row", "EpisodeScreen_Row-11"},
        {"6", "Episode2", "EpisodeScreen_6"},
        {"btn-buy", "Pack5", "EpisodeScreen_Pack5"},
        {"btn-play", "Bottom", "EpisodeScreen_btn-play"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIAudioController::ButtonLogLine("EpisodeScreen", c.button, c.parent), c.line) << c.button;
    }
}

TEST_F(UIAudioTest, TappedButtonIsLoggedAndSqueezed) {
    auto& crash = Make("FirebaseController").AddComponent<FirebaseController>();
    crash.firebaseInitialized = true;
    engine::GameObject& screen = engine::GameObject::Create("EpisodeScreen", &canvas());
    stack().PushScreen(screen);
    engine::GameObject& row = engine::GameObject::Create("Episode1", &screen);
    engine::GameObject& button = engine::GameObject::Create("3", &row);
    button.AddComponent<engine::Button>();
    // PlayButtonCloseSound is given no button, so the logged one comes from the event system's
    // selection.
    engine::EventSystem::Get().SetSelectedGameObject(&button);

    controller->PlayButtonCloseSound();
    EXPECT_EQ(crash.crashLogLines(), std::vector<std::string>{"EpisodeScreen_Episode1-3"});
    EXPECT_EQ(Played(AudioCall::Kind::PlayOneShot), std::vector<std::string>{"Close"});

    Advance(0.1);
    EXPECT_NEAR(button.transform().localScale.x, 0.9f, 0.02f);
    // The second tap lands while the button is at about 0.9. If it took that as the resting size,
    // the button would end up smaller with every quick tap; the check for exactly 1.0 below rules
    // this out.
    controller->OnButtonTap(button, true, AudioClip::Silence("Swap", 0.1f));  // again mid-squeeze, unlogged
    EXPECT_EQ(crash.crashLogLines().size(), 1u);
    EXPECT_EQ(Played(AudioCall::Kind::PlayOneShot), (std::vector<std::string>{"Close", "Swap"}));
    Advance(0.25);
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.0f) << "repeated taps never leave it small";
    EXPECT_FLOAT_EQ(button.transform().localScale.y, 1.0f);
}

// The animator is switched off for the length of the squeeze, so the two do not both drive the
// button, and it must be on again afterwards or the button would stay frozen.
TEST_F(UIAudioTest, AnAnimatedButtonHoldsStillWhileSqueezed) {
    engine::GameObject& button = engine::GameObject::Create("btn-play", &canvas());
    button.AddComponent<engine::Button>();
    auto& animator = button.AddComponent<engine::Animator>();
    controller->OnButtonTap(button, true, AudioClip::Silence("Tap", 0.1f));
    EXPECT_FALSE(animator.enabled());
    Advance(0.25);
    EXPECT_TRUE(animator.enabled());
}

}  // namespace
}  // namespace game::testing
