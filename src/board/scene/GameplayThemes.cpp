// The board's theme and its re-layout: the accent colour per theme, what a new theme changes on the
// board and in the HUD, the re-layout after a turn of the screen (which also redraws a new theme), and
// the shop's marker-shape event.

#include <algorithm>

#include "board/helps/BoardHelpState.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"

#include "base/Constants.h"
#include "board/render/BoardThemes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;

void SetSprite(GameObject* object, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!object || !sprite) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

engine::Color Gameplay::GetColorForTheme() const {
    return ThemeAccentColor(board.BoardThemeIndex);
}

void Gameplay::OnThemeChanged() {
    const UserProfile* profile = UserProfile::Instance();
    if (!profile) return;
    // 1. Closing the shop without a new choice leaves the board as it is.
    const int theme = UsableThemeId(profile->playerThemeId);
    if (board.BoardThemeIndex == theme) return;
    board.BoardThemeIndex = theme;

    // 2 - 3. The screen background and its pattern.
    const std::shared_ptr<engine::Sprite>* background = ThemeEntry(BackgroundImgList, theme);
    const bool hasPattern = theme >= 0 && static_cast<std::size_t>(theme) < BackgroundPatternImgList.size() &&
                            BackgroundPatternImgList[static_cast<std::size_t>(theme)] != nullptr;
    if (engine::Image* bg = BackgroundImg.get()) {
        bg->color = ThemeBackgroundTint(theme);
        bg->sprite = theme == 11 || !background ? nullptr : *background;
    }
    if (engine::Image* pattern = BackgroundPatternImg.get()) {
        pattern->color =
            theme == 10 ? engine::Color::black() : engine::Color(1, 1, 1, hasPattern ? 1.0f : 0.0f);
        pattern->sprite =
            theme == 11 || !hasPattern ? nullptr : BackgroundPatternImgList[static_cast<std::size_t>(theme)];
    }

    // 4. The HUD: grey buttons and black text on theme 11.
    ApplyHudTints();
    const bool grey = theme == 11;
    for (GameObject* pause :
         {NormalGamePlay ? NormalGamePlay->FindChild("TopContainer/PauseButton") : nullptr,
          MultiplayerGamePlay ? MultiplayerGamePlay->FindChild("PauseButton") : nullptr})
        SetSprite(pause, grey ? pauseGray : pauseNormal);
    for (const ObjectRef& root : {joystickroot, joystickrootMultiplayer}) {
        if (!root) continue;
        SetSprite(root->FindChild("off"), grey ? joystickOffGray : joystickOff);
        SetSprite(root->FindChild("on"), grey ? joystickOnGray : joystickOn);
    }

    // 5 - 6. The token's glow and trail, the end flag.
    if (GameObject* token = indicator.get()) {
        if (GameObject* light = token->FindChild("light_around"))
            light->SetActive(theme != 10 && theme != 11);
        if (GameObject* white = token->FindChild("trail_particleWhite")) white->SetActive(false);
        if (GameObject* trail = token->FindChild("trail_particle")) trail->SetActive(true);
    }
    if (GameObject* ring = indicatorEnd ? indicatorEnd->FindChild("flag/ring") : nullptr) {
        if (auto* graphic = ring->GetComponent<engine::Graphic>()) graphic->color = GetColorForTheme();
    }

    // 7. The trail walked so far in the new colour, and the enemy-area markers.
    if (Cell* here = board.Find(board.currentSelectedPos)) TraversedPathProcess(here, false, true);
    if (levelloaded) {
        // The token's cell and the markers of its ways were tinted when made: the cell is tinted again
        // and the markers made again.
        const auto& cells = board.allCells();
        GameObject* filled = std::find(cells.begin(), cells.end(), move.LastFilledCell) != cells.end()
                                 ? CellRoot(*move.LastFilledCell)
                                 : nullptr;
        GameObject* fill = filled && !hazards.IndicatorInvincible ? filled->FindChild("fill") : nullptr;
        for (const char* part : {"root", "outline"}) {
            GameObject* child = fill ? fill->FindChild(part) : nullptr;
            if (auto* graphic = child ? child->GetComponent<engine::Graphic>() : nullptr)
                graphic->color = GetColorForTheme();
        }
        ShowPossiblePath(nullptr, false);
    }
    ResetEnemyPathPointColor();

    // 8 - 9. Every picture drawn anew with the new theme, by the forced re-layout.
    painter.textures().ReleaseAll();
    OnOrientationChangedEvent(true);
}

void Gameplay::OnOrientationChangedMaze(ScreenOrientation /*orientation*/) {
    OnOrientationChangedEvent(false);
}

void Gameplay::OnOrientationChangedEvent(bool considerunchangedorientation) {
    // 1. Only a new orientation, unless asked to lay out anyway.
    const ScreenOrientation now =
        OrientationDetector::Exists() ? OrientationDetector::Instance().currentOrientation : lastorientation;
    if (now != lastorientation) {
        lastorientation = now;
    } else if (!considerunchangedorientation) {
        return;
    }

    // The board fitted again to what this orientation leaves it; pictures drawn at another size go.
    if (parentTransform && board.CellCount() > 0 && grid.Fit(board, ScreenForBoard()))
        painter.textures().ReleaseAll();

    // 2. The button bar, the emoji panels closed, the token's cell and the end glow for the new layout.
    SetUpFirstLayout();
    OnEmojioff();
    if (move.LastFilledCell) FillCell(move.LastFilledCell);
    ClearRunningEffects();
    if (Cell* end = board.EndCell()) {
        GameObject* root = CellRoot(*end);
        if (GameObject* fillend = root ? root->FindChild("fillend") : nullptr) FillCellEnd(*fillend, false);
    }

    // 3. The board, its markers and coins turned (not in the creator build).
    ApplyBoardOrientation();

    // 4. During play the moving parts hide behind the overlay while the board is drawn again.
    if (levelloaded) {
        if (LoadingbarCommon) LoadingbarCommon->SetActive(true);
        HideMovingParts(true);
        StartCoroutine(ProcessRenderTexture(false));
    } else {
        // The first drawing still running starts over for the new layout.
        RestartDrawingIfRunning();
    }

    // 5. The cannons and the side roots follow; the start and end tooltips show again where they apply.
    StartCoroutine(ResetTrap());
    StartCoroutine(ResetOuterRoots());
    tooltipCheck(true);

    // 6. A swipe lesson on show follows the turned board.
    if ((hints.HelpNumber == 9 || hints.HelpNumber == 10) && BoardHelpState::OnBoardTurned)
        BoardHelpState::OnBoardTurned();
}

engine::Routine Gameplay::ResetOuterRoots() {
    co_await engine::WaitForEndOfFrame{};
    GameObject* root = parentTransform.get();
    if (!root) co_return;
    const engine::RectTransform& from = engine::EnsureRectTransform(*root);
    for (GameObject* follower : {grid.cellBG(), IceRoot.get(), EnemyPathRoot.get()}) {
        if (!follower) continue;
        engine::RectTransform& to = engine::EnsureRectTransform(*follower);
        to.SetAnchoredPosition(from.anchoredPosition());
        to.SetSizeDelta(from.sizeDelta());
        to.localScale = from.localScale;
        to.localEulerAngles = from.localEulerAngles;
    }
}

void Gameplay::OnShapeChanged() {
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || PointIndex == profile->playerShapeId) return;
    // The markers keep the first shape whatever the shop chose; the choice only wakes the update.
    PointIndex = 0;
    if (gameplay_steps::CurrentMode() != GameModes::MultiplayerMode) return;
    const auto pick = [](const std::vector<std::shared_ptr<engine::Sprite>>& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size()
                   ? list[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    if (GameObject* opponent = indicatorOpponent.get()) {
        if (auto sprite = pick(startPointSpriteList, PointIndex))
            SetSprite(opponent->FindChild("img"), sprite);
    }
    if (GameObject* end = indicatorEnd.get()) {
        if (auto sprite = pick(EndPointSpriteList, 0)) SetSprite(end->FindChild("flag"), sprite);
    }
}

}  // namespace game
