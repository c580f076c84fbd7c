#pragma once
// The board component of the game screen, reached through its static Instance() by the HUD, the
// popups, the screen stack and the online mode. It owns the level's model (`board`), the cells on
// screen (`grid`), the token, the end marker and the play state every play rule shares. It has no
// per-frame step: pointer events, routines, tweens and timed calls drive it.

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AudioManager.h"
#include "base/ProfileEnums.h"
#include "base/Screen.h"
#include "board/geometry/BoardGrid.h"
#include "board/model/LevelStatus.h"
#include "board/model/MazeBoard.h"
#include "board/render/BoardPainter.h"
#include "board/state/AccuracyTrack.h"
#include "board/state/HazardState.h"
#include "board/state/HintState.h"
#include "board/state/LevelOutcome.h"
#include "board/state/MoveState.h"
#include "board/state/OpponentState.h"
#include "board/state/PauseState.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/objects/GameObject.h"
#include "engine/input/EventHandlers.h"
#include "frame/orientation/DeviceRotation.h"

namespace engine {
class AudioClip;
class Bitmap;
class Canvas;
class Image;
class RawImage;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class CorridorFollower;
class GamePlayAssistPopupNew;
class UIPopup_Position;
struct LevelFileChoice;

class Gameplay : public Screen, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    // The registered board; null when there is none.
    static Gameplay* Instance() { return instance_.get(); }

    // Raised with HintPower whenever the board spends or credits back a hint power.
    static inline engine::Event<GameDataType> PowerCounterUIUpdate;
    // Joined and left by the power shop's listeners; the board never raises it.
    static inline engine::Event<GameDataType> PowerPurchase;

    // Ways in for maintainers: a level file read in place of the level lookup's choice.
    static inline std::optional<std::filesystem::path> levelFileOverride;

    // The board theme reads as none until the first level is loaded.
    Gameplay() { board.BoardThemeIndex = -1; }

    // ---- The level's model and its cells on screen; the layout's figures (cell size, BlockWeight, the
    // extents, PlayerSpeed) are the grid's own
    MazeBoard board;
    BoardGrid grid;

    // ---- Shared play state: the records by concern (board/state), then the rest
    MoveState move;
    HintState hints;
    HazardState hazards;
    LevelOutcome outcome{LevelStatus::NotDefined, LevelFailedType::None};
    AccuracyTrack accuracy;  // of one-way classic and hard levels
    PauseState pause;
    OpponentState opponent;  // the other player's token and the match's start
    bool isHardLevel = false;
    bool isBonusLevel = false;
    bool levelloaded = false;
    bool bonusChestBoxCollected = false;
    int bonuscoinscollected = 0;
    bool isShowLoading = false;

    // ---- Construction defaults of the board's shape and look
    int PointIndex = -1;
    float indicatorScaleMultiplier = 1;
    std::string WallSheet = "WallSheet1";
    TriangleSide TriangleFirst = TriangleSide::NotDefined;
    ScreenOrientation lastorientation = ScreenOrientation::Portrait;
    bool SetJoyStickUIForHelpStatus = AudioManager::isJoyStickEnabled();
    std::vector<Direction> dirList = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
    std::vector<int> EmojiIdWin = {1, 2, 4, 5, 8, 11};
    std::vector<int> EmojiIdLos = {3, 5, 7};
    std::vector<int> EmojiIdTied = {1, 2, 4, 5, 7, 8};
    engine::RandomSource rand;

    // ---- Scene objects of the game screen (named children of the template)
    ObjectRef MainContent, MainGameplayObj, parentTransform, mainGridPanel, IceRoot, EnemyPathRoot;
    ObjectRef NormalGamePlay, MultiplayerGamePlay, PowerUpContainer, HintPowerObject;
    ObjectRef HintPowerCountIncreaseParticle, ResetBtnObject, CoinButton, SkipButton, CustomizeBtnBg;
    ObjectRef JoyStickObj, HardLevel, ChatButton, BonusCoin, LoadingbarCommon, helpObj;
    ObjectRef Emoji_MePlayer, Emoji_OtherPlayer, EmojiContainer_P, EmojiContainer_L;
    engine::Handle<engine::Text> levelNoText;
    engine::Handle<engine::Image> BackgroundImg, BackgroundPatternImg;
    std::vector<std::shared_ptr<engine::Sprite>> BackgroundImgList, BackgroundPatternImgList;
    engine::Handle<UIPopup_Position> parentTransformCAS;

    // ---- Markers made by the load
    ObjectRef indicator, indicatorEnd, indicatorOpponent, shuriken;
    std::vector<ObjectRef> BonusCoinObjList;
    std::vector<ObjectRef> trapArrows;  // one per cannon of board.trapList
    engine::Coroutine PlayerEmoji;

    // The "Gameplay" screen template with every object the board looks up.
    static void RegisterTemplate();
    // The clips the board plays, given once when its template is built.
    void AssignBoardSounds();

    // ---- Lifecycle
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // ---- Events and pause
    void UpdatePowerCount();
    void ShowUpdatePowerCountParticle();
    void ClosedCustomiseGameplay();
    void OnBannerShowing(bool isShowing);
    // Fits the board again to what the HUD and the screen leave it now; a board that moves or changes
    // size during play is drawn again, as a re-layout.
    void RefitBoard();
    // Effects under way on the board are dropped when the board is laid out again.
    void ClearRunningEffects();
    // Where the arrow pad rests until the player drags it: in the HUD's band beside the board, relative
    // to the middle of the play area.
    engine::Vector2 PadRestingPlace(bool landscape, engine::Vector2 padSize) const;
    void OnApplicationFocusEvent(bool focus);
    void OnApplicationPauseEvent(bool ispaused);
    void CallFromPause(bool IsPaused);
    void CallGamePauseScreen();
    void OnFirebaseInitialized();
    engine::Routine DelayOverrideSorting(engine::Handle<engine::Canvas> canvas, bool doOverride, float delay);

    // ---- Level completion, move accuracy, tap-to-move markers and the joystick (play/completion, hud)
    ObjectRef obj;  // an object of the level-end flow, destroyed with the level's end
    std::shared_ptr<engine::AudioClip> OutroSound;
    engine::Handle<GamePlayAssistPopupNew> gpapn;
    // The mode's check for more level packs; the start-up wiring points it at the pack downloader.
    static inline std::function<void(GameModes)> CheckForRuntimeLevels;

    engine::Routine OnLevelStatusChange(LevelStatus ls, LevelFailedType lft);
    engine::Routine MazeCompleteCoroutine(bool frombonus);
    // A rescue that wins the level takes the completion road, with the gift.
    void CompleteLevelByRescue();
    // The level-complete coins this completion pays; they are saved with the rest of the completion.
    int LevelCompleteRewards() const;
    void IncreaseRescueCounter();
    void LevelCompletedPopup();
    void objDestroy();
    void levelCompleteBoardScaleAnimation();
    void WrongMoveCounting();
    void ShowPossiblePath(Cell* c, bool onlyInJoyStick);
    bool havePathAheadForTwoSteps(const Cell& nc, const Cell& c) const;
    void ResetJoyStick();
    void SetJoyStickUI(bool isJoyStickEnabled);
    void JoystickFirstLevelHelpNew();
    void JoystickFirstLevelHelp() {}
    // A marker's tap: its name says the direction.
    void OnPossibleMoveTapped(const engine::GameObject& marker);
    // The joystick arrow of a direction the markers offer, turned with its marker.
    void LightJoyStickArrow(Direction d, float rotation);
    void HideJoyStickHand();
    void HideLevelEndTimers();

    // ---- The opponent's token: received moves, the computer's tries and their walk (online/)
    // moveString: the other player's move text; fromAI: the computer's try, right along the solution when
    // isRightMoveForAI. A received text that names no move from the opponent's cell or trail is dropped.
    void MoveOpponentIndicator(const std::string& moveString, bool fromAI, bool isRightMoveForAI);
    void IndicatorOpponentMovement(int index, bool fromAI);
    void FadeFilldCellOpponent(Cell* c);
    void TraversedPathProcessOpponent(Cell* c, bool makeCurrentCellPathEnable);
    engine::Routine OpponentMovingUpdate(bool lastMoveFail);

    // ---- Online hooks
    void OnEmoji(int id);
    engine::Routine SendEmoji(int id);
    void AIEmojiSend();
    engine::Routine AfterOpponentMove(bool lastMoveFail);
    void GameController_OnChatMessageReceived(const std::string& message);

    // ---- Help and HUD members other screens call
    engine::Routine FunctionForHelp(int helpNum, float delay);
    virtual void DestroyHelp(bool fromback);
    void OnTeleportTouch();
    void SetGameplaySound();
    void OnThemeChanged();
    void OnOrientationChangedMaze(ScreenOrientation orientation);
    void OnShapeChanged();
    void OnJoyStickStatusChanged(bool status);
    engine::Color GetColorForTheme() const;

    // ---- Placement
    void PlaceStartPoint(GridPos pos, bool reset);
    void PlaceOpponentStartPoint(GridPos pos, bool reset);
    void PlaceEndPoint(GridPos pos);
    bool IsReverseTriangle(const Cell& c) const;
    void PlaceTeleportOnThisCell(Cell& c, bool levelLoad);
    void PlaceEnemyOnThisCell(Cell& c, float speed, int limitLeft, int limitRight, int limitUp,
                              int limitDown);
    void PlaceTrapOnThisCell(Cell& c, TrapDirection dir, float speed, float delay);
    int GetTotalMovesForThisSolution(const std::vector<Cell*>& path) const;
    void ResetEveryThingInMaze(bool fromReset, bool fromRescue);

    // ---- Level load
    void LoadLevel();
    // True while a large board's cells are still being made over the frames after LoadLevel.
    bool boardBuilding() const { return grid.building(); }
    // How many cells a load makes in one frame; a board of more builds over several.
    static inline std::size_t cellsPerLoadFrame = 800;

    // ---- Level stepping (the creator build's controls): the previous or next level of the mode,
    // bonus levels included, reloaded on this board without playing it
    void PreviousLeveEditor();
    void LevelCompleteEditor();
    void UpdateLevelTextForEditor();
    // The cell's marker holder on screen, or null.
    engine::GameObject* CellRoot(const Cell& c) const;
    engine::GameObject* CellObject(const Cell& c) const;
    engine::GameObject* CellRoot(GridPos pos) const;

    // ---- Drawing of the board, themes and re-layout (GameplayDrawing.cpp, GameplayThemes.cpp,
    // GameplayFirstPlay.cpp)
    // The three pictures and the wall textures and colours by theme id.
    BoardPainter painter;
    engine::Handle<engine::RawImage> BoardImage, BoardImageOL, BoardImageBG;
    // The picture of a picture level, shown behind the maze by the picture peek; none on other levels.
    std::shared_ptr<engine::Bitmap> selectedImageBg;
    std::shared_ptr<engine::AudioClip> IntroSound;
    std::vector<std::shared_ptr<engine::Sprite>> startPointSpriteList, EndPointSpriteList;
    std::shared_ptr<engine::Sprite> pauseNormal, pauseGray, powerBgNormal, powerBgGray;
    std::shared_ptr<engine::Sprite> joystickOn, joystickOff, joystickOnGray, joystickOffGray;
    ObjectRef firstlayout, joystickroot, joystickrootMultiplayer;
    std::shared_ptr<engine::Sprite> EndGlowSquare, EndGlowHexa, EndGlowTriangle, EndGlowCircle;
    std::shared_ptr<engine::Sprite> EndGlowSquareDark, EndGlowHexaDark, EndGlowTriangleDark,
        EndGlowCircleDark;
    engine::Color EndGlowCircle2 = engine::Color::FromRgba8(255, 247, 160, 200);
    engine::Color EndGlowCircle3 = engine::Color::FromRgba8(255, 255, 255, 140);
    engine::Color EndGlowCircle2Dark = engine::Color::FromRgba8(38, 60, 217, 200);
    engine::Color EndGlowCircle3Dark = engine::Color::FromRgba8(20, 20, 40, 140);

    engine::Routine ProcessRenderTexture(bool fromLevelStart);
    engine::Routine SetRenderTexture();
    engine::Routine SetRenderTextureOutLine();
    engine::Routine SetRenderTextureBG();
    void DeleteBoardCameraContent();
    void updatePivotX(float point);
    void updatePivotY(float point);
    bool isDrawing() const { return drawingActive_; }
    void OnOrientationChangedEvent(bool considerunchangedorientation);
    engine::Routine ResetOuterRoots();
    void SetUpFirstLayout();
    void SetJoyStickUIForHelp();
    // The main camera's viewport coordinates of a world point, and a rectangle pivoted there.
    void SetPivot(engine::RectTransform& rectTransform, engine::Vector3 point) const;
    engine::Vector2 GetPivot(const engine::RectTransform& rectTransform, engine::Vector3 point) const;
    void FillCellEnd(engine::GameObject& fillend, bool fromLoadlevel);
    void setDirListForLevel();
    void FillCellOpponent(Cell& c);
    engine::Routine EnableIndicatorOnLevelStart(bool fromReset);
    // ---- The level-start intro's steps (GameplayLevelStart.cpp; the clocks in hud/GameplayDisplay.cpp)
    engine::GameObject* SpawnEffectForTheme();
    void ShowThemeTooltipOnce();
    void ShowMatchTimer();
    void ShowBonusTimer();
    engine::Routine ShowBonusTimerAfter(float seconds);
    engine::Routine bonusintroanim();

    // ---- Hazards: enemies, wall cannons, the token's hits and its invincibility
    engine::Routine ResetEnemy();
    void EnemyWalk(Enemy& enemy);
    std::vector<Cell*> GetEnemyArea(const Enemy& e) const;
    engine::Routine EnemyPathHighLight();
    engine::Routine ResetTrap();
    // One firing cycle of the cannon trapList[trapIndex]; the first cycle passes no target and no shot.
    engine::Routine TrapLoop(std::size_t trapIndex, ObjectRef lastPosObj, ObjectRef trapShuriken);
    // The wall object a cannon's shot flies to; none when the cannon never fires.
    engine::GameObject* CannonTarget(const Trap& trap) const;
    // Enemy and shot speeds count a hundred canvas units as one unit, as the level files were made for.
    float HazardWorldSpeed(float speed) const;
    void IndicatorCollided(LevelFailedType lft);
    engine::Routine IndicatorCollidedCoroutine(LevelFailedType lft);
    // Every enemy figure and the area markers hidden, every shot in flight gone.
    void StopEnemiesAndShots();
    engine::Routine IndicatorInvincibleAnim();
    engine::Routine MakeIndicatorNormal();

    // ---- Moving the token: the swipe, the corridor and the walk (their rules live in play/)
    bool tooltipshowing = false;
    ObjectRef pathline;  // square boards: the trail's line segments, a template "0" first
    // The trail's widths as parts of a cell (a cell is 48 across before BlockWeight): the line, and the
    // round spot it starts from.
    static constexpr float kTrailLineWidth = 48;
    static constexpr float kTrailSpotWidth = 0.7f;
    // Square boards: the trail's line, its template segment and its round start spot ("-1").
    void MakeTrailLine();
    std::shared_ptr<engine::AudioClip> teleporting;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void pointerDownCustom(engine::Vector3 position);
    void OnBeginDrag1(engine::Vector3 position);
    void OnDrag1(engine::Vector3 position);
    // `d` NotDefined: the direction comes from the drag to `position`; otherwise a ready direction at
    // (0, 0, 0) from the arrow pad, the arrow keys or a marker.
    void OnEndDragCoroutine(engine::Vector3 position, Direction d);
    void MouseDownCall(engine::Vector3 position, int fingerNo);
    void GetMovePath(Direction MoveDirection, bool opponent);
    bool havePathAhead(const Cell* nc);
    bool IsSinglePath(const Cell& checkingCell);
    bool isTeleporterGate(const Cell& c) const;
    Cell* TeleportMatch(const Cell& c) const;
    void IndicatorMovement(int index, bool fromHint);
    void FillCell(Cell* c);
    void FadeFilldCell(Cell* c, bool instant, bool callTraversePath);
    void TraversedPathProcess(Cell* c, bool makeCurrentCellPathEnable, bool reset);
    void AfterMove(bool AfterHint);
    bool HaveBonusCoinInCell(const Cell& c) const;
    void CheckForCoin(Cell& c);
    void tooltipCheck(bool fromorientation);
    void DisableTooltip();
    void DisableThemeTooltip();
    void ResetEnemyPathPointColor();
    void SetStartPoint(GridPos value, StartPoint s);

    // ---- Hint arrows, trail dots and the bonus round's coins (play/hint, play/bonus)
    ObjectRef hintClickParticle;
    std::shared_ptr<engine::AudioClip> hintPowerArrowShow, BonusCoinCollectSound, bonusChestBoxOpen;
    std::shared_ptr<engine::AudioClip> bonusTimerComplete, bonusRoundIntro, CoinCollectSound;
    // Starts the arrows along a path; the hint waits for SetArrowPathRoutine itself.
    void setArrowPath(const std::vector<Cell*>& path, bool ignoreDelay, bool fromMoveIndicator);
    engine::Routine SetArrowPathRoutine(std::vector<Cell*> path, bool ignoreDelay, bool fromMoveIndicator);
    engine::Routine removeArrowForHint(std::vector<Cell*> arrowCells);
    void removeArrowForHintFromAllBoard();
    engine::Routine removeMovePathElements();
    void setDotPathInTrail(Cell* cl, bool enable);
    void PowerUseFirebaseEvent(const std::string& PowerName);
    std::vector<Cell*> GetPlayerRemainingPath();
    void HintPowerFromCombo(int count);
    // The free hint of the first levels, stopped by name when a move starts and restarted when it ends.
    static constexpr const char* kInitialLevelHint = "checkForInitialLevelHint";
    engine::Routine checkForInitialLevelHint();
    void RestartInitialLevelHint();
    ObjectRef topCoinImg;  // where the combo's coins fly; the coin counter when unset
    engine::Routine ComboCoinFlight(ObjectRef startpoint, bool hardBadge);
    // A coin of the bonus round: taken where it lies, or (with a chest) flown into the chest. `credit`
    // false when the chest pays the coins it gathers in one sum.
    void CollectBonusCoin(engine::GameObject& BonusCoinObj, engine::GameObject* tresureboxobj = nullptr,
                          bool credit = true);
    engine::Routine BonusChestBoxOpen();
    engine::Routine AllCoinInChestCollection(ObjectRef treasureboxobj);
    // The bonus countdown's stop, set by the countdown when it runs; none: nothing to stop.
    static inline std::function<void()> StopBonusTimerHook;
    void StopBonusTimer() {
        if (StopBonusTimerHook) StopBonusTimerHook();
    }
    // ---- Starting over, rescue and skip, and the next level from the level-end popups (play/reset).
    // fromRescue true continues the failed attempt from its last filled cell; false loads the level
    // UserProfile now names (next, retry or after a skip).
    void NextLevelFromLevelComplete(bool fromRescue);
    void ResetCurrentLevelData(bool fromReplay, bool fromRescue);
    void ResetLevel(bool fromRescue);
    void OnResetButtonClick();
    void OnResetButton();
    void OnSkipButtonClick();
    void OnSkipButton();
    void ResetBoardScaleOnRescue();
    // The guards the reset and skip buttons share; a refusal writes its reasons to the log.
    bool ResetOrSkipAllowed(bool needMoves) const;
    // The delayed half of reset and skip: false once a hit or an outcome has taken the attempt.
    bool AttemptStillOpen();
    void RefreshLevelNumberText();
    // The level countdown and the expert and gift clocks of the in-level display, back to none.
    void ResetLevelCountdowns();
    // The bonus round's countdown reached zero: the round ends with what was collected.
    void BonusModeTimerComplete();
    engine::Routine BonusModeTimerCompleteRoutine();

    // ---- In-level display: its buttons, the emoji chat, the connection overlay, the screens stacked
    // over the board and the tooltips. The button pairs run their second half by name.
    enum class LoadingType {
        GameCountDown = 0,
        OpponentBackgroundCountDown = 1,
        OpponentInternetCountDown = 2,
        PlayerInternetCountDown = 3
    };
    // The emoji of the chat panel, the same set the winner screen and the other copy use.
    static constexpr std::array<int, 12> kEmojiIds = {1, 2, 3, 4, 5, 7, 8, 11, 12, 13, 14, 15};
    static bool IsEmojiId(int id) { return std::find(kEmojiIds.begin(), kEmojiIds.end(), id) != kEmojiIds.end(); }
    ObjectRef Loadingbar, startTooltip, endTooltip, customizeTooltip, CreatorShortcuts;
    ObjectRef previousScreen;
    LoadingType loadingType = LoadingType::GameCountDown;
    std::shared_ptr<engine::AudioClip> buttonSwapSound;
    void RegisterDisplayMethods();
    void OnPausePlay();
    void OnPauseButton();
    void OnCustomizeButtonClick();
    void OnCustomizeButton();
    void OnJoyStickButtonClick();
    void OnJoyStickButton();
    void OnEmojiBtnPressed();
    void OnEmojiBtn();
    void OnEmojiSelection(int id);
    void OnEmojioff();
    void ShowLoading(LoadingType type);
    void DisableLoading();
    void ShowLoadingInvok();
    void DestroyOtherScreen();
    void OnLevelCompleteButtonPressed();
    void OnLevelComplete();
    void OnLevelFailButtonPressed();
    void OnLevelFail();
    void OnRescueButtonPress();
    void OnRescue();
    void onWinnerButtonPressed();
    void onWinner();
    void onLosersButtonPressed();
    void onLosers();
    void onMatchTiesButtonPressed();
    void onMatchTies();
    engine::Routine DisableThemeTooltipDelay(ObjectRef tt);
    void DisableThemeTooltip(ObjectRef tooltip);
    // The hint-power button and the hint walk the combo power chains.
    void OnHintPowerButtonPressed();
    void OnHintPower();
    engine::Routine HintPowerMaze(bool fromHintPowerBtn, bool fullPath, bool onlyAnimation, bool forHelp);
    void collectComboCoin(int coinValue, ObjectRef startpoint);
    // The in-level display's decision on the combo-power offer, asked once per level start by the
    // first-play help choice (true: the display started its own help); set by the start-up wiring.
    static inline std::function<bool(bool forhelp)> ResetWatchVideoPowersHook;
    // Fills a mode's information popup, which belongs to the menus; set by the start-up wiring.
    static inline std::function<void(engine::GameObject& popup, GameModes mode)> SetInfoPopupDataHook;

    // Tests: forget the registered board.
    static void ResetStatics() { instance_.Reset(); }

    // The theme the board can draw: the profile's when it is one of the board's, else the default one.
    static constexpr int kThemeCount = 13;
    static constexpr int kFallbackThemeId = 10;
    int UsableThemeId(int playerThemeId) const;

private:
    // The opponent walk's own steps.
    void MoveOpponentByComputer(bool isRightMoveForAI);
    void ResyncOpponentOn(Cell& start);
    void StepOpponentTo(int index, bool fromAI, Cell& c);
    void OpponentPassesHalf(int index, Cell& c);

    // The steps of a move.
    bool TutorialGate();
    // The press the board last heard of: a press taken by something on the board (a teleporter's touch)
    // still begins the board's gesture when it turns into a drag.
    struct PressSeen {
        int pointerId = 0;
        float clickTime = -1;
        engine::Vector2 at{};
    };
    PressSeen pressSeen_{};
    CorridorFollower Follower();
    void StepTo(int index, bool fromHint, Cell& c, Cell* former);
    // On a circle board a token turns to the cell's own angle as it steps there (both walks).
    void TurnTokenToCell(engine::Transform& token, const Cell& c);
    void FinishStep(int index, bool fromHint, Cell& c, Cell* former);
    bool EndCellReached(Cell& c, bool fromHint);
    void CheckStuckAndHelps();
    void FlashTrail(engine::GameObject& fillTrail);
    void DrawTrailLine();
    engine::Routine DisableTooltipAfterDelay();

    // MazeCompleteCoroutine's steps around its waits, in their order.
    void StopBoardForCompletion();
    void AdjustDifficultyAfterCompletion(GameModes mode, bool normalGame);
    engine::GameObject* StartEndCellTakingToken(Cell* end, engine::GameObject* endRoot, ColorName color);
    engine::GameObject* ShowEndConfetti(Cell* end, engine::GameObject* endRoot, ColorName color);
    void SaveLevelCompletion(GameModes mode, bool normalGame);
    // `current` is the level as it was before the save.
    void ReportLevelCompletion(GameModes mode, bool normalGame, int current);

    // A tap-to-move marker toward nc turned, placed and sized (its turn returned), then shown and armed
    // or kept hidden.
    float PlacePossibleMoveMarker(engine::GameObject& marker, const Cell& c, const engine::GameObject& cRoot,
                                  Direction d, const Cell& nc, const engine::GameObject& ncRoot);
    void ArmPossibleMoveMarker(engine::GameObject& marker, bool active);

    // EnemyWalk's first steps for an enemy.
    void MarkEnemyArea(Enemy& enemy);
    void MakeEnemyFigure(Enemy& enemy);

    // The steps of LoadLevel, in their order; a large board's cells are made by BuildRestOfBoard over the
    // frames that follow, and FinishLoadLevel takes the load on from there.
    engine::Routine BuildRestOfBoard(int load);
    void FinishLoadLevel();
    void CoverWhileBuilding();
    void ResetForLoad();
    LevelFileChoice ChooseLevelFile();
    bool BuildModel(const LevelFileChoice& choice);
    void ApplyThemeForLoad();
    void ApplyHudTints();
    void PlaceEndGlow();
    void MakeOpponentLayers();
    void ShowTeleporters();
    void MarkStarts();
    void ShowEnemies();
    void FitTeleporterToRingCell(engine::GameObject& teleporter, GridPos at);
    void ShowBonusCoins();
    void ShowCannons();
    void PlaceMarkers();
    void CleanEditingMarkers();
    void ShowBoardFrame();
    void ShowIce();
    void ShowAccuracy();
    void PreloadInterstitial();
    void ReportLevelStart();

    ObjectRef PlaceMarker(std::string_view templateName, std::string_view name, GridPos at);
    void RotateMarker(engine::GameObject& marker, GridPos at) const;
    ObjectRef MakeTeleporterMark(Cell& c, bool levelLoad);
    void RenumberTeleporterMarks();
    BoardScreen ScreenForBoard() const;
    // The bands the HUD, the safe area and the banner keep from the board in one orientation.
    BoardReserve ReserveFor(bool landscape) const;
    LocalPoint RootOffsetFor(bool landscape) const;
    void PlaceTrapArrow(engine::GameObject& arrow, const Cell& c, TrapDirection dir);
    // Turns and fits the board, its markers and coins for lastorientation.
    void ApplyBoardOrientation();

    // The drawing's own steps.
    BoardPassScene PassScene();
    bool DrawingCancelled(int generation) const { return generation != drawingGeneration_; }
    // A drawing running when the board changes under it starts over; a drawing cut short leaves
    // neither the overlay nor the lock behind.
    void RestartDrawingIfRunning();
    void EndDrawingCleanly();
    // ProcessRenderTexture's steps around its waits, in their order.
    int BeginDrawing(bool fromLevelStart);
    engine::Handle<engine::GameObject> SettleAfterPasses();
    void UncoverAfterDrawing(bool relayout);
    void FinishLevelStartLook(engine::GameObject* glow);
    void RevealAfterDrawing(bool fromLevelStart);
    void HideMovingParts(bool hideToken);
    void RevealMovingParts();
    void NormaliseGlowScale(engine::GameObject& glow) const;
    void ChooseFirstPlayHelp();
    int drawingGeneration_ = 0;
    bool drawingActive_ = false;
    bool drawingFromLevelStart_ = false;

    static inline engine::Handle<Gameplay> instance_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription chat_;
    bool chatJoined_ = false;
    bool hostingSideOfLoad_ = true;
    int loadGeneration_ = 0;
    std::vector<GridPos> iceInFileOrder_;
    bool bannerShowing_ = false;
};

}  // namespace game
