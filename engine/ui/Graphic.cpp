/*
 * Keeps the state shared by drawable UI components: change reports, an alpha fade and pixel scale.
 * Watched fields and the dirty setters meet in OnWatchedChange, which moves the picture version
 * and passes the change to FrameChanges or the base class. CrossFadeAlpha sets up a fade that
 * AdvanceFade then moves on by elapsed time.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/FrameChanges.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* rt = dynamic_cast<RectTransform*>(&object.transform())) return *rt;
    return object.AddComponent<RectTransform>();
}

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
    UiSystem::Get();
}

RectTransform& Graphic::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

void Graphic::OnWatchedChange(Change kind) {
    // The version moves for every kind of change, layout included, since new content alters the
    // picture even when the size stays.
    ++pictureVersion_;
    // New text or a new sprite reshapes this graphic alone; what a layout then resizes reports itself.
    if (kind == Change::Layout && attached()) {
        FrameChanges::Resized(gameObject());
    } else if (kind == Change::Layout) {
        FrameChanges::Arrangement();
    } else {
        Component::OnWatchedChange(kind);
    }
}

void Graphic::SetVerticesDirty() {
    OnWatchedChange(Change::Picture);
}

void Graphic::SetLayoutDirty() {
    OnWatchedChange(Change::Layout);
}

void Graphic::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
    FrameChanges::Picture();
    // Finishing here also keeps a zero duration out of the division in AdvanceFade.
    if (duration <= 0) {
        fadeAlpha_ = target;
        fading_ = false;
        return;
    }
    UiSystem::Get().AddFading(*this);
    // Starts from the alpha reached so far, so a fade begun in the middle of another does not
    // jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeRealtime_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
    if (!fading_) return;
    fadeElapsed_ += fadeRealtime_ ? unscaledDelta : scaledDelta;
    // Half a second into a two-second fade from 1 to 0, t is 0.25 and the alpha 0.75. The clamp
    // makes a long last step land on the target.
    const float t = Mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    fadeAlpha_ = Mathf::LerpUnclamped(fadeFrom_, fadeTo_, t);
    FrameChanges::Picture();
    if (t >= 1) fading_ = false;
}

Vector2 Graphic::preferredSize() const {
    return rectTransform().rect().size();
}

float Graphic::canvasScale() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return 1;
    // Climbs past nested canvases, because CanvasScaler sets the factor on root canvases only.
    for (GameObject* up = canvas->gameObject().parent(); up && !canvas->isRootCanvas(); up = up->parent()) {
        if (const Canvas* c = up->GetComponent<Canvas>()) canvas = c;
    }
    return canvas->scaleFactor();
}

Vector2Int Graphic::materialPixelSize() const {
    const Vector2 size = rectTransform().rect().size() * canvasScale();
    // Sizes can be negative, hence the absolute value; 100.4 units at scale 1.5 become 151 pixels.
    return {static_cast<int>(std::lround(std::fabs(size.x))),
            static_cast<int>(std::lround(std::fabs(size.y)))};
}

void Graphic::AddRectQuad(Mesh& mesh, const Rect& r, Color tint, Rect uv) {
    const RectTransform& rt = rectTransform();
    const Vector2 corners[4] = {
        rt.TransformPoint({r.xMin(), r.yMin()}).xy(), rt.TransformPoint({r.xMax(), r.yMin()}).xy(),
        rt.TransformPoint({r.xMax(), r.yMax()}).xy(), rt.TransformPoint({r.xMin(), r.yMax()}).xy()};
    // Texture rows run downwards, the rectangle's upwards.
    const Vector2 uvs[4] = {{uv.xMin(), 1 - uv.yMin()},
                            {uv.xMax(), 1 - uv.yMin()},
                            {uv.xMax(), 1 - uv.yMax()},
                            {uv.xMin(), 1 - uv.yMax()}};
    mesh.AddQuad(corners, uvs, tint);
}

}  // namespace engine
