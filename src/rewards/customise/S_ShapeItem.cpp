/*
 * Fills a marker shape's row from its details: two pictures and a title, then the row's state,
 * decided from product type, ownership and stored status and shown through the base row.
 */
#include "rewards/customise/S_ShapeItem.h"

#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "rewards/customise/CustomiseRowPictures.h"

namespace game {

namespace {

// The element shows the picture when both exist; otherwise the element is switched off.
void ShowMarker(const engine::Handle<engine::Image>& element, const std::string& path) {
    if (!element) return;
    auto picture = customise::Picture(path);
    if (!picture) {
        element->SetEnabled(false);
        return;
    }
    element->sprite = picture;
}

}  // namespace

void S_ShapeItem::setData(const ShapeDetails& details, bool IsfirstSetData) {
    // The copy is made first because the steps below read data, not the argument.
    data = details;
    ShowMarker(shapeImageStart, data.ShapeImageStart);
    ShowMarker(shapeImageEnd, data.ShapeImageEnd);
    if (shapeTitle) shapeTitle->text = customise::TitleText(data.shapeTitle, data.Id);
    // The fourth argument is fixed to false; a theme row passes its in-game flag there.
    const RowLook look =
        customise::DecideRowLook(data.productType, Owns(CustomiseKind::Shape, data.Id),
                                 customise::ReadStatus(CustomiseKind::Shape, data.Id), false, IsfirstSetData);
    ShowLook(look, CustomiseKind::Shape, data.Id, data.Coins);
}

}  // namespace game
