/*
 * Fills a theme's row from its details, with isInGameThem choosing the preview, the title and one
 * input of the state decision, so that flag has to be set before setData runs.
 */
#include "rewards/customise/S_ThemeItem.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "rewards/customise/CustomiseRowPictures.h"

namespace game {

void S_ThemeItem::setData(const ThemeDetails& details, bool IsfirstSetData) {
    data = details;
    if (themeImage) {
        // When no picture is found, the image keeps the sprite it already has.
        if (auto picture = customise::Picture(isInGameThem ? data.ThemeImageInGame : data.ThemeImage))
            themeImage->sprite = picture;
    }
    if (ThemeTitle) {
        if (isInGameThem) {
            ThemeTitle->gameObject().SetActive(false);
        } else {
            ThemeTitle->text = customise::TitleText(data.themeTitle, data.Id);
        }
    }
    // Ownership and status are looked up by the theme's own Id.
    const RowLook look = customise::DecideRowLook(data.productType, Owns(CustomiseKind::Theme, data.Id),
                                                  customise::ReadStatus(CustomiseKind::Theme, data.Id),
                                                  isInGameThem, IsfirstSetData);
    ShowLook(look, CustomiseKind::Theme, data.Id, data.Coins);
}

}  // namespace game
