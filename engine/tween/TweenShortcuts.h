#pragma once
// Tweens of the common properties, named as game code knows them. Each targets its object: killing by
// that object, or destroying it, stops the tween.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;

enum class RotateMode { Fast, FastBeyond360 };
enum class PathType { Linear, CatmullRom };

Tweener DOMove(Transform& t, Vector3 to, float duration);
Tweener DOLocalMove(Transform& t, Vector3 to, float duration);
Tweener DOLocalMoveX(Transform& t, float to, float duration);
Tweener DOLocalMoveY(Transform& t, float to, float duration);
Tweener DOAnchorPos(RectTransform& t, Vector2 to, float duration);
Tweener DOAnchorPosX(RectTransform& t, float to, float duration);
Tweener DOAnchorPosY(RectTransform& t, float to, float duration);
Tweener DOSizeDelta(RectTransform& t, Vector2 to, float duration);
Tweener DOScale(Transform& t, Vector3 to, float duration);
Tweener DOScale(Transform& t, float to, float duration);
// Fast turns the short way round (350 to 10 goes through 360); FastBeyond360 turns the full difference.
Tweener DORotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOLocalRotate(Transform& t, Vector3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tweener DOFade(Graphic& g, float toAlpha, float duration);
Tweener DOFade(CanvasGroup& g, float toAlpha, float duration);
Tweener DOColor(Graphic& g, Color to, float duration);
Tweener DOFillAmount(Image& image, float to, float duration);
// Shakes around the position the shake starts from and ends there; `vibrato` shakes per second,
// `randomness` up to 180 degrees of spread off the previous direction.
Tweener DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
Tweener DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
// Through the waypoints from the current position (waypoint 0 is where it starts). The waypoint-change
// callback gets each waypoint index as it is passed.
Tweener DOPath(Transform& t, std::vector<Vector3> waypoints, float duration,
               PathType type = PathType::CatmullRom);
// Punches (PunchAndJump.cpp): from the start value towards start + punch and back in `vibrato` swings
// of shrinking size, ending where it started; `elasticity` (0..1) is how far the swings back go past
// the start, relative to the swings out.
Tweener DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Jumps to the local end position in `numJumps` hops that rise `jumpPower` above the straight line; linear
// unless eased.
Tweener DOLocalJump(Transform& t, Vector3 to, float jumpPower, int numJumps, float duration);

// Kills every tween of the object.
int DOKill(const Object& target, bool complete = false);
// Play or pause every tween of the object; each returns how many it reached.
int DOPlay(const Object& target);
int DOPause(const Object& target);

// A tween of anything through a getter and a setter.
Tweener TweenTo(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tweener TweenTo(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                float duration);
Tweener TweenTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                float duration);
Tweener TweenTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
// A number from `from` to `to`, handed to `onValue` every step.
Tweener TweenValue(float from, float to, float duration, std::function<void(float)> onValue);

}  // namespace engine
