/*
 * Builds objects from templates, resets their placement, silences particles and converts geometry
 * between transform spaces. Both CreateFromPrefab forms normalise the new object's transform
 * before setting its active state. RectRelativeTo relies on TransformTo, which samples the mapping
 * at four points and stores it as a matrix.
 */
#include "base/ExtentionMenthods.h"
#include "engine/core/objects/GameObject.h"
#include "engine/core/objects/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ExtentionMenthods::ResetRectTransformFB(engine::GameObject& object) {
    ResetRectTransform(object);
    // This must follow the reset, which sets the whole position to zero and would wipe the depth.
    object.transform().localPosition = {0, 0, -700};
}

engine::GameObject* ExtentionMenthods::CreateFromPrefab(std::string_view templateName,
                                                        engine::GameObject& parent, bool active) {
    engine::GameObject* made = engine::Templates::Instantiate(templateName, &parent);
    if (!made) return nullptr;
    engine::Transform& placed = made->transform();
    // Scale, position and angles are local, so they are relative to the parent given to
    // Instantiate, and they replace whatever placement the template carried.
    placed.localScale = engine::Vector3::one();
    placed.localPosition = engine::Vector3::zero();
    placed.localEulerAngles = engine::Vector3::zero();
    made->SetActive(active);
    return made;
}

engine::GameObject* ExtentionMenthods::CreateFromPrefab(std::string_view templateName,
                                                        engine::GameObject* parent) {
    engine::GameObject* made = engine::Templates::Instantiate(templateName, parent);
    if (!made) return nullptr;
    engine::Transform& placed = made->transform();
    placed.localScale = engine::Vector3::one();
    placed.localPosition = engine::Vector3::zero();
    placed.localEulerAngles = engine::Vector3::zero();
    made->SetActive(true);
    return made;
}

engine::DateTime ExtentionMenthods::TryParseDateTime(std::string_view text, engine::DateTime defaultValue) {
    auto parsed = engine::DateTime::ParseGeneral(text);
    // Text that does not parse yields the caller's default instead of an error.
    return parsed ? *parsed : defaultValue;
}

void ExtentionMenthods::SetEmissionZeroRecursively(engine::GameObject& object) {
    if (auto* particles = object.GetComponent<engine::ParticleSystem>()) {
        particles->emissionRate = 0;
        // White with alpha 0: new particles are invisible even if something else still emits them.
        particles->startColor = engine::Color(1, 1, 1, 0);
    }
    // The descent does not depend on this object having particles, so systems below plain grouping
    // objects are reached as well.
    for (engine::GameObject* child : object.children()) SetEmissionZeroRecursively(*child);
}

// The transforms are affine, so the images of the origin and of the three unit points give the whole map.
Matrix4x4 ExtentionMenthods::TransformTo(const engine::Transform& from, const engine::Transform& to) {
    // Goes through world space: out of `from` first, then into `to`.
    const auto map = [&](engine::Vector3 p) { return to.InverseTransformPoint(from.TransformPoint(p)); };
    const engine::Vector3 origin = map(engine::Vector3::zero());
    // Subtracting the mapped origin removes the translation and leaves the pure axis direction and
    // scale. With `from` at x 15 and scale 2, and `to` at x 10 and scale 1, both unturned, the
    // origin maps to 5 and (1, 0, 0) to 7, so the first column is (2, 0, 0) and the translation is
    // 5.
    const engine::Vector3 axes[3] = {map({1, 0, 0}) - origin, map({0, 1, 0}) - origin,
                                     map({0, 0, 1}) - origin};
    Matrix4x4 matrix;
    // Each mapped axis fills a column, not a row, because MultiplyPoint treats points as columns.
    for (int column = 0; column < 3; ++column) {
        matrix.m[0][column] = axes[column].x;
        matrix.m[1][column] = axes[column].y;
        matrix.m[2][column] = axes[column].z;
    }
    matrix.m[0][3] = origin.x;
    matrix.m[1][3] = origin.y;
    matrix.m[2][3] = origin.z;
    // The bottom row is never written and keeps the 0, 0, 0, 1 of the default identity.
    return matrix;
}

engine::Rect ExtentionMenthods::RectRelativeTo(const engine::RectTransform& rectTransform,
                                               const engine::Transform& to) {
    const Matrix4x4 matrix = TransformTo(rectTransform, to);
    const engine::Rect local = rectTransform.rect();
    // Two opposite corners are mapped and the size is their difference. A local rectangle at (-50,
    // -20) sized 100 by 40, under scale 2 and a shift of 5 in x, gives corners (-95, -40) and
    // (105, 40), hence a size of 200 by 80.
    const engine::Vector3 min = matrix.MultiplyPoint({local.x, local.y, 0});
    const engine::Vector3 max = matrix.MultiplyPoint({local.xMax(), local.yMax(), 0});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace game
