#pragma once
// The board's own sounds, synthesised once: the level's intro and outro, the teleporter jump, the hint's
// arrows and the bonus round's coins, chest, countdown end and banner.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game::board_sounds {

std::shared_ptr<engine::AudioClip> Intro();
std::shared_ptr<engine::AudioClip> Outro();
std::shared_ptr<engine::AudioClip> Teleporting();
std::shared_ptr<engine::AudioClip> HintArrowShow();
std::shared_ptr<engine::AudioClip> BonusCoinCollect();
std::shared_ptr<engine::AudioClip> BonusChestOpen();
std::shared_ptr<engine::AudioClip> BonusTimerComplete();
std::shared_ptr<engine::AudioClip> BonusRoundIntro();
std::shared_ptr<engine::AudioClip> CoinCollect();

}  // namespace game::board_sounds
