/*
 * Chains two cloud writes so that the second goes out only after the first has reported Success; a
 * different status goes straight to the caller and ends the chain. Both writes pass through one
 * helper. With a cloud present it hands the continuation to the real write, and without one it
 * notes the step's name and answers from a queue of scripted statuses. The queue and the list of
 * names live in one static object that the test hooks share, so a script is used up across
 * requests and not per request.
 */
#include "cloud/ErasureRequests.h"

#include <cstdlib>
#include <deque>
#include <optional>
#include <sstream>

#include "base/Constants.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace game {

using Status = AWSManager::RequestStatus;

namespace {

// An empty optional in the queue means the step gets no answer. The loaded flag tells a script
// that has run out from one that was not read yet.
struct StandIn {
    bool loaded = false;
    std::deque<std::optional<Status>> answers;
    std::vector<std::string> steps;
};

StandIn& State() {
    static StandIn state;
    return state;
}

// The text "Success,none,Exception" queues three answers. Empty items are skipped, and spaces are
// not trimmed, so " none" counts as unknown.
void Load(std::string_view text) {
    StandIn& state = State();
    state.loaded = true;
    state.answers.clear();
    std::stringstream in{std::string(text)};
    for (std::string item; std::getline(in, item, ',');) {
        if (item == "Success") {
            state.answers.emplace_back(Status::Success);
        } else if (item == "Exception") {
            state.answers.emplace_back(Status::Exception);
        } else if (item == "none") {
            state.answers.emplace_back(std::nullopt);
        } else if (!item.empty()) {
            engine::Log::Warning("erasure stand-in: unknown answer \"" + item + "\", taken as Success");
            state.answers.emplace_back(Status::Success);
        }
    }
}

// The environment is read at the first step only, and not at all once SetStandInAnswers has loaded
// a script.
std::optional<Status> NextAnswer(std::string step) {
    StandIn& state = State();
    if (!state.loaded) {
        const char* env = std::getenv("CORRIDORS_ERASURE_ANSWERS");
        Load(env ? env : "");
    }
    state.steps.push_back(std::move(step));
    if (state.answers.empty()) return Status::Success;
    const std::optional<Status> answer = state.answers.front();
    state.answers.pop_front();
    return answer;
}

// One step: the cloud's own write, or the stand-in recording it and answering as scripted.
void Step(std::string name, const std::function<void(AWSManager::StatusCallback)>& write,
          AWSManager::StatusCallback done) {
    if (AWSManager::Cloud()) {
        write(std::move(done));
        return;
    }
    // The write gets an empty callback because the scripted answer below is the one that calls
    // done.
    write({});  // recorded; the stand-in never answers by itself
    // Offline the write sent nothing, and nothing answers it.
    if (Constants::isCreator ||
        engine::Device::InternetReachability() == engine::NetworkReachability::NotReachable)
        return;
    // With a scripted "none" done is not called, and the caller's time-out has to end the wait.
    if (const std::optional<Status> answer = NextAnswer(std::move(name)); answer && done) done(*answer);
}

}  // namespace

void ErasureRequests::SetStandInAnswers(std::string_view answers) {
    Load(answers);
    State().steps.clear();
}

const std::vector<std::string>& ErasureRequests::StandInSteps() {
    return State().steps;
}

void ErasureRequests::Request(std::string eraseAt, std::string serverTime, std::string eraseDate,
                              AWSManager::StatusCallback done) {
    // The texts are captured by value because the second step can run after Request has returned.
    Step(
        "profile",
        [eraseAt, serverTime](AWSManager::StatusCallback next) {
            AWSManager::UpdateDeleteReqData_Userprofile(true, eraseAt, serverTime, std::move(next));
        },
        [eraseDate, done](Status status) {
            if (status != Status::Success) return done(status);
            Step(
                "table",
                [eraseDate](AWSManager::StatusCallback next) {
                    AWSManager::UpdateDeleteReqData_DeleteTable(true, eraseDate, std::move(next));
                },
                done);
        });
}

void ErasureRequests::Withdraw(std::string serverTime, AWSManager::StatusCallback done) {
    Step(
        "profile",
        [serverTime](AWSManager::StatusCallback next) {
            AWSManager::UpdateDeleteReqData_Userprofile(false, "NULL", serverTime, std::move(next));
        },
        [done](Status status) {
            if (status != Status::Success) return done(status);
            Step(
                "table-delete",
                [](AWSManager::StatusCallback next) {
                    AWSManager::DeleteRecordFrom_DeleteReqTable(std::move(next));
                },
                done);
        });
}

}  // namespace game
