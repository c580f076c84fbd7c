#pragma once
// Line helpers of the templates: a world-space line with its points, a stretched tiled image that
// reaches a point, and a line whose last point follows a rectangle.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Camera;
class Collider2D;
class LineRenderer;
class RectTransform;
}  // namespace engine

namespace game {

class DrawLine2D : public engine::Component {
public:
    engine::LineRenderer* m_LineRenderer = nullptr;
    bool m_AddCollider = false;
    // The collider along the line when m_AddCollider is set (the engine has no edge shape of its own).
    engine::Collider2D* m_EdgeCollider2D = nullptr;
    engine::Camera* m_Camera = nullptr;
    std::vector<engine::Vector2> m_Points;
    engine::RectTransform* rectpos = nullptr;

    virtual engine::LineRenderer* lineRenderer() const { return m_LineRenderer; }
    virtual const std::vector<engine::Vector2>& points() const { return m_Points; }
    void Awake() override;
    virtual void Reset();

protected:
    virtual void CreateDefaultLineRenderer();
};

class DrawLineManual final : public engine::Component {
public:
    engine::RectTransform* lineRect = nullptr;
    engine::RectTransform* curruntRect = nullptr;

    void OnEnable() override;
    // Stretches the tiled image from this rectangle to `linePos`, 70 units past it.
    void Redrawing(engine::Vector2 linePos);
};

class lineRender final : public engine::Component {
public:
    engine::LineRenderer* line = nullptr;
    engine::RectTransform* trans = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace game
