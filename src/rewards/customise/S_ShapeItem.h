#pragma once
// A marker shape's row: its start and end marker pictures, its title and its state for this player.

#include "profile/CustomiseData_Scriptable.h"
#include "rewards/customise/CustomiseRow.h"

namespace engine {
class Image;
}

namespace game {

class S_ShapeItem final : public CustomiseRow {
public:
    ShapeDetails data;
    engine::Handle<engine::Image> shapeImageStart, shapeImageEnd;
    engine::Handle<engine::Text> shapeTitle;

    void setData(const ShapeDetails& details, bool IsfirstSetData);
};

}  // namespace game
