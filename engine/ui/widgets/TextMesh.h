#pragma once
// A text drawn in the scene rather than laid out in a UI rectangle: it is not wrapped or cut to a box,
// it simply shows its whole text around its position. Code that localises it treats it apart from UI
// texts (the table's "@" is shown as it stands on a text mesh).

#include "engine/ui/widgets/Text.h"

namespace engine {

class TextMesh final : public Text {
public:
    TextMesh() {
        horizontalOverflow = HorizontalWrapMode::Overflow;
        verticalOverflow = VerticalWrapMode::Overflow;
        alignment = TextAnchor::MiddleCenter;
    }
};

}  // namespace engine
