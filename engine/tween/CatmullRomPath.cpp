/*
 * Builds a table of running length along a path by sampling each segment, then uses it to turn a
 * fraction of the length into a point or a waypoint index. The constructor fills the table once
 * through SegmentPoint; PointAt searches it and calls SegmentPoint again with the parameter it
 * finds. That keeps the speed nearly even where the curve's own parameter would speed up or slow
 * down.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, bool curved)
    : points_(std::move(points)), curved_(curved) {
    if (points_.size() < 2) {
        cumulative_.assign(1, 0.0f);
        waypointLength_.assign(points_.size(), 0.0f);
        return;
    }
    cumulative_.push_back(0);
    waypointLength_.push_back(0);
    Vector3 last = points_[0];
    for (std::size_t s = 0; s + 1 < points_.size(); ++s) {
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(i) / kSamplesPerSegment);
            cumulative_.push_back(cumulative_.back() + Vector3::Distance(last, p));
            last = p;
        }
        waypointLength_.push_back(cumulative_.back());
    }
}

Vector3 CatmullRomPath::SegmentPoint(std::size_t s, float t) const {
    const Vector3& p1 = points_[s];
    const Vector3& p2 = points_[s + 1];
    if (!curved_) return Vector3::Lerp(p1, p2, t);
    // The ends repeat their neighbour mirrored, so the curve leaves and arrives along the first and last
    // legs.
    const Vector3 p0 = s > 0 ? points_[s - 1] : p1 + (p1 - p2);
    const Vector3 p3 = s + 2 < points_.size() ? points_[s + 2] : p2 + (p2 - p1);
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    if (points_.empty()) return Vector3::zero();
    if (points_.size() == 1 || length() <= 0) return points_.back();
    const float target = fraction * length();
    if (target <= 0) {
        // Overshooting eases run a little before the start along the first leg.
        const Vector3 dir =
            (points_[1] - points_[0]) / std::max(1e-6f, Vector3::Distance(points_[0], points_[1]));
        return points_[0] + dir * target;
    }
    if (target >= length()) {
        const std::size_t n = points_.size();
        const Vector3 dir = (points_[n - 1] - points_[n - 2]) /
                            std::max(1e-6f, Vector3::Distance(points_[n - 2], points_[n - 1]));
        return points_[n - 1] + dir * (target - length());
    }
    // Finds the first sample strictly past target, so the one before it opens the span; as target
    // lies between 0 and length() here, both exist. With lengths 0, 2, 5 and target 3, sample is
    // 1, span is 3 and local is 1/3.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
    const std::size_t sample = static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    const float span = cumulative_[sample + 1] - cumulative_[sample];
    const float local = span > 0 ? (target - cumulative_[sample]) / span : 0;
    // Sample 20 is step 4 of segment 1, so with local 0.5 t is 4.5 / 16, about 0.28.
    const std::size_t segment = sample / kSamplesPerSegment;
    const float t = (static_cast<float>(sample % kSamplesPerSegment) + local) / kSamplesPerSegment;
    return SegmentPoint(std::min(segment, points_.size() - 2), t);
}

int CatmullRomPath::WaypointAt(float fraction) const {
    if (points_.size() < 2) return 0;
    const float target = Mathf::Clamp01(fraction) * length();
    int reached = 0;
    for (std::size_t i = 0; i < waypointLength_.size(); ++i) {
        // The small tolerance counts a waypoint as reached when rounding leaves target just short
        // of it. Lengths never fall along the list, so the last match is the furthest, and of
        // coinciding points the later index wins.
        if (waypointLength_[i] <= target + 1e-4f) reached = static_cast<int>(i);
    }
    return reached;
}

}  // namespace engine
