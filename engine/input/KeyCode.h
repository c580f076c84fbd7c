#pragma once

namespace engine {

// The keys the game reacts to. Escape doubles as the phone's hardware back key; the arrows drive the token.
enum class KeyCode {
    None,
    Escape,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Return,
    KeypadEnter,
    Backspace,
    Delete,
    Tab,
    Space,
    Home,
    End,
};

}  // namespace engine
