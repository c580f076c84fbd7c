#pragma once
// Asks the store whether a newer version is out. The store's update service is not wired up yet, so
// the check only reports that it ran.

#include "base/Singleton.h"

namespace game {

class InAppUpdateController final : public Singleton<InAppUpdateController> {
public:
    void StartInAppUpdateFlow();
    int checksStarted = 0;
};

}  // namespace game
