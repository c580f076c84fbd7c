/*
 * Writes the stored grid settings for the current orientation, lets the layout run for a moment,
 * then freezes the result. OnOrientationChanged enables the components and schedules setVisible by
 * name, which disables them again. Awake must come first, since it finds the grid and registers
 * that name.
 */
#include "frame/layout/CustomGridSetter.h"

#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"

namespace game {

namespace {

// Seconds between enabling the grid and switching it off.
constexpr float kLayoutPassTime = 0.5f;

// The two enums are matched by name, so their numeric values need not agree.
engine::GridLayoutGroup::Axis ToAxis(CustomGridSetter::startAxisEnum axis) {
    return axis == CustomGridSetter::startAxisEnum::Horizontal ? engine::GridLayoutGroup::Axis::Horizontal
                                                               : engine::GridLayoutGroup::Axis::Vertical;
}

engine::GridLayoutGroup::Constraint ToConstraint(CustomGridSetter::ConstraintEnum constraint) {
    switch (constraint) {
        case CustomGridSetter::ConstraintEnum::FixedColumnCount:
            return engine::GridLayoutGroup::Constraint::FixedColumnCount;
        case CustomGridSetter::ConstraintEnum::FixedRowCount:
            return engine::GridLayoutGroup::Constraint::FixedRowCount;
        // Flexible shares the return below with any value outside the enum, so the function
        // returns on every path.
        case CustomGridSetter::ConstraintEnum::Flexible:
            break;
    }
    return engine::GridLayoutGroup::Constraint::Flexible;
}

}  // namespace

void CustomGridSetter::Awake() {
    gridLayoutGroup = GetComponent<engine::GridLayoutGroup>();
    RegisterMethod("setVisible", &CustomGridSetter::setVisible);
}

void CustomGridSetter::OnOrientationChanged(ScreenOrientation) {
    if (!gridLayoutGroup) return;
    // Only LandscapeLeft selects the _L values; LandscapeRight gets the portrait ones.
    const bool landscape = CurrentOrientation() == ScreenOrientation::LandscapeLeft;
    engine::GridLayoutGroup& grid = *gridLayoutGroup;
    // The fitter is woken together with the grid, so that it can size the object during the same
    // pass; setVisible later stops both.
    if (isActivContentSizeFitter) {
        if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(true);
    }
    grid.SetEnabled(true);
    if (doUpdatePadding) {
        grid.padding.left = landscape ? paddingLeft_L : paddingLeft_P;
        grid.padding.right = landscape ? paddingRight_L : paddingRight_P;
        grid.padding.top = landscape ? paddingTop_L : paddingTop_P;
        grid.padding.bottom = landscape ? paddingBottom_L : paddingBottom_P;
    }
    if (doUpdateCellSize) grid.cellSize = landscape ? cellSize_L : cellSize_P;
    // Spacing has no flag of its own: it is written on every change, so both orientations need a
    // valid value.
    grid.spacing = landscape ? spacing_L : spacing_P;
    if (doUpdateAxis) grid.startAxis = ToAxis(landscape ? startAxis_L : startAxis_P);
    if (doUpdateConstraint) grid.constraint = ToConstraint(landscape ? Constraint_L : Constraint_P);
    Invoke("setVisible", kLayoutPassTime);
}

void CustomGridSetter::setVisible() {
    // With the grid off, the children can be moved without the layout putting them back.
    if (gridLayoutGroup) gridLayoutGroup->SetEnabled(false);
    if (isActivContentSizeFitter) {
        if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    }
}

}  // namespace game
