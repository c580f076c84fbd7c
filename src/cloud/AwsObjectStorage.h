#pragma once
// The level packs' storage through the cloud layer: listings and objects of the storage client of
// the current user type, after the cloud layer has made sure of the environment and the identity.

#include "cloud/CloudStorage.h"

namespace game {

class AwsObjectStorage final : public CloudStorage {
public:
    void ListObjects(std::string_view bucketName, std::string_view prefix, ListCallback done) override;
    void GetObject(std::string_view bucketName, std::string_view key, ObjectCallback done) override;
};

}  // namespace game
