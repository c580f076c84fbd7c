#include "cloud/ErasureRequests.h"

namespace game {

using Status = AWSManager::RequestStatus;

void ErasureRequests::Request(std::string eraseAt, std::string serverTime, std::string eraseDate,
                              AWSManager::StatusCallback done) {
    AWSManager::UpdateDeleteReqData_Userprofile(
        true, std::move(eraseAt), std::move(serverTime), [eraseDate, done](Status status) {
            if (status != Status::Success) return done(status);
            AWSManager::UpdateDeleteReqData_DeleteTable(true, eraseDate, done);
        });
}

void ErasureRequests::Withdraw(std::string serverTime, AWSManager::StatusCallback done) {
    AWSManager::UpdateDeleteReqData_Userprofile(false, "NULL", std::move(serverTime), [done](Status status) {
        if (status != Status::Success) return done(status);
        AWSManager::DeleteRecordFrom_DeleteReqTable(done);
    });
}

}  // namespace game
