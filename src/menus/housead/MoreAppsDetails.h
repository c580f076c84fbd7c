#pragma once
// A promoted app fixed in a screen template rather than taken from the house-ad catalogue.

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

struct MoreAppsDetails {
    std::string appName;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> Banner;
    std::string googleUrl;  // the package id in this platform's store
    std::string iosUrl;
    std::string windowsUrl;
};

}  // namespace game
