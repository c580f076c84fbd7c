/*
 * Holds the player's switches in static fields and mirrors them in the preferences. The setters
 * all go through Store, which sets the field, writes the key and then raises the event, so a
 * listener that reads the field finds the new value. StopSoundWhenPlayVideo bypasses Store: muting
 * for a video leaves the saved choices alone, and the later call with true can read them back.
 */
#include "base/AudioManager.h"

#include <string_view>

#include "engine/storage/Prefs.h"

namespace game {

namespace {

constexpr std::string_view kSoundKey = "isSoundEnabled";
constexpr std::string_view kMusicKey = "isMusicEnabled";
constexpr std::string_view kJoyStickKey = "isJoyStickEnabled";
constexpr std::string_view kVibrateKey = "isVibrateEnabled";

// A switch is on only when its stored value is exactly 1.
bool ReadSwitch(std::string_view key, int defaultValue) {
    return engine::Prefs::GetInt(key, defaultValue) == 1;
}

void Store(bool& field, std::string_view key, bool status, const engine::Event<bool>& changed) {
    field = status;
    engine::Prefs::SetInt(key, status ? 1 : 0);
    changed.Invoke(field);
}

}  // namespace

void AudioManager::initAudioStatus() {
    SetSoundStatus(ReadSwitch(kSoundKey, 1));
    SetMusicStatus(ReadSwitch(kMusicKey, 1));
    SetJoyStickStatus(ReadSwitch(kJoyStickKey, 0), false);
    SetVibrateStatus(ReadSwitch(kVibrateKey, 1));
}

void AudioManager::SetSoundStatus(bool status) {
    Store(SoundStatus, kSoundKey, status, OnSoundStatusChangedEvent);
}

void AudioManager::SetMusicStatus(bool status) {
    Store(MusicStatus, kMusicKey, status, OnMusicStatusChangedEvent);
}

void AudioManager::SetVibrateStatus(bool status) {
    Store(VibrateStatus, kVibrateKey, status, OnVibrateStatusChangedEvent);
}

void AudioManager::SetJoyStickStatus(bool status, bool /*automated*/) {
    Store(JoyStickStatus, kJoyStickKey, status, OnJoyStickStatusChangedEvent);
}

void AudioManager::StopSoundWhenPlayVideo(bool isPlaySound) {
    if (isPlaySound) {
        SoundStatus = ReadSwitch(kSoundKey, 0);
        MusicStatus = ReadSwitch(kMusicKey, 0);
    } else {
        SoundStatus = false;
        MusicStatus = false;
    }
    // Both fields are set before the first event, so a listener may read either switch. The volume
    // returns to 1 even when the stored switches are off.
    OnInterfaceVolumeChangedEvent.Invoke(isPlaySound ? 1.0f : 0.0f);
    OnMusicStatusChangedEvent.Invoke(MusicStatus);
    OnSoundStatusChangedEvent.Invoke(SoundStatus);
}

// Touches memory only: stored keys stay as they are and no event is raised.
void AudioManager::ResetToDefaults() {
    SoundStatus = true;
    MusicStatus = true;
    JoyStickStatus = false;
    VibrateStatus = true;
}

}  // namespace game
