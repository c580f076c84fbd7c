#pragma once
// A board theme's row: its preview and title, and the state of the theme for this player. An in-game
// row shows the in-game preview without a title, and offers every theme it does not own for free.

#include "profile/CustomiseData_Scriptable.h"
#include "rewards/customise/CustomiseRow.h"

namespace engine {
class Image;
}

namespace game {

class S_ThemeItem final : public CustomiseRow {
public:
    ThemeDetails data;
    engine::Handle<engine::Image> themeImage;
    engine::Handle<engine::Text> ThemeTitle;
    engine::Handle<engine::Text> themeText;  // kept for the row's look; nothing writes it
    bool isInGameThem = false;

    void setData(const ThemeDetails& details, bool IsfirstSetData);
};

}  // namespace game
