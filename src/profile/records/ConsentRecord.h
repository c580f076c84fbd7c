#pragma once
// The consent answer in the saved profile, which the cloud copies: given, when, under which policy
// version, and the personalised-ads default unless the player already chose.

#include <string>
#include <string_view>

namespace game {

class UserProfile;

class ConsentRecord {
public:
    // Writes the answer given at `timeStamp` and saves the profile; a failed save keeps it for this run.
    static void Write(UserProfile& profile, const std::string& timeStamp, std::string_view policyVersion);
};

}  // namespace game
