#pragma once
// Tweens run one after the other or together, with waits and calls between them, as one tween:
//
//   Sequence::Create()
//       .Append(DOScale(icon, 1.2f, 0.2f))
//       .Join(DOFade(glow, 1, 0.2f))
//       .AppendInterval(0.5f)
//       .AppendCallback([&] { ShowReward(); })
//       .Append(DOScale(icon, 1, 0.2f))
//       .SetLoops(2, LoopType::Yoyo)
//       .SetId("rewardPop");
//
// A tween put into a sequence belongs to it: it no longer runs by itself and is not found by id or
// target; the sequence is. Each part reads its start value when the sequence first reaches it. The
// sequence's ease (linear unless set) bends the time of the whole; its loops replay every part, a
// restart loop putting the parts back to where they started. Calls fire when the sequence passes
// their time going forwards. Parts are added before the sequence starts (the frame after it is made).

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tweener {
public:
    // A new, empty sequence, already handed to the tween engine.
    static Sequence Create();
    Sequence() = default;

    // At the end of the sequence so far.
    Sequence& Append(const Tweener& tween);
    // Together with the part added last (at its start).
    Sequence& Join(const Tweener& tween);
    // At a time from the start of the sequence; the sequence grows when it ends later.
    Sequence& Insert(float atPosition, const Tweener& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

    // The settings of every tween, returning the sequence so parts can still follow.
    Sequence& SetEase(Ease ease);
    Sequence& SetDelay(float seconds);
    Sequence& SetId(std::string id);
    Sequence& SetId(int id) { return SetId(std::to_string(id)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetUpdate(bool isIndependentUpdate);
    Sequence& SetTarget(Object& target);
    Sequence& OnStart(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnKill(std::function<void()> callback);
    Sequence& OnStepComplete(std::function<void()> callback);

private:
    struct Timeline;
    Sequence(std::shared_ptr<TweenState> state, std::shared_ptr<Timeline> timeline);
    void Place(float at, const Tweener& tween);

    std::shared_ptr<Timeline> timeline_;
};

}  // namespace engine
