#pragma once
// A player's level in one category of levels, as the category file and the cloud keep it.

#include <string>

namespace game {

struct CategoryLevelData {
    std::string UniqueId;
    std::string FacebookId;
    std::string CategoryId;
    int levelNo = 0;
};

}  // namespace game
