// The data-erasure screens. Each exchange: 0.3 s, then the sync overlay, a 45 s time-out and the
// server's time; from it the erasure time (a week on at 23:59, or five minutes on in a development
// build) and the request's own stamp; then the two cloud writes. Nothing is marked on this device
// until both writes answered Success; any failure on the way leaves the time-out to hide the overlay
// and open "GDPRConnectionError".

#include "services/consent/ErasureScreens.h"

#include "base/ScreenNames.h"
#include "engine/core/Log.h"
#include "engine/core/objects/GameObject.h"
#include "engine/net/Http.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/widgets/Text.h"
#include "frame/orientation/OrientationDetector.h"
#include "frame/stack/InputController.h"
#include "frame/stack/StackManager.h"
#include "services/consent/ConsentHooks.h"
#include "services/consent/ConsentScreenKit.h"
#include "services/consent/ErasureTime.h"
#include "services/consent/GDPRController.h"

namespace game {

namespace kit = consent_kit;

namespace {

// The key that ties RegisterMethod, Invoke and CancelInvoke together; if one of them used another
// string, the time-out would not fire or could not be cancelled. Despite the name, the method
// behind it hides the overlay and opens the error popup.
constexpr const char* kTimeOut = "StartThresholdTimerForDeductGems";
constexpr float kExchangeDelay = 0.3f;
constexpr float kServerTimeLimit = 30.0f;

// The server's time, or none (a failed request, or an answer that does not read as a time).
struct ServerTime {
    // Read dereferences this without a check and expects a finished request, so the coroutines
    // await op first.
    std::shared_ptr<engine::HttpOperation> op;
    std::optional<engine::DateTime> Read() const {
        if (!op->ok()) {
            engine::Log::Warning("erasure: the server time did not come: " + op->error());
            return std::nullopt;
        }
        const auto time = erasure_time::ParseServerTime(op->Text());
        if (!time) engine::Log::Warning("erasure: the server's answer is not a time; nothing is sent");
        return time;
    }
};

ServerTime AskServerTime() {
    return {engine::Http::Get(erasure_time::ServerTimeUrl(), {}, kServerTimeLimit)};
}

// Gives an empty string when the stored stamp does not convert to a date, so the screens show a
// blank instead of a wrong time.
std::string PendingEraseTime() {
    const auto time = GDPRController::UnixTimeStampToDateTime(GDPRController::UserGDPR_Data.DeleteReqTime);
    return time ? erasure_time::ForDisplay(*time) : std::string();
}

}  // namespace

// ---- shared -------------------------------------------------------------------------------------------

void ErasureScreen::Awake() {
    RegisterMethod(kTimeOut, &ErasureScreen::StartThresholdTimerForDeductGems);
}

// Sets the layout at once, because the subscription reports later changes only and the device may
// have been turned while the screen was disabled.
void ErasureScreen::OnEnable() {
    ShowLayout();
    orientation_ =
        OrientationDetector::OnOrientationChanged.Subscribe([this](ScreenOrientation) { ShowLayout(); });
}

void ErasureScreen::OnDisable() {
    // The subscribed lambda holds a bare this, so it must not outlast the time in which the screen
    // is enabled.
    orientation_.Reset();
}

void ErasureScreen::ShowLayout() {
    const bool portrait = OrientationDetector::IsPortrait();
    if (popup_P) popup_P->SetActive(portrait);
    if (popup_L) popup_L->SetActive(!portrait);
}

// Shows the overlay and arms the time-out. A success ends in EndExchange; the coroutines simply
// return on failure and rely on this timer to remove the overlay, so it has to be armed before the
// first step that can fail.
void ErasureScreen::BeginExchange() {
    ConsentHooks::Call(ConsentHooks::ShowSyncOverlay);
    Invoke(kTimeOut, kExchangeTimeOut);
}

void ErasureScreen::EndExchange() {
    ConsentHooks::Call(ConsentHooks::HideSyncOverlay);
    CancelInvoke(kTimeOut);
}

void ErasureScreen::StartThresholdTimerForDeductGems() {
    ConsentHooks::Call(ConsentHooks::HideSyncOverlay);
    kit::Open("GDPRConnectionError");
}

// ---- the request --------------------------------------------------------------------------------------

void PersonalizeDataDeleteRequest::Awake() {
    ErasureScreen::Awake();
    RegisterMethod("OnClose", &PersonalizeDataDeleteRequest::OnClose);
}

void PersonalizeDataDeleteRequest::OnCloseButtonClick() {
    kit::Press(*this, "OnClose", 0.5f, 0.3f);
}

// Tests the connection before the coroutine starts, so without one there is no overlay or timer to
// undo.
void PersonalizeDataDeleteRequest::OnEraseMyDataClick() {
    if (!kit::PressNow(0.5f)) return;
    if (!ConsentHooks::Online()) {
        kit::Open(screen_names::kConnectionLostPopup);
        return;
    }
    StartCoroutine("OnEraseMyData", OnEraseMyData());
}

void PersonalizeDataDeleteRequest::OnClose() {
    kit::Close(*this);
}

// Asks for the server's time, derives both stamps from it and hands them to the cloud writes. The
// device clock is not used, so a wrong clock on the device does not shift the erasure date.
engine::Routine PersonalizeDataDeleteRequest::OnEraseMyData() {
    co_await engine::WaitForSeconds{kExchangeDelay};
    BeginExchange();
    const ServerTime server = AskServerTime();
    co_await server.op;
    const auto now = server.Read();
    if (!now) co_return;
    const std::string eraseAt = GDPRController::GetDataErasureTimestampServer(*now);
    // The erasure stamp is read back into a date because the table needs it in another form than
    // the stamp text. If it does not convert, nothing is sent.
    const auto eraseTime = GDPRController::UnixTimeStampToDateTime(eraseAt);
    const std::string requestStamp = GDPRController::GetCurrentTimestampServer(*now);
    GDPRController::UserGDPR_Data.DeleteReqCurretTimeStamp = requestStamp;
    if (!ConsentHooks::RequestErasure || !eraseTime) co_return;
    // The answer can come after the screen is gone. The handle then tests false, where a captured
    // this would dangle.
    engine::Handle<PersonalizeDataDeleteRequest> self(this);
    ConsentHooks::RequestErasure(eraseAt, requestStamp, erasure_time::ForTable(*eraseTime),
                                 [self, eraseAt](CloudAnswer answer) {
                                     if (answer != CloudAnswer::Success) {
                                         engine::Log::Error("Fail Inserted");
                                         return;
                                     }
                                     // Saving the time and hiding the overlay need no screen, so
                                     // they come before the handle is tested: a successful request
                                     // is recorded even if its screen has been closed. EndExchange
                                     // cannot be relied on for the overlay, as it needs the
                                     // screen.
                                     GDPRController::SetDeleteReqTime(eraseAt);
                                     ConsentHooks::Call(ConsentHooks::HideSyncOverlay);
                                     if (!self) return;
                                     kit::Close(*self);
                                     kit::Open("PersonalizeDataDeleteInfo");
                                     self->EndExchange();
                                 });
}

// ---- the pending request --------------------------------------------------------------------------------

void PersonalizeDataDeleteInfo::Awake() {
    ErasureScreen::Awake();
    RegisterMethod("OnBack", &PersonalizeDataDeleteInfo::OnBack);
}

void PersonalizeDataDeleteInfo::Start() {
    const std::string shown = PendingEraseTime();
    if (EraseTimeText) EraseTimeText->text = shown;
    if (EraseTimeText_L) EraseTimeText_L->text = shown;
}

// True only once a withdrawal has succeeded. Before that the method does the work itself through
// OnBack and returns false.
bool PersonalizeDataDeleteInfo::OnBackButtonPressed() {
    if (CancelDataReq) return true;
    OnBack();
    return false;
}

void PersonalizeDataDeleteInfo::OnBackButtonPress() {
    kit::Press(*this, "OnBack", 0.5f, 0.3f);
}

// Uses a longer press value than the erase button, 3 against 0.5.
void PersonalizeDataDeleteInfo::OnCancelDataDeleteReq() {
    if (!kit::PressNow(3.0f)) return;
    if (!ConsentHooks::Online()) {
        kit::Open(screen_names::kConnectionLostPopup);
        return;
    }
    StartCoroutine("CancelReq", CancelReq());
}

// Clears the stack down to the main menu. With menu, episode screen and this screen on it, this
// screen is destroyed, the episode screen is switched off, and the menu is shown again.
void PersonalizeDataDeleteInfo::OnBack() {
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // Every pass takes one screen off, so this ends on the menu or on an empty stack.
    for (engine::GameObject* top = stack->PeekScreen(); top && top->name() != screen_names::kMainMenu;
         top = stack->PeekScreen()) {
        stack->PopScreeen();
        // The episode screen is kept and merely hidden, while other screens are destroyed.
        if (top->name() == screen_names::kEpisodeScreen) {
            top->SetActive(false);
        } else {
            engine::Destroy(*top);
        }
        StackManager::OnScreenStatusChangedEvent.Invoke(false, top->name(), false);
    }
    if (engine::GameObject* menu = stack->PeekScreen()) menu->SetActive(true);
}

// Runs the same exchange as the erase request, but sends just the current server stamp. Without a
// server time or a hook it returns early and leaves the time-out running.
engine::Routine PersonalizeDataDeleteInfo::CancelReq() {
    co_await engine::WaitForSeconds{kExchangeDelay};
    BeginExchange();
    const ServerTime server = AskServerTime();
    co_await server.op;
    const auto now = server.Read();
    if (!now || !ConsentHooks::WithdrawErasure) co_return;
    engine::Handle<PersonalizeDataDeleteInfo> self(this);
    ConsentHooks::WithdrawErasure(GDPRController::GetCurrentTimestampServer(*now),
                                  [self](CloudAnswer answer) {
                                      // A failed write changes nothing on the device, so the
                                      // request still counts as pending and the time-out reports
                                      // the problem.
                                      if (answer != CloudAnswer::Success) return;
                                      GDPRController::CancelDataDeleteReq();
                                      ConsentHooks::Call(ConsentHooks::HideSyncOverlay);
                                      if (!self) return;
                                      // From here on OnBackButtonPressed returns true instead of
                                      // clearing the stack.
                                      self->CancelDataReq = true;
                                      kit::Close(*self);
                                      self->EndExchange();
                                  });
}

// ---- the notice at start ---------------------------------------------------------------------------------

void PersonalizeDeleteNotice::Awake() {
    ErasureScreen::Awake();
}

void PersonalizeDeleteNotice::Start() {
    EraseDate = PendingEraseTime();
    if (EraseDateText) EraseDateText->text = EraseDate;
}

// While the request stands, going back offers to quit the game and the notice stays; after a
// withdrawal it returns true.
bool PersonalizeDeleteNotice::OnBackButton() {
    if (OnCancelErase) return true;
    kit::Open(screen_names::kQuitGamePopup);
    return false;
}

void PersonalizeDeleteNotice::OnEraseCancelButtonClick() {
    if (!kit::PressNow(0.5f)) return;
    StartCoroutine("OnEraseCancel", OnEraseCancel());
}

engine::Routine PersonalizeDeleteNotice::OnEraseCancel() {
    co_await engine::WaitForSeconds{kExchangeDelay};
    // Checked after the delay but before BeginExchange, so this exit leaves no overlay or timer
    // behind.
    if (!ConsentHooks::Online()) {
        kit::Open(screen_names::kConnectionLostPopup);
        co_return;
    }
    BeginExchange();
    const ServerTime server = AskServerTime();
    co_await server.op;
    const auto now = server.Read();
    if (!now || !ConsentHooks::WithdrawErasure) co_return;
    engine::Handle<PersonalizeDeleteNotice> self(this);
    ConsentHooks::WithdrawErasure(GDPRController::GetCurrentTimestampServer(*now),
                                  [self](CloudAnswer answer) {
                                      if (answer != CloudAnswer::Success) return;
                                      GDPRController::CancelDataDeleteReq();
                                      ConsentHooks::Call(ConsentHooks::HideSyncOverlay);
                                      if (!self) return;
                                      // Makes OnBackButton return true, so closing after a
                                      // withdrawal does not lead to the quit popup.
                                      self->OnCancelErase = true;
                                      kit::Close(*self);
                                      self->EndExchange();
                                  });
}

// ---- the error popup -------------------------------------------------------------------------------------

void GDPRConnectionError::Awake() {
    RegisterMethod("OnCloseButton", &GDPRConnectionError::OnCloseButton);
    RegisterMethod("OnOkButton", &GDPRConnectionError::OnOkButton);
}
void GDPRConnectionError::OnCloseButtonPressed() {
    PressButton(*this, "OnCloseButton", ButtonSound::Close);
}
void GDPRConnectionError::OnOkButtonPressed() {
    PressButton(*this, "OnOkButton");
}
void GDPRConnectionError::OnCloseButton() {
    kit::Close(*this);
}
void GDPRConnectionError::OnOkButton() {
    kit::Close(*this);
}

}  // namespace game
