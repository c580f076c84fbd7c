#pragma once
// Where the consent record meets what sits beside it: the store's price currency decides whether the
// player counts as living in the consent region, and the consent and erasure screens reach the saved
// profile, the service starter, the menu, the cloud and its sync overlay through the hooks filled here;
// so do the review plan and the rate-us prompts, with the profile, the remote values and the level end.

namespace game {

class ConsentLinks {
public:
    // The region test with the store's currency, or "USD" when the store reports none.
    static void CheckStoreRegion();
    // Fills the consent, review and rate-us hooks; a second call replaces them.
    static void Wire();
};

}  // namespace game
