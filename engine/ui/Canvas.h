#pragma once
// The root of a UI tree. A root canvas covers the screen (or its target texture); its scaler decides how
// many pixels one canvas unit is. A nested canvas with overrideSorting draws (and is hit) in its own order.

#include <memory>
#include <string>

#include "engine/core/Listed.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class Camera;
class RectTransform;
class RenderTexture;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component, public Listed<Canvas> {
public:
    UiRole uiRole() const override { return UiRole::Canvas; }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Watched<int> sortingOrder{this, Change::Structure, 0};
    Watched<bool> overrideSorting{this, Change::Structure, false};
    // Read every frame, so a canvas moves between layers as soon as this changes.
    Watched<std::string> sortingLayerName{this, Change::Structure, std::string(SortingLayer::kDefault)};
    // Drawn into this texture each frame instead of the screen, laid out to the texture's size; never hit.
    std::shared_ptr<RenderTexture> targetTexture;
    Color clearColor = Color::clear();  // what a target texture is cleared to before drawing
    // For ScreenSpaceCamera: the camera's viewport (or its texture) is where the canvas draws; a disabled
    // camera shows nothing.
    Handle<Camera> worldCamera;

    void Awake() override;
    void RemapReferences(const InstanceMap& map) override;

    bool isRootCanvas() const;
    // Canvas units to pixels; set by the scaler.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1; }
    // The order this canvas draws in: its own when it is a root or overrides, else its parent canvas's.
    int EffectiveSortingOrder() const;
    // Layer and order it draws in, taken the same way as the order.
    SortingKey EffectiveSorting() const;
    int sortingLayerID() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }
    RectTransform& rectTransform() const;

    // Pixel area the canvas covers: the screen (or its camera's viewport), or its target texture.
    Rect PixelRect() const;
    Vector2 PixelSize() const { return PixelRect().size(); }
    // The texture the canvas draws into, or null for the screen.
    RenderTexture* outputTexture() const;
    // Clear colour of the output texture, and whether to clear it.
    Color outputClearColor() const;
    bool clearsOutput() const;
    // False when a camera canvas's camera is missing, disabled or inactive.
    bool isShown() const;
    // Places a root canvas over its pixel area at its scale; nested canvases are left alone.
    void FitToScreen();

    // Brings layout and placement of every canvas up to date now (layout groups, scalers, positions).
    static void ForceUpdateCanvases();

private:
    float scaleFactor_ = 1;
};

}  // namespace engine
