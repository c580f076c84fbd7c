#pragma once
// The cloud access layer as the rest of the game reaches it. For now it only records what it is asked
// to do, so the profile's pushes and the start-up call can be seen and tested; the signed client comes
// with the cloud backend.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/AttributeField.h"
#include "cloud/CloudStorage.h"
#include "engine/core/Event.h"

namespace game {

class AWSManager {
public:
    enum class RequestStatus { Success = 1, Exception = 2, Processing = 3 };

    struct UpdateRequest {
        std::string tableName;
        std::vector<AttributeField> keys;
        std::vector<AttributeField> values;
        UpdateExpressionType kind;
        bool hasCallback;
    };

    static inline engine::Event<bool> OnAWSInitDone;
    static inline engine::Event<bool> OnAWSUniqueIdFatched;
    static inline bool isAWSAvailable = true;

    // Preferences "UserUniqueId"; empty until the installation has a cloud identity.
    static std::string UniqueId();
    static void SetUniqueId(std::string_view id);

    // Marks the cloud available and announces it; announces the identity too when one is known.
    static void callInitOfAwsData();

    // Updates one row. Recorded only; the callback is not called (as for a request made offline).
    static void UpdateDataInAWS(std::string_view _TableName, std::vector<AttributeField> afList,
                                std::vector<AttributeField> expressionAttributeValues,
                                UpdateExpressionType UET, std::function<void(bool)> OnUpdateDataStatus);

    // The objects of a bucket under a prefix, and one object (folder + "/" + fileName). Offline the
    // callback gets StorageStatus::Offline at once; otherwise the storage in use answers on a later
    // frame. Without a storage every request fails.
    static void ListDataFromS3(std::string_view bucketName, std::string_view prefix,
                               CloudStorage::ListCallback callback);
    static void DownLoadDataFromS3(std::string_view bucketName, std::string_view folder,
                                   std::string_view fileName, CloudStorage::ObjectCallback callback);
    // The storage behind the two calls (start-up sets the stand-in; tests their own).
    static void SetStorage(std::shared_ptr<CloudStorage> storage);
    static CloudStorage* Storage();

    // What was asked so far (tests).
    static const std::vector<UpdateRequest>& RecordedUpdates();
    static int InitCallCount();
    static void ClearRecords();
};

}  // namespace game
