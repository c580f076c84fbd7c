#pragma once
// What the game asks of the device: its language, a stable unique id, model and platform, network
// reachability, the app's package id and version, the vibrator and sending the app to the
// background, the screen brightness. Every answer can be set by tests (and ResetOverrides forgets what they
// set).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/device/NetworkReachability.h"

namespace engine {

class Device {
public:
    // The system language as an English name ("Danish", "German", "English", "Norwegian",
    // "ChineseSimplified"...), from LC_ALL, LC_MESSAGES or LANG in that order; "Unknown" when none
    // names a language (unset, "C", "POSIX").
    static std::string Language();
    static void SetLanguage(std::optional<std::string> name);
    // "da_DK.UTF-8" -> "Danish"; exposed for tests and tools.
    static std::string LanguageFromLocale(std::string_view locale);

    // 32 lower-case hex digits, made once and kept in "device-id" in the data folder.
    static std::string UniqueIdentifier();

    static std::string Model();     // the machine's product name, else "PC"
    static std::string Platform();  // "Linux"

    static NetworkReachability InternetReachability();
    static void SetReachability(std::optional<NetworkReachability> reachability);

    static std::string PackageId();  // a setting; "com.corridors.game" by default
    static void SetPackageId(std::optional<std::string> id);
    static std::string Version();  // the build's version
    static void SetVersion(std::optional<std::string> version);

    // Screen brightness 0..255: the first backlight the machine reports, else 255.
    static int ScreenBrightness();
    static void SetScreenBrightness(std::optional<int> brightness);

    static bool HasVibrator();  // a desktop has none unless a test says so
    static void SetHasVibrator(std::optional<bool> has);
    // Raises OnVibrate (milliseconds) when there is a vibrator; a log line either way.
    static void Vibrate(int milliseconds);
    static Event<int>& OnVibrate();
    static int VibrationCount();

    // Moves the app out of sight (the window layer minimises the window when it hears this).
    static void SendToBackground();
    static Event<>& OnSendToBackground();
    static int SendToBackgroundCount();

    // Asks for the screen to take another size, as turning a phone does (the window layer resizes the
    // window when it hears this; headless nobody listens and the caller resizes the picture itself).
    // True when a window took the request.
    static bool RequestScreenSize(Vector2Int size);
    static Event<Vector2Int>& OnScreenSizeRequest();

    // Asks for a web address to be shown in the system browser (the window layer does it when it hears
    // this). Only http and https addresses are passed on; anything else is refused with a log line.
    static bool OpenURL(std::string_view url);
    static Event<const std::string&>& OnOpenURL();
    static std::string LastOpenedURL();

    // Puts a text on the system clipboard (the window layer hands it to the system when it hears this;
    // headless it is only kept). ClipboardText is the last text put there by the game.
    static void SetClipboardText(std::string_view text);
    static Event<const std::string&>& OnClipboardText();
    static std::string ClipboardText();

    static void ResetOverrides();
};

}  // namespace engine
