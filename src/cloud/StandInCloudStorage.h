#pragma once
// The cloud storage served by the engine's stand-in: a folder of pack archives on disk or behind a
// local web server (see engine/services/ObjectStorageStandIn.h for the layout and the switches).

#include "cloud/CloudStorage.h"

namespace game {

class StandInCloudStorage final : public CloudStorage {
public:
    void ListObjects(std::string_view bucketName, std::string_view prefix, ListCallback done) override;
    void GetObject(std::string_view bucketName, std::string_view key, ObjectCallback done) override;
};

}  // namespace game
