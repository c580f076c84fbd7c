#pragma once
// The cloud object storage as the game's content downloads reach it through AWSManager: a listing of
// keys under a prefix and one object's bytes. The stand-in serves a folder; the signed client of the
// cloud backend takes its place behind the same calls.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Bytes.h"

namespace game {

// The numbers the storage callbacks have always carried.
enum class StorageStatus : int { Offline = -1, Failure = 0, Success = 1 };

struct StorageListing {
    std::vector<std::string> keys;  // the object keys, in full
};

struct StorageObject {
    std::optional<engine::Bytes> content;  // the content stream; absent when the answer had none
    std::string exception;                 // the error the answer carried, empty when none
};

class CloudStorage {
public:
    using ListCallback = std::function<void(StorageStatus, const StorageListing&)>;
    using ObjectCallback = std::function<void(StorageStatus, const StorageObject&)>;

    virtual ~CloudStorage() = default;
    // Callbacks run on the main thread; an offline answer may come before the call returns.
    virtual void ListObjects(std::string_view bucketName, std::string_view prefix, ListCallback done) = 0;
    virtual void GetObject(std::string_view bucketName, std::string_view key, ObjectCallback done) = 0;
};

}  // namespace game
