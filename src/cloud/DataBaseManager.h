#pragma once
// The cloud profile sync, as far as the profile record needs it: the name of the profile table.

namespace game {

class DataBaseManager {
public:
    static constexpr const char* TABLE_UserProfile = "Vantor_UserProfile";
};

}  // namespace game
