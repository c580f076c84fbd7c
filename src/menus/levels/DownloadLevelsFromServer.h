#pragma once
// Where a test server keeps a level folder, for a download path nothing takes yet.

#include <string>

#include "base/Singleton.h"

namespace game {

class DownloadLevelsFromServer final : public Singleton<DownloadLevelsFromServer> {
public:
    std::string remoteLocation;
    std::string folderName;
};

}  // namespace game
