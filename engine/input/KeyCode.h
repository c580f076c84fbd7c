#pragma once

namespace engine {

// The keys the game reacts to. Escape doubles as the phone's hardware back key; the arrows, the letters
// Q, E, A and D and the numeric pad's digits drive the token.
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
    Q,
    E,
    A,
    D,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
};

}  // namespace engine
