#pragma once
// Display names for computer opponents in two-player matches.

#include <string>
#include <vector>

namespace game {

class AIPlayerNames {
public:
    AIPlayerNames() = delete;

    static std::vector<std::string> Male();    // 144 names
    static std::vector<std::string> Female();  // 101 names
};

}  // namespace game
