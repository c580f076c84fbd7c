/*
 * Three unrelated effects: a canvas forced to a fixed high sorting order, an object placed on its
 * target with a delayed sound, and a set of rings rescaled once a second. The rings are collected
 * in Start, after which an endless coroutine applies the current multiplier.
 */
#include "frame/fx/SortingAndTargets.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "frame/sound/UIAudioController.h"

namespace game {

void SetSortingOrderOfTemplete::OnEnable() {
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = 30000;
    }
}

void setCoinAnimTarget::OnEnable() {
    StartCoroutine(PlayCoinSound());
    // AnimTarget takes precedence and overwrites `target`, so it also stays in force for later
    // enables.
    if (AnimTarget) target = AnimTarget;
    if (target) transform().SetPosition(target->position());
}

engine::Routine setCoinAnimTarget::PlayCoinSound() {
    co_await engine::WaitForSeconds{0.5f};
    if (coinSound) UIAudioController::Instance().OnPlayAudioOneShot(coinSound);
}

void setmultipliertocirclescale::Start() {
    circles_.clear();
    scales_.clear();
    // The children are numbered from 1, not 0: circlesmall1 to circlesmall12.
    for (int i = 1; i <= 12; ++i) {
        engine::GameObject* circle =
            gameObject().FindChild("circlesmall" + std::to_string(i) + "/center/path");
        if (!circle) {
            engine::Log::Warning("setmultipliertocirclescale: circlesmall" + std::to_string(i) +
                                 " is missing");
            // A missing ring is left out of both lists, which keeps circles_[i] and scales_[i]
            // paired.
            continue;
        }
        circles_.push_back(&circle->transform());
        scales_.push_back(circle->transform().localScale);
    }
    StartCoroutine(Pulse());
}

engine::Routine setmultipliertocirclescale::Pulse() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        // Scales from the stored original, so nothing accumulates: 1 with multiplier 1.2 stays 1.2
        // on the next pass instead of becoming 1.44. A changed multiplier shows within a second.
        for (std::size_t i = 0; i < circles_.size(); ++i) circles_[i]->localScale = scales_[i] * multiplier;
    }
}

}  // namespace game
