#pragma once
// Small helpers shared across the game: the window open and close animations, rectangle resets,
// number parsing with a default, time texts and a few scene-graph helpers.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}

namespace game {

class ExtentionMenthods {
public:
    // "BlackBg" fades in over 0.3 s; "MainContent" (or "SafeArea/MainContent") scales up over 0.3 s
    // after 0.1 s. A window without them appears at once. Always false: there is nothing to wait for.
    static bool OnWindowSpawned(engine::GameObject& window);
    // "BlackBg" goes transparent at once; the content shrinks to 0.3 over 0.1 s and then the window is
    // destroyed, unless `destroyWhenDone` is false (a prespawned screen that is only hidden). False.
    static bool OnWindowDespawned(engine::GameObject& window, bool destroyWhenDone = true);

    // Local position (0, 0, 0), scale 1 and, for a rectangle, size delta zero.
    static void ResetRectTransform(engine::GameObject& object);
    static void ResetSizeDelta(engine::GameObject& object);

    static int TryParseInt(std::string_view text, int defaultValue);
    static float TryParseFloat(std::string_view text, float defaultValue);
    static double TryParseDouble(std::string_view text, double defaultValue);

    // Sets the key in a property table of the realtime service, adding it when missing.
    static void AddOrUpdate(std::map<std::string, std::string>& table, const std::string& key,
                            const std::string& value);

    // Plays the clip (or the developer tool's replacement of the same name) once on the source, unless
    // sound is switched off and the player did not ask for it.
    static void audio_playOneShot(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip,
                                  bool fromPlayer);
    // Sets the clip (the source's own when none is given, or its replacement) and plays it; the music
    // callers check their own switch.
    static void audio_play(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip);

    static void SetLayerRecursively(engine::GameObject& object, int layer);

    // "hh : mm : ss", hours not limited to 24, each at least two digits.
    static std::string convertTimeString(double seconds);

    // Switches the pointer raycaster of a screen on or off, when it has one.
    static void SetPointerInput(engine::GameObject& screen, bool enabled);
    // No control keeps the keyboard focus.
    static void ClearSelection();
    static void UnloadUnusedAssets();
    // Sends the app to the background; it is not ended.
    static void SendAppToBackground();
};

}  // namespace game
