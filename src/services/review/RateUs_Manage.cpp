/*
 * Decides whether a rate-us prompt may appear, opens it and records the answers.
 * CallPOpupOnFrequency passes the gate and opens the question, or the rating offer once the player
 * has said yes. The popups report back through the two result methods, and the gate reads those
 * preferences on its next call. isRateUsAskedInSession is held in the object alone and is not
 * stored.
 */
#include "services/review/RateUs_Manage.h"

#include "engine/storage/Prefs.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/review/ReviewHooks.h"

namespace game {

namespace {

using engine::Prefs;

int Session() {
    return Prefs::GetInt("currentSessionCount", 0);
}

void Open(const char* name) {
    if (StackManager* stack = StackManager::Instance()) stack->SpawnUIScreen(name, false, true);
}

}  // namespace

bool RateUs_Manage::IsRateUSFlowEnabled() {
    const bool disliked = Prefs::GetInt("UserDislikeGame", 0) >= 1;
    const bool later = Prefs::GetInt("PressedAskLater", 0) >= 1;
    const bool refused = Prefs::GetInt("PressedNoThanks", 0) >= 1;
    // Each of these pairs includes a dislike or an ask-later, which the last line turns away too;
    // leaving here only avoids writing "RateusDisabledSession".
    if ((disliked && later) || (disliked && refused) || (later && refused)) return false;
    if (Prefs::GetInt("FeedBackGiven", 0) == 1 || Prefs::GetInt("RateUsDone", 0) == 1 ||
        isRateUsAskedInSession) {
        // Written once, so the key keeps the first session in which the gate was found closed.
        if (!Prefs::HasKey("RateusDisabledSession")) Prefs::SetInt("RateusDisabledSession", Session());
        return false;
    }
    return !later && !disliked;
}

void RateUs_Manage::CallPOpupOnFrequency() {
    if (!IsRateUSFlowEnabled()) return;
    if (Prefs::GetInt("UserLikeGame", 0) != 0) {
        ShowRateUsPopup();
        return;
    }
    InputController::Instance().DisableInputForDelay(0.5f);
    Open("LoveOurGame");
}

void RateUs_Manage::OnLoveOurGamePopupResult(bool Status) {
    // Ask-later outranks Status and is cleared at once, so the next result is read as a yes or no
    // again.
    if (hasPressedAskLater) {
        hasPressedAskLater = false;
        Prefs::SetInt("PressedAskLater", Prefs::GetInt("PressedAskLater", 0) + 1);
        Prefs::SetInt("AskLaterSessionCount", Session());
        return;
    }
    Prefs::SetInt("UserLikeGame_Asked", 1);
    if (Status) {
        Prefs::SetInt("UserLikeGame", 1);
        Prefs::SetInt("DoShowRateUs", 1);
        Prefs::SetInt("DoAskForRateUsOnInterval", 1);
        return;
    }
    Prefs::SetInt("UserDislikeGame", Prefs::GetInt("UserDislikeGame", 0) + 1);
    Prefs::SetInt("UserDislikeGameSessionCount", Session());
}

void RateUs_Manage::ShowRateUsPopup() {
    // Offline, nothing is written: "DoShowRateUs" stays set and the session does not count as
    // asked.
    if (!ReviewHooks::Online()) return;
    Prefs::SetInt("DoShowRateUs", 0);
    isRateUsAskedInSession = true;
    Open("RateUsPopup");
}

bool RateUs_Manage::DoShowRateUsPopup() {
    return Prefs::GetInt("DoShowRateUs", 0) != 0;
}

void RateUs_Manage::OnRateUsResult(bool Status) {
    if (Status) Prefs::SetInt("RateUsDone", 1);
}

}  // namespace game
