#pragma once
// What the gift popup asks of the level-complete popup under it: emptying the gift bar it paid for and
// moving on to the next level once the gift closes. The level end sits above the rewards, so the
// start-up wiring supplies the lookup; until it does, and while no level-complete popup is open, there
// is none.

#include <functional>
#include <utility>

namespace game {

class LevelEndView {
public:
    using Lookup = std::function<LevelEndView*()>;

    virtual ~LevelEndView() = default;

    virtual void OnClearBarFillValue() = 0;
    virtual void OnNextLevelButtonPressed(bool fromgiftrewardpopuplocal) = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    // The open level-complete popup, or null.
    static LevelEndView* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
