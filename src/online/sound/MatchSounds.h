#pragma once
// The sounds of the two-player mode: the countdowns, the result banners, the matchmaking screen, the
// winner screen, the rounds popup and the emoji. Each is a packaged clip under "Sounds/Match/", made by
// tools/make_match_sounds.py, named as the screens name their clips ("youwinsound", "Chat_sound").

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace game {

class MatchSounds {
public:
    // The clip of that name, loaded once; null (with one warning) when it is not packaged.
    static std::shared_ptr<engine::AudioClip> Clip(std::string_view name);
    // Plays the clip once on the interface's effects source, after `delay` seconds, when sound is on.
    static void Play(std::string_view name, float delay = 0);
    // The clip of an emoji id ("Emoji_7"); ids without a sound of their own play nothing.
    static void PlayEmoji(int id);
};

}  // namespace game
