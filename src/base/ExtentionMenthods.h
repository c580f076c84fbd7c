#pragma once
// Small helpers shared across the game: the window open and close animations, rectangle resets,
// number parsing with a default, time texts and a few scene-graph helpers.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/Matrix4x4.h"
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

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
    // The same, pushed back to a depth of -700.
    static void ResetRectTransformFB(engine::GameObject& object);
    static void ResetSizeDelta(engine::GameObject& object);

    // A screen template's tree under `parent`, at its origin, unturned, at scale 1, active or not as
    // asked; null when there is no such template.
    static engine::GameObject* CreateFromPrefab(std::string_view templateName, engine::GameObject& parent,
                                                bool active);
    // The same, parented only when a parent is given, always active.
    static engine::GameObject* CreateFromPrefab(std::string_view templateName, engine::GameObject* parent);

    static int TryParseInt(std::string_view text, int defaultValue);
    static float TryParseFloat(std::string_view text, float defaultValue);
    static double TryParseDouble(std::string_view text, double defaultValue);
    // The "en-US" general form the profile writes ("12/27/2026 3:04:05 PM").
    static engine::DateTime TryParseDateTime(std::string_view text, engine::DateTime defaultValue);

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
    // As audio_play, `delay` seconds later (game time); nothing when the source is gone by then.
    static void audio_playDelayed(engine::AudioSource& source, float delay,
                                  std::shared_ptr<engine::AudioClip> clip);
    // Once on the object's own source, when there is an object with one and sound is on. `isLoad` is
    // kept for the callers that pass it; it changes nothing.
    static void audio_playOneShot(engine::GameObject* object, const std::shared_ptr<engine::AudioClip>& clip);
    static void audio_playOneShot(engine::Transform* transform,
                                  const std::shared_ptr<engine::AudioClip>& clip, bool isLoad);
    // audio_play on the object's own source, when there is an object with one and music is on.
    static void audio_play(engine::GameObject* object, std::shared_ptr<engine::AudioClip> clip);
    // audio_play on the transform's source, no switch asked.
    static void audio_play(engine::Transform& transform, std::shared_ptr<engine::AudioClip> clip);
    static engine::AudioSource* audioSource(engine::Transform& transform);

    static void SetLayerRecursively(engine::GameObject& object, int layer);
    // Every particle system at and below the object stops emitting and starts its particles invisible.
    static void SetEmissionZeroRecursively(engine::GameObject& object);

    // Maps `from`'s local space into `to`'s: to's world-to-local after from's local-to-world.
    static Matrix4x4 TransformTo(const engine::Transform& from, const engine::Transform& to);
    // The rectangle's corners carried into `to`'s local space.
    static engine::Rect RectRelativeTo(const engine::RectTransform& rectTransform,
                                       const engine::Transform& to);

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
