#pragma once
// The emoji chat of a two-player match, on the board and on the winner screen: one emoji at a time in a
// player's bubble for three seconds. A bubble holds a "ChatBg" child and one child per emoji, named by
// its id; a bubble without them shows the id on its "Text" child.

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class GameplayChat {
public:
    static constexpr float kEmojiShowSeconds = 3.0f;
    static constexpr char kEmojiSwitchKey[] = "isEmojiEnabled";

    // The ids the panels offer and the bubbles hold.
    static bool IsEmojiId(int id);
    // The id a received chat text names: a text that is no number counts as emoji 1; 0 when the number
    // names no emoji of the set (the caller drops it with a log line).
    static int ReceivedEmojiId(const std::string& text);

    // Shows the emoji in the bubble for three seconds; nothing while the player's emoji switch is off.
    static engine::Routine opponentPlayerEmoji(engine::Handle<engine::GameObject> Emoji, int EmojiID);
};

}  // namespace game
