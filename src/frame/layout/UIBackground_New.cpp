/*
 * Re-anchors and resizes the menu background when an orientation is applied. Anchors and pivot are
 * set before size and position, because the engine reads the latter two relative to them.
 */
#include "frame/layout/UIBackground_New.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
std::string Describe(engine::Vector2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
}  // namespace

void UIBackground_New::OnOrientationChanged(ScreenOrientation orientation) {
    const auto landscape = ExactlyLandscape(orientation);
    // A value that is neither portrait nor landscape leaves the last layout in place.
    if (!landscape || !rect) return;
    if (!*landscape) {
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({1136, 1136});
        rect->SetAnchoredPosition({0, 0});
        engine::Log::Error("sizeDelta  P " + Describe(rect->sizeDelta()));
        return;
    }
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, -180});
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // The anchors span the parent's width, so a size delta of 0 means full width. The height is
    // cut to a whole number: 1920 by 1080 gives 1.778 * 1024 = 1820.4, so 1820.
    rect->SetSizeDelta({0, static_cast<float>(static_cast<int>(aspect * 1024))});
    engine::Log::Error("sizeDelta  L " + Describe(rect->sizeDelta()));
}

}  // namespace game
