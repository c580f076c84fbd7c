/*
 * Rescales an icon shortly after it is enabled, according to the screen's width over height, and
 * has the open more-games screens realign their pages when the scale changes.
 */
#include "menus/moregames/IconSizeHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "menus/moregames/MoreGamesMainMenu.h"

namespace game {

namespace {

float FormulaScale(float ratio) {
    // Up to 1.77 this equals ratio / 1.77, so 1.33 gives about 0.75; above 1.77 it falls again, so
    // 2.2 gives about 0.76.
    return std::fabs(1 - std::fabs((1.77f - ratio) / 1.77f));
}

float ScreenRatio() {
    const float height = static_cast<float>(engine::Screen::height());
    // A height of 0 yields 1 instead of a division by zero.
    return height > 0 ? static_cast<float>(engine::Screen::width()) / height : 1;
}

}  // namespace

float IconSizeHandler::ScaleFor(float ratio) {
    if (ratio >= 1.4f) return 0;
    const float s = FormulaScale(ratio);
    // Just under 1.4 the formula gives about 0.79, so every ratio that gets here ends at 0.85.
    return s < 0.8f ? 0.85f : s;
}

float IconSizeHandler::ScaleForAnyRatio(float ratio) {
    return std::max(FormulaScale(ratio), 0.8f);
}

void IconSizeHandler::Awake() {
    RegisterMethod("OnScreenSizeChangedOtherPlategorm", &IconSizeHandler::OnScreenSizeChangedOtherPlategorm);
}

void IconSizeHandler::OnEnable() {
    Invoke("OnScreenSizeChangedOtherPlategorm", 0.2f);
}

void IconSizeHandler::OnScreenSizeChangedOtherPlategorm() {
    const float scale = ScaleFor(ScreenRatio());
    // 0 means keep the present scale.
    if (scale <= 0) return;
    Apply(scale);
}

void IconSizeHandler::OnScreenSizeChanged() {
    Apply(ScaleForAnyRatio(ScreenRatio()));
}

void IconSizeHandler::Apply(float scale) {
    // Repeated enabling at the same scale skips the realignment.
    if (transform().localScale.x != scale) {
        engine::Log::Info("|Adjest Pos----");
        for (const MoreGamesKind kind : {MoreGamesKind::MainMenu, MoreGamesKind::Offline,
                                         MoreGamesKind::Windows, MoreGamesKind::OfflineWindows})
            if (MoreGamesMainMenu* screen = MoreGamesMainMenu::instance(kind))
                screen->AdjestPaggingLandScapeOriChg();
    }
    transform().localScale = {scale, scale, 1};
}

}  // namespace game
