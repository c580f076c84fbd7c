#pragma once
// The single local-notification manager of the scene. This build schedules no notifications.

#include "base/Singleton.h"

namespace game {

class NotificationController final : public Singleton<NotificationController> {};

}  // namespace game
