// The board's place on the screen: the screen area it is fitted to, the bands the HUD, the safe area and
// the banner keep from it in each orientation, the fit again when those change during play, and the
// arrow pad's first place in the HUD's band.

#include <algorithm>

#include "base/AudioManager.h"
#include "base/Constants.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "board/scene/HudReserve.h"
#include "board/scene/PrefabSpawner.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/orientation/ScreenManager.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

using gameplay_steps::CurrentMode;
namespace reserve = hud_reserve;

bool Landscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

bool PadOffered() {
    const RemoteConfig* config = RemoteConfig::instance();
    return (config ? config->remoteConfigData.joystick_in_game : RemoteConfigData{}.joystick_in_game) == 1;
}

// The safe area's insets in pixels, for the phone held as the screen is now.
BoardReserve SafeInsetsNow() {
    const engine::Rect safe = ScreenManager::GetSafeArea();
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    BoardReserve insets;
    insets.left = std::max(0.0f, safe.x);
    insets.bottom = std::max(0.0f, safe.y);
    insets.right = std::max(0.0f, width - safe.x - safe.width);
    insets.top = std::max(0.0f, height - safe.y - safe.height);
    return insets;
}

// The same insets with the phone turned: in landscape its upright top edge is on the left.
BoardReserve TurnInsets(const BoardReserve& i, bool toLandscape) {
    if (toLandscape) return {i.right, i.left, i.top, i.bottom};
    return {i.left, i.right, i.bottom, i.top};
}

}  // namespace

BoardScreen Gameplay::ScreenForBoard() const {
    BoardScreen screen;
    screen.parentTransform = parentTransform.get();
    screen.mainGridPanel = mainGridPanel.get();
    screen.IceRoot = IceRoot.get();
    screen.EnemyPathRoot = EnemyPathRoot.get();
    screen.mainContentSize = {static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    if (const auto* scaler = gameObject().GetComponentInParent<engine::CanvasScaler>())
        screen.referenceResolution = scaler->referenceResolution;
    screen.extraTall = OrientationDetector::ScreenAspectRatio() > OrientationDetector::kExtraTallRatio;
    screen.multiplayer = CurrentMode() == GameModes::MultiplayerMode;
    screen.creator = Constants::isCreator;
    screen.reserveP = ReserveFor(false);
    screen.reserveL = ReserveFor(true);
    screen.rootOffsetP = RootOffsetFor(false);
    screen.rootOffsetL = RootOffsetFor(true);
    return screen;
}

BoardReserve Gameplay::ReserveFor(bool landscape) const {
    const bool multiplayer = CurrentMode() == GameModes::MultiplayerMode;
    const bool pad = AudioManager::JoyStickStatus && PadOffered();
    BoardReserve r;
    if (!landscape) {
        r.top = reserve::kTopBarP;
        if (isHardLevel) r.top = std::max(r.top, reserve::kHardBadgeP);
        if (isBonusLevel) r.top = std::max(r.top, reserve::kBonusCountdownP);
        if (multiplayer) r.top = std::max(r.top, reserve::kOnlineClockP);
        if (Constants::isCreator) r.top = std::max(r.top, reserve::kCreatorSteppersP);
        r.bottom = reserve::kButtonRowsP + (pad ? reserve::kPadSize + reserve::kPadGap : 0.0f) +
                   (bannerShowing_ ? reserve::kBannerHudLiftP : 0.0f);
    } else {
        r.left = reserve::kLeftColumnL;
        r.right = reserve::kRightColumnL + (pad ? reserve::kPadSize + reserve::kPadGap : 0.0f);
        if (isBonusLevel || multiplayer) r.top = reserve::kCountdownL;
        if (bannerShowing_) r.bottom = reserve::kBannerHeight;
    }

    // The safe area's insets, in the canvas units of that orientation.
    const bool landscapeNow = Landscape(lastorientation);
    BoardReserve insets = SafeInsetsNow();
    if (landscape != landscapeNow) insets = TurnInsets(insets, landscape);
    const BoardScreen plain{};
    const auto* scaler = gameObject().GetComponentInParent<engine::CanvasScaler>();
    const engine::Vector2 reference = scaler ? scaler->referenceResolution : plain.referenceResolution;
    const float longSide = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
    const float shortSide = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    const ScreenAreas areas =
        ComputeScreenAreas(shortSide, longSide, reference.x, reference.y,
                           OrientationDetector::ScreenAspectRatio() > OrientationDetector::kExtraTallRatio);
    const float unitsPerPixel = landscape ? areas.Wl / longSide : areas.Wp / shortSide;
    r.top += insets.top * unitsPerPixel + reserve::kMargin;
    r.bottom += insets.bottom * unitsPerPixel + reserve::kMargin;
    r.left += insets.left * unitsPerPixel + reserve::kMargin;
    r.right += insets.right * unitsPerPixel + reserve::kMargin;
    return r;
}

LocalPoint Gameplay::RootOffsetFor(bool landscape) const {
    // The board drops a little while no banner takes the bottom; a ring board in landscape stays centred.
    if (Constants::isCreator || bannerShowing_) return {0, 0};
    if (landscape && board.LevelBoardDesign == BoardDesign::Circle) return {0, 0};
    return {0, -reserve::kBoardDropWithoutBanner};
}

void Gameplay::RefitBoard() {
    if (!parentTransform || board.CellCount() == 0) return;
    if (!grid.Fit(board, ScreenForBoard())) {
        ApplyBoardOrientation();
        return;
    }
    // The pictures of the walls were drawn at the old size.
    painter.textures().ReleaseAll();
    if (levelloaded) {
        OnOrientationChangedEvent(true);
    } else {
        ApplyBoardOrientation();
        RestartDrawingIfRunning();
    }
}

void Gameplay::ClearRunningEffects() {
    if (PrefabSpawner::Exists()) PrefabSpawner::Instance().HidePlacedEffects();
    // Particles live in screen space: once the board turns or moves, those already out would hang where
    // the board used to be.
    for (const ObjectRef& root : {MainGameplayObj, indicator, indicatorEnd, indicatorOpponent}) {
        if (!root) continue;
        for (engine::ParticleSystem* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->Clear();
    }
}

engine::Vector2 Gameplay::PadRestingPlace(bool landscape, engine::Vector2 padSize) const {
    const BoardScreen screen = ScreenForBoard();
    const ScreenAreas areas =
        ComputeScreenAreas(screen.mainContentSize.x, screen.mainContentSize.y, screen.referenceResolution.x,
                           screen.referenceResolution.y, screen.extraTall);
    const BoardReserve r = ReserveFor(landscape);
    if (landscape) {
        // Left of the right column, level with the middle of the free height.
        const float x = areas.Wl / 2.0f - (r.right - reserve::kPadSize - reserve::kPadGap) -
                        reserve::kPadGap / 2.0f - padSize.x / 2.0f;
        const float y = (r.bottom - r.top) / 2.0f;
        return {x, y};
    }
    // Above the button rows, in the middle.
    const float rows = r.bottom - reserve::kPadSize - reserve::kPadGap;
    return {0, -areas.Hp / 2.0f + rows + reserve::kPadGap / 2.0f + padSize.y / 2.0f};
}

}  // namespace game
