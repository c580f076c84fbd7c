#pragma once
// The app store's services, as far as the game asks them: the currency in which the store shows the
// player its prices (an ISO 4217 code such as "EUR"; a device without a store account reports none),
// the in-app update service and the in-app review service, whose outcomes are settings.
//
// The code is a setting: SetPriceCurrencyCode (tests), else the environment variable
// CORRIDORS_STORE_CURRENCY, else none. A value that is not three ASCII letters is refused with one log
// line and counts as none; letter case is passed on as given, since the store's codes are upper case
// and anything else is not one of them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AppStoreStandIn {
public:
    static std::optional<std::string> PriceCurrencyCode();
    // Overrides the environment; std::nullopt clears the override (the environment decides again).
    static void SetPriceCurrencyCode(std::optional<std::string> code);
    // Three ASCII letters.
    static bool IsCurrencyCodeShape(std::string_view code);

    // ---- the store's update service -------------------------------------------------------------
    // What the update check reports: CORRIDORS_STORE_UPDATE = "available", "none" or "error"
    // (default "none"), or the test override. One log line per check and per flow started.
    enum class UpdateCheck { Available, None, Error };
    static UpdateCheck CheckForUpdate();
    static void SetUpdateCheck(std::optional<UpdateCheck> outcome);
    // Whether an immediate update may delete asset packs (the stand-in always allows it).
    static bool IsImmediateUpdateAllowed() { return true; }
    // The immediate (full-screen) update flow; the stand-in logs it and reports it ended.
    static void StartImmediateUpdate(bool allowAssetPackDeletion);
    static int ImmediateUpdatesStarted();

    // ---- the store's review service ---------------------------------------------------------------
    // CORRIDORS_STORE_REVIEW = "ok" (default), "request-error" (preparing fails) or "launch-error"
    // (the sheet fails), or the test override.
    enum class ReviewOutcome { Ok, RequestError, LaunchError };
    static void SetReviewOutcome(std::optional<ReviewOutcome> outcome);
    // Prepares a review request: true when one came back.
    static bool RequestReviewFlow();
    // Shows the review sheet for a prepared request: true when it was shown.
    static bool LaunchReviewFlow();
    static int ReviewSheetsShown();
    // How long the stand-in's review sheet or update flow takes before it reports its end (seconds,
    // 0 unless CORRIDORS_STORE_FLOW_SECONDS says otherwise). A sheet the player sees closes by itself
    // after this long when it is set.
    static float OverlaySeconds();

    // ---- the sheet the store puts over the game ---------------------------------------------------
    // Where a window shows the game, a shown review sheet or update flow stays up as a sheet over it
    // until the player closes it (the game draws it and hands the close back here); headless, and in
    // the suites, the flows only record and end at once.
    enum class Sheet { None, Review, Update };
    static void SetSheetsWaitForPlayer(bool wait);
    static bool SheetsWaitForPlayer();
    static Sheet OpenSheet();
    static bool SheetOpen() { return OpenSheet() != Sheet::None; }
    // The player's answer: the update taken or not, the review sent or not. Closing with nothing open
    // does nothing.
    static void CloseSheet(bool accepted);
    // Answers the player gave on a sheet: sent reviews and taken updates (the stand-in installs nothing).
    static int SheetsAccepted();
    // ---- store pages -------------------------------------------------------------------------------
    // A store link ("market://details?id=..."): recorded and logged. When CORRIDORS_STORE_PAGE_URL names
    // a web page, that page is opened with the link's query appended ("<page>?id=...&referrer=...").
    static void OpenStoreLink(std::string_view link);
    static std::vector<std::string> OpenedStoreLinks();

    // Forgets the overrides and the counts (tests).
    static void Reset();
};

}  // namespace engine
