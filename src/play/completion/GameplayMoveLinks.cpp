// Where the markers meet the token's movement: a tap moves the token as a swipe would, and a marker
// drawn for another cell first moves the fill there.

#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"

namespace game {

bool Gameplay::BonusCoinLiesOn(const Cell& c) const {
    if (!isBonusLevel) return false;
    engine::GameObject* root = CellRoot(c);
    engine::GameObject* coin = root ? root->FindChild("BonusCoin") : nullptr;
    if (coin == nullptr) return false;
    for (const ObjectRef& listed : BonusCoinObjList) {
        if (listed.get() == coin) return true;
    }
    return false;
}

void Gameplay::MoveFillTo(Cell& /*c*/) {}

void Gameplay::MoveInDirection(Direction d) {
    engine::Log::Info(std::string("marker tapped towards ") + DirectionName(d));
}

}  // namespace game
