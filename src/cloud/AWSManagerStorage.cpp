// The object-storage operations of the cloud layer: listings and downloads for the level packs and
// the house ads, and the upload.

#include "cloud/AWSManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"

namespace game {

namespace {

// A static inside a function is built on first use, so the storage can be set during start-up
// whatever the order of other globals. It returns a reference because SetStorage assigns through
// it.
std::shared_ptr<CloudStorage>& storage() {
    static std::shared_ptr<CloudStorage> s;
    return s;
}

// The folder and the file of a key ("Levels/Classic/3.zip": "Levels/Classic" and "3.zip").
std::pair<std::string, std::string> FolderAndFile(const std::string& key) {
    // Splits at the last slash. A key without a slash gives an empty folder, and a key ending in
    // one, such as "Levels/", gives "Levels" and an empty file name.
    const auto slash = key.rfind('/');
    if (slash == std::string::npos) return {{}, key};
    return {key.substr(0, slash), key.substr(slash + 1)};
}

}  // namespace

// Replaces the storage for later calls; a null pointer removes it, and listings and downloads that
// need it then answer Failure.
void AWSManager::SetStorage(std::shared_ptr<CloudStorage> storage_) {
    storage() = std::move(storage_);
}

// The pointer does not own the storage. It may be null, and must not be kept across a SetStorage
// call, which can release the object.
CloudStorage* AWSManager::Storage() {
    return storage().get();
}

void AWSManager::ListDataFromS3(std::string_view bucketName, std::string_view prefix,
                                CloudStorage::ListCallback callback) {
    isAWSAvailable = true;
    // Offline the callback runs inside this call, whereas a missing storage is reported through a
    // posted task. Callers must cope with an answer that comes before the method returns.
    if (!Reachable()) return callback(StorageStatus::Offline, StorageListing{});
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
    isAWSAvailable = true;
    if (!Reachable()) return callback(StorageStatus::Offline, StorageObject{});
    // The slash is always added, so "Levels/Classic" and "3.zip" give "Levels/Classic/3.zip". The
    // folder should come without a trailing slash.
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

void AWSManager::DownSpotAdLoadDataFromS3(std::string_view bucketName, std::string_view folder,
                                          std::string_view fileName, CloudStorage::ObjectCallback callback) {
    isAWSAvailable = true;
    if (!Online()) return callback(StorageStatus::Offline, StorageObject{});
    const std::string key = std::string(folder) + "/" + std::string(fileName);
    // Without the cloud layer the storage the level packs use serves the house-ad files as well.
    if (!Cloud()) {
        // With neither cloud nor storage this falls through to GetObjectWhenReady, which posts the
        // Failure answer, so that the caller still hears back.
        if (const std::shared_ptr<CloudStorage> current = storage())
            return current->GetObject(bucketName, key, std::move(callback));
    }
    GetObjectWhenReady(std::string(bucketName), key, StorageRegion::HouseAds, std::move(callback));
}

// The shared cloud download behind the house ads and AwsObjectStorage. The arguments are owned
// strings because the request may be repeated after the caller's own text is gone.
void AWSManager::GetObjectWhenReady(std::string bucketName, std::string key, StorageRegion region,
                                    CloudStorage::ObjectCallback callback) {
    if (!Cloud()) {
        engine::Runtime::Current().Post([callback] {
            callback(StorageStatus::Failure, StorageObject{std::nullopt, "no cloud in use"});
        });
        return;
    }
    AWSManager& self = Instance();
    auto again = [=] { GetObjectWhenReady(bucketName, key, region, callback); };
    // A download never waits for good: without an identity it fails with one line.
    auto failed = [callback, key] {
        engine::Log::Error("AWS Exception : Exception (no cloud identity to fetch " + key + ")");
        callback(StorageStatus::Failure, StorageObject{std::nullopt, "no cloud identity"});
    };
    // Each outcome must lead to one answer. Offline is answered here; Waiting returns silently
    // because the repeated call or the failed closure answers later; Go carries on to the request.
    switch (self.Ready(again, failed)) {
        case Readiness::Offline:
            return callback(StorageStatus::Offline, StorageObject{});
        case Readiness::Waiting:
            return;
        case Readiness::Go:
            break;
    }
    // The region only selects the client; readiness and the handling of the answer are the same
    // for both.
    const auto client = region == StorageRegion::HouseAds ? self.S3ClientSpoAd() : self.S3Client();
    const auto [folder, file] = FolderAndFile(key);
    // The folder goes with the bucket and the object is named by its file alone: bucket "packs"
    // with key "Levels/Classic/3.zip" asks for "3.zip" in "packs/Levels/Classic". A key without a
    // folder leaves the bucket name unchanged.
    client->GetObject(folder.empty() ? bucketName : bucketName + "/" + folder, file,
                      [callback, key](const engine::cloud::ObjectAnswer& answer) {
                          StorageObject object{answer.content, answer.error};
                          if (!answer.error.empty()) {
                              engine::Log::Warning("cloud storage: " + key + ": " + answer.error);
                              return callback(StorageStatus::Failure, object);
                          }
                          // An answer with neither error nor content counts as a Failure too, and
                          // its error text is then empty. Success therefore means that content is
                          // present.
                          callback(answer.content ? StorageStatus::Success : StorageStatus::Failure, object);
                      });
}

// Follows the same readiness steps as the download, but the prefix is passed whole and not split
// into folder and file.
void AWSManager::ListObjectsWhenReady(std::string bucketName, std::string prefix,
                                      CloudStorage::ListCallback callback) {
    if (!Cloud()) {
        engine::Runtime::Current().Post([callback] { callback(StorageStatus::Failure, StorageListing{}); });
        return;
    }
    AWSManager& self = Instance();
    auto again = [=] { ListObjectsWhenReady(bucketName, prefix, callback); };
    auto failed = [callback, prefix] {
        engine::Log::Error("AWS Exception : Exception (no cloud identity to list " + prefix + ")");
        callback(StorageStatus::Failure, StorageListing{});
    };
    switch (self.Ready(again, failed)) {
        case Readiness::Offline:
            return callback(StorageStatus::Offline, StorageListing{});
        case Readiness::Waiting:
            return;
        case Readiness::Go:
            break;
    }
    self.S3Client()->ListObjects(
        bucketName, prefix, [callback, prefix](const engine::cloud::ListAnswer& answer) {
            if (!answer.error.empty()) {
                engine::Log::Warning("cloud storage listing " + prefix + ": " + answer.error);
                return callback(StorageStatus::Failure, StorageListing{});
            }
            callback(StorageStatus::Success, StorageListing{answer.keys});
        });
}

// Reports its result as a number with a text: -1 when offline, 0 for a failure, 1 when the object
// was stored. The callback must be set, as it is called unchecked.
void AWSManager::UploadDataToS3(std::string filePath, std::string fileName, std::string BucketName,
                                std::string FolderInBucket, UploadCallback S3UploadStatus) {
    isAWSAvailable = true;
    if (!Online()) return S3UploadStatus(-1, "Network Issue");
    const auto client = Cloud() ? Instance().S3Client() : nullptr;
    if (!client) {
        engine::Runtime::Current().Post([S3UploadStatus] { S3UploadStatus(0, "no cloud in use"); });
        return;
    }
    // The whole file is read into memory before sending, and the buffer is then moved into the
    // request, so the content must not be used after PutObject.
    auto content = engine::Files::ReadBytes(filePath);
    if (!content) {
        engine::Log::Warning("cloud upload: cannot read " + filePath + ": " + content.error());
        // The reason is copied into the task because content is a local that is gone when the task
        // runs.
        engine::Runtime::Current().Post(
            [S3UploadStatus, reason = content.error()] { S3UploadStatus(0, reason); });
        return;
    }
    client->PutObject(BucketName, FolderInBucket + "/" + fileName, std::move(*content),
                      [S3UploadStatus](const engine::cloud::WriteAnswer& answer) {
                          if (answer.error.empty()) return S3UploadStatus(1, "Successful");
                          S3UploadStatus(0, answer.error);
                      });
}

}  // namespace game
