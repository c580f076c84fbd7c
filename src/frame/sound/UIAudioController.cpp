/*
 * Drives two audio sources: one for effects, obeying the sound switch, and one for music, obeying
 * the music switch. Requests for a track mostly go through SwitchMusic, which may first dip the
 * volume, and StartMusic, which sets the clip and fades it up. FadeMusic kills the previous fade
 * before it starts another, so at most one fade made here acts on the music volume. Taps take a
 * separate path: sound, log line, then the press animation.
 */
#include "frame/sound/UIAudioController.h"

#include "engine/fx/Animator.h"

#include <algorithm>
#include <array>

#include "base/AudioManager.h"
#include "base/ClipReplacement.h"
#include "base/CrashReportLog.h"
#include "base/ExtentionMenthods.h"
#include "base/views/BoardView.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "frame/sound/VibrationController.h"

namespace game {

namespace {

constexpr int kGameplayTracks = 6;

// A sound that fails to load becomes a null clip with a warning, not a hard failure; SwitchMusic
// leaves the current music alone when handed one.
UIAudioController::Clip PackagedClip(const std::string& path) {
    auto clip = engine::Audio::LoadClip(path);
    if (!clip) {
        engine::Log::Warning("interface sound " + path + ": " + clip.error());
        return nullptr;
    }
    return *clip;
}

// The playing clip may be the developer tool's replacement, which carries the same name.
bool IsSameClip(const UIAudioController::Clip& playing, const UIAudioController::Clip& wanted) {
    return playing && wanted && (playing == wanted || playing->name() == wanted->name());
}

}  // namespace

void UIAudioController::Awake() {
    // The controller outlives its scene, so a scene loaded again brings a second one: that one leaves
    // at once, or both would answer the switches and two tracks would play.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
    AudioManager::initAudioStatus();
    MakeMissingSourcesAndClips();
}

void UIAudioController::MakeMissingSourcesAndClips() {
    if (!thisAudioSource) {
        engine::AudioSource* own = GetComponent<engine::AudioSource>();
        thisAudioSource = own ? own : &gameObject().AddComponent<engine::AudioSource>();
    }
    if (!BGAudioSource) {
        engine::GameObject& music = engine::GameObject::Create("BGAudioSource", &gameObject());
        BGAudioSource = &music.AddComponent<engine::AudioSource>();
    }
    // Fills only the clips that are still unset, so whatever the scene assigned wins over the
    // packaged sound.
    auto fill = [](Clip& clip, const std::string& path) {
        if (!clip) clip = PackagedClip(path);
    };
    fill(MainMenuBG, "Sounds/MainMenuBG");
    fill(LevelCompleteBG, "Sounds/LevelCompleteBG");
    fill(RescueSound, "Sounds/RescueSound");
    fill(ButtonTapSound, "Sounds/ButtonTapSound");
    fill(Close_Button, "Sounds/Close_Button");
    // The track list is filled as a whole or not at all: a scene that sets even one track gets
    // none of the packaged ones. A track that fails to load still takes its place as null, which
    // keeps the later indexes right.
    if (GameplayBGMusic.empty()) {
        for (int i = 0; i < kGameplayTracks; ++i)
            GameplayBGMusic.push_back(PackagedClip("Sounds/GameplayBG" + std::to_string(i)));
    }
}

void UIAudioController::OnEnable() {
    musicChanged_ =
        AudioManager::OnMusicStatusChangedEvent.Subscribe([this](bool on) { OnMusicStatusChanged(on); });
    soundChanged_ =
        AudioManager::OnSoundStatusChangedEvent.Subscribe([this](bool on) { OnSoundStatusChanged(on); });
}

// The handlers capture this, so they are dropped here and a disabled controller no longer reacts
// to the switches.
void UIAudioController::OnDisable() {
    musicChanged_.Reset();
    soundChanged_.Reset();
}

// ---- music -------------------------------------------------------------------------------------------

bool UIAudioController::CanChangeMusic() const {
    return AudioManager::MusicStatus && BGAudioSource;
}

void UIAudioController::ClearEffectsClip() {
    if (!thisAudioSource) return;
    thisAudioSource->SetClip(nullptr);
    thisAudioSource->SetLoop(false);
}

void UIAudioController::EnableBGSoundForMainMenu() {
    // Done before the music check, so the effects source loses its clip and looping even while
    // music is off.
    ClearEffectsClip();
    if (!CanChangeMusic()) return;
    if (BGAudioSource->isPlaying()) {
        // Menu music that is already playing is left to run on, so moving between menu screens
        // does not restart it.
        if (!IsSameClip(BGAudioSource->clip(), MainMenuBG)) SwitchMusic(MainMenuBG, true, true);
        return;
    }
    SwitchMusic(MainMenuBG, true, false);
}

void UIAudioController::EnableBGSoundForGamePlay(int track) {
    ClearEffectsClip();
    if (!CanChangeMusic()) return;
    if (track < 0 || track >= static_cast<int>(GameplayBGMusic.size())) {
        engine::Log::Warning("no level music track " + std::to_string(track));
        return;
    }
    // A stopped source that still holds a clip counts too, so the new track then also waits for
    // the one-second dip.
    const bool somethingSet = BGAudioSource->isPlaying() || BGAudioSource->clip();
    SwitchMusic(GameplayBGMusic[static_cast<std::size_t>(track)], true, somethingSet);
}

void UIAudioController::EnableBGSoundForLevelComplete() {
    if (!CanChangeMusic()) return;
    // Not looped, so the clip plays once and the source then falls silent. With nothing playing
    // there is nothing to dip, and it starts at once.
    SwitchMusic(LevelCompleteBG, false, BGAudioSource->isPlaying());
}

void UIAudioController::EnableBGSoundForRescue() {
    if (!CanChangeMusic()) return;
    SwitchMusic(RescueSound, false, BGAudioSource->isPlaying());
}

void UIAudioController::EnableBGSoundForUI() {
    if (!CanChangeMusic()) return;
    // The fade begins at the volume the source has now, and the clip starts immediately, with no
    // dip before it.
    FadeMusic(1.0f, 1.5f);
    // Looping, unlike the level-end clips that may have been set last: menu music must not run out.
    BGAudioSource->SetLoop(true);
    ExtentionMenthods::audio_play(*BGAudioSource, MainMenuBG);
}

void UIAudioController::DisableBGSoundForUI(bool dOFade) {
    if (!BGAudioSource || !BGAudioSource->isPlaying()) return;
    if (!dOFade) {
        // A fade left running could still reach its completion step and start a new clip after
        // this stop.
        StopMusicFades();
        BGAudioSource->Stop();
        return;
    }
    // The source stops only when the fade completes. Another music request during those 2.5
    // seconds kills the fade and with it the pending stop.
    FadeMusic(0.0f, 2.5f).OnComplete([this] {
        if (BGAudioSource) BGAudioSource->Stop();
    });
}

void UIAudioController::EnableBGSoundForUI(const Clip& clip, bool playShot, bool /*fromplayer*/) {
    if (!CanChangeMusic() || BGAudioSource->isPlaying() || !clip) return;
    BGAudioSource->SetVolume(0.3f);
    FadeMusic(1.0f, 2.5f);
    if (playShot) {
        ExtentionMenthods::audio_playOneShot(*BGAudioSource, clip, true);
    } else {
        ExtentionMenthods::audio_play(*BGAudioSource, clip);
    }
}

void UIAudioController::PlayMusicClip(engine::AudioSource& source, const Clip& clip) {
    if (AudioManager::SoundStatus && clip) ExtentionMenthods::audio_play(source, clip);
}

// With a dip, a change takes about two seconds: one down to 0.3 on the old clip, one up to 1 on
// the new. Without it, the volume jumps to 0.3 and only the rise is heard. Callers check
// CanChangeMusic first, as the source is used here unchecked.
void UIAudioController::SwitchMusic(const Clip& clip, bool loop, bool dipFirst) {
    if (!clip) return;
    if (!dipFirst) {
        BGAudioSource->SetVolume(0.3f);
        StartMusic(clip, loop);
        return;
    }
    // The clip changes at the bottom of the dip; a later request or the music switch cancels it.
    FadeMusic(0.3f, 1.0f).OnComplete([this, clip, loop] {
        // Asked again because a second has passed: the music switch or the source may have changed
        // since the request.
        if (CanChangeMusic()) StartMusic(clip, loop);
    });
}

void UIAudioController::StartMusic(const Clip& clip, bool loop) {
    FadeMusic(1.0f, 1.0f);
    BGAudioSource->SetLoop(loop);
    ExtentionMenthods::audio_play(*BGAudioSource, clip);
}

// The music source must exist when this is called, since it is dereferenced as the tween's target.
// The lambdas hold a handle instead and check it on each step, as the source may be destroyed
// during the fade. The target is also what lets StopMusicFades find the tween.
engine::Tweener UIAudioController::FadeMusic(float to, float duration) {
    StopMusicFades();
    engine::AudioSource* source = BGAudioSource.get();
    engine::Handle<engine::AudioSource> handle(source);
    return engine::TweenTo([handle] { return handle ? handle->volume() : 0.0f; },
                           [handle](float volume) {
                               if (handle) handle->SetVolume(volume);
                           },
                           to, duration)
        .SetTarget(*source)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);  // a paused game still finishes its fades
}

void UIAudioController::StopMusicFades() {
    // Kills without completing, so the killed fade's completion step, a clip change or a stop,
    // does not run.
    if (BGAudioSource) engine::DOKill(*BGAudioSource);
}

void UIAudioController::OnMusicStatusChanged(bool isOn) {
    if (!isOn) {
        StopMusicFades();
        if (BGAudioSource) BGAudioSource->Stop();
        return;
    }
    // In a level the board chooses its own track again; anywhere else the menu music comes back.
    if (BoardView* board = BoardView::Current()) {
        board->SetGameplaySound();
    } else {
        EnableBGSoundForUI();
    }
}

void UIAudioController::OnSoundStatusChanged(bool isOn) {
    // Only cuts off what is playing now. Later effects are held back by the SoundStatus check made
    // before each one is played, and nothing is resumed when sound returns.
    if (!isOn && thisAudioSource) thisAudioSource->Stop();
}

// ---- effects -----------------------------------------------------------------------------------------

void UIAudioController::OnButtonTap() {
    PlayTap(ButtonTapSound);
}

void UIAudioController::PlayButtonCloseSound() {
    PlayTap(Close_Button);
}

void UIAudioController::OnButtonTap(engine::GameObject& button, bool PlayTapSound,
                                    const Clip& buttonSwapSound) {
    if (PlayTapSound && AudioManager::SoundStatus && thisAudioSource) {
        ExtentionMenthods::audio_playOneShot(*thisAudioSource,
                                             buttonSwapSound ? buttonSwapSound : ButtonTapSound, false);
    }
    PlayButtonClickAnimation(button);
}

void UIAudioController::PlayTap(const Clip& clip) {
    if (AudioManager::SoundStatus && thisAudioSource)
        ExtentionMenthods::audio_playOneShot(*thisAudioSource, clip, false);
    // The sound above does not depend on a button, but the log line and the animation do: they
    // need the event system's selected object to be a Button. Both also happen with sound switched
    // off.
    engine::GameObject* button = engine::EventSystem::Get().currentSelectedGameObject();
    if (!button || !button->GetComponent<engine::Button>()) return;
    if (CrashReportLog* crash = CrashReportLog::Current()) {
        const engine::GameObject* parent = button->parent();
        crash->LogCrashlyticsLogs(ButtonLogLine(openScreenName ? openScreenName() : std::string(),
                                                button->name(), parent ? parent->name() : std::string()));
    }
    PlayButtonClickAnimation(*button);
}

std::string UIAudioController::ButtonLogLine(std::string_view screen, std::string_view button,
                                             std::string_view parent) {
    // Names are compared whole. On screen "Shop", button "btn-buy" under "Pack" gives "Shop_Pack",
    // button "3" under "Grid" gives "Shop_Grid-3", and "btn-play" gives "Shop_btn-play" whatever
    // its parent.
    static constexpr std::array<std::string_view, 8> kNumbered = {"1", "2", "3", "4", "5", "7", "8", "11"};
    std::string line(screen);
    line += '_';
    if (button == "btn-buy") {
        line += parent;
    } else if (std::find(kNumbered.begin(), kNumbered.end(), button) != kNumbered.end()) {
        line += parent;
        line += '-';
        line += button;
    } else {
        line += button;
    }
    return line;
}

void UIAudioController::PlayButtonClickAnimation(engine::GameObject& button) {
    engine::Transform& transform = button.transform();
    // A tap during the squeeze first puts the button back, so repeated taps never shrink it for good.
    engine::DOKill(transform, true);
    const engine::Vector3 original = transform.localScale;
    const engine::Vector3 pressed{original.x - 0.1f, original.y - 0.1f, 1.0f};
    // An animated button holds still while it is squeezed, then its animator goes on.
    engine::Handle<engine::Animator> animator(button.GetComponent<engine::Animator>());
    // The kill above completes an earlier squeeze, including the step that turns its animator back
    // on. Read before that, the animator would seem to be off and would stay off after this tap.
    const bool animatorWasOn = animator && animator->enabled();
    if (animatorWasOn) animator->SetEnabled(false);
    engine::Handle<engine::Transform> handle(&transform);
    engine::TweenValue(0.0f, 1.0f, 0.2f,
                       [handle, original, pressed](float t) {
                           if (!handle) return;
                           // Depth rises to 1 at the halfway point and falls back to 0. For a
                           // button at scale 1, t of 0.25, 0.5, 0.75 and 1 gives 0.95, 0.9, 0.95
                           // and 1, so the last step restores the original size.
                           const float depth = t < 0.5f ? t * 2 : (1 - t) * 2;
                           handle->localScale = original + (pressed - original) * depth;
                       })
        .SetTarget(transform)
        .SetEase(engine::Ease::Linear)
        .OnComplete([animator, animatorWasOn] {
            if (animatorWasOn && animator) animator->SetEnabled(true);
        });
}

void UIAudioController::OnPlayAudioOneShot(const Clip& clip) {
    if (AudioManager::SoundStatus && thisAudioSource)
        ExtentionMenthods::audio_playOneShot(*thisAudioSource, clip, false);
}

void UIAudioController::OnPlayAudioOneShot(const Clip& clip, float delay) {
    if (AudioManager::SoundStatus) StartCoroutine(PlayOneShotAfter(clip, delay));
}

// Takes the clip by value: the coroutine outlives the call that started it, so a reference could
// dangle by the time the wait ends.
engine::Routine UIAudioController::PlayOneShotAfter(Clip clip, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    // Switched off while waiting: the sound is dropped, not played late.
    if (AudioManager::SoundStatus && thisAudioSource)
        ExtentionMenthods::audio_playOneShot(*thisAudioSource, clip, false);
}

void UIAudioController::VibrateDevice() {
    // The support flag is false until the vibration controller has started, so earlier requests
    // are dropped.
    if (AudioManager::VibrateStatus && VibrationController::Instance().isSupportVibation) {
        VibrationController::Instance().Vibrate();
    }
}

void UIAudioController::SetSoundVolume(float value) {
    if (thisAudioSource) thisAudioSource->SetVolume(value);
    if (BGAudioSource) BGAudioSource->SetVolume(value);
}

UIAudioController::Clip UIAudioController::IsReplacedAudioAvailable(const Clip& clip) const {
    return ClipReplacement::Of(clip);
}

}  // namespace game
