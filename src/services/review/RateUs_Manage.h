#pragma once
// The rate-us prompts: first the love-our-game question, then the store's rating page or a star
// rating. Answers are remembered in the preferences, so a player who declines is not asked again: one
// ask-later or one no-love answer ends the prompts for good, a refusal alone does not.

#include "base/Singleton.h"

namespace game {

class RateUs_Manage final : public Singleton<RateUs_Manage> {
public:
    bool isRateUsAskedInSession = false;
    bool hasPressedAskLater = false;

    // The gate, in the order of its rules.
    bool IsRateUSFlowEnabled();
    void CallPOpupOnFrequency();
    void OnLoveOurGamePopupResult(bool Status);
    void ShowRateUsPopup();
    static bool DoShowRateUsPopup();
    static void OnRateUsResult(bool Status);
};

}  // namespace game
