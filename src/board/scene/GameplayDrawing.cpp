// The drawing of the board: the orientation held still, the board turned, the three passes, the end
// glow and the level-start intro, the first-play help, the reveal of the moving parts and the release
// of the orientation. A drawing started while another runs takes over; the older one stops at its
// next wait, and the newer one ends with the overlay hidden and the orientation released.

#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"

#include "base/Constants.h"
#include "board/geometry/BoardQueries.h"
#include "engine/core/objects/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/RawImage.h"
#include "frame/layout/UIPopup.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/sound/UIAudioController.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;
using gameplay_steps::CurrentMode;

OrientationDetector* Detector() {
    return OrientationDetector::Exists() ? &OrientationDetector::Instance() : nullptr;
}

bool IsPortrait(ScreenOrientation o) {
    return o != ScreenOrientation::LandscapeLeft && o != ScreenOrientation::LandscapeRight;
}

void LockHard() {
    if (OrientationDetector* detector = Detector()) detector->LockOrientation(true);
}

void UnlockForced() {
    if (OrientationDetector* detector = Detector()) detector->UnlockOrientation(true);
}

void SetActiveChild(GameObject* parent, const char* name, bool active) {
    if (GameObject* child = parent ? parent->FindChild(name) : nullptr) child->SetActive(active);
}

engine::Routine PaceDrawing(bool underCover) {
    if (underCover) {
        co_await engine::WaitForEndOfFrame{};
    } else {
        co_await engine::WaitForSeconds{0.1f};
    }
}

}  // namespace

BoardPassScene Gameplay::PassScene() {
    BoardPassScene scene;
    scene.parentTransform = parentTransform;
    scene.mainGridPanel = mainGridPanel;
    scene.cellBG = grid.cellBG();
    scene.followers = {grid.cellBG(), IceRoot, EnemyPathRoot};
    scene.MainContent = MainContent;
    scene.BoardImage = BoardImage;
    scene.BoardImageOL = BoardImageOL;
    scene.BoardImageBG = BoardImageBG;
    scene.BoardThemeIndex = board.BoardThemeIndex;
    scene.ringBoard = board.LevelBoardDesign == BoardDesign::Circle;
    scene.totalMazeHeight = grid.extents.totalMazeHeight;
    scene.totalMazeHeightL = grid.extents.totalMazeHeightL;
    // The pictures belong to the orientation the board was laid out for.
    engine::Handle<Gameplay> board(this);
    scene.portrait = [board] { return !board || IsPortrait(board->lastorientation); };
    const int generation = drawingGeneration_;
    scene.cancelled = [board, generation] { return !board || board->DrawingCancelled(generation); };
    return scene;
}

engine::Routine Gameplay::SetRenderTexture() {
    co_await painter.RunPass(BoardPass::Walls, PassScene());
}

engine::Routine Gameplay::SetRenderTextureOutLine() {
    co_await painter.RunPass(BoardPass::Outline, PassScene());
}

engine::Routine Gameplay::SetRenderTextureBG() {
    co_await painter.RunPass(BoardPass::Background, PassScene());
}

// The passes draw the live board straight into their pictures, so there is no off-screen copy to clear;
// what is left of an earlier drawing is its masked images.
void Gameplay::DeleteBoardCameraContent() {
    GameObject* holder = mainGridPanel ? mainGridPanel->parent() : nullptr;
    if (!holder) return;
    for (BoardPass pass : {BoardPass::Walls, BoardPass::Outline, BoardPass::Background}) {
        while (GameObject* leftover = holder->FindChild(BoardPainter::MaskedImageName(pass))) {
            leftover->SetName(std::string(leftover->name()) + " (gone)");
            engine::Destroy(*leftover);
        }
    }
}

void Gameplay::updatePivotX(float point) {
    if (!MainGameplayObj) return;
    engine::RectTransform& rt = engine::EnsureRectTransform(*MainGameplayObj);
    rt.SetPivot({point, rt.pivot().y});
}

void Gameplay::updatePivotY(float point) {
    if (!MainGameplayObj) return;
    engine::RectTransform& rt = engine::EnsureRectTransform(*MainGameplayObj);
    rt.SetPivot({rt.pivot().x, point});
}

void Gameplay::RestartDrawingIfRunning() {
    if (drawingActive_ && isActiveAndEnabled()) StartCoroutine(ProcessRenderTexture(drawingFromLevelStart_));
}

void Gameplay::EndDrawingCleanly() {
    if (!drawingActive_) return;
    ++drawingGeneration_;
    drawingActive_ = false;
    if (LoadingbarCommon) LoadingbarCommon->SetActive(false);
    if (UserProfile* profile = UserProfile::Instance()) profile->HideCommonLoadingScreen();
    UnlockForced();
}

void Gameplay::HideMovingParts(bool hideToken) {
    if (hideToken && indicator && !indicator->CompareTag("0")) indicator->SetActive(false);
    for (const Teleporter& pair : board.teleporterList) {
        for (GridPos at : {pair.Cell1, pair.Cell2}) SetActiveChild(CellRoot(at), "teleporter", false);
    }
    for (const Enemy& e : board.EnemyCell)
        SetActiveChild(e.cCell ? CellRoot(*e.cCell) : nullptr, "Enemy", false);
    if (EnemyPathRoot) EnemyPathRoot->SetActive(false);
    for (const ObjectRef& arrow : trapArrows) {
        if (arrow) arrow->SetActive(false);
    }
    if (IceRoot) IceRoot->SetActive(false);
}

void Gameplay::RevealMovingParts() {
    if (indicator && !indicator->CompareTag("0")) {
        indicator->SetActive(true);
        if (indicatorEnd) indicatorEnd->SetActive(true);
    }
    for (const Teleporter& pair : board.teleporterList) {
        for (GridPos at : {pair.Cell1, pair.Cell2}) {
            GameObject* root = CellRoot(at);
            if (GameObject* mark = root ? root->FindChild("teleporter") : nullptr) {
                mark->SetActive(true);
                // Below the other markers of its cell.
                mark->transform().SetSiblingIndex(0);
            }
        }
    }
    for (const Enemy& e : board.EnemyCell)
        SetActiveChild(e.cCell ? CellRoot(*e.cCell) : nullptr, "Enemy", true);
    if (EnemyPathRoot) EnemyPathRoot->SetActive(true);
    for (const ObjectRef& arrow : trapArrows) {
        if (arrow) arrow->SetActive(true);
    }
    if (IceRoot) IceRoot->SetActive(true);
}

void Gameplay::NormaliseGlowScale(GameObject& glow) const {
    GameObject* scale = glow.FindChild("scale");
    if (!scale || !MainGameplayObj) return;
    const engine::Vector3 board = MainGameplayObj->transform().localScale;
    for (GameObject* child : scale->children()) {
        const engine::Vector3 own = child->transform().localScale;
        const float z = own.z;
        child->transform().localScale = {(own.x < 0 ? -z : z) * board.x, (own.y < 0 ? -z : z) * board.y, z};
    }
}

engine::Routine Gameplay::ProcessRenderTexture(bool fromLevelStart) {
    const int generation = BeginDrawing(fromLevelStart);
    const auto stillMine = [this, generation] { return !DrawingCancelled(generation); };
    // A re-layout draws in front of the player and spreads its passes over a few tenths of a second; a
    // level's first drawing happens under the loading cover, where pacing only keeps the player waiting,
    // so its passes follow each other a frame apart.
    const bool underCover = !levelloaded;
    const auto pace = [underCover] { return PaceDrawing(underCover); };
    co_await pace();
    if (!stillMine()) co_return;

    // 3 - 5. The passes, the outline only on ring boards.
    co_await SetRenderTexture();
    if (!stillMine()) co_return;
    co_await pace();
    if (!stillMine()) co_return;
    if (board.LevelBoardDesign == BoardDesign::Circle) {
        co_await SetRenderTextureOutLine();
        if (!stillMine()) co_return;
        co_await pace();
        if (!stillMine()) co_return;
    }
    co_await SetRenderTextureBG();
    if (!stillMine()) co_return;
    co_await pace();
    if (!stillMine()) co_return;

    const engine::Handle<GameObject> glow = SettleAfterPasses();
    const bool relayout = levelloaded;
    UncoverAfterDrawing(relayout);

    if (!relayout) {
        // 10. The intro: the glow's effects a moment after the sound.
        if (IntroSound && UIAudioController::Exists())
            UIAudioController::Instance().OnPlayAudioOneShot(IntroSound);
        if (GameObject* g = glow.get()) {
            SetActiveChild(g, "scale", false);
            SetActiveChild(g, "Image", false);
            co_await engine::WaitForSeconds{0.5f};
            if (!stillMine()) co_return;
            if (GameObject* again = glow.get()) {
                SetActiveChild(again, "scale", true);
                NormaliseGlowScale(*again);
            }
        }
        FinishLevelStartLook(glow.get());
    }

    RevealAfterDrawing(fromLevelStart);

    // 15. The screen may turn again: at once in a live match, else a second later.
    if (CurrentMode() != GameModes::MultiplayerMode) {
        co_await engine::WaitForSeconds{1.0f};
        if (!stillMine()) co_return;
    }
    drawingActive_ = false;
    UnlockForced();
}

int Gameplay::BeginDrawing(bool fromLevelStart) {
    const int generation = ++drawingGeneration_;
    drawingActive_ = true;
    drawingFromLevelStart_ = fromLevelStart;

    // 1. Hold the screen still; what an earlier drawing left goes. A new board draws every pass anew.
    LockHard();
    if (fromLevelStart) painter.textures().ReleaseAll();
    DeleteBoardCameraContent();
    for (const auto& image : {BoardImage, BoardImageOL, BoardImageBG}) {
        if (image) image->gameObject().SetActive(false);
    }

    // 2. The board turned to the orientation.
    ApplyBoardOrientation();
    return generation;
}

engine::Handle<GameObject> Gameplay::SettleAfterPasses() {
    // 6. The board's container takes the screen area; the end cell's glow.
    if (MainGameplayObj && MainContent) {
        engine::EnsureRectTransform(*MainGameplayObj)
            .SetSizeDelta(engine::EnsureRectTransform(*MainContent).worldRect().size());
    }
    GameObject* endRoot = CellRoot(board.lastEndPoint);
    engine::Handle<GameObject> glow = endRoot ? endRoot->FindChild("fillend") : nullptr;

    // 7. On the first drawing the moving parts stay hidden until the reveal, and shots of the last
    // attempt still in flight go.
    if (!levelloaded) {
        HideMovingParts(true);
        for (const ObjectRef& shot : hazards.trapShurikenList) {
            if (!shot) continue;
            engine::DOKill(*shot);
            engine::Destroy(*shot);
        }
        hazards.trapShurikenList.clear();
    }

    // 8. The glow's effects follow the orientation at the board's scale.
    if (GameObject* g = glow.get()) {
        g->SetActive(true);
        const UIPopup* rootLayout = parentTransform ? parentTransform->GetComponent<UIPopup>() : nullptr;
        if (GameObject* scale = g->FindChild("scale")) {
            for (GameObject* child : scale->children()) {
                UIPopup* layout = child->GetComponent<UIPopup>();
                if (layout && rootLayout && !layout->enabled()) {
                    const engine::Vector3 own = child->transform().localScale;
                    layout->PortraitScale = own * rootLayout->PortraitScale.x;
                    layout->LandscapeScale = own * rootLayout->LandscapeScale.x;
                    layout->doUpdateScale = true;
                    layout->SetEnabled(true);
                }
            }
        }
        NormaliseGlowScale(*g);
    }
    return glow;
}

void Gameplay::UncoverAfterDrawing(bool relayout) {
    // 9. The overlay goes; a re-layout goes on to the reveal.
    if (CurrentMode() != GameModes::MultiplayerMode || relayout) {
        if (UserProfile* profile = UserProfile::Instance()) profile->HideCommonLoadingScreen();
        if (LoadingbarCommon) LoadingbarCommon->SetActive(false);
    }
    const ObjectRef& hud = CurrentMode() == GameModes::MultiplayerMode ? MultiplayerGamePlay : NormalGamePlay;
    if (hud) hud->SetActive(true);
}

void Gameplay::FinishLevelStartLook(GameObject* glow) {
    // 11. The board centred; the end marker shows the flag in the theme colour, or the bonus mark.
    updatePivotX(0.5f);
    updatePivotY(0.5f);
    if (MainGameplayObj) {
        engine::RectTransform& rt = engine::EnsureRectTransform(*MainGameplayObj);
        rt.localScale = {1, 1, 1};
        rt.SetAnchoredPosition({0, 0});
    }
    if (glow) {
        glow->SetActive(true);
        NormaliseGlowScale(*glow);
    }
    if (GameObject* end = indicatorEnd.get()) {
        SetActiveChild(end, "bonus", isBonusLevel);
        SetActiveChild(end, "flag", !isBonusLevel);
        if (!isBonusLevel) {
            const engine::Color colour = GetColorForTheme();
            if (GameObject* ring = end->FindChild("flag/ring")) {
                if (auto* graphic = ring->GetComponent<engine::Graphic>()) graphic->color = colour;
            }
        }
    }

    // 12. At most one first-play help.
    if (CurrentMode() != GameModes::MultiplayerMode) ChooseFirstPlayHelp();
}

void Gameplay::RevealAfterDrawing(bool fromLevelStart) {
    // 13. The token's start, or its cell again after a re-layout, with the ways on from there.
    if (fromLevelStart) {
        StartCoroutine(EnableIndicatorOnLevelStart(false));
    } else {
        Cell* tokenCell = move.LastFilledCell && CellRoot(*move.LastFilledCell)
                              ? move.LastFilledCell
                              : board.Find(GetStartPoint(board, StartPoint::Player));
        FillCell(tokenCell);
        if (levelloaded) ShowPossiblePath(nullptr, false);
    }

    // 14. The reveal.
    RevealMovingParts();
    StartCoroutine(ResetTrap());
    StartCoroutine(ResetEnemy());
}

}  // namespace game
