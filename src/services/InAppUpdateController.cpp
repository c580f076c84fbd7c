#include "services/InAppUpdateController.h"

#include "engine/core/Log.h"

namespace game {

void InAppUpdateController::StartInAppUpdateFlow() {
    ++checksStarted;
    engine::Log::Info("in-app update: checking the store");
}

}  // namespace game
