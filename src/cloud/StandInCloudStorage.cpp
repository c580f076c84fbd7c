#include "cloud/StandInCloudStorage.h"

#include "engine/core/Log.h"
#include "engine/services/ObjectStorageStandIn.h"

namespace game {

namespace {

using StandIn = engine::ObjectStorageStandIn;

// Failure leaves the switch by break, so a value outside the three cases also ends as Failure and
// not as Success.
StorageStatus StatusOf(StandIn::Status status) {
    switch (status) {
        case StandIn::Status::Offline:
            return StorageStatus::Offline;
        case StandIn::Status::Success:
            return StorageStatus::Success;
        case StandIn::Status::Failure:
            break;
    }
    return StorageStatus::Failure;
}

}  // namespace

void StandInCloudStorage::ListObjects(std::string_view bucketName, std::string_view prefix,
                                      ListCallback done) {
    StandIn::Instance().List(std::string(bucketName), std::string(prefix),
                             [done = std::move(done)](StandIn::Listing listing) {
                                 // An error text is only logged; the keys and the status are
                                 // passed on either way, so the caller has to check the status.
                                 if (!listing.error.empty())
                                     engine::Log::Warning("storage listing: " + listing.error);
                                 done(StatusOf(listing.status), StorageListing{std::move(listing.keys)});
                             });
}

void StandInCloudStorage::GetObject(std::string_view bucketName, std::string_view key, ObjectCallback done) {
    StandIn::Instance().Get(std::string(bucketName), std::string(key),
                            [done = std::move(done)](StandIn::Object object) {
                                StorageObject answer;
                                // An answer carries either content or an error text. Being offline
                                // fills the error text too but writes no warning.
                                if (object.status == StandIn::Status::Success) {
                                    answer.content = std::move(object.content);
                                } else {
                                    answer.exception = object.error;
                                    if (object.status == StandIn::Status::Failure)
                                        engine::Log::Warning("storage download: " + object.error);
                                }
                                done(StatusOf(object.status), answer);
                            });
}

}  // namespace game
