/*
 * Serves the storage interface from the cloud through AWSManager's readiness steps; the views
 * become owned strings because a waiting request can outlast the caller's text.
 */
#include "cloud/AwsObjectStorage.h"

#include "cloud/AWSManager.h"

namespace game {

void AwsObjectStorage::ListObjects(std::string_view bucketName, std::string_view prefix, ListCallback done) {
    AWSManager::ListObjectsWhenReady(std::string(bucketName), std::string(prefix), std::move(done));
}

void AwsObjectStorage::GetObject(std::string_view bucketName, std::string_view key, ObjectCallback done) {
    AWSManager::GetObjectWhenReady(std::string(bucketName), std::string(key),
                                   AWSManager::StorageRegion::OfUserType, std::move(done));
}

}  // namespace game
