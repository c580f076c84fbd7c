/*
 * Answers the game's questions about the machine and passes its requests on to listeners. One
 * mutex-guarded state holds the overrides, the cached id, the counters and the last address and
 * clipboard text. Getters prefer an override, then fall back to the environment, system files,
 * network interfaces or a fixed default. Requests such as Vibrate or OpenURL record what happened
 * under the lock, release it and then raise an event, so a listener may call back into Device.
 */
#include "engine/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <random>
#include <utility>

#include "engine/codec/Crypto.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

#ifndef CORRIDORS_VERSION
// Used when the build defines no version.
#define CORRIDORS_VERSION "0"
#endif

namespace engine {

namespace {

// An empty optional means no override is set, so the getter works out the real answer or uses its
// default.
struct DeviceState {
    std::mutex mutex;
    std::optional<std::string> language;
    std::optional<NetworkReachability> reachability;
    std::optional<std::string> packageId;
    std::optional<std::string> version;
    std::optional<bool> hasVibrator;
    std::optional<int> brightness;
    // The data folder that the cached id belongs to; a different folder makes the cache stale.
    std::filesystem::path idFolder;
    std::string id;
    int vibrations = 0;
    int backgrounds = 0;
    std::string lastUrl;
    std::string clipboard;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Accepts exactly the form MakeIdentifier writes: 32 hex digits, none of them upper case.
bool IsIdentifier(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Sixteen random bytes, written as two hex digits each, give the 32 characters IsIdentifier
// expects.
std::string MakeIdentifier() {
    std::random_device entropy;
    Bytes bytes(16);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(entropy());
    return Crypto::Hex(bytes);
}

// Judges by the interfaces that are up, not by contacting a server, so a working local network
// counts even without a route to the internet. A failed listing counts as not reachable.
NetworkReachability ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability best = NetworkReachability::NotReachable;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read. Loopback is skipped because it is up even on a machine with no network.
        if (!it->ifa_addr || !(it->ifa_flags & IFF_UP) || !(it->ifa_flags & IFF_RUNNING) ||
            (it->ifa_flags & IFF_LOOPBACK)) {
            continue;
        }
        const int family = it->ifa_addr->sa_family;
        // Other families, such as the link-layer entries Linux also lists, say nothing about an IP
        // address.
        if (family != AF_INET && family != AF_INET6) continue;
        const std::string_view name = it->ifa_name ? it->ifa_name : "";
        // Mobile links are recognised only by the start of the interface name: "wwan0" is a
        // carrier link, while "eth0" or "wlan0" counts as local.
        const bool carrier =
            name.rfind("wwan", 0) == 0 || name.rfind("rmnet", 0) == 0 || name.rfind("ppp", 0) == 0;
        if (!carrier) {
            // A local network beats a carrier link, so the search can stop here; after a carrier
            // link it goes on, in case a local one follows.
            best = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    // The break above also ends up here, so the list is freed on each path that obtained it.
    freeifaddrs(list);
    return best;
}

}  // namespace

std::string Device::LanguageFromLocale(std::string_view locale) {
    // Several codes may share a name: "iw" and "in" are the older codes for Hebrew and Indonesian,
    // and "nb", "nn" and "no" all give Norwegian.
    static const std::array<std::pair<const char*, const char*>, 45> kNames = {{
        {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
        {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
        {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},      {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"sr", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
        {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},
    }};
    // Takes the leading letters in lower case: "da_DK.UTF-8" gives "da". "C" and "POSIX" give "c"
    // and "posix", which match no entry and end as "Unknown".
    std::string code;
    for (const char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Chinese is split by script, which the language code alone doesn't tell. "zh_TW" and
    // "zh-Hant" are traditional, while "zh_CN" or a bare "zh" is simplified. The match is
    // case-sensitive.
    if (code == "zh") {
        const std::string_view rest = locale.substr(2);
        const bool traditional =
            rest.find("TW") != std::string_view::npos || rest.find("HK") != std::string_view::npos ||
            rest.find("Hant") != std::string_view::npos || rest.find("MO") != std::string_view::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    if (code == "hi") return "Hindi";
    for (const auto& [iso, name] : kNames) {
        if (code == iso) return name;
    }
    return "Unknown";
}

std::string Device::Language() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.language) return *state.language;
    }
    // The first variable that is set and not empty decides alone: with LC_ALL as "C" the answer is
    // "Unknown", even if LANG names Danish.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageFromLocale(value);
    }
    return "Unknown";
}

void Device::SetLanguage(std::optional<std::string> name) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.language = std::move(name);
}

// The lock is held through reading, making and writing, so two threads asking at once in this
// process get the same id.
std::string Device::UniqueIdentifier() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const auto folder = Paths::DataFolder();
    // The cached id counts only while the data folder is unchanged; after a switch, the id is read
    // or made for the new folder.
    if (!state.id.empty() && state.idFolder == folder) return state.id;
    const auto file = folder / "device-id";
    std::string id;
    if (auto text = Files::ReadText(file)) {
        // The file is written with a closing newline, which must go before the length check in
        // IsIdentifier.
        id = *text;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (!IsIdentifier(id)) {
            Log::Warning("device: stored id is damaged; making a new one");
            id.clear();
        }
    }
    if (id.empty()) {
        id = MakeIdentifier();
        // A failed write is only logged. The id is still cached below, so it stays the same until
        // the folder changes or the overrides are reset.
        if (auto written = Files::WriteAtomic(file, id + "\n"); !written) {
            Log::Warning("device: cannot keep the id: " + written.error());
        }
    }
    state.idFolder = folder;
    state.id = id;
    return id;
}

std::string Device::Model() {
    // A missing, unreadable or blank product name falls through to "PC".
    if (auto product = Files::ReadText("/sys/devices/virtual/dmi/id/product_name")) {
        std::string name = *product;
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        if (!name.empty()) return name;
    }
    return "PC";
}

std::string Device::Platform() {
    return "Linux";
}

// The lock covers only the override; the interfaces are probed without it and afresh on each call.
NetworkReachability Device::InternetReachability() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.reachability) return *state.reachability;
    }
    return ProbeInterfaces();
}

void Device::SetReachability(std::optional<NetworkReachability> reachability) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.reachability = reachability;
}

std::string Device::PackageId() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.packageId.value_or("com.corridors.game");
}

void Device::SetPackageId(std::optional<std::string> id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.packageId = std::move(id);
}

std::string Device::Version() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.version.value_or(CORRIDORS_VERSION);
}

void Device::SetVersion(std::optional<std::string> version) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.version = std::move(version);
}

int Device::ScreenBrightness() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.brightness) return *state.brightness;
    }
    const auto backlights = Files::List("/sys/class/backlight", Files::Kind::Folders);
    // If the folder can't be listed, the list is empty and the result is full brightness. A
    // backlight with unreadable numbers is passed over for the next.
    for (const auto& name : backlights.value_or({})) {
        const auto folder = std::filesystem::path("/sys/class/backlight") / name;
        const auto level = Numbers::ParseInt(Files::ReadText(folder / "brightness").value_or(""));
        const auto most = Numbers::ParseInt(Files::ReadText(folder / "max_brightness").value_or(""));
        // Multiplying before dividing keeps the integer result from dropping to 0: level 600 of
        // 1200 gives 153000 / 1200 = 127. A maximum of zero is ruled out first.
        if (level && most && *most > 0) return std::clamp(*level * 255 / *most, 0, 255);
    }
    return 255;
}

void Device::SetScreenBrightness(std::optional<int> brightness) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.brightness = brightness;
}

bool Device::HasVibrator() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.hasVibrator.value_or(false);
}

void Device::SetHasVibrator(std::optional<bool> has) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.hasVibrator = has;
}

void Device::Vibrate(int milliseconds) {
    // HasVibrator takes the same non-recursive mutex, so it must be called before this method
    // locks it. Without a vibrator, nothing is counted or raised.
    if (!HasVibrator()) {
        Log::Debug("device: no vibrator for a " + std::to_string(milliseconds) + " ms vibration");
        return;
    }
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        ++state.vibrations;
    }
    Log::Debug("device: vibrate " + std::to_string(milliseconds) + " ms");
    OnVibrate().Invoke(milliseconds);
}

Event<int>& Device::OnVibrate() {
    static Event<int> event;
    return event;
}

int Device::VibrationCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.vibrations;
}

void Device::SendToBackground() {
    {
        // The request is counted even when nobody listens.
        auto& state = State();
        std::lock_guard lock(state.mutex);
        ++state.backgrounds;
    }
    if (!OnSendToBackground().HasSubscribers())
        Log::Info("device: sent to the background (no window to minimise)");
    OnSendToBackground().Invoke();
}

Event<>& Device::OnSendToBackground() {
    static Event<> event;
    return event;
}

int Device::SendToBackgroundCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.backgrounds;
}

// Unlike the other requests this one keeps no record; false tells the caller that nobody was
// listening.
bool Device::RequestScreenSize(Vector2Int size) {
    if (!OnScreenSizeRequest().HasSubscribers()) return false;
    OnScreenSizeRequest().Invoke(size);
    return true;
}

Event<Vector2Int>& Device::OnScreenSizeRequest() {
    static Event<Vector2Int> event;
    return event;
}

bool Device::OpenURL(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web || url.find_first_of(" \t\r\n\"'<>`") != std::string_view::npos) {
        // At most 200 characters reach the log, however long the address.
        Log::Warning("device: refused to open '" + std::string(url.substr(0, 200)) + "' (not a web address)");
        return false;
    }
    const std::string address(url);
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        state.lastUrl = address;
    }
    if (!OnOpenURL().HasSubscribers()) Log::Info("device: would open " + address + " (no window)");
    OnOpenURL().Invoke(address);
    // True means the address was accepted, not that a browser opened it; it is also returned when
    // nobody listens.
    return true;
}

Event<const std::string&>& Device::OnOpenURL() {
    static Event<const std::string&> event;
    return event;
}

std::string Device::LastOpenedURL() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.lastUrl;
}

void Device::SetClipboardText(std::string_view text) {
    // Listeners get this local copy, not the shared string, which another call could change while
    // they run.
    const std::string copied(text);
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        state.clipboard = copied;
    }
    OnClipboardText().Invoke(copied);
}

Event<const std::string&>& Device::OnClipboardText() {
    static Event<const std::string&> event;
    return event;
}

std::string Device::ClipboardText() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.clipboard;
}

// Clears the counters and recorded texts along with the overrides. Event subscribers stay, and so
// does the id file: the next UniqueIdentifier call reads it again.
void Device::ResetOverrides() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.language.reset();
    state.lastUrl.clear();
    state.clipboard.clear();
    state.reachability.reset();
    state.packageId.reset();
    state.version.reset();
    state.hasVibrator.reset();
    state.brightness.reset();
    state.id.clear();
    state.idFolder.clear();
    state.vibrations = 0;
    state.backgrounds = 0;
}

}  // namespace engine
