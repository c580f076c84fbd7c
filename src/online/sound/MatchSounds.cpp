/*
 * Finds a match clip by name and passes it to the interface's audio controller; a clip that fails
 * to load is skipped, so the caller goes on in silence.
 */
#include "online/sound/MatchSounds.h"

#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "frame/sound/UIAudioController.h"

namespace game {

std::shared_ptr<engine::AudioClip> MatchSounds::Clip(std::string_view name) {
    const std::string path = "Sounds/Match/" + std::string(name);
    auto clip = engine::Audio::LoadClip(path);
    if (clip) return *clip;
    static std::set<std::string> warned;
    // insert reports true only for a path not seen before, which limits the warning to one per
    // clip.
    if (warned.insert(path).second) engine::Log::Warning("match sound " + path + ": " + clip.error());
    return nullptr;
}

void MatchSounds::Play(std::string_view name, float delay) {
    std::shared_ptr<engine::AudioClip> clip = Clip(name);
    if (!clip) return;
    if (delay > 0) {
        UIAudioController::Instance().OnPlayAudioOneShot(clip, delay);
    } else {
        UIAudioController::Instance().OnPlayAudioOneShot(clip);
    }
}

void MatchSounds::PlayEmoji(int id) {
    // Ids such as 6, 9 and 10 stop here, before a lookup could log a missing clip.
    static const std::set<int> voiced = {1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15};
    if (voiced.count(id)) Play("Emoji_" + std::to_string(id));
}

}  // namespace game
