#pragma once
// One row of the house-ad catalogue, and one cached version stamp of an app's images.

#include <string>

namespace game {

struct SpotAdDetails {
    std::string GameId;
    std::string GameName;
    std::string IconName;
    std::string BannerName;
    std::string IOSAppId;
    std::string WindowAppId;
    std::string PackageName;
    std::string GameDispalyPriorityParent;
    std::string GameDispalyPriorityChild;
    std::string Plateform;
    std::string GameType;
    std::string ReferalShuffix;
    std::string UpdateDateAndTime;
};

struct SpotAdUpdateTime {
    std::string GameId;
    std::string UpdateDateAndTime;
};

}  // namespace game
