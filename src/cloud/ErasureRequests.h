#pragma once
// The two steps of an erasure request and of its withdrawal, in the order the cloud keeps them
// consistent: the profile row first, and only after it took the change, the table of pending
// erasure requests. The consent screens call these and guard each with a time-out of their own.

#include <string>

#include "cloud/AWSManager.h"

namespace game {

class ErasureRequests {
public:
    // `eraseAt`: Unix seconds of the erasure as text; `serverTime`: the server's time of the request;
    // `eraseDate`: the erasure time as the table keeps it ("yyyy-MM-dd hh:mm:ss").
    static void Request(std::string eraseAt, std::string serverTime, std::string eraseDate,
                        AWSManager::StatusCallback done);
    // The profile row's request becomes "NULL", then the table's row goes; a failed first step
    // keeps the row.
    static void Withdraw(std::string serverTime, AWSManager::StatusCallback done);
};

}  // namespace game
