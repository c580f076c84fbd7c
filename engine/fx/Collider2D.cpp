/*
 * Works out a collider's world centre and fetches the overlap checker whenever a collider is
 * enabled.
 */
#include "engine/fx/Collider2D.h"

#include "engine/core/objects/Transform.h"
#include "engine/fx/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() {
    Physics2D::Get();
}

Vector2 Collider2D::worldCenter() const {
    return transform().TransformPoint(offset).xy();
}

}  // namespace engine
