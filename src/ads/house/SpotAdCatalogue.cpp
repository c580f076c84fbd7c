/*
 * Turns catalogue text into rows, priority lists and store links, with plain functions that share
 * no state. Both parsers cut the text into lines and fields, read the common first seven through
 * IdentityFields and keep Google rows with bare image names, the first of each GameId. The Filter
 * functions reduce a priority list to known ids, and BuildParentList and AppendChildList turn such
 * ids into rows for display. StoreLink and HouseAdTypeFor stand apart from that path and work on
 * single strings. A malformed row is skipped without giving up the rest of the text.
 */
#include "ads/house/SpotAdCatalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"

namespace game::spot_ad {

namespace {

// Index 10 is the highest field read without a size check of its own, so both parsers need at
// least this many fields.
constexpr std::size_t kMinFields = 11;

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines = SplitList(text, '\n');
    if (!lines.empty()) lines.erase(lines.begin());  // the header, whatever it holds
    return lines;
}

// Empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool HasGameId(const std::vector<SpotAdDetails>& rows, std::string_view id) {
    return std::any_of(rows.begin(), rows.end(), [&](const SpotAdDetails& row) { return row.GameId == id; });
}

bool IsGoogle(const SpotAdDetails& row) {
    // The search is case-sensitive and relies on the parsers having put Plateform through Upper.
    // It is a substring test, so a field naming several platforms also qualifies.
    return !IsBlank(row.Plateform) && row.Plateform.find("GOOGLE") != std::string::npos;
}

// A row whose image names could leave the cache folder is not taken at all.
bool HasBareNames(const SpotAdDetails& row) {
    if (IsBareFileName(row.IconName) && IsBareFileName(row.BannerName)) return true;
    // The id comes from the catalogue text, so it is cut to 40 characters to keep the log line
    // short.
    engine::Log::Warning("house ads: skipped catalogue row " + row.GameId.substr(0, 40) +
                         ": its image names are not plain file names");
    return false;
}

std::optional<int> WholeInt(std::string_view text) {
    const std::string trimmed = Trim(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    // The number has to fill the whole trimmed text: "12" gives 12, while "12a" stops before the
    // end and gives none. Overflow is reported through ec.
    if (trimmed.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::string Join(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) {
        if (!joined.empty()) joined += ';';
        joined += id;
    }
    return joined;
}

// The result points into rows, so it is valid only as long as that vector is not changed.
const SpotAdDetails* FirstOtherApp(const std::vector<SpotAdDetails>& rows, std::string_view id,
                                   const OwnApp& own) {
    for (const SpotAdDetails& row : rows)
        if (row.GameId == id && row.PackageName != own.packageName) return &row;
    return nullptr;
}

}  // namespace

// The casts matter because isspace is undefined for negative char values. Text that is all spaces
// gives an empty string.
std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::vector<std::string> SplitList(std::string_view list, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        // Empty pieces are kept, so columns hold their positions: "a,,b" gives "a", "" and "b",
        // and a separator at the end adds an empty last piece.
        const std::size_t at = list.find(separator, start);
        pieces.emplace_back(
            list.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

namespace {

// The first seven fields, the same in both layouts: the app's id, name, pictures and store ids.
SpotAdDetails IdentityFields(const std::vector<std::string>& f) {
    SpotAdDetails row;
    // Ids are trimmed because they are compared and put into links; the names are kept as written.
    // Callers check the field count first, as nothing here does.
    row.GameId = Trim(f[0]);
    row.GameName = f[1];
    row.IconName = f[2];
    row.BannerName = f[3];
    row.IOSAppId = Trim(f[4]);
    row.WindowAppId = Trim(f[5]);
    row.PackageName = Trim(f[6]);
    return row;
}

}  // namespace

DownloadedCatalogue ParseCatalogue(std::string_view text, const OwnApp& own) {
    DownloadedCatalogue catalogue;
    for (const std::string& line : Lines(text)) {
        if (IsBlank(line)) continue;
        const std::vector<std::string> f = SplitList(line, ',');
        if (f.size() < kMinFields) continue;
        SpotAdDetails row = IdentityFields(f);
        row.GameDispalyPriorityParent = f[7];
        row.GameDispalyPriorityChild = f[8];
        row.Plateform = Upper(f[9]);
        row.GameType = Upper(f[10]);
        // The remaining columns are optional, so each is checked against the row's own length.
        if (f.size() > 11) row.ReferalShuffix = Upper(f[11]);
        if (f.size() > 18 && !IsBlank(f[18])) row.UpdateDateAndTime = f[18];

        // Own data is taken before the filters below, so this app's row counts even if its
        // platform or image names rule it out. When several rows match, the last one wins. It also
        // has to come before the move, which empties row.
        if (!row.PackageName.empty() && row.PackageName == own.packageName)
            catalogue.own =
                OwnRow{row.GameDispalyPriorityParent, row.GameDispalyPriorityChild, row.ReferalShuffix};
        // HasBareNames stands last so that its warning is logged only for rows that pass the other
        // tests.
        if (!HasGameId(catalogue.rows, row.GameId) && IsGoogle(row) && HasBareNames(row))
            catalogue.rows.push_back(std::move(row));
    }
    return catalogue;
}

PackagedCatalogue ParsePackagedCatalogue(std::string_view text, const OwnApp& own) {
    PackagedCatalogue catalogue;
    for (const std::string& line : Lines(text)) {
        if (IsBlank(line)) continue;
        const std::vector<std::string> f = SplitList(line, ',');
        if (f.size() < kMinFields) continue;
        SpotAdDetails row = IdentityFields(f);
        row.Plateform = Upper(f[7]);
        row.GameType = Upper(f[8]);
        row.ReferalShuffix = Upper(f[9]);
        if (f.size() > 16 && !IsBlank(f[16])) row.UpdateDateAndTime = f[16];
        // Set ahead of the filters, so a row that is left out still supplies the code; blank and
        // short lines do not touch it.
        catalogue.referalShuffix = row.ReferalShuffix;

        // A match on either id is enough to treat the row as this app's own.
        const bool other = row.PackageName != own.packageName && row.WindowAppId != own.windowsAppId;
        if (!HasGameId(catalogue.rows, row.GameId) && IsGoogle(row) && other && HasBareNames(row))
            catalogue.rows.push_back(std::move(row));
    }
    return catalogue;
}

std::vector<SpotAdUpdateTime> ParseStamps(std::string_view text) {
    std::vector<SpotAdUpdateTime> stamps;
    for (const std::string& entry : SplitList(text, ',')) {
        const std::vector<std::string> pieces = SplitList(entry, ';');
        // The comma that FormatStamps writes after the last stamp yields one empty entry, which
        // has a single piece and is dropped here.
        if (pieces.size() > 1) stamps.push_back({pieces[0], pieces[1]});
    }
    return stamps;
}

std::string FormatStamps(const std::vector<SpotAdUpdateTime>& stamps) {
    std::string text;
    for (const SpotAdUpdateTime& stamp : stamps) text += stamp.GameId + ";" + stamp.UpdateDateAndTime + ",";
    return text;
}

std::string FilterParentList(std::string_view list, const std::vector<SpotAdDetails>& rows,
                             const OwnApp& own) {
    // A blank list comes back unchanged instead of being matched against the rows.
    if (IsBlank(list)) return std::string(list);
    std::vector<std::string> kept;
    for (const std::string& id : SplitList(list)) {
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const SpotAdDetails& row) {
            // Only the row's id is raised to upper case, so the list has to arrive in upper case,
            // without spaces around its ids.
            return Upper(row.GameId) == id && row.PackageName != own.packageName &&
                   row.WindowAppId != own.windowsAppId;
        });
        if (listed) kept.push_back(id);
    }
    return Join(kept);
}

// This app's own id may stay in the list here; AppendChildList leaves it out later through
// FirstOtherApp.
std::string FilterChildList(std::string_view list, const std::vector<SpotAdDetails>& rows) {
    if (IsBlank(list)) return std::string(list);
    std::vector<std::string> kept;
    for (const std::string& id : SplitList(list)) {
        const bool listed = std::any_of(rows.begin(), rows.end(),
                                        [&](const SpotAdDetails& row) { return Upper(row.GameId) == id; });
        if (listed) kept.push_back(id);
    }
    return Join(kept);
}

std::vector<SpotAdDetails> BuildParentList(std::string_view list, const std::vector<SpotAdDetails>& rows,
                                           const OwnApp& own) {
    std::vector<SpotAdDetails> apps;
    // The list sets the order, and ids without a row are passed over. An id listed twice yields
    // its row twice.
    for (const std::string& id : SplitList(list))
        if (const SpotAdDetails* row = FirstOtherApp(rows, id, own)) apps.push_back(*row);
    return apps;
}

void AppendChildList(std::string_view list, const std::vector<SpotAdDetails>& rows, const OwnApp& own,
                     std::vector<SpotAdDetails>& into) {
    for (const std::string& id : SplitList(list)) {
        const SpotAdDetails* row = FirstOtherApp(rows, id, own);
        // The check covers rows already in the vector before the call as well as those added by
        // this loop.
        if (row && !HasGameId(into, row->GameId)) into.push_back(*row);
    }
}

bool IsBareFileName(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..png" fails as well as "../a.png".
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f;
    });
}

bool IsStorePackageId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '.';
    });
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // The high four bits give the first digit and the low four the second: a space, 0x20,
            // becomes "%20".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

std::optional<std::string> StoreLink(std::string_view packageName, std::string_view referalShuffix) {
    // The id goes into the link unencoded, so this check has to come first. The campaign code may
    // hold anything: a space in it becomes "%20" and, after the second pass, "%2520".
    if (!IsStorePackageId(packageName)) return std::nullopt;
    // The code is a value inside the referrer, which is itself one value of the link: encoded for
    // both, so no code can add parameters to either.
    return "market://details?id=" + std::string(packageName) + "&referrer=utm_source%3DSA%26utm_campaign%3D" +
           PercentEncode(PercentEncode(referalShuffix));
}

std::string LandscapeName(std::string_view iconName) {
    std::string name(iconName);
    // Only the first ".png" in lower case is replaced; a name without one is returned as it is.
    if (const auto at = name.find(".png"); at != std::string::npos) name.replace(at, 4, ".jpg");
    return name;
}

float StripWidth(StripKind kind, int apps, float parentWidth, bool resized) {
    // Three apps want 105 * 3 + 40 = 355 on a resized gameplay strip and 135 * 3 + 30 = 435 on the
    // level-complete one. A parent 400 wide cuts the latter to 400.
    const float wanted =
        kind == StripKind::Gameplay ? 105.0f * apps + (resized ? 40.0f : 0.0f) : 135.0f * apps + 30.0f;
    return std::min(parentWidth, wanted);
}

int HouseAdTypeFor(std::string_view value, std::string_view parentName) {
    if (value.empty()) return 0;
    if (value.find(';') == std::string_view::npos) {
        // Without a ";" only a single digit is accepted: "3" gives 3, while "12" and "x" give 0.
        if (value.size() != 1 || IsBlank(value)) return 0;
        return WholeInt(value).value_or(0);
    }
    // Only the part before the first ";" is used. With "A_2_x,B_3;C" and the parent "b", the entry
    // "B_3" matches regardless of case and gives 3.
    const std::string first(value.substr(0, value.find(';')));
    const std::string parent = Upper(Trim(parentName));
    int type = 0;
    bool matched = false;
    for (const std::string& raw : SplitList(first, ',')) {
        const std::string entry = Trim(raw);
        const auto underscore = entry.find('_');
        if (entry.empty() || underscore == std::string::npos) continue;
        if (Upper(Trim(entry.substr(0, underscore))) != parent) continue;
        matched = true;
        std::string after = entry.substr(underscore + 1);
        // Anything after a second underscore is cut: "2_x" becomes "2". With no second underscore,
        // find returns npos and the text stays whole.
        after = after.substr(0, after.find('_'));
        // A later match replaces an earlier one, but an empty number leaves it alone: "A_4,A_"
        // still gives 4.
        if (!after.empty()) type = WholeInt(after).value_or(0);
    }
    // With no entry for this parent, the first part itself may be the number, so "2;C" gives 2 and
    // "A_2;C" gives 0.
    return matched ? type : WholeInt(first).value_or(0);
}

}  // namespace game::spot_ad
