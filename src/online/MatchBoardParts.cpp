/*
 * Builds the extra objects a match needs on the board and switches them by name later. Attach
 * creates the hidden banners and the start countdown under the board's root object, gives the
 * connection overlay its timer, and adds the in-match controller last; that controller also marks
 * the board as done. Show finds a banner through the current board by its name alone, so no
 * pointers to the banners are kept here.
 */
#include "online/MatchBoardParts.h"

#include "board/scene/Gameplay.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/widgets/PopupWidgets.h"
#include "online/ClientCountdownTimer.h"
#include "online/GameCountdown.h"
#include "online/GamePlayContoller.h"
#include "online/sound/MatchSounds.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;

// Show later searches for the name given here, so it must be unique under the board. The banner
// starts inactive and stays unseen until Show turns it on.
GameObject& Banner(GameObject& root, const char* name, const char* txtID, const char* authored, Color color) {
    GameObject& banner = GameObject::Create(name, &root);
    PopupWidgets::Place(banner, {0.5f, 0.5f}, {0, 120}, {620, 150});
    banner.AddComponent<engine::Image>().color = color;
    PopupWidgets::Label(banner, "Text", txtID, authored, 54).color = Color::white();
    banner.SetActive(false);
    return banner;
}

void BuildCountdown(GameObject& root) {
    GameObject& holder = GameObject::Create(MatchBoardParts::kCountdown, &root);
    PopupWidgets::Stretch(holder);
    holder.AddComponent<engine::Image>().color = Color(0.05f, 0.06f, 0.1f, 0.55f);
    GameObject& panel = GameObject::Create("BackPanel", &holder);
    PopupWidgets::Place(panel, {0.5f, 0.5f}, {0, 0}, {300, 300});
    panel.AddComponent<engine::Image>().color = PopupWidgets::BlueColor();
    engine::Text& number = PopupWidgets::Label(panel, "TimerText", "", "", 96);
    number.color = Color::white();
    // The countdown points at the label inside its own holder, so taking the label out means
    // clearing txtTimer too.
    holder.AddComponent<GameCountdown>().txtTimer = &number;
}

void BuildOverlayCountdown(GameObject& overlay) {
    auto& timer = overlay.AddComponent<ClientCountdownTimer>();
    GameObject& number = GameObject::Create("TimerText", &overlay);
    PopupWidgets::Place(number, {0.5f, 0.5f}, {0, -110}, {240, 110});
    timer.txtTimer = &number.AddComponent<engine::Text>();
    timer.txtTimer->fontSize = 80;
    timer.txtTimer->color = Color::white();
    timer.txtTimer->alignment = engine::TextAnchor::MiddleCenter;
    GameObject& message = GameObject::Create("MessageText", &overlay);
    PopupWidgets::Place(message, {0.5f, 0.5f}, {0, 110}, {620, 120});
    timer.txtMessage = &message.AddComponent<engine::Text>();
    timer.txtMessage->fontSize = 30;
    timer.txtMessage->color = Color::white();
    timer.txtMessage->alignment = engine::TextAnchor::MiddleCenter;
}

}  // namespace

void MatchBoardParts::Attach(Gameplay& board) {
    GameObject& root = board.gameObject();
    // GamePlayContoller marks a board already fitted out; without this return a second call would
    // add the banners and the countdown again, and Show would face two objects of one name.
    if (root.GetComponent<GamePlayContoller>() != nullptr) return;
    Banner(root, kYouLose, "txtOpponentLeft", "Your opponent left", PopupWidgets::OrangeColor());
    Banner(root, kWinMsg, "txtYouWin", "You win!", PopupWidgets::GreenColor());
    Banner(root, kLoseMsg, "txtYouLose", "You lose", PopupWidgets::RedColor());
    BuildCountdown(root);
    EnsureOverlayCountdown(board);
    root.AddComponent<GamePlayContoller>();
}

void MatchBoardParts::EnsureOverlayCountdown(Gameplay& board) {
    // Loadingbar may still be unset when Attach runs, so this can be called again later; the
    // component test keeps a repeated call from adding a second timer and second labels.
    if (board.Loadingbar && board.Loadingbar->GetComponent<ClientCountdownTimer>() == nullptr)
        BuildOverlayCountdown(*board.Loadingbar);
}

void MatchBoardParts::Show(std::string_view banner, bool visible) {
    Gameplay* board = Gameplay::Instance();
    if (!board) return;
    if (GameObject* found = board->gameObject().FindChild(std::string(banner))) found->SetActive(visible);
}

void MatchBoardParts::PlayResultSound(bool won) {
    engine::Log::Info(won ? "match: win sound" : "match: opponent-win sound");
    MatchSounds::Play(won ? "youwinsound" : "oppwinsound");
}

}  // namespace game
