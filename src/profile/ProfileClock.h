#pragma once
// The profile's time stamps and the app facts it records. Stamps are local time in the "en-US"
// general form ("12/27/2026 3:04:05 PM"), whatever the machine's language.

#include <string>

namespace game {

class ProfileClock {
public:
    ProfileClock() = delete;

    static std::string LocalNowText();
    // The cloud clock's date, "yyyy-MM-dd" (the steady UTC clock, anchored to the server's once known).
    static std::string ServerDateText();
    static std::string AppVersion();
    static std::string PackageId();
};

}  // namespace game
