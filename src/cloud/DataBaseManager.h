#pragma once
// The cloud profile sync, as far as the profile record and the cloud layer need it: the name of the
// profile table and which way a sync goes.

namespace game {

class DataBaseManager {
public:
    enum class SyncDirection { NotDefined = 0, AWSToLocal = 1, LocalToAWS = 2 };

    static constexpr const char* TABLE_UserProfile = "Vantor_UserProfile";
};

}  // namespace game
