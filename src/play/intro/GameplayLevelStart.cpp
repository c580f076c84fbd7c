// The level-start intro: the token appears with its spawn effect, the HUD panel shows, the first cell is
// filled and, on the theme tooltip level, the customise tooltip shows once. It runs after the drawing
// of a new level and after every reset and rescue, and marks the board loaded at its end.

#include <algorithm>
#include <string>

#include "base/ScreenNames.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"

#include "base/AudioManager.h"
#include "board/scene/PrefabSpawner.h"
#include "engine/core/objects/Templates.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "frame/sound/UIAudioController.h"
#include "online/GameController.h"
#include "play/hint/HintArrowRules.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfigValues.h"

namespace game {

namespace {

using gameplay_steps::CurrentMode;

}  // namespace

// Uses the same theme-to-colour rule as the hint arrows, so a theme added there is followed here
// too; a colour without its own case gets the plain effect.
engine::GameObject* Gameplay::SpawnEffectForTheme() {
    PrefabSpawner& spawner = PrefabSpawner::Instance();
    switch (hint_arrows::ColorOfTheme(board.BoardThemeIndex)) {
        case hint_arrows::ArrowColor::Green:
            return spawner.player_spawn_green();
        case hint_arrows::ArrowColor::Yellow:
            return spawner.player_spawn_yellow();
        case hint_arrows::ArrowColor::Blue:
            return spawner.player_spawn_blue();
        default:
            return spawner.player_spawn();
    }
}

// Runs as a coroutine and can be suspended twice, for the spawn effect and for the opponent.
// Objects checked before a wait must be checked again after it.
engine::Routine Gameplay::EnableIndicatorOnLevelStart(bool fromReset) {
    const bool multiplayer = CurrentMode() == GameModes::MultiplayerMode;
    if (indicator) {
        if (engine::GameObject* spawn = SpawnEffectForTheme()) {
            spawn->SetParent(&gameObject());
            spawn->transform().SetPosition(indicator->transform().position());
            spawn->transform().localEulerAngles = engine::Vector3{0, 0, 0};
            // Switched off and on only after it is placed, so whatever starts on activation starts
            // at the token's position.
            spawn->SetActive(false);
            spawn->SetActive(true);
        }
        if (!multiplayer) co_await engine::WaitForSeconds{1};
    }
    // Tested a second time because the token may have been destroyed during the one-second wait
    // above.
    if (indicator) {
        indicator->SetActive(true);
        if (board.LevelBoardDesign == BoardDesign::Square) MakeTrailLine();
        // The stored value is -1 until the first step of the square-maze help is done, so a later
        // start does not bring the help object back.
        if (hints.HelpNumber == 9 && engine::Prefs::GetInt("SquareMazeHelpDone", -1) == -1 && helpObj)
            helpObj->SetActive(true);
        if (engine::GameObject* light = indicator->FindChild("light_around"))
            light->SetActive(board.BoardThemeIndex != 10 && board.BoardThemeIndex != 11);
        if (engine::GameObject* trail = indicator->FindChild("trail_particleWhite")) trail->SetActive(false);
        if (!fromReset) tooltipCheck(false);
    }
    if (!fromReset) {
        if (multiplayer) {
            if (MultiplayerGamePlay) MultiplayerGamePlay->SetActive(true);
            // The loading covers go before the wait below, so a match waits for its opponent with
            // the game panel already showing.
            if (UserProfile* profile = UserProfile::Instance()) profile->HideCommonLoadingScreen();
            if (LoadingbarCommon) LoadingbarCommon->SetActive(false);
            // Only a match controller says the match is ready; a board opened on its own has none.
            if (GameController::Instance() != nullptr)
                co_await engine::WaitUntil{[this] { return opponent.MultiplayerGameRedy; }};
        } else if (NormalGamePlay) {
            NormalGamePlay->SetActive(true);
        }
        // A cell of a board that has since been rebuilt is not this board's any more.
        const auto& cells = board.allCells();
        // The order of the tests matters: the remembered pointer is looked up among the current
        // cells by address first, and only a pointer found there is dereferenced by CellRoot.
        const bool lastIsHere = move.LastFilledCell != nullptr &&
                                std::find(cells.begin(), cells.end(), move.LastFilledCell) != cells.end() &&
                                CellRoot(*move.LastFilledCell) != nullptr;
        // FillCell accepts null and then does nothing, so a board without its start cell passes
        // through here unfilled.
        FillCell(lastIsHere ? move.LastFilledCell : board.Find(board.lastStartPoint));
        ShowThemeTooltipOnce();
        if (multiplayer) {
            ShowMatchTimer();
        } else if (isBonusLevel) {
            // The countdown appears a moment after the board is released, so the round starts at once.
            StartCoroutine(ShowBonusTimerAfter(0.75f));
        }
    } else {
        // After a reset or rescue the token's present cell is filled, which need not be the start
        // cell.
        FillCell(board.Find(move.currentIndicatorPos));
    }
    // MoveAccepted needs isTouchBoard and PressAccepted needs levelloaded as well. Setting them
    // after the waits and the fill keeps a swipe from starting a walk while the intro is still
    // preparing the board.
    move.isTouchBoard = true;
    levelloaded = true;
    ShowPossiblePath(nullptr, false);
    if (JoyStickObj) JoyStickObj->SetActive(AudioManager::JoyStickStatus);
}

engine::Routine Gameplay::ShowBonusTimerAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    ShowBonusTimer();
}

// The key carries the level number, for example "themetooltipshowen7" for level 7. If the remote
// configuration moves the tooltip to another level, it can therefore show once more there.
void Gameplay::ShowThemeTooltipOnce() {
    const int level = UserProfile::CurrentLevel();
    if (RemoteConfigValues().theme_tooltip_level != level) return;
    const std::string key = "themetooltipshowen" + std::to_string(level);
    if (engine::Prefs::GetInt(key, 0) != 0) return;
    // Stored before the tooltip is looked up, so the single showing counts as used even when the
    // button has no such child.
    engine::Prefs::SetInt(key, 1);
    engine::GameObject* tip = CustomizeBtnBg ? CustomizeBtnBg->FindChild("tooltip") : nullptr;
    if (tip == nullptr) return;
    tip->SetActive(true);
    // The tween callbacks run after this method has returned, when the tooltip or the board may be
    // gone. Handles let each callback test for that instead of keeping a raw pointer.
    engine::Handle<engine::GameObject> held(tip);
    const engine::Handle<Gameplay> self(this);
    // The tooltip grows to 1.2 in 0.2 seconds and settles to 1.0 in 0.1, so the delayed hiding
    // starts about 0.3 seconds after it appears.
    engine::DOScale(tip->transform(), 1.2f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([held, self] {
        if (!held) return;
        engine::DOScale(held->transform(), 1.0f, 0.1f).SetEase(engine::Ease::Linear).OnComplete([held, self] {
            if (held && self) self->StartCoroutine(self->DisableThemeTooltipDelay(held));
        });
    });
}

// Hexa boards list all eight directions clockwise from Up. Circle boards list five, with no plain
// Up and no lower diagonals. For any other design dirList keeps what it held.
void Gameplay::setDirListForLevel() {
    if (board.LevelBoardDesign == BoardDesign::Hexa) {
        dirList = {Direction::Up,   Direction::UpRight,  Direction::Right, Direction::RightDown,
                   Direction::Down, Direction::DownLeft, Direction::Left,  Direction::LeftUp};
    } else if (board.LevelBoardDesign == BoardDesign::Circle) {
        dirList = {Direction::UpRight, Direction::Right, Direction::Down, Direction::Left, Direction::LeftUp};
    }
}

engine::Routine Gameplay::bonusintroanim() {
    // Checked before the wait, so a normal level ends the coroutine at once without spending a
    // frame.
    if (!isBonusLevel) co_return;
    co_await engine::NextFrame{};
    engine::GameObject* holder = MainContent ? MainContent->FindChild("MainContent") : nullptr;
    if (engine::GameObject* intro = engine::Templates::Instantiate(screen_names::kPrefabsBonusIntro, holder))
        intro->SetActive(true);
    // Exists is asked before Instance, and the sound does not depend on the intro object: it plays
    // even if the prefab could not be made.
    if (UIAudioController::Exists()) UIAudioController::Instance().OnPlayAudioOneShot(bonusRoundIntro);
}

}  // namespace game
