// The cloud side of the consent record: the personalised-ads choice and the erasure request in the
// profile row, and the player's row of the pending erasure requests.

#include "cloud/AWSManager.h"
#include "cloud/CloudSettings.h"
#include "cloud/DataBaseManager.h"
#include "cloud/IpAddressManager.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Attribute values travel as text next to their DataType, so a flag is spelled out here and marked
// DataType::Boolean where it is put into a field.
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// Turns the plain success flag of a write into a RequestStatus. The returned wrapper is itself
// never empty, even around an empty callback, so the check for a missing callback has to sit
// inside the lambda.
AWSManager::WriteCallback AsStatus(AWSManager::StatusCallback callback) {
    return [callback](bool ok) {
        if (callback)
            callback(ok ? AWSManager::RequestStatus::Success : AWSManager::RequestStatus::Exception);
    };
}

const char* UserTypeName(GameUserType type) {
    switch (type) {
        case GameUserType::Local:
            return "Local";
        case GameUserType::Live:
            return "Live";
        // Shares the return below with values outside the enumeration, so the function always
        // yields a printable name.
        case GameUserType::NotDefined:
            break;
    }
    return "NotDefined";
}

}  // namespace

// Sets the three consent attributes in the profile row keyed by UniqueId. Offline it returns at
// once and nothing is queued here, so the caller has to send the choice again later.
void AWSManager::UpdatePersonalizeData(const PersonalizeData& consent) {
    isAWSAvailable = true;
    if (!Online()) return;
    std::vector<AttributeField> values = {
        {"ads_personalized_modified", BoolText(consent.ads_personalized_modified), DataType::Boolean},
        {"ads_personalized_status", BoolText(consent.ads_personalized_status), DataType::Boolean},
        {"ads_personalized_timeStamp", consent.ads_personalized_timeStamp, DataType::String}};
    // The caller gets no result: the lambda drops it, and a failed write shows only in the warning
    // that UpdateDataInAWS logs.
    UpdateDataInAWS(DataBaseManager::TABLE_UserProfile, {{"UniqueId", UniqueId(), DataType::String}},
                    std::move(values), UpdateExpressionType::SET, [](bool) {});
}

void AWSManager::UpdateDeleteReqData_Userprofile(bool DeleteStatus, std::string Delete_Req_TimeStamp,
                                                 std::string Delete_ReqCurrent_TimeStamp,
                                                 StatusCallback callback) {
    isAWSAvailable = true;
    // Offline, the call ends without running the callback, so a caller must not count on an answer
    // for each request.
    if (!Online()) return;
    std::vector<AttributeField> values = {
        {"delete_request_status", BoolText(DeleteStatus), DataType::Boolean},
        {"delete_request_timestamp", std::move(Delete_Req_TimeStamp), DataType::String},
        {"delete_request_current_timestamp", std::move(Delete_ReqCurrent_TimeStamp), DataType::String}};
    UpdateDataInAWS(DataBaseManager::TABLE_UserProfile, {{"UniqueId", UniqueId(), DataType::String}},
                    std::move(values), UpdateExpressionType::SET, AsStatus(std::move(callback)));
}

// Writes the player's row in the table of pending erasures. The status argument is not stored; the
// row holds the game name and the erase time under the player's id.
void AWSManager::UpdateDeleteReqData_DeleteTable(bool /*DeleteStatus*/, std::string Delete_Req_TimeStamp,
                                                 StatusCallback callback) {
    isAWSAvailable = true;
    if (!Online()) return;
    const std::string gameName = CloudSettings::Current().gameName;
    // The time is copied rather than moved because the log line below still reads it.
    std::vector<AttributeField> values = {{"GameName", gameName, DataType::String},
                                          {"Delete_Time", Delete_Req_TimeStamp, DataType::String}};
    engine::Log::Error("erasure request: game " + gameName + ", erase at " + Delete_Req_TimeStamp + ", id " +
                       UniqueId() + ", user " + UserTypeName(IpAddressManager::gameUserType));
    UpdateDataInAWS(kDeleteRequestTable, {{"Unique_Id", UniqueId(), DataType::String}}, std::move(values),
                    UpdateExpressionType::SET, AsStatus(std::move(callback)));
}

void AWSManager::DeleteRecordFrom_DeleteReqTable(StatusCallback callback) {
    isAWSAvailable = true;
    if (!Online()) return;
    // Without the cloud layer the client is null, and the method returns without an answer, as it
    // does offline.
    const auto client = Cloud() ? Instance().Client() : nullptr;
    if (!client) return;
    // No readiness steps: the row of the identity as it is now (none yet: the empty key).
    client->DeleteItem(
        {kDeleteRequestTable, {{"Unique_Id", engine::cloud::DbValue::Text(UniqueId())}}},
        [callback](const engine::cloud::WriteAnswer& answer) {
            if (!answer.error.empty())
                engine::Log::Warning("cloud: the erasure request row stays: " + answer.error);
            if (callback) callback(answer.error.empty() ? RequestStatus::Success : RequestStatus::Exception);
        });
}

}  // namespace game
