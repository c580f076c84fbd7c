#pragma once
// A local notification's title and the data it carries back into the app.

#include <string>

namespace game {

struct clsNotificationData {
    std::string title;
    std::string data;
};

}  // namespace game
