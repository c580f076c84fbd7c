#pragma once
// The token's trigger: an enemy or a cannon shot touching it fails the attempt (or the editor's test run).

#include <functional>

#include "engine/core/objects/Component.h"
#include "engine/fx/ITriggerHandler2D.h"

namespace game {

class IndicatorScript final : public engine::Component, public engine::ITriggerHandler2D {
public:
    // The editor's test run failed by a hit; the editor sits above the board, so the start-up wiring
    // sets it. None: the hit goes unheard.
    static inline std::function<void()> EditorRunFailed;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
