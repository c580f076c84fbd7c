// The board's in-level help: the request with its gate, the overlay built for the help's number with
// what it raises above the dimming, and the end that writes the help's done key and puts every raised
// element back where it rested.

#include <string>

#include "ads/AdMobController_Banner.h"
#include "base/AudioManager.h"
#include "base/Constants.h"
#include "base/localisation/LocalizationExtention.h"
#include "board/helps/BoardHelpState.h"
#include "board/helps/HelpCatalogue.h"
#include "board/helps/HelpComboPower.h"
#include "board/helps/HelpObj.h"
#include "board/helps/HelpPlayerInputType.h"
#include "board/helps/HelpRules.h"
#include "board/helps/HelpTemplates.h"
#include "board/scene/Gameplay.h"
#include "board/scene/GameplaySteps.h"
#include "engine/core/Log.h"
#include "engine/core/objects/Templates.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "frame/layout/CustomAnchorSetter.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "hud/GamePlayUI.h"
#include "hud/countdown/TimerControllerBonus.h"
#include "hud/helps/BoardHelp.h"
#include "profile/UserProfile.h"

namespace game {

namespace {

using engine::GameObject;

// The banner hidden for a help comes back when the help ends, and only then.
bool bannerHiddenForHelp = false;

// The mark is set just when a banner was really showing, so a help that found none doesn't bring
// one up at its end.
void HideBannerForHelp() {
    AdMobController_Banner* banner = AdMobController_Banner::Instance();
    if (!banner || !banner->isBannerShowing()) return;
    bannerHiddenForHelp = true;
    banner->StartHideBannerAndHouseAd();
}

// The mark is cleared before the banner is asked for, so one hiding leads to at most one showing,
// even if DestroyHelp runs again.
void ShowBannerAfterHelp() {
    if (!bannerHiddenForHelp) return;
    bannerHiddenForHelp = false;
    if (AdMobController_Banner* banner = AdMobController_Banner::Instance()) banner->ShowBannerAdsAfterHelp();
}

// The comparison is by name: the top screen's name must equal that of the board's object. Without
// a stack manager the answer is false, and the gate then counts the board as covered.
bool BoardIsOnTop(const Gameplay& board) {
    const StackManager* stack = StackManager::Instance();
    return stack && stack->PeekScreenName() == board.gameObject().name();
}

// A null parent or an unknown path is skipped without a word, so callers can name parts that a
// given overlay may not have.
void SetActiveChild(GameObject* parent, const char* path, bool active) {
    if (GameObject* child = parent ? parent->FindChild(path) : nullptr) child->SetActive(active);
}

void SetTextId(GameObject* parent, const char* path, std::string_view id) {
    GameObject* child = parent ? parent->FindChild(path) : nullptr;
    engine::Text* text = child ? child->GetComponent<engine::Text>() : nullptr;
    if (text) LocalizationExtention::setTextWithID(*text, id);
}

engine::Canvas* CanvasOf(GameObject* object) {
    return object ? object->GetComponent<engine::Canvas>() : nullptr;
}

// Reuses a canvas that is already there, so a second call on the same object doesn't add another.
engine::Canvas& EnsureCanvas(GameObject& object) {
    if (auto* canvas = object.GetComponent<engine::Canvas>()) return *canvas;
    return object.AddComponent<engine::Canvas>();
}

GameObject* BonusTimerRoot() {
    const GamePlayUI* ui = GamePlayUI::Instance();
    return ui ? ui->BonusLevelTimer.get() : nullptr;
}

GameObject* ComboVideoButton() {
    const GamePlayUI* ui = GamePlayUI::Instance();
    return ui ? ui->rewardedPowerVideo.get() : nullptr;
}

void ShowHelp(Gameplay& g, int helpNum, float delay);
void ShowOwnHelpOverlay(Gameplay& g, int helpNum);
void BuildHelpContent(Gameplay& g, GameObject& overlay, int helpNum);
void RaiseForHelp(Gameplay& g, int helpNum);
int RaiseEnemiesForHelp(Gameplay& g);
void RestoreAfterHelp(Gameplay& g, int helpNum, bool fromback);

}  // namespace

// Runs in two halves around a wait. The first passes the gate, claims the help slot and takes a
// request number; the second checks that the claim still holds and hands over to ShowHelp.
// DestroyHelp may run in between, so nothing learned before the wait can be relied on after it.
engine::Routine Gameplay::FunctionForHelp(int helpNum, float delay) {
    const HelpGateState gate{Constants::IsHelpEnabled, BoardIsOnTop(*this), hints.isHelpAvailable,
                             outcome.isLevelCompleted,
                             gameplay_steps::CurrentMode() == GameModes::MultiplayerMode};
    if (const std::string refusal = HelpGateRefusal(gate); !refusal.empty()) {
        engine::Log::Info("in-level help " + std::to_string(helpNum) + " not shown: " + refusal);
        co_return;
    }
    engine::Log::Info("help " + std::to_string(helpNum) + " asked for");
    // The showing mark goes with the gate: a second request in the same frame is refused instead of
    // replacing an overlay whose raised elements would stay up and whose done key would never be written.
    hints.isHelpAvailable = true;
    BoardHelpState& state = board_help::StateOf(*this);
    // Tells this request from later ones, even for the same help. If this one is number 3 and
    // DestroyHelp runs during the wait, the counter becomes 4 and the woken routine stops at the
    // check below.
    const int request = ++state.helpRequest;
    if (HelpFor(helpNum).hidesBanner) HideBannerForHelp();
    // Stored before the wait, so a DestroyHelp that comes in the meantime knows which help to end
    // and restore.
    hints.HelpNumber = helpNum;
    if (delay > 0) {
        co_await engine::WaitForSeconds{delay};
    } else {
        // Even without a delay one frame passes, so the overlay is never built inside the caller's
        // own call.
        co_await engine::NextFrame{};
    }
    // Ended, or the level loaded again, while it waited.
    if (request != state.helpRequest || !hints.isHelpAvailable || hints.HelpNumber != helpNum) co_return;
    ShowHelp(*this, helpNum, delay);
}

// Undoes what FunctionForHelp and ShowHelp set up. A waiting request is made void first, then the
// raised elements go back, the pause and the showing mark are lifted, and the overlay and hand are
// put away. The banner comes last, as a lesson that goes on keeps it hidden.
void Gameplay::DestroyHelp(bool fromback) {
    // A delayed end still pending would otherwise strike whichever help is up when it fires.
    CancelInvoke("DestroyHelp");
    const int helpNum = hints.HelpNumber;
    if (helpNum == 0) {
        // Nothing to end; a showing mark without a help is dropped all the same.
        if (hints.isHelpAvailable) Constants::isGamePause = false;
        hints.isHelpAvailable = false;
        return;
    }
    BoardHelpState& state = board_help::StateOf(*this);
    // A request still waiting in FunctionForHelp finds a different number when it wakes, and gives
    // up.
    ++state.helpRequest;
    // Back to 1, after ShowHelp had put the pad at 0 for the time of the help.
    if (engine::Canvas* pad = CanvasOf(JoyStickObj.get())) pad->sortingOrder = 1;
    RestoreAfterHelp(*this, helpNum, fromback);

    // Read before the mark is cleared, because the overlay steps further down apply to a help that
    // was still marked as showing.
    const bool wasShowing = hints.isHelpAvailable;
    Constants::isGamePause = false;
    hints.isHelpAvailable = false;
    if (GameObject* grid = mainGridPanel.get()) {
        // The raycaster works through the canvas on the same object, so it is removed before that
        // canvas.
        if (auto* raycaster = grid->GetComponent<engine::GraphicRaycaster>()) engine::Destroy(*raycaster);
        if (auto* canvas = grid->GetComponent<engine::Canvas>()) engine::Destroy(*canvas);
    }
    GameObject* overlay = helpObj.get();
    if (overlay && wasShowing) {
        if (auto* raycaster = overlay->GetComponent<engine::GraphicRaycaster>()) engine::Destroy(*raycaster);
        if (auto* canvas = overlay->GetComponent<engine::Canvas>()) {
            canvas->sortingOrder = 0;
            canvas->overrideSorting = false;
        }
    }
    if (GameObject* hands = state.HandContent.get()) {
        if (GameObject* holder = hands->FindChild("HandContentHolder")) {
            if (auto* canvas = holder->GetComponent<engine::Canvas>()) canvas->sortingOrder = 3;
        }
        hands->SetActive(false);
        // A hand moved under the arrow pad goes with its help.
        if (helpNum == 12) engine::Destroy(*hands);
        // Dropped so that a later help without a hand doesn't find this one: ShowHelp sets the
        // sorting of whatever hand is stored here.
        state.HandContent = nullptr;
    }
    // Helps 5 and 14 lose their overlay at once. Other helps switch theirs off and keep it in
    // helpObj, where the next ShowHelp destroys it before making its own.
    if (helpNum == 5 || helpNum == 14) {
        if (overlay) engine::Destroy(*overlay);
        helpObj = nullptr;
    } else if (overlay && wasShowing) {
        if (GameObject* box = overlay->FindChild("SafeArea/root/imgHelpWhiteBg")) {
            if (auto* canvas = box->GetComponent<engine::Canvas>()) canvas->sortingOrder = 3;
        }
        if (auto* help = overlay->GetComponent<HelpObj>()) help->DisableSelf();
        SetActiveChild(overlay, "SafeArea/root/arrow_parent", false);
    }
    // Between two steps of the swipe lesson the banner stays hidden and its mark stays set, so the
    // end of the last step can still bring it back.
    if (SwipeLessonGoesOn(helpNum)) return;
    // On level 1 the banner isn't brought back here, and its mark stays set.
    if (UserProfile::CurrentLevel() != 1) ShowBannerAfterHelp();
}

namespace board_help {

BoardHelpState& StateOf(Gameplay& board) {
    return BoardHelpState::Of(board.gameObject());
}

// The board is looked up at the moment of the turn and not captured, so one registration serves
// whichever board exists then. Helps 9 and 10 are the ones laid out again, since their arrow and
// hand depend on the orientation.
void Register() {
    BoardHelpState::OnBoardTurned = [] {
        Gameplay* board = Gameplay::Instance();
        if (!board) return;
        if (board->hints.HelpNumber == 10) setarrowforswipe(*board);
        if (board->hints.HelpNumber == 9) setFirstHelpForOrientation(*board);
    };
}

}  // namespace board_help

namespace {

// Pauses the game, makes the overlay and gives it its callbacks, then fills it and raises the
// board parts it talks about. Sorting orders come after the content, and the tip starts last, when
// everything is in place. Helps with an overlay of their own leave early for ShowOwnHelpOverlay.
void ShowHelp(Gameplay& g, int helpNum, float delay) {
    const HelpEntry& entry = HelpFor(helpNum);
    BoardHelpState& state = board_help::StateOf(g);
    Constants::isGamePause = true;
    InputController& input = InputController::Instance();
    input.EnableInput(true);
    // The delay has already been waited out, so this block counts from now: a delay of 0.5 keeps
    // input off for another 0.7 s. Helps 1 and 13 accept input at once.
    if (helpNum != 1 && helpNum != 13) input.DisableInputForDelay(delay + 0.2f);

    if (entry.ownOverlay) {
        ShowOwnHelpOverlay(g, helpNum);
        return;
    }
    // The previous help's overlay may still be here, switched off, since DestroyHelp doesn't
    // destroy it for most helps.
    if (g.helpObj) engine::Destroy(*g.helpObj);
    g.helpObj = nullptr;
    if (engine::Canvas* pad = CanvasOf(g.JoyStickObj.get())) pad->sortingOrder = 0;
    GameObject* overlay = engine::Templates::Instantiate(kHelpObjTemplate, &g.gameObject());
    HelpObj* help = overlay ? overlay->GetComponent<HelpObj>() : nullptr;
    if (!help) {
        engine::Log::Warning("the help overlay template is missing; help " + std::to_string(helpNum) +
                             " ends");
        // Ending through DestroyHelp releases the pause and the showing mark; a bare return would
        // leave the game paused with later helps refused.
        g.DestroyHelp(false);
        return;
    }
    overlay->SetName(kHelpObjTemplate);
    g.helpObj = overlay;
    help->currentHelp = helpNum;
    help->HelpRemoveOnTap = entry.removeOnTap;
    help->AutoRemoveTooltip = entry.autoRemove;
    help->hintPowerButton = g.HintPowerObject;
    help->boxPortrait = entry.portrait;
    help->boxLandscape = entry.landscape;
    // The callbacks hold a handle and not the reference, so an overlay that outlives its board
    // calls nothing.
    engine::Handle<Gameplay> self(&g);
    help->endHelp = [self](bool fromskip) {
        if (Gameplay* board = self.get()) board->DestroyHelp(fromskip);
    };
    // Passes on the number of enemies that had no figure to raise, or 0 once the board is gone.
    help->raiseEnemies = [self] { return self ? RaiseEnemiesForHelp(*self) : 0; };

    // The content root moves up with a raised power bar.
    if (GameObject* root = overlay->FindChild("SafeArea/root")) {
        engine::Vector2 at{0, 0};
        const auto* bar =
            g.PowerUpContainer ? g.PowerUpContainer->GetComponent<CustomAnchorSetter>() : nullptr;
        // A bar resting at height 0 leaves the content in the middle. With any other height the
        // content moves up by 110 in portrait or 130 in landscape.
        if (bar && bar->Position_P.y != 0)
            at = OrientationDetector::IsPortrait() ? engine::Vector2{0, 110} : engine::Vector2{0, 130};
        engine::EnsureRectTransform(*root).SetAnchoredPosition(at);
    }
    // The level may have been completed during the wait. The overlay then gets no content and
    // nothing is raised, but the steps below still run.
    if (!g.outcome.isLevelCompleted) BuildHelpContent(g, *overlay, helpNum);

    // The common finish.
    if (!entry.dims) {
        // The dimming is made transparent instead of being switched off, so its object stays
        // active.
        if (GameObject* dim = overlay->FindChild("imgBlackBg")) {
            if (auto* image = dim->GetComponent<engine::Image>()) {
                engine::Color c = image->color;
                c.a = 0;
                image->color = c;
            }
        }
    }
    // Help 12 is left out because BuildHelpContent has already moved its hand under the arrow pad
    // and stored it. A search in the overlay would no longer find that hand, and would overwrite
    // the stored one with null.
    if (entry.showsHand && helpNum != 12) {
        state.HandContent = overlay->FindChild("SafeArea/root/HandContent");
        if (state.HandContent) state.HandContent->SetActive(true);
    }
    if (helpNum == 9) {
        board_help::setFirstHelpForOrientation(g);
    } else if (helpNum == 10) {
        board_help::setarrowforswipe(g);
    } else {
        SetActiveChild(overlay, "SafeArea/root/arrow_parent", false);
    }
    engine::Canvas& canvas = EnsureCanvas(*overlay);
    canvas.overrideSorting = true;
    canvas.sortingOrder = entry.overlayOrder;
    // The hand gets 7 and the text box below gets 6, above the 3 to 5 that RaiseForHelp gives to
    // board parts.
    if (GameObject* hands = state.HandContent.get()) {
        if (GameObject* holder = hands->FindChild("HandContentHolder"))
            EnsureCanvas(*holder).sortingOrder = 7;
    }
    if (GameObject* box = overlay->FindChild("SafeArea/root/imgHelpWhiteBg"))
        EnsureCanvas(*box).sortingOrder = 6;
    help->OnPlayHelpTip(helpNum);
}

// Help 5 gets the combo power overlay, and other numbers sent here get the choice of input type.
// These overlays skip ShowHelp's common finish, so the sorting is set here as well.
void ShowOwnHelpOverlay(Gameplay& g, int helpNum) {
    BoardHelpState& state = board_help::StateOf(g);
    const char* name = helpNum == 5 ? kHelpComboPowerTemplate : kHelpPlayerInputTypeTemplate;
    // The pointing hand is made once under the video button and kept in the state.
    // RestoreAfterHelp just hides it, so a later help 5 shows the same one again.
    if (helpNum == 5 && !state.comboHandAnim && ComboVideoButton()) {
        state.comboHandAnim = engine::Templates::Instantiate(kComboHandTemplate, ComboVideoButton());
        if (state.comboHandAnim) state.comboHandAnim->SetName("comboHandAnim");
    }
    if (helpNum == 5 && state.comboHandAnim) state.comboHandAnim->SetActive(true);
    GameObject* overlay = engine::Templates::Instantiate(name, &g.gameObject());
    if (!overlay) {
        engine::Log::Warning(std::string("the help overlay template ") + name + " is missing");
        g.DestroyHelp(false);
        return;
    }
    overlay->SetName(name);
    // The old overlay is destroyed only after the new one was made, so helpObj isn't left pointing
    // at a destroyed object.
    if (g.helpObj) engine::Destroy(*g.helpObj);
    g.helpObj = overlay;
    engine::Handle<Gameplay> self(&g);
    auto endHelp = [self](bool fromback) {
        if (Gameplay* board = self.get()) board->DestroyHelp(fromback);
    };
    // Board touches are switched off below and DestroyHelp doesn't switch them on again; this
    // callback is how the overlay's component does it.
    auto setBoardTouch = [self](bool takes) {
        if (Gameplay* board = self.get()) board->move.isTouchBoard = takes;
    };
    // Each overlay is expected to carry one of these two components, so both are tried and the one
    // found is wired.
    if (auto* combo = overlay->GetComponent<HelpComboPower>()) {
        combo->videoButton = ComboVideoButton();
        combo->endHelp = endHelp;
        combo->setBoardTouch = setBoardTouch;
    }
    if (auto* choice = overlay->GetComponent<HelpPlayerInputType>()) {
        choice->endHelp = endHelp;
        choice->setBoardTouch = setBoardTouch;
    }
    g.move.isTouchBoard = false;
    if (GameObject* video = ComboVideoButton()) state.raised.RaiseCanvas(*video, 3);
    engine::Canvas& canvas = EnsureCanvas(*overlay);
    canvas.overrideSorting = true;
    canvas.sortingOrder = HelpFor(helpNum).overlayOrder;
    overlay->SetActive(true);
}

// Shows either a tooltip or the large text box, following the help's catalogue entry, then raises
// the board parts and adds the extras of helps 9 to 12. It runs before the sorting step in
// ShowHelp, which needs the hand that help 12 stores here.
void BuildHelpContent(Gameplay& g, GameObject& overlay, int helpNum) {
    const HelpEntry& entry = HelpFor(helpNum);
    BoardHelpState& state = board_help::StateOf(g);
    // Board theme 11 counts as dark; helps 10 and 11 change their look for it.
    const bool darkTheme = g.board.BoardThemeIndex == 11;
    GameObject* box = overlay.FindChild("SafeArea/root/imgHelpWhiteBg");
    if (entry.tooltip) {
        if (box) box->SetActive(false);
        const char* tip =
            helpNum == 1 ? "SafeArea/root/imgHelpWhiteBgTooltip" : "SafeArea/root/imgHelpYellowBgTooltip";
        SetActiveChild(&overlay, tip, true);
        SetTextId(overlay.FindChild(tip), kFullText, entry.text);
    } else if (box) {
        box->SetActive(true);
        std::string_view text = entry.text;
        if (helpNum == 11 && darkTheme) text = "txtMazeHelp11White";
        // Exactly one of the two labels is on, and the text below goes to that same one. An entry
        // without a text leaves the label as it was built.
        SetActiveChild(box, kFullText, !entry.halfText);
        SetActiveChild(box, kHalfText, entry.halfText);
        if (!text.empty()) SetTextId(box, entry.halfText ? kHalfText : kFullText, text);
        if (!entry.symbol.empty()) SetActiveChild(box, std::string(entry.symbol).c_str(), true);
        if (helpNum == 10 && darkTheme) {
            SetActiveChild(box, "bg", false);
            SetActiveChild(box, "bgwithborder", true);
        }
        // The colours must change as a pair: black behind white text in the dark theme. Otherwise
        // the background is set to white and the label keeps its own colour.
        if (helpNum == 11) {
            if (GameObject* bg = box->FindChild("bg")) {
                if (auto* image = bg->GetComponent<engine::Image>())
                    image->color = darkTheme ? engine::Color::black() : engine::Color::white();
            }
            GameObject* label = box->FindChild(kFullText);
            if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr; t && darkTheme)
                t->color = engine::Color::white();
        }
    }
    RaiseForHelp(g, helpNum);

    if (helpNum == 9 || helpNum == 10) g.hints.showenInitialHint = true;
    if (helpNum == 9) SetActiveChild(g.indicator.get(), "NightMode", true);
    if (helpNum == 10) {
        // Help 10 swaps the hand's usual animation for another one under the same holder, so one
        // has to go off as the other comes on.
        SetActiveChild(&overlay, "SafeArea/root/HandContent/HandContentHolder/hand animation", false);
        SetActiveChild(&overlay, "SafeArea/root/HandContent/HandContentHolder/handAnim", true);
        g.StartCoroutine(g.HintPowerMaze(false, false, true, true));
    }
    if (helpNum == 12) {
        GameObject* hands = overlay.FindChild("SafeArea/root/HandContent");
        if (hands && g.joystickroot) {
            GameObject* holder = hands->FindChild("HandContentHolder");
            // A missing holder gives an empty list, so the loop is skipped. Otherwise just the
            // joystick hand stays active.
            for (GameObject* child : holder ? holder->children() : std::vector<GameObject*>{})
                child->SetActive(child->name() == "hand animationJoystick");
            // The move to the pad comes before the anchors and position, because these are
            // relative to the new parent. From then on the hand no longer goes away with the
            // overlay, which is why DestroyHelp destroys it separately for help 12.
            hands->SetParent(g.joystickroot.get());
            engine::RectTransform& rect = engine::EnsureRectTransform(*hands);
            const bool portrait = OrientationDetector::IsPortrait();
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            // The negative x scale mirrors the hand; the angle below then turns it by -24 degrees
            // in portrait or 88 in landscape.
            rect.localScale = {-1, 1, 1};
            rect.SetAnchoredPosition(portrait ? engine::Vector2{0, 24} : engine::Vector2{0, 0});
            rect.localEulerAngles = {0, 0, portrait ? -24.0f : 88.0f};
            hands->SetActive(true);
            state.HandContent = hands;
        }
        // The demonstration starts from the player's real setting but keeps its own copy, so
        // RestoreAfterHelp can go back to the setting in AudioManager.
        g.SetJoyStickUIForHelpStatus = AudioManager::JoyStickStatus;
        engine::Handle<Gameplay> self(&g);
        // The state calls by name, so the method is registered before the repeat starts. Calls
        // come after 0.3 s, 1.8 s, 3.3 s and so on, until RestoreAfterHelp cancels them under the
        // same name.
        state.RegisterMethod("SetJoyStickUIForHelp", [self] {
            if (Gameplay* board = self.get()) board->SetJoyStickUIForHelp();
        });
        state.InvokeRepeating("SetJoyStickUIForHelp", 0.3f, 1.5f);
    }
    if (helpNum == 11) {
        if (GameObject* timer = BonusTimerRoot()) {
            if (GameObject* arrow = engine::Templates::Instantiate(kBonusHelpArrowTemplate, timer)) {
                arrow->SetName("BonusHelpArrow");
                engine::EnsureRectTransform(*arrow).SetAnchoredPosition({0, 0});
            }
            state.bonusTimerRoot = timer;
            engine::Canvas& canvas = state.raised.RaiseCanvas(*timer, 3, kUiLayer);
            // The routine is kept so that an early end can stop it; it holds a pointer to the
            // canvas and would act on it 1.8 s from now.
            state.delayedSorting = state.StartCoroutine(g.DelayOverrideSorting(&canvas, true, 1.8f));
        }
    }
}

// Lifts the parts a help talks about above the dimming. The lifting goes through the shared raised
// record, which RestoreAll later puts back; a direct change of sorting would stay after the help.
// Switching an object active isn't part of that record.
void RaiseForHelp(Gameplay& g, int helpNum) {
    RaisedSorting& raised = board_help::StateOf(g).raised;
    // Gives null for a cell without a root or without the named part, so the cases below test each
    // result before raising it.
    auto cellPart = [&g](GridPos pos, const char* part) -> GameObject* {
        GameObject* root = g.CellRoot(pos);
        return root ? root->FindChild(part) : nullptr;
    };
    switch (helpNum) {
        case 1:
        case 13:
            if (g.HintPowerObject) {
                g.HintPowerObject->SetActive(true);
                raised.RaiseCanvas(*g.HintPowerObject, 3);
            }
            if (g.NormalGamePlay) g.NormalGamePlay->SetActive(true);
            break;
        case 4:
            for (GridPos pos : g.board.teleportCells) {
                GameObject* group = cellPart(pos, "teleporter");
                // Just the active children with "teleport_" in their name are raised; the
                // particles go one order higher, 5 over 4.
                for (GameObject* child : group ? group->children() : std::vector<GameObject*>{}) {
                    if (!child->activeSelf() || child->name().find("teleport_") == std::string::npos)
                        continue;
                    raised.RaiseCanvas(*child, 4);
                }
                if (GameObject* scale = cellPart(pos, "scale")) raised.RaiseParticles(*scale, kUiLayer, 5);
            }
            break;
        case 6:
            if (g.IceRoot) raised.RaiseCanvas(*g.IceRoot, 4);
            break;
        case 7:
            for (const Gameplay::ObjectRef& cannon : g.trapArrows) {
                // Handles in the list may be empty by now, so they are skipped, as with the coins
                // in help 11.
                if (!cannon) continue;
                raised.RaiseCanvas(*cannon, 4, kUiLayer);
                raised.RaiseParticles(*cannon, kUiLayer, 4);
            }
            break;
        case 9:
            if (GameObject* fill = cellPart(g.board.currentSelectedPos, "fill"))
                raised.RaiseCanvas(*fill, 5, kUiLayer);
            if (GameObject* fillend = cellPart(g.board.lastEndPoint, "fillend")) {
                raised.RaiseCanvas(*fillend, 5, kUiLayer);
                if (GameObject* scale = fillend->FindChild("scale"))
                    raised.RaiseParticles(*scale, kUiLayer, 5);
            }
            if (GameObject* flag = g.indicatorEnd ? g.indicatorEnd->FindChild("flag") : nullptr)
                raised.RaiseCanvas(*flag, 5, kUiLayer);
            break;
        case 11:
            // The whole board goes to 4, then the start cell, the bonus and the coins to 5, so
            // these stand out over the board that was raised with them.
            if (GameObject* root = g.MainGameplayObj ? g.MainGameplayObj->FindChild("root") : nullptr)
                raised.RaiseCanvas(*root, 4, kUiLayer);
            if (GameObject* fill = cellPart(g.board.lastStartPoint, "fill"))
                raised.RaiseCanvas(*fill, 5, kUiLayer);
            if (GameObject* bonus = g.indicatorEnd ? g.indicatorEnd->FindChild("bonus") : nullptr)
                raised.RaiseCanvas(*bonus, 5, kUiLayer);
            for (const Gameplay::ObjectRef& coin : g.BonusCoinObjList) {
                if (!coin) continue;
                raised.RaiseCanvas(*coin, 5, kUiLayer);
                if (GameObject* image = coin->FindChild("CoinImg")) raised.RaiseCanvas(*image, 5, kUiLayer);
            }
            break;
        case 12:
            // The pad's parent is raised and not the pad root itself, so whatever else sits under
            // that parent comes up too.
            if (GameObject* padParent = g.joystickroot ? g.joystickroot->parent() : nullptr)
                raised.RaiseCanvas(*padParent, 3);
            if (g.NormalGamePlay) g.NormalGamePlay->SetActive(true);
            break;
        // Other helps raise nothing here. Enemies have their own function, which the overlay calls
        // through raiseEnemies.
        default:
            break;
    }
}

// Raises the enemies that have a figure and counts those that don't: with three enemies and one
// figure missing, two go to order 4 and the result is 1.
int RaiseEnemiesForHelp(Gameplay& g) {
    RaisedSorting& raised = board_help::StateOf(g).raised;
    int skipped = 0;
    for (const Enemy& enemy : g.board.EnemyCell) {
        GameObject* figure = enemy.enemyObj.get();
        if (!figure) {
            ++skipped;
            continue;
        }
        raised.RaiseCanvas(*figure, 4, kUiLayer);
    }
    return skipped;
}

// Records the help as done, passing on how it was ended, then undoes the extras that
// BuildHelpContent and RaiseForHelp added. DestroyHelp calls it before it clears the showing mark
// and puts the overlay away.
void RestoreAfterHelp(Gameplay& g, int helpNum, bool fromback) {
    BoardHelpState& state = board_help::StateOf(g);
    StoreHelpDone(helpNum, fromback);
    if (helpNum == 11) {
        if (GameObject* timer = BonusTimerRoot()) {
            // The bonus countdown starts when its help ends, but not if the timer is hidden at
            // that moment.
            if (timer->activeInHierarchy()) {
                if (auto* countdown = timer->GetComponent<TimerControllerBonus>()) countdown->StartTimer();
            }
            if (GameObject* arrow = timer->FindChild("BonusHelpArrow")) engine::Destroy(*arrow);
        }
        // The delayed raise would lift the countdown again after an early end.
        state.StopCoroutine(state.delayedSorting);
        // Raised parts are put back before the timer's own sorting pass begins, so that pass
        // doesn't start from the raised order.
        state.raised.RestoreAll();
        state.calltimer = 0;
        state.RecursiveChangeTimerSorting();
    }
    if (helpNum == 5 && state.comboHandAnim) state.comboHandAnim->SetActive(false);
    if (helpNum == 9) SetActiveChild(g.indicator.get(), "NightMode", false);
    if (helpNum == 12) {
        // The repeat is cancelled before the pad gets the player's real setting; the other way
        // round, one more demonstration step could change it again.
        state.CancelInvoke("SetJoyStickUIForHelp");
        g.SetJoyStickUI(AudioManager::JoyStickStatus);
    }
    // Covers the helps without a branch of their own above, whose raised parts are put back here.
    state.raised.RestoreAll();
}

}  // namespace

}  // namespace game
