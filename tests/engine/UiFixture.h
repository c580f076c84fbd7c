#pragma once
// Headless app with a portrait phone screen and a root canvas, for UI tests.

#include "engine/core/objects/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/testing/AppFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Screen::Reset();
    }
    void TearDown() override {
        AppFixture::TearDown();
        Screen::Reset();
    }

    // A screen canvas with a scaler at a constant factor of 1: canvas units are pixels.
    Canvas& MakeCanvas(const std::string& name = "Canvas") {
        GameObject& object = Make(name);
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        Canvas::ForceUpdateCanvases();
        return canvas;
    }

    // A child with a RectTransform at the given anchors, pivot, position and size.
    static RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        GameObject& object = GameObject::Create(name, &parent);
        auto& rt = object.AddComponent<RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(Rect actual, Rect expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace engine::testing
