#include "play/sounds/BoardSounds.h"

#include <algorithm>
#include <cmath>

#include "base/SynthesisedClip.h"
#include "board/scene/Gameplay.h"

namespace game::board_sounds {

namespace {

using synth::kPi;
using synth::Tone;

// The board's bell: a note with a soft octave over it.
float Note(float t, float start, float pitch, float decay) {
    return synth::Struck(t, start, pitch, decay, 0.3f);
}

}  // namespace

std::shared_ptr<engine::AudioClip> Intro() {
    // A soft rising chord as the board settles: C, E, G entering one after another.
    static const auto clip = SynthesisedClip("LevelIntro", 0.9f, [](float t) {
        const float attack = std::min(1.0f, t * 40);
        return attack * 0.16f *
               (Note(t, 0, 523.25f, 3.5f) + Note(t, 0.12f, 659.25f, 3.5f) + Note(t, 0.24f, 783.99f, 3.0f));
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> Outro() {
    // The end cell taking the token in: a falling swoosh, then a bright major arpeggio.
    static const auto clip = SynthesisedClip("LevelOutro", 1.6f, [](float t) {
        float wave = 0;
        if (t < 0.45f) {
            const float pitch = 900 - 700 * (t / 0.45f);
            wave += Tone(pitch, t) * std::sin(kPi * t / 0.45f) * 0.22f;
        }
        wave += 0.2f * (Note(t, 0.45f, 523.25f, 4) + Note(t, 0.6f, 659.25f, 4) + Note(t, 0.75f, 783.99f, 4) +
                        Note(t, 0.9f, 1046.5f, 2.5f));
        return wave;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> Teleporting() {
    // A quick warble upward: in one gate, out of the other.
    static const auto clip = SynthesisedClip("Teleporting", 0.35f, [](float t) {
        const float pitch = 300 + 1400 * t / 0.35f + 80 * std::sin(2 * kPi * 30 * t);
        return Tone(pitch, t) * std::sin(kPi * t / 0.35f) * 0.3f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> HintArrowShow() {
    // Glassy pings climbing along the arrows as they appear.
    static const auto clip = SynthesisedClip("HintArrowShow", 0.7f, [](float t) {
        float wave = 0;
        for (int i = 0; i < 5; ++i) {
            wave += Note(t, 0.12f * static_cast<float>(i), 880 * std::pow(1.122f, static_cast<float>(i)), 12);
        }
        return wave * 0.16f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> BonusCoinCollect() {
    // One coin picked up: two short bright notes.
    static const auto clip = SynthesisedClip("BonusCoinCollect", 0.25f, [](float t) {
        return 0.25f * (Note(t, 0, 1318.5f, 30) + Note(t, 0.06f, 1975.5f, 22));
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> BonusChestOpen() {
    // The lid: a low thud and a creak, then a sparkle of the coins inside.
    static const auto clip = SynthesisedClip("BonusChestOpen", 1.0f, [](float t) {
        float wave = Tone(110 - 40 * t, t) * std::exp(-t * 12) * 0.45f;
        if (t > 0.1f && t < 0.4f)
            wave += Tone(240 + 300 * (t - 0.1f), t) * 0.08f * std::sin(kPi * (t - 0.1f) / 0.3f);
        for (int i = 0; i < 6; ++i) {
            wave += 0.08f * Note(t, 0.35f + 0.07f * static_cast<float>(i),
                                 1568 + 220 * static_cast<float>(i % 3), 18);
        }
        return wave;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> BonusTimerComplete() {
    // Time is up: two falling buzzer notes.
    static const auto clip = SynthesisedClip("BonusTimerComplete", 0.8f, [](float t) {
        const bool second = t >= 0.35f;
        const float local = second ? t - 0.35f : t;
        const float pitch = second ? 330.0f : 440.0f;
        const float square = Tone(pitch, local) > 0 ? 1.0f : -1.0f;
        return square * std::exp(-local * 5) * 0.12f;
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> BonusRoundIntro() {
    // A short fanfare for the bonus banner.
    static const auto clip = SynthesisedClip("BonusRoundIntro", 1.1f, [](float t) {
        return 0.18f * (Note(t, 0, 783.99f, 6) + Note(t, 0.14f, 783.99f, 6) + Note(t, 0.28f, 1046.5f, 2.5f) +
                        Note(t, 0.28f, 1318.5f, 2.5f));
    });
    return clip;
}

std::shared_ptr<engine::AudioClip> CoinCollect() {
    // A handful of coins arriving in the counter.
    static const auto clip = SynthesisedClip("BoardCoinCollect", 0.45f, [](float t) {
        return synth::RisingPings(t, 0.09f, 1760, 120, 35) * 0.25f;
    });
    return clip;
}

}  // namespace game::board_sounds

namespace game {

void Gameplay::AssignBoardSounds() {
    IntroSound = board_sounds::Intro();
    OutroSound = board_sounds::Outro();
    teleporting = board_sounds::Teleporting();
    hintPowerArrowShow = board_sounds::HintArrowShow();
    BonusCoinCollectSound = board_sounds::BonusCoinCollect();
    bonusChestBoxOpen = board_sounds::BonusChestOpen();
    bonusTimerComplete = board_sounds::BonusTimerComplete();
    bonusRoundIntro = board_sounds::BonusRoundIntro();
    CoinCollectSound = board_sounds::CoinCollect();
}

}  // namespace game
