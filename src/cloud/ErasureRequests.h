#pragma once
// The two steps of an erasure request and of its withdrawal, in the order the cloud keeps them
// consistent: the profile row first, and only after it took the change, the table of pending
// erasure requests. The consent screens call these and guard each with a time-out of their own.
//
// Without a cloud platform (the recording stand-in) every step is recorded as asked and answered as
// scripted: SetStandInAnswers (tests) or CORRIDORS_ERASURE_ANSWERS, a comma-separated list of
// "Success", "Exception" or "none" (no answer at all), taken one per step, Success once it runs out.

#include <string>
#include <string_view>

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

    // Replaces the scripted answers of the stand-in (and the environment's); empty: all Success.
    static void SetStandInAnswers(std::string_view answers);
    // Steps the stand-in was asked, in order ("profile", "table", "table-delete").
    static const std::vector<std::string>& StandInSteps();
};

}  // namespace game
