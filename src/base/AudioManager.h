#pragma once
// The player's four switches: sound effects, music, the on-screen joystick and vibration. They live in
// memory, are stored as 0 or 1 in the preferences and every change is announced with the new value.

#include "engine/core/Event.h"

namespace game {

class AudioManager {
public:
    static inline bool SoundStatus = true;
    static inline bool MusicStatus = true;
    static inline bool JoyStickStatus = false;
    static inline bool VibrateStatus = true;

    static inline engine::Event<bool> OnSoundStatusChangedEvent;
    static inline engine::Event<bool> OnMusicStatusChangedEvent;
    static inline engine::Event<bool> OnJoyStickStatusChangedEvent;
    static inline engine::Event<bool> OnVibrateStatusChangedEvent;
    // The volume both interface sources should take around a house video ad (0 or 1).
    static inline engine::Event<float> OnInterfaceVolumeChangedEvent;

    static bool isSoundEnabled() { return SoundStatus; }
    static bool isMusicEnabled() { return MusicStatus; }
    static bool isJoyStickEnabled() { return JoyStickStatus; }
    static bool isVibrateEnabled() { return VibrateStatus; }

    // Takes every switch from its key through its setter, so each key is written back and each event
    // raised once.
    static void initAudioStatus();

    static void SetSoundStatus(bool status);
    static void SetMusicStatus(bool status);
    static void SetVibrateStatus(bool status);
    // `automated` (a choice made for the player rather than by them) is stored the same way.
    static void SetJoyStickStatus(bool status, bool automated = false);

    static void ToggleSoundStatus() { SetSoundStatus(!SoundStatus); }
    static void ToggleMusicStatus() { SetMusicStatus(!MusicStatus); }
    static void ToggleJoyStickStatus() { SetJoyStickStatus(!JoyStickStatus); }
    static void ToggleVibrateStatus() { SetVibrateStatus(!VibrateStatus); }

    // Around the house video ads. False silences sound and music in memory only and mutes both
    // interface sources; true re-reads both switches from their keys (a missing key is off) and
    // restores the volume. Either way the music event, then the sound event, carries the new value.
    static void StopSoundWhenPlayVideo(bool isPlaySound);

    // Start values again (tests).
    static void ResetToDefaults();
};

}  // namespace game
