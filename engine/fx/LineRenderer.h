#pragma once
// A polyline of some width with a colour running from its start to its end: the trail on square boards.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class LineRenderer : public Graphic {
public:
    float startWidth = 4;
    float endWidth = 4;
    // Scales both widths: one line template serves every cell size.
    float widthMultiplier = 1;
    // Rounding of the ends and of the joints between segments; 0 leaves them square. A line whose points
    // all coincide draws as a dot when its ends are rounded.
    int numCapVertices = 0;
    int numCornerVertices = 0;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // True: points are world units; false: local to this object.
    bool useWorldSpace = false;

    LineRenderer() { raycastTarget = false; }

    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 point);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { points_ = points; }
    const std::vector<Vector3>& positions() const { return points_; }
    // Width and colour at a fraction of the line's length.
    float WidthAt(float fraction) const {
        return Mathf::LerpUnclamped(startWidth, endWidth, fraction) * widthMultiplier;
    }
    Color ColorAt(float fraction) const { return Color::Lerp(startColor, endColor, fraction); }

    void PopulateMesh(Mesh& mesh, Color tint) override;
    std::shared_ptr<Bitmap> mainTexture() override { return nullptr; }

private:
    std::vector<Vector3> points_;
};

}  // namespace engine
