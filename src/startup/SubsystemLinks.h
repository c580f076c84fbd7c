#pragma once
// Links the lower folders to the subsystems above them: the lookups base/ declares (the profile, the
// open board, the crash reports, replacement sounds) and the events the frame raises for the ads, the
// profile, the remote configuration and the share sheet. Only this file knows both sides.

namespace game {

class SubsystemLinks {
public:
    // Sets every lookup and subscribes every listener; calling it again changes nothing.
    static void Wire();
};

}  // namespace game
