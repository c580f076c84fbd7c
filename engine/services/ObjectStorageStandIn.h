#pragma once
// The cloud object storage, as the game's downloads reach it: list the keys of a bucket under a prefix
// and fetch one object. It serves a folder laid out as <root>/<bucket>/<key> (the level packs as the
// pack builder writes them), either from disk or from a web server that serves the same folder:
//
//   GET <address>/<bucket>?list-type=2&prefix=<prefix>   the keys, as a storage listing:
//       <ListBucketResult><Contents><Key>Levels/Classic/2.zip</Key></Contents>...</ListBucketResult>
//   GET <address>/<bucket>/<key>                         the object's bytes
//
// The address is a folder (relative paths lie inside the data folder) or an "http://" / "https://"
// address; CORRIDORS_CLOUD_STORAGE from the environment names it unless SetAddress does, and without
// either it is the data folder's "CloudStorage". Answers come on the main thread at the start of a
// later frame: folders are read by the background worker, addresses by the web workers. Offline (the
// switch or a device without a network) answers at once, before the call returns.
//
// Bucket names are plain names and keys stay inside their bucket; listings and objects are bounded.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/Bytes.h"

namespace engine {

class ObjectStorageStandIn {
public:
    enum class Status { Offline = -1, Failure = 0, Success = 1 };
    // What requests get: served from the address, refused as by a failing service, or offline.
    enum class Behaviour { Serve, Fail, Offline };

    struct Listing {
        Status status = Status::Failure;
        std::vector<std::string> keys;  // sorted
        std::string error;
    };
    struct Object {
        Status status = Status::Failure;
        Bytes content;
        std::string error;
    };

    static constexpr std::size_t kMaxKeys = 10000;
    static constexpr std::size_t kMaxListingBytes = std::size_t(4) << 20;
    static constexpr std::size_t kMaxObjectBytes = std::size_t(64) << 20;

    static ObjectStorageStandIn& Instance();

    void List(std::string bucket, std::string prefix, std::function<void(Listing)> done);
    void Get(std::string bucket, std::string key, std::function<void(Object)> done);

    void SetAddress(std::string address);
    std::string Address() const;
    void SetBehaviour(Behaviour behaviour);
    Behaviour behaviour() const;

    // Tests: requests made so far, and back to the defaults.
    int Requests() const;
    void Reset();

    struct Shared;

private:
    ObjectStorageStandIn();
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
