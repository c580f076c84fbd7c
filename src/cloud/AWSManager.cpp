#include "cloud/AWSManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

namespace {

struct Records {
    std::vector<AWSManager::UpdateRequest> updates;
    int initCalls = 0;
    int identityFetches = 0;
};

Records& records() {
    static Records r;
    return r;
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
        // The identity service is not wired yet: the fetch is only counted.
        ++records().identityFetches;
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

const std::vector<AWSManager::UpdateRequest>& AWSManager::RecordedUpdates() {
    return records().updates;
}
int AWSManager::InitCallCount() {
    return records().initCalls;
}
int AWSManager::IdentityFetchCount() {
    return records().identityFetches;
}
void AWSManager::ClearRecords() {
    records() = Records{};
}

}  // namespace game
