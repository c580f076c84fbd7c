#pragma once
// The house-ad catalogue as plain text rules: the downloaded and the packaged CSV layouts, the stamp
// files, the priority lists, the store links and the house-banner type. No scene objects in here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/house/SpotAdDetails.h"

namespace game::spot_ad {

// What this app is, for recognising its own row and leaving it out of the lists.
struct OwnApp {
    std::string packageName;
    std::string windowsAppId;
};

struct OwnRow {
    std::string priorityParent;
    std::string priorityChild;
    std::string referalShuffix;
};

struct DownloadedCatalogue {
    std::vector<SpotAdDetails> rows;  // qualifying rows, first of each GameId
    std::optional<OwnRow> own;        // from the row carrying this app's package id
};

struct PackagedCatalogue {
    std::vector<SpotAdDetails> rows;            // without this app's own row
    std::optional<std::string> referalShuffix;  // column 9 of the last line read
};

DownloadedCatalogue ParseCatalogue(std::string_view text, const OwnApp& own);
PackagedCatalogue ParsePackagedCatalogue(std::string_view text, const OwnApp& own);

// "A;x,B;y," <-> entries; an entry without ";" is dropped.
std::vector<SpotAdUpdateTime> ParseStamps(std::string_view text);
std::string FormatStamps(const std::vector<SpotAdUpdateTime>& stamps);

// The priority lists reduced to ids the catalogue holds (the general one also without this app).
std::string FilterParentList(std::string_view list, const std::vector<SpotAdDetails>& rows,
                             const OwnApp& own);
std::string FilterChildList(std::string_view list, const std::vector<SpotAdDetails>& rows);

// The display lists in priority order; the kids one appends to `into` without repeating a GameId.
std::vector<SpotAdDetails> BuildParentList(std::string_view list, const std::vector<SpotAdDetails>& rows,
                                           const OwnApp& own);
void AppendChildList(std::string_view list, const std::vector<SpotAdDetails>& rows, const OwnApp& own,
                     std::vector<SpotAdDetails>& into);

// Entries of a ";"-separated list; an empty list still counts as one (empty) entry.
std::vector<std::string> SplitList(std::string_view list, char separator = ';');

// A downloaded name may name a cache file only when it is a bare file name.
bool IsBareFileName(std::string_view name);
// Letters, digits, "_" and "." only, not empty.
bool IsStorePackageId(std::string_view id);
std::string PercentEncode(std::string_view text);
// The store page of a package with our campaign code; none when the package id is not a plain one.
std::optional<std::string> StoreLink(std::string_view packageName, std::string_view referalShuffix);

// The landscape banner's name of an icon: ".png" becomes ".jpg".
std::string LandscapeName(std::string_view iconName);

// Which house banner a level-complete parent gets from the remote value (0: the plain strip).
int HouseAdTypeFor(std::string_view value, std::string_view parentName);

// The width of a house-ad strip of `apps` icons under a parent `parentWidth` wide: the level screen's
// strip widens by 40 once it is re-sized after showing; the level-complete strip keeps its width.
enum class StripKind { Gameplay, LevelComplete };
float StripWidth(StripKind kind, int apps, float parentWidth, bool resized);

std::string Trim(std::string_view text);
std::string Upper(std::string_view text);

}  // namespace game::spot_ad
