#pragma once
// A grid layout per orientation. The grid runs for half a second after each change and is then
// switched off again, so its children keep the places that pass gave them.

#include "engine/core/Math.h"
#include "frame/layout/OrientationLayout.h"

namespace engine {
class GridLayoutGroup;
}

namespace game {

class CustomGridSetter final : public OrientationLayout {
public:
    enum class startAxisEnum { Vertical = 0, Horizontal = 1 };
    enum class ConstraintEnum { FixedColumnCount = 0, FixedRowCount = 1, Flexible = 2 };

    bool doUpdatePadding = false;
    bool doUpdateAxis = false;
    bool doUpdateConstraint = false;
    bool doUpdateCellSize = false;
    bool isActivContentSizeFitter = false;

    int paddingLeft_P = 0, paddingRight_P = 0, paddingTop_P = 0, paddingBottom_P = 0;
    engine::Vector2 cellSize_P, spacing_P;
    startAxisEnum startAxis_P = startAxisEnum::Vertical;
    ConstraintEnum Constraint_P = ConstraintEnum::FixedColumnCount;
    int paddingLeft_L = 0, paddingRight_L = 0, paddingTop_L = 0, paddingBottom_L = 0;
    engine::Vector2 cellSize_L, spacing_L;
    startAxisEnum startAxis_L = startAxisEnum::Vertical;
    ConstraintEnum Constraint_L = ConstraintEnum::FixedColumnCount;

    engine::GridLayoutGroup* gridLayoutGroup = nullptr;

    void Awake() override;

protected:
    void OnOrientationChanged(ScreenOrientation orientation) override;

private:
    void setVisible();
};

}  // namespace game
