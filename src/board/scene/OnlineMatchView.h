#pragma once
// What the board asks of the online match: which side hosts the level, the chat, the emoji shown on a
// player's holder and the computer opponent's next try. The online mode sits above the board, so the
// start-up wiring supplies the lookup; until it does there is none, and the board plays as the host
// with no chat and no computer opponent.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/objects/GameObject.h"

namespace game {

class OnlineMatchView {
public:
    using Lookup = std::function<OnlineMatchView*()>;

    virtual ~OnlineMatchView() = default;

    virtual bool IsMasterClient() const = 0;
    // Joins the chat texts from the other player; the subscription leaves it.
    virtual engine::Subscription JoinChat(std::function<void(const std::string&)> onMessage) = 0;
    virtual void SendChatMessage(std::string_view txtMessage) = 0;
    // Shows the emoji id on the holder for a while, as a routine the board runs.
    virtual engine::Routine opponentPlayerEmoji(engine::Handle<engine::GameObject> Emoji, int EmojiID) = 0;
    // The computer opponent's next try after the player's move; nothing without a computer opponent.
    virtual void MakeMoveInAI(bool lastMoveFail) = 0;

    static void SetLookup(Lookup lookup) { lookup_ = std::move(lookup); }
    static OnlineMatchView* Current() { return lookup_ ? lookup_() : nullptr; }

private:
    static inline Lookup lookup_;
};

}  // namespace game
