#include "online/GameplayChat.h"

#include <string>

#include "engine/ui/widgets/Text.h"

namespace game {

engine::Routine GameplayChat::opponentPlayerEmoji(engine::Handle<engine::GameObject> Emoji, int EmojiID) {
    if (!Emoji) co_return;
    if (engine::GameObject* label = Emoji->FindChild("Text")) {
        if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(EmojiID);
    }
    Emoji->SetActive(true);
    co_await engine::WaitForSeconds{kEmojiShowSeconds};
    if (Emoji) Emoji->SetActive(false);
}

}  // namespace game
