/*
 * Forwards four calls to the user profile and the remote configuration, adapting at compile time
 * to the members those types have. Each public method passes the current profile, or the
 * configuration type, to a template helper. The helper tests for the member with a requires
 * expression and otherwise compiles to a neutral result. The helpers must stay templates, because
 * only there does a missing member discard the branch instead of stopping the build.
 */
#include "frame/NeighbourLinks.h"

#include <type_traits>

#include "engine/core/GameObject.h"
#include "profile/UserProfile.h"

#include "engine/ui/CanvasScaler.h"
#if __has_include("profile/RemoteConfig.h")
#include "profile/RemoteConfig.h"
#define CORRIDORS_HAS_REMOTE_CONFIG 1
#endif

namespace game {

namespace {

// Each helper asks the type for the member first, so this file builds whichever members the facade
// has grown so far.

template <class Profile>
bool NativePopupOf(Profile* profile) {
    // The flag may be a method or a plain field; a plain bool cannot be called, so it falls
    // through to the second test.
    if constexpr (requires { bool(profile->isNativePopupOpens()); }) {
        return profile && profile->isNativePopupOpens();
    } else if constexpr (requires { bool(profile->isNativePopupOpens); }) {
        return profile && profile->isNativePopupOpens;
    } else {
        return false;
    }
}

template <class Profile>
void MatchCanvasOf([[maybe_unused]] Profile* profile, [[maybe_unused]] float match) {
    if constexpr (requires { profile->MainCanvas; }) {
        if (!profile || !profile->MainCanvas) return;
        if (auto* scaler = profile->MainCanvas->template GetComponent<engine::CanvasScaler>()) {
            scaler->matchWidthOrHeight = match;
        }
    }
}

template <class Profile>
void CountDayOf([[maybe_unused]] Profile* profile) {
    if constexpr (requires { profile->UpdateTotalPlayedDays(false); }) {
        if (profile) profile->UpdateTotalPlayedDays(false);
    }
}

#ifdef CORRIDORS_HAS_REMOTE_CONFIG
template <class Config>
void FetchWith() {
    if constexpr (requires(Config & config) { config.FetchDataAsync(); }) {
        Config* config = nullptr;
        if constexpr (requires { Config::instance(); }) {
            config = Config::instance();
        } else {
            config = engine::FindObjectOfType<Config>();
        }
        // The configuration object may not exist yet; the fetch is then skipped, not queued for
        // later.
        if (!config) return;
        // A routine is handed to the component to run, while for another return type the plain
        // call is enough.
        if constexpr (std::is_same_v<decltype(config->FetchDataAsync()), engine::Routine>) {
            config->StartCoroutine(config->FetchDataAsync());
        } else {
            config->FetchDataAsync();
        }
    }
}
#endif

}  // namespace

bool NeighbourLinks::IsNativePopupOpen() {
    return NativePopupOf(UserProfile::Instance());
}

void NeighbourLinks::SetMainCanvasMatch(float match) {
    MatchCanvasOf(UserProfile::Instance(), match);
}

void NeighbourLinks::CountPlayedDay() {
    CountDayOf(UserProfile::Instance());
}

void NeighbourLinks::FetchRemoteConfig() {
#ifdef CORRIDORS_HAS_REMOTE_CONFIG
    FetchWith<RemoteConfig>();
#endif
}

}  // namespace game
