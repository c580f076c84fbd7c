#pragma once
// Interface sounds: the effects source plays button taps, close sounds and one-shots; the music source
// plays the music each screen chooses, with short fades between tracks. Each tap also writes a
// crash-report line naming the screen and the button, and squeezes the button a little.
//
// The clips and sources are scene data; whatever is left unset when the controller wakes is taken from
// the packaged sounds ("Sounds/MainMenuBG", "Sounds/GameplayBG0".."5", ...).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"

namespace engine {
class Tweener;
}

namespace game {

class UIAudioController final : public Singleton<UIAudioController> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    engine::Handle<engine::AudioSource> thisAudioSource;  // effects, on the controller's own object
    engine::Handle<engine::AudioSource> BGAudioSource;    // music
    Clip MainMenuBG;
    std::vector<Clip> GameplayBGMusic;  // by level kind, see Gameplay::SetGameplaySound
    Clip LevelCompleteBG;
    Clip RescueSound;
    Clip ButtonTapSound;
    Clip Close_Button;

    // The name of the screen on top, for the crash log's button lines. The screen stack sits above the
    // sounds and fills this in when it starts; without one the lines carry no screen name.
    static inline std::function<std::string()> openScreenName;

    // Takes the stored switches, keeps the object across scene loads and makes what the scene left out.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void EnableBGSoundForMainMenu();
    void EnableBGSoundForGamePlay(int track);
    void EnableBGSoundForLevelComplete();
    void EnableBGSoundForRescue();
    // Menu music after music was switched back on away from a level.
    void EnableBGSoundForUI();
    // Stops the music, at once or after a 2.5 s fade.
    void DisableBGSoundForUI(bool dOFade);
    // With music on and nothing playing: the clip fades in from 0.3 over 2.5 s, once or looping as set.
    void EnableBGSoundForUI(const Clip& clip, bool playShot, bool fromplayer);
    // With sound on, plays the clip on the given source.
    void PlayMusicClip(engine::AudioSource& source, const Clip& clip);

    // The tap and close sounds, with the crash-report line and the press animation of the selected button.
    void OnButtonTap();
    void PlayButtonCloseSound();
    // The tap sound (or `buttonSwapSound` when given) if asked for and sound is on, then the press
    // animation; no crash-report line.
    void OnButtonTap(engine::GameObject& button, bool PlayTapSound, const Clip& buttonSwapSound = nullptr);

    void OnPlayAudioOneShot(const Clip& clip);
    // After `delay` seconds, and only if sound is still on then.
    void OnPlayAudioOneShot(const Clip& clip, float delay);

    void VibrateDevice();
    void SetSoundVolume(float value);
    // The developer tool's replacement of the clip's name, else the clip.
    Clip IsReplacedAudioAvailable(const Clip& clip) const;

    // Scales the button down by 0.1 and back over 0.2 s.
    void PlayButtonClickAnimation(engine::GameObject& button);

    // The crash-report line for a tapped button: the screen, then the button, with the parent's name
    // where the button's own name says little ("btn-buy", the numbered buttons).
    static std::string ButtonLogLine(std::string_view screen, std::string_view button,
                                     std::string_view parent);

private:
    void PlayTap(const Clip& clip);
    // Music track change: a dip to 0.3 when something plays, then the new clip fades in to 1.
    void SwitchMusic(const Clip& clip, bool loop, bool dipFirst);
    void StartMusic(const Clip& clip, bool loop);
    engine::Tweener FadeMusic(float to, float duration);
    void StopMusicFades();
    void ClearEffectsClip();
    bool CanChangeMusic() const;
    void MakeMissingSourcesAndClips();
    engine::Routine PlayOneShotAfter(Clip clip, float delay);

    void OnMusicStatusChanged(bool isOn);
    void OnSoundStatusChanged(bool isOn);

    engine::Subscription musicChanged_;
    engine::Subscription soundChanged_;
};

}  // namespace game
