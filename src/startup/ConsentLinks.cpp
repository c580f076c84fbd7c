#include "startup/ConsentLinks.h"

#include "engine/services/AppStoreStandIn.h"
#include "services/consent/GDPRController.h"

namespace game {

void ConsentLinks::CheckStoreRegion() {
    GDPRController* controller = GDPRController::Registered();
    if (!controller) return;
    controller->checkCountry(engine::AppStoreStandIn::PriceCurrencyCode().value_or("USD"));
}

}  // namespace game
