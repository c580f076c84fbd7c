/*
 * Connects the board code to the scene, the online match, the editor and the cell templates
 * through lookups and hooks. Two small adapters without data of their own translate the view
 * interfaces into calls on the real classes. Wire hands out their static instances, so the adapter
 * pointers stay valid for the rest of the program, but the board behind one of them may not.
 */
#include "startup/BoardLinks.h"

#include <string>
#include <string_view>
#include <utility>

#include "board/effects/BoardEffectsView.h"
#include "board/effects/IndicatorScript.h"
#include "board/geometry/BoardGrid.h"
#include "board/scene/CellTemplates.h"
#include "board/scene/Gameplay.h"
#include "board/scene/OnlineMatchView.h"
#include "editor/MazeGenerator.h"
#include "online/AIManager.h"
#include "online/GameController.h"
#include "online/GameplayChat.h"
#include "online/NetworkManager.h"

namespace game {

namespace {

// Each view reads the live single instance on every call, so it never outlives what it reads.
class GameplayEffectsView final : public BoardEffectsView {
public:
    // Instance() is used unchecked in these three methods because the lookup in Wire returns no
    // view while there is no board. Callers should ask the lookup each time and not keep the
    // pointer, as the board may be gone later.
    engine::GameObject* ResetBtnObject() const override { return Gameplay::Instance()->ResetBtnObject.get(); }
    void IndicatorCollided(LevelFailedType lft) override { Gameplay::Instance()->IndicatorCollided(lft); }
    void OnTeleportTouch() override { Gameplay::Instance()->OnTeleportTouch(); }
};

class OnlineMatch final : public OnlineMatchView {
public:
    bool IsMasterClient() const override { return NetworkManager::IsMasterClient(); }
    // The caller receives the subscription and must hold it for as long as it wants messages.
    engine::Subscription JoinChat(std::function<void(const std::string&)> onMessage) override {
        return GameController::OnChatMessageReceived.Subscribe(std::move(onMessage));
    }
    void SendChatMessage(std::string_view txtMessage) override {
        GameController::SendChatMessage(txtMessage);
    }
    engine::Routine opponentPlayerEmoji(engine::Handle<engine::GameObject> Emoji, int EmojiID) override {
        return GameplayChat::opponentPlayerEmoji(std::move(Emoji), EmojiID);
    }
    void MakeMoveInAI(bool lastMoveFail) override {
        // Without an AI manager the request is dropped.
        if (AIManager* ai = AIManager::Instance()) ai->MakeMoveInAI(lastMoveFail);
    }
};

}  // namespace

void BoardLinks::Wire() {
    BoardEffectsView::SetLookup([]() -> BoardEffectsView* {
        static GameplayEffectsView view;
        return Gameplay::Instance() ? &view : nullptr;
    });
    // This lookup always gives an object, unlike the one above: the match calls static functions
    // or checks for the instance itself.
    OnlineMatchView::SetLookup([]() -> OnlineMatchView* {
        static OnlineMatch match;
        return &match;
    });
    IndicatorScript::EditorRunFailed = [] {
        // With no editor open, a failed run is simply not reported here.
        if (MazeGenerator* editor = MazeGenerator::Instance())
            editor->OnLevelStatusChange(LevelStatus::Failed);
    };
    BoardGrid::EnsureCellTemplates = [] { RegisterCellTemplates(); };
}

}  // namespace game
