#pragma once
// Script steps for the house ads:
//   expect-house-ads available|kids|none   waits until the catalogue's images are all cached
//                                          (available), only the kids icons are (kids), or nothing is
//                                          showable (none)
//   expect-store-link LINK                 the store has been asked to open exactly LINK

#include <string>

namespace game {

struct HouseAdScriptSteps {
    static void Register();
    static std::string Help();
};

}  // namespace game
