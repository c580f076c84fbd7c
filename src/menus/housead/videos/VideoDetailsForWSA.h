#pragma once
// One house trailer of the video list: a promoted app, its trailer file and its icon.

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

struct VideoDetailsForWSA {
    int id = 0;
    std::string gameName;
    std::string windowStoreId;
    std::string gameVideoName;  // without ".mp4"
    bool isVideoDownloaded = false;
    bool isVideoDownloadedFailed = false;  // a download was started in this list's life
    std::string gameImageName;  // without ".png"
    std::shared_ptr<engine::Sprite> gameIconImage;

    VideoDetailsForWSA() = default;
    VideoDetailsForWSA(int id_, std::string gameName_, std::string windowStoreId_, std::string videoName,
                       std::string imageName)
        : id(id_),
          gameName(std::move(gameName_)),
          windowStoreId(std::move(windowStoreId_)),
          gameVideoName(std::move(videoName)),
          gameImageName(std::move(imageName)) {}
};

}  // namespace game
