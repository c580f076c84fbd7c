#pragma once
// The match message layer of the online mode, as the board uses it: the chat event it joins during a
// match and the chat text it sends. The room service behind it comes with the online mode.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace game {

class GameController {
public:
    // A chat text from the other player.
    static inline engine::Event<const std::string&> OnChatMessageReceived;

    // Sends a chat text to the other player; kept in sentChatMessages until a room carries it.
    static void SendChatMessage(std::string_view txtMessage);
    static const std::vector<std::string>& sentChatMessages() { return sent_; }
    static void ResetForTests() { sent_.clear(); }

private:
    static inline std::vector<std::string> sent_;
};

}  // namespace game
