#pragma once
// A path through points, as a Catmull-Rom spline (or straight segments), walked at an even speed.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    CatmullRomPath(std::vector<Vector3> points, bool curved);

    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    // Point at a fraction of the length (0 the first point, 1 the last).
    Vector3 PointAt(float fraction) const;
    // Index of the last point passed at a fraction of the length.
    int WaypointAt(float fraction) const;

private:
    Vector3 SegmentPoint(std::size_t segment, float t) const;

    static constexpr int kSamplesPerSegment = 16;
    std::vector<Vector3> points_;
    bool curved_ = true;
    std::vector<float> cumulative_;  // length at each sample, kSamplesPerSegment per segment
    std::vector<float> waypointLength_;
};

}  // namespace engine
