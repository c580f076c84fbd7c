/*
 * Runs the game in an SDL window. Open sets up video, window and renderer, publishes the size to
 * Screen and subscribes to the requests Device raises; PumpEvents then feeds SDL's input to
 * EventSystem, size changes to the renderer and Screen, and focus and minimising to Runtime.
 * Positions are flipped to a bottom-left origin on the way. Impl owns the window, the renderer and
 * the subscriptions, and its destructor also cleans up after an Open that failed halfway.
 * Platform::Create lives here as well and chooses between this window and the headless platform.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/FrameChanges.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Backends.h"

namespace engine {

namespace {

// Keys that are not listed give None, which PumpEvents drops. To let the game see another key, add
// it here.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        // The back button of a phone acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_q:
            return KeyCode::Q;
        case SDLK_e:
            return KeyCode::E;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_KP_1:
            return KeyCode::Keypad1;
        case SDLK_KP_2:
            return KeyCode::Keypad2;
        case SDLK_KP_3:
            return KeyCode::Keypad3;
        case SDLK_KP_4:
            return KeyCode::Keypad4;
        case SDLK_KP_6:
            return KeyCode::Keypad6;
        case SDLK_KP_7:
            return KeyCode::Keypad7;
        case SDLK_KP_8:
            return KeyCode::Keypad8;
        case SDLK_KP_9:
            return KeyCode::Keypad9;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Made only once SDL_InitSubSystem has succeeded, so the SDL_QuitSubSystem in the destructor has
// one start to match. window may still be null, and so may renderer.
struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to small pointer ids
    Subscription sendToBackground;
    Subscription openUrl;
    Subscription clipboard;
    Subscription resize;

    ~Impl() {
        // The subscriptions go first because callbacks among them hold the raw window pointer. The
        // renderer goes before the window it draws into, and video is shut down last.
        resize.Reset();
        sendToBackground.Reset();
        openUrl.Reset();
        clipboard.Reset();
        if (Renderer::Main() == renderer.get()) Renderer::SetMain(nullptr);
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Vector2 ToScreen(float x, float y) const {
        // SDL counts from the top; the UI from the bottom.
        return {x, static_cast<float>(Screen::height()) - y};
    }

    // Gives a finger the smallest pointer id not in use: with 0 and 2 taken, a new finger gets 1.
    // Without add an unknown finger gives -2, which PumpEvents ignores as negative.
    int FingerId(SDL_FingerID id, bool add) {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        if (!add) return -2;
        int next = 0;
        for (bool taken = true; taken; ++next) {
            taken = false;
            for (const auto& [key, value] : fingers) taken = taken || value == next;
            if (!taken) break;
        }
        fingers[id] = next;
        return next;
    }
};

// Returns null when video, window or renderer can't be had, so that Create can fall back.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(const PlatformOptions& options) {
    // SDL would otherwise report touches as mouse events too; PumpEvents also filters those out by
    // their mouse id.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
        Log::Warning(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = CreateWindowRenderer(impl->window);
    if (!impl->renderer) return nullptr;
    const Vector2Int size = impl->renderer->screenSize();
    Screen::SetSize(size.x, size.y);
    // SDL_TEXTINPUT events arrive only while text input is started.
    SDL_StartTextInput();
    // Sending the app to the background is what a phone's home action does; a desktop minimises.
    SDL_Window* window = impl->window;
    // Captures the raw window, which stays valid because ~Impl drops this subscription before
    // destroying it.
    impl->sendToBackground = Device::OnSendToBackground().Subscribe([window] { SDL_MinimizeWindow(window); });
    // The device only passes on web addresses; the system browser shows them.
    impl->openUrl = Device::OnOpenURL().Subscribe([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Warning(std::string("could not open the browser: ") + SDL_GetError());
    });
    impl->clipboard = Device::OnClipboardText().Subscribe([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            Log::Warning(std::string("could not set the clipboard: ") + SDL_GetError());
    });
    // A turned phone: the window takes the new shape; the size event that follows lays the screen out.
    impl->resize = Device::OnScreenSizeRequest().Subscribe([window](Vector2Int wanted) {
        // SDL takes only positive sizes, so 0 x 800 becomes 1 x 800.
        SDL_SetWindowSize(window, std::max(1, wanted.x), std::max(1, wanted.y));
    });
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying impl_ needs the complete Impl.
SdlPlatform::~SdlPlatform() = default;

Renderer* SdlPlatform::renderer() {
    return impl_->renderer.get();
}

// Empties SDL's queue on each call. Quitting only clears open, so events queued behind it are
// still delivered.
bool SdlPlatform::PumpEvents() {
    EventSystem& input = EventSystem::Get();
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED also follows SDL_SetWindowSize, unlike RESIZED, so the device's
                // size requests pass through here too.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The renderer is resized first, as Screen then takes its size and raises
                    // events whose handlers may already use it.
                    impl_->renderer->ResizeScreen({event.window.data1, event.window.data2});
                    const Vector2Int size = impl_->renderer->screenSize();
                    Screen::SetSize(size.x, size.y);
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    // The window lost its picture (uncovered, moved between screens): draw it again.
                    FrameChanges::Picture();
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Runtime::Current().SetApplicationFocus(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Runtime::Current().SetApplicationFocus(false);
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    Runtime::Current().SetApplicationPause(true);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    Runtime::Current().SetApplicationPause(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Presses SDL made out of touches are left out, since the finger events report
                // those. Only the left button counts as a pointer.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    input.InjectPointerDown(impl_->ToScreen(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    input.InjectPointerUp(impl_->ToScreen(event.button.x, event.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    input.InjectPointerMove(impl_->ToScreen(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                // The wheel event's x and y are scroll amounts, so the pointer's place is asked
                // for separately.
                SDL_GetMouseState(&x, &y);
                input.InjectScroll(impl_->ToScreen(x, y),
                                   {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions run from 0 to 1: on 540 x 960, (0.5, 0.25) is 270, 240 from the
                // top, and so 270, 720 for the UI.
                const Vector2 p =
                    impl_->ToScreen(event.tfinger.x * Screen::width(), event.tfinger.y * Screen::height());
                // Only a press may claim an id; a motion or release of a finger not seen going
                // down is skipped.
                const int id = impl_->FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (event.type == SDL_FINGERDOWN) input.InjectPointerDown(p, id);
                if (event.type == SDL_FINGERMOTION) input.InjectPointerMove(p, id);
                if (event.type == SDL_FINGERUP) {
                    input.InjectPointerUp(p, id);
                    // Forgotten only after the release is sent; the id is then free for the next
                    // finger.
                    impl_->fingers.erase(event.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (const KeyCode key = MapKey(event.key.keysym.sym); key != KeyCode::None)
                    input.InjectKeyDown(key);
                break;
            case SDL_KEYUP:
                if (const KeyCode key = MapKey(event.key.keysym.sym); key != KeyCode::None)
                    input.InjectKeyUp(key);
                break;
            case SDL_TEXTINPUT:
                input.InjectText(event.text.text);
                break;
            default:
                break;
        }
    }
    return open;
}

void SdlPlatform::Present() {
    impl_->renderer->Present();
}

Vector2Int SdlPlatform::ScreenSize() const {
    return impl_->renderer->screenSize();
}

// Either variable counts only if set and not empty: DISPLAY=":0" is enough, while both unset or
// empty means no display.
bool Platform::DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

std::unique_ptr<Platform> Platform::Create(const PlatformOptions& options) {
    if (!options.headless && DisplayAvailable()) {
        // A display may be announced and still not open, so failure here is not fatal: the
        // headless platform takes over with the same width and height.
        if (auto window = SdlPlatform::Open(options)) return window;
        Log::Warning("falling back to headless");
    }
    return std::make_unique<HeadlessPlatform>(Vector2Int{options.width, options.height});
}

}  // namespace engine
