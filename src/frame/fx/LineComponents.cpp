/*
 * Three independent line helpers. DrawLine2D gets itself a renderer and a camera when none are
 * assigned, and its Reset empties the renderer and the point list together. DrawLineManual turns a
 * distance into the width of an image, while lineRender copies its rectangle's position into the
 * line's last vertex every frame.
 */
#include "frame/fx/LineComponents.h"

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/fx/LineRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

void DrawLine2D::Awake() {
    if (!m_LineRenderer) {
        engine::Log::Warning("DrawLine: Line Renderer not assigned, Adding and Using default Line Renderer.");
        CreateDefaultLineRenderer();
    }
    if (!m_Camera) m_Camera = engine::Camera::main();
    m_Points.clear();
}

void DrawLine2D::Reset() {
    if (m_LineRenderer) m_LineRenderer->SetPositionCount(0);
    m_Points.clear();
}

void DrawLine2D::CreateDefaultLineRenderer() {
    m_LineRenderer = &gameObject().AddComponent<engine::LineRenderer>();
    m_LineRenderer->SetPositionCount(0);
    m_LineRenderer->startColor = engine::Color::white();
    m_LineRenderer->endColor = engine::Color::white();
    m_LineRenderer->startWidth = 0.2f;
    m_LineRenderer->endWidth = 0.2f;
    m_LineRenderer->useWorldSpace = true;
}

void DrawLineManual::OnEnable() {
    if (engine::GameObject* tiled = gameObject().FindChild("tiledImage")) {
        lineRect = tiled->GetComponent<engine::RectTransform>();
    }
    curruntRect = GetComponent<engine::RectTransform>();
}

void DrawLineManual::Redrawing(engine::Vector2 linePos) {
    if (!lineRect || !curruntRect) return;
    // Only the width follows the distance: from (0, 0) to (30, 40) it is 50 + 70 = 120, and the
    // height stays as it was.
    const float width = engine::Vector2::Distance(curruntRect->anchoredPosition(), linePos) + 70;
    lineRect->SetSizeDelta({width, lineRect->sizeDelta().y});
}

void lineRender::Start() {
    line = GetComponent<engine::LineRenderer>();
    trans = GetComponent<engine::RectTransform>();
}

void lineRender::Update() {
    // An empty line has no last vertex; the index below would be -1.
    if (!line || !trans || line->positionCount() == 0) return;
    const engine::Vector2 at = trans->anchoredPosition();
    line->SetPosition(line->positionCount() - 1, engine::Vector3(at.x, at.y, 0));
}

}  // namespace game
