#pragma once
// Where the consent record meets what sits beside it: the store's price currency decides whether the
// player counts as living in the consent region.

namespace game {

class ConsentLinks {
public:
    // The region test with the store's currency, or "USD" when the store reports none.
    static void CheckStoreRegion();
};

}  // namespace game
