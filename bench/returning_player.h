#pragma once
// The player most figures are about has run the game before and answered the consent questions of both
// consent flows, so the main menu opens with nothing over it and takes taps.

#include "engine/storage/Prefs.h"

namespace bench {

inline void ConsentGivenEarlier() {
    engine::Prefs::SetInt("GDPRPopup", 1);
    engine::Prefs::SetInt("GDPRPopupNewFlow", 1);
}

}  // namespace bench
