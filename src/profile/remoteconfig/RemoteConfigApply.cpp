// Checking fetched values and applying them over the cached record.

#include <climits>
#include <cmath>

#include "ads/AdsAttemptCounter.h"
#include "base/AudioManager.h"
#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/storage/Prefs.h"
#include "profile/UserProfile.h"
#include "profile/remoteconfig/RemoteConfig.h"

namespace game {

namespace {

// Turns fetched text into an int of at least `minimum`, or gives the reason it cannot. With a
// minimum of 1, "2" gives 2, "0" fails with "below 1", and "3000000000" reads as a 64-bit number
// but then fails with "out of range".
engine::Result<int> ReadWholeNumber(const std::string& text, int minimum) {
    long long value = 0;
    // The 64-bit read comes first because a double cannot hold every large whole number exactly.
    // The double branch is for spellings the integer reader turns down: a value equal to its own
    // floor is accepted, while 2.5 has floor 2 and is refused.
    if (auto whole = engine::Numbers::ParseInt64(text)) {
        value = *whole;
    } else if (auto number = engine::Numbers::ParseDouble(text); number && std::isfinite(*number) &&
                                                                 std::floor(*number) == *number &&
                                                                 std::fabs(*number) < 9.0e18) {
        // The bound of 9.0e18 lies below the largest long long, about 9.22e18, so this cast is
        // defined. Casting first and checking afterwards would be undefined behaviour for huge
        // values.
        value = static_cast<long long>(*number);
    } else {
        return engine::Fail("not a whole number");
    }
    // The range test must stand before the narrowing cast below, which would otherwise change the
    // value. Once it has passed, a minimum of CORRIDORS_NO_MIN (INT_MIN) cannot refuse anything.
    if (value < INT_MIN || value > INT_MAX) return engine::Fail("out of range");
    if (value < minimum) return engine::Fail("below " + std::to_string(minimum));
    return static_cast<int>(value);
}

// Float counterpart of ReadWholeNumber: fractions are accepted, and the minimum is still a whole
// number, so with minimum 0 a text of "-0.5" is refused as below 0.
engine::Result<float> ReadNumber(const std::string& text, int minimum) {
    auto number = engine::Numbers::ParseDouble(text);
    // The 3.0e38 limit is a little under the largest float, about 3.4e38, so the cast at the end
    // cannot overflow to infinity. `number` is tested first because the later terms dereference
    // it.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > 3.0e38)
        return engine::Fail("not a number");
    // The "no minimum" marker is tested by itself here, unlike in ReadWholeNumber: a float may
    // properly lie below INT_MIN, so comparing -3e9 with the marker would refuse it.
    if (minimum != CORRIDORS_NO_MIN && *number < minimum)
        return engine::Fail("below " + std::to_string(minimum));
    return static_cast<float>(*number);
}

// Must match the name of the list in CORRIDORS_REMOTE_CONFIG_FIELDS letter for letter. After a
// rename on one side alone, the list would drop to the strict path below, where one bad item
// refuses the whole text.
constexpr std::string_view kThemeShopLevels = "abtest_ingame_theme_display_levelno_list";

// Parses one list field from a text; false (with the reason) when an item is not a number or the
// list is too short for its readers.
bool ParseListInto(const RemoteConfigField& list, const std::string& text, RemoteConfigData& record,
                   std::string& reason) {
    // This one list is read leniently and cannot fail: "16,abc,20" stores {16, 20} and logs "abc".
    // Its fewest-items value is not looked at on this path; the table gives 0, so an empty result
    // is acceptable.
    if (list.kind == RemoteFieldKind::IntList && std::string_view(list.name) == kThemeShopLevels) {
        // One mistyped level must not take the offer away from the others.
        std::vector<std::string> skipped;
        std::vector<int> items = RemoteConfigData::ParseIntListSkipping(text, skipped);
        for (const std::string& item : skipped)
            engine::Log::Warning("RemoteConfig: " + std::string(list.name) + " item \"" + item +
                                 "\" is not a whole number; skipped");
        // std::get throws when the variant holds another member type. The kind test above prevents
        // that, because the table sets IntList together with a pointer to a std::vector<int>
        // member.
        record.*std::get<std::vector<int> RemoteConfigData::*>(list.ref) = std::move(items);
        return true;
    }
    if (list.kind == RemoteFieldKind::IntList) {
        auto items = RemoteConfigData::ParseIntList(text);
        // The comma operator stores the reason and then returns false. The record has not been
        // touched at this point, so a refused text leaves the old list as it was.
        if (!items) return reason = items.error(), false;
        // Guards readers that expect a certain number of items. AIRematchCapRange_List needs 2:
        // "2,4" passes, while "2" parses well but is refused as too short.
        if (static_cast<int>(items->size()) < list.minimum) return reason = "too few items", false;
        record.*std::get<std::vector<int> RemoteConfigData::*>(list.ref) = std::move(*items);
        return true;
    }
    // What remains is the float list: both callers pass fields that have a source text, and the
    // table gives a source to the two list kinds alone.
    auto items = RemoteConfigData::ParseFloatList(text);
    if (!items) return reason = items.error(), false;
    if (static_cast<int>(items->size()) < list.minimum) return reason = "too few items", false;
    record.*std::get<std::vector<float> RemoteConfigData::*>(list.ref) = std::move(*items);
    return true;
}

void LogRefused(std::string_view key, const std::string& value, const std::string& reason) {
    engine::Log::Warning("RemoteConfig: " + std::string(key) + " = \"" + value + "\" not applied (" + reason +
                         "); the last good value stays");
}

}  // namespace

// Writes into the caller's `working` record key by key, so whatever is skipped or refused keeps
// the value it came in with. One bad value does not stop the loop. For example,
// ads_frequency_attempt has minimum 1: a fetched "0" is logged and the earlier number stays, while
// the next key is still applied.
void RemoteConfig::ApplyFetchedValues(RemoteConfigData& working) const {
    const engine::RemoteConfigService& service = engine::RemoteConfigService::Instance();
    for (std::string_view key : RemoteConfigTable::FetchOrder()) {
        if (!IsKnown(key)) continue;
        const RemoteConfigField* field = RemoteConfigTable::Find(key);
        auto fetched = service.GetValue(key);
        // `field` is null for a key the table does not hold, so it is tested before being
        // dereferenced. Fixed fields and parsed lists have `fetched` false and are passed over; a
        // list changes through its source text instead.
        if (!field || !field->fetched || !fetched) continue;
        const std::string& raw = *fetched;
        switch (field->kind) {
            case RemoteFieldKind::Int: {
                auto value = ReadWholeNumber(raw, field->minimum);
                if (value) {
                    working.*std::get<int RemoteConfigData::*>(field->ref) = *value;
                } else {
                    LogRefused(key, raw, value.error());
                }
                break;
            }
            case RemoteFieldKind::Float: {
                auto value = ReadNumber(raw, field->minimum);
                if (value) {
                    working.*std::get<float RemoteConfigData::*>(field->ref) = *value;
                } else {
                    LogRefused(key, raw, value.error());
                }
                break;
            }
            case RemoteFieldKind::Text: {
                // A text and the lists parsed from it change together or not at all.
                RemoteConfigData candidate = working;
                std::string reason;
                bool good = true;
                // The trial run goes into the copy. Once a list fails, `good` short-circuits the
                // remaining parses, so `reason` keeps the message of the first failure. A text
                // with no lists leaves the loop empty and is accepted whatever it says.
                for (const RemoteConfigField* list : RemoteConfigTable::ListsOf(key)) {
                    good = good && ParseListInto(*list, raw, candidate, reason);
                }
                if (!good) {
                    LogRefused(key, raw, reason);
                    // Leaves the switch, not the loop over keys: `working` keeps both its old text
                    // and its old lists, and the next key follows.
                    break;
                }
                // The same text has just parsed without error for every one of these lists, so the
                // result needs no second check. Parsing into `working` directly, instead of
                // copying the candidate back, touches just these lists and the text below.
                for (const RemoteConfigField* list : RemoteConfigTable::ListsOf(key)) {
                    ParseListInto(*list, raw, working, reason);
                }
                working.*std::get<std::string RemoteConfigData::*>(field->ref) = raw;
                break;
            }
            // The list kinds would land here, but their `fetched` flag is false in the table, so
            // the test above has already skipped them.
            default:
                break;
        }
    }
}

// Brings each list back in line with its source text within one record. This matters for a record
// read from the cache, where a text and its list are separate JSON members and can disagree. If
// the text does not parse, the list already in the record is kept and the reason logged.
void RemoteConfig::ReparseLists(RemoteConfigData& working) {
    for (const RemoteConfigField& list : RemoteConfigTable::Fields()) {
        // A null source marks a field that is not a list. Without this skip the next lines would
        // read through a null member pointer.
        if (list.source == nullptr) continue;
        std::string reason;
        if (!ParseListInto(list, working.*list.source, working, reason)) {
            engine::Log::Warning(std::string("RemoteConfig: ") + list.name + " not parsed again (" + reason +
                                 "); the cached list stays");
        }
    }
}

// Pushes values to places that keep their own copy and do not read the record: the ad attempt
// counter and the preferences. A changed record has no effect there until this runs again.
void RemoteConfig::RunSideEffects(const RemoteConfigData& working) {
    AdsAttemptCounter::_AttemptCountToShowAd = working.ads_frequency_attempt;
    engine::Prefs::SetInt("OtherModesUnlockLevel", working.OtherModesUnlockLevel);
    // The remote joystick default is applied only while "FirstTimeGameLoaded" still reads 0 and
    // the profile's last unlocked level is at most 1, so players further on keep their setting.
    // Without a profile the step is skipped.
    if (engine::Prefs::GetInt("FirstTimeGameLoaded") == 0) {
        if (UserProfile* profile = UserProfile::Instance();
            profile && profile->GetLastUnlockLevel(GameModes::NotDefined) <= 1) {
            // Exactly 1 switches the joystick on. The field has no minimum, so any other number,
            // such as 0, 2 or -1, switches it off.
            AudioManager::SetJoyStickStatus(working.joystick_default == 1);
        }
    }
    engine::Prefs::SetInt("SpotAd_Download_Start_SessionCount", working.SpotAd_Download_Start_SessionCount);
}

}  // namespace game
