#pragma once
// The button-handler pair every screen uses: On<X>ButtonPressed ignores the tap while input is blocked,
// blocks input for 0.5001 s (0.7 s in effect), plays the tap or close sound and calls On<X>Button by
// name after Constants::MethodInvokeDelay, which does the work.
//
//   void OnPlayButtonPressed() { PressButton(*this, "OnPlayButton"); }

#include <string_view>

namespace engine {
class Component;
}

namespace game {

enum class ButtonSound { Tap, Close, None };

// False when the tap was ignored because input is blocked.
// A screen that needs a longer quiet time after its taps gives its own block.
bool PressButton(engine::Component& owner, std::string_view method, ButtonSound sound = ButtonSound::Tap,
                 float blockSeconds = 0.5001f);

}  // namespace game
