#pragma once
// Script steps for what the game handed to the app store:
//
//   expect-store-link TEXT  a store page whose link holds TEXT was opened during this run

namespace game {

class StoreScriptSteps {
public:
    static void Register();
};

}  // namespace game
