/*
 * Checks received emoji ids against a fixed set and plays one emoji in a bubble as a coroutine:
 * show, wait, hide.
 */
#include "online/GameplayChat.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "online/sound/MatchSounds.h"

namespace game {

namespace {
// The set has gaps: 6, 9 and 10 are refused although they lie within its range.
constexpr std::array<int, 12> kEmojiIds = {1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15};
}

bool GameplayChat::IsEmojiId(int id) {
    return std::find(kEmojiIds.begin(), kEmojiIds.end(), id) != kEmojiIds.end();
}

int GameplayChat::ReceivedEmojiId(const std::string& text) {
    int id = 0;
    const char* end = text.data() + text.size();
    // The whole text must be one int: "7" gives 7, while "", "7a" and a number too large for int
    // give 1. "6" parses but is not in the set and gives 0.
    const auto [ptr, ec] = std::from_chars(text.data(), end, id);
    if (ec != std::errc() || ptr != end) return 1;
    if (!IsEmojiId(id)) {
        engine::Log::Warning("chat message names no emoji: " + text);
        return 0;
    }
    return id;
}

engine::Routine GameplayChat::opponentPlayerEmoji(engine::Handle<engine::GameObject> Emoji, int EmojiID) {
    if (engine::Prefs::GetInt(kEmojiSwitchKey, 1) != 1) co_return;
    const std::string name = std::to_string(EmojiID);
    engine::Handle<engine::GameObject> face;
    if (Emoji) {
        Emoji->SetActive(false);
        // An earlier emoji may still be showing, so the others are hidden first.
        for (engine::GameObject* child : Emoji->children())
            if (child->name() != "ChatBg" && child->name() != "Text") child->SetActive(false);
        if (engine::GameObject* own = Emoji->FindChild(name)) {
            face = own;
        } else if (engine::GameObject* label = Emoji->FindChild("Text")) {
            if (auto* text = label->GetComponent<engine::Text>()) text->text = name;
        }
        Emoji->SetActive(true);
        if (face) face->SetActive(true);
        MatchSounds::Play("Chat_sound");
        MatchSounds::PlayEmoji(EmojiID);
    }
    co_await engine::WaitForSeconds{kEmojiShowSeconds};
    // The handles are tested again because the objects may be destroyed during the wait.
    if (Emoji) Emoji->SetActive(false);
    if (face) face->SetActive(false);
}

}  // namespace game
