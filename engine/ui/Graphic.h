#pragma once
// Something a canvas draws: a colour, a material, whether it catches pointer hits, and the triangles it is
// made of in world units.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/geometry/Mesh.h"

namespace engine {

class Material;
class RectTransform;

// Gives an object a RectTransform unless it has one.
RectTransform& EnsureRectTransform(GameObject& object);

class Graphic : public Component {
public:
    UiRole uiRole() const override { return UiRole::Graphic; }
    WatchedColor color{this, Color::white()};
    bool raycastTarget = true;
    // Multiplied into the colour when drawn; widgets show pressed and disabled states with it.
    WatchedColor stateTint{this, Color::white()};
    // When set, the material's shader output is shown instead of the graphic's own texture; the renderer
    // draws it (Renderer::DrawMaterial).
    Watched<std::shared_ptr<Material>> material{this, Change::Picture};

    void Awake() override;
    RectTransform& rectTransform() const;

    // The colour's alpha, for fades.
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    bool fading() const { return fading_; }

    // Fields that are not watched (alignment, fill origin, a shape's points) say so through these after a
    // change, so the next frame draws (and lays out) the graphic anew.
    void SetVerticesDirty();
    void SetLayoutDirty();
    // Moves whenever what the graphic draws changed in itself (not its placement).
    std::uint64_t pictureVersion() const { return pictureVersion_; }
    void OnWatchedChange(Change kind) override;
    // An extra alpha factor that fades from its current value over `duration` seconds.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float crossFadeAlpha() const { return fadeAlpha_; }
    void AdvanceFade(float scaledDelta, float unscaledDelta);

    // Appends the graphic's triangles in world units, tinted by `tint` (its colour with every alpha applied).
    virtual void PopulateMesh(Mesh& mesh, Color tint) = 0;
    // The texture the triangles sample; null for plain colour.
    virtual std::shared_ptr<Bitmap> mainTexture() = 0;
    // Fine-grained hit test after the rectangle test (a filled image refuses its empty part).
    virtual bool IsRaycastLocationValid(Vector2 /*world*/) const { return true; }
    // A graphic with a renderer of its own (particles) draws by its own sorting layer and order instead of
    // its canvas's.
    virtual std::optional<SortingKey> OwnSorting() const { return std::nullopt; }
    // Size the graphic wants for its content (layout groups and size fitters ask).
    virtual Vector2 preferredSize() const;
    // Pixels per canvas unit of the canvas it is on. Text and material pictures are made at this scale, not
    // at the object's own scale, so a popping window does not remake them every frame of its animation.
    float canvasScale() const;
    // Pixel size of the material's picture: the graphic's size on screen at its canvas's scale.
    Vector2Int materialPixelSize() const;

protected:
    // Appends the rectangle as one quad with uv from `uvRect` (fractions, y up).
    void AddRectQuad(Mesh& mesh, const Rect& local, Color tint, Rect uvRect = {0, 0, 1, 1});

private:
    friend class UiSystem;
    // What was drawn last time, kept while neither the graphic nor a transform above it changed.
    struct DrawCache {
        std::uint64_t key = 0;
        Color tint;
        Mesh mesh;
        std::shared_ptr<Bitmap> texture;
        bool isRect = false;  // one axis-aligned rectangle: drawn as a fill or a copy
        bool opaque = false;  // and nothing of it lets what is under it show
        Rect rect, source;
        Color rectColor;
        Rect bounds;  // of the triangles, in world units
        // What the triangles are, whatever made them anew: a layout pass elsewhere on the screen remakes
        // them as they were, and the screen need not be drawn again for that.
        std::uint64_t shape = 0;
        // As last drawn on the screen: what it looked like and where, and in which screen picture.
        std::uint64_t screenLook = 0;
        Rect screenBounds;
        int screenPicture = -1;
    };
    // Made when the graphic is first drawn: hidden parts (a board's trail pieces) never need one. A copy
    // of the graphic starts without it and is drawn afresh.
    struct DrawCacheSlot {
        std::unique_ptr<DrawCache> cache;
        DrawCacheSlot() = default;
        DrawCacheSlot(const DrawCacheSlot& /*original*/) {}
        DrawCacheSlot& operator=(const DrawCacheSlot& /*original*/) {
            cache.reset();
            return *this;
        }
    };
    DrawCache& drawCache() {
        if (!drawCache_.cache) drawCache_.cache = std::make_unique<DrawCache>();
        return *drawCache_.cache;
    }
    DrawCacheSlot drawCache_;
    // Tells a graphic from one made later at the same address, for the kept list of what was drawn.
    static inline std::uint64_t serials_ = 0;
    std::uint64_t serial_ = ++serials_;
    std::uint64_t pictureVersion_ = 1;
    float fadeAlpha_ = 1;
    float fadeFrom_ = 1, fadeTo_ = 1, fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fadeRealtime_ = false;
    bool fading_ = false;
};

}  // namespace engine
