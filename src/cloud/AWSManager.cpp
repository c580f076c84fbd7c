#include "cloud/AWSManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

struct Records {
    std::vector<AWSManager::UpdateRequest> updates;
    int initCalls = 0;
};

Records& records() {
    static Records r;
    return r;
}

std::shared_ptr<CloudStorage>& storage() {
    static std::shared_ptr<CloudStorage> s;
    return s;
}

bool DeviceOffline() {
    return engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace

std::string AWSManager::UniqueId() {
    return engine::Prefs::GetString("UserUniqueId");
}

void AWSManager::SetUniqueId(std::string_view id) {
    engine::Prefs::SetString("UserUniqueId", id);
}

void AWSManager::callInitOfAwsData() {
    ++records().initCalls;
    isAWSAvailable = true;
    OnAWSInitDone.Invoke(true);
    if (UniqueId().empty()) {
        // The identity service is not wired yet.
        engine::Log::Debug("AWSManager: cloud identity not known yet");
    } else {
        OnAWSUniqueIdFatched.Invoke(true);
    }
}

void AWSManager::UpdateDataInAWS(std::string_view _TableName, std::vector<AttributeField> afList,
                                 std::vector<AttributeField> expressionAttributeValues,
                                 UpdateExpressionType UET, std::function<void(bool)> OnUpdateDataStatus) {
    isAWSAvailable = true;
    records().updates.push_back(UpdateRequest{std::string(_TableName), std::move(afList),
                                              std::move(expressionAttributeValues), UET,
                                              static_cast<bool>(OnUpdateDataStatus)});
}

void AWSManager::ListDataFromS3(std::string_view bucketName, std::string_view prefix,
                                CloudStorage::ListCallback callback) {
    if (DeviceOffline()) return callback(StorageStatus::Offline, StorageListing{});
    isAWSAvailable = true;
    // Kept alive by the request: a storage swapped meanwhile still answers what it was asked.
    const std::shared_ptr<CloudStorage> current = storage();
    if (!current) {
        engine::Log::Warning("AWSManager: no cloud storage to list " + std::string(prefix));
        engine::Runtime::Current().Post([callback] { callback(StorageStatus::Failure, StorageListing{}); });
        return;
    }
    current->ListObjects(bucketName, prefix, std::move(callback));
}

void AWSManager::DownLoadDataFromS3(std::string_view bucketName, std::string_view folder,
                                    std::string_view fileName, CloudStorage::ObjectCallback callback) {
    if (DeviceOffline()) return callback(StorageStatus::Offline, StorageObject{});
    isAWSAvailable = true;
    const std::string key = std::string(folder) + "/" + std::string(fileName);
    const std::shared_ptr<CloudStorage> current = storage();
    if (!current) {
        engine::Log::Warning("AWSManager: no cloud storage to fetch " + key);
        engine::Runtime::Current().Post([callback] {
            callback(StorageStatus::Failure, StorageObject{std::nullopt, "no cloud storage"});
        });
        return;
    }
    current->GetObject(bucketName, key, std::move(callback));
}

void AWSManager::SetStorage(std::shared_ptr<CloudStorage> storage_) {
    storage() = std::move(storage_);
}

CloudStorage* AWSManager::Storage() {
    return storage().get();
}

const std::vector<AWSManager::UpdateRequest>& AWSManager::RecordedUpdates() {
    return records().updates;
}
int AWSManager::InitCallCount() {
    return records().initCalls;
}
void AWSManager::ClearRecords() {
    records() = Records{};
}

}  // namespace game
