#pragma once
// The chat display of the online HUD: an emoji shown for a while on a player's holder.

#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class GameplayChat {
public:
    static constexpr float kEmojiShowSeconds = 2.0f;

    // Shows the emoji id on the holder's "Text" child, then hides the holder; an absent holder ends it.
    static engine::Routine opponentPlayerEmoji(engine::Handle<engine::GameObject> Emoji, int EmojiID);
};

}  // namespace game
