/*
 * Works out ownership and selection from three sources: the profile's owned lists, the status
 * strings in engine::Prefs and the catalogue. DecideRowLook only reports what a row should show
 * and store; its caller carries that out. A new selection needs DeselectAll before MarkSelected,
 * because the other order would reset the key just written, and SetActiveSelection only after
 * MarkSelected returned true. Ids and catalogue positions are used interchangeably, so an item's
 * Id has to equal its index in its list.
 */
#include "rewards/customise/CustomiseRules.h"

#include <algorithm>
#include <type_traits>

#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "profile/UserProfile.h"
#include "profile/UserProfileData.h"

namespace game::customise {

namespace {

const std::vector<std::string>& OwnedList(const UserProfileData& data, CustomiseKind kind) {
    // Avatar leaves the switch for the final return, a pattern repeated in several functions
    // below. A new kind that is not given its own case there would therefore be treated as an
    // avatar.
    switch (kind) {
        case CustomiseKind::Shape:
            return data._EnableShape;
        case CustomiseKind::Theme:
            return data._EnableTheme;
        case CustomiseKind::Avatar:
            break;
    }
    return data._EnableAvatar;
}

// These prefixes are part of the stored keys. Changing one makes saved selections unreadable, and
// every item of that kind then reads as "0".
const char* StatusPrefix(CustomiseKind kind) {
    switch (kind) {
        case CustomiseKind::Shape:
            return "statusShape";
        case CustomiseKind::Theme:
            return "statusTheme";
        case CustomiseKind::Avatar:
            break;
    }
    return "statusAvatar";
}

// Null for a negative position or one past the end. The pointer leads into the list itself, so it
// is valid only while that list is unchanged.
template <class Item>
const Item* At(const std::vector<Item>& list, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < list.size()
               ? &list[static_cast<std::size_t>(position)]
               : nullptr;
}

// With owned items 0, 1 and 2 at "1", "0" and "1", the keys of 0 and 2 become "0" and {0, 2} comes
// back. More than one selected item is thus cleared in a single pass.
template <class Item>
std::vector<int> DeselectIn(const std::vector<Item>& list, const UserProfileData& data, CustomiseKind kind) {
    std::vector<int> changed;
    for (const Item& item : list) {
        if (!IsOwned(data, kind, item.Id) || ReadStatus(kind, item.Id) != "1") continue;
        // Written before the availability check, so an unavailable theme loses its selection too
        // and is merely left out of the returned ids.
        WriteStatus(kind, item.Id, "0");
        // Compiled for themes only, so the other item types need no `available` field.
        if constexpr (std::is_same_v<Item, ThemeDetails>) {
            if (!item.available) continue;
        }
        changed.push_back(item.Id);
    }
    return changed;
}

}  // namespace

const char* RowWord(CustomiseKind kind) {
    switch (kind) {
        case CustomiseKind::Shape:
            return "shapeItem";
        case CustomiseKind::Theme:
            return "themeItem";
        case CustomiseKind::Avatar:
            break;
    }
    return "avatarItem";
}

std::string RowName(CustomiseKind kind, int id) {
    return std::string(RowWord(kind)) + "_" + std::to_string(id);
}

std::string StatusKey(CustomiseKind kind, int id) {
    return StatusPrefix(kind) + std::to_string(id);
}

std::string ReadStatus(CustomiseKind kind, int id) {
    return engine::Prefs::GetString(StatusKey(kind, id), "0");
}

void WriteStatus(CustomiseKind kind, int id, std::string_view value) {
    engine::Prefs::SetString(StatusKey(kind, id), std::string(value));
}

bool IsOwned(const UserProfileData& data, CustomiseKind kind, int id) {
    const std::vector<std::string>& owned = OwnedList(data, kind);
    // Owned ids are kept as text and compared exactly: id 7 matches "7" but not "07".
    return std::find(owned.begin(), owned.end(), std::to_string(id)) != owned.end();
}

// MarkSelected calls this for items already owned as well, so the record's add methods do meet
// repeated ids.
void AddToOwned(UserProfileData& data, CustomiseKind kind, int id) {
    switch (kind) {
        case CustomiseKind::Shape:
            data.AddToEnabledShapes(id);
            return;
        case CustomiseKind::Theme:
            data.AddToEnabledThemes(id);
            return;
        case CustomiseKind::Avatar:
            data.AddToEnabledAvatars(id);
            return;
    }
}

std::size_t ItemCount(const CustomiseData_Scriptable& catalogue, CustomiseKind kind) {
    switch (kind) {
        case CustomiseKind::Shape:
            return catalogue.ShapeDataList.size();
        case CustomiseKind::Theme:
            return catalogue.ThemeDataList.size();
        case CustomiseKind::Avatar:
            break;
    }
    return catalogue.AvatarDataList.size();
}

ProductType ProductOf(const CustomiseData_Scriptable& catalogue, CustomiseKind kind, int position) {
    switch (kind) {
        case CustomiseKind::Shape:
            if (const auto* item = At(catalogue.ShapeDataList, position)) return item->productType;
            break;
        case CustomiseKind::Theme:
            if (const auto* item = At(catalogue.ThemeDataList, position)) return item->productType;
            break;
        case CustomiseKind::Avatar:
            if (const auto* item = At(catalogue.AvatarDataList, position)) return item->productType;
            break;
    }
    // A position outside the list reads as DefaultOff, so this result alone does not prove that
    // the item exists.
    return ProductType::DefaultOff;
}

int PriceOf(const CustomiseData_Scriptable& catalogue, CustomiseKind kind, int position) {
    switch (kind) {
        case CustomiseKind::Shape:
            if (const auto* item = At(catalogue.ShapeDataList, position)) return item->Coins;
            break;
        case CustomiseKind::Theme:
            if (const auto* item = At(catalogue.ThemeDataList, position)) return item->Coins;
            break;
        case CustomiseKind::Avatar:
            if (const auto* item = At(catalogue.AvatarDataList, position)) return item->Coins;
            break;
    }
    // Zero also stands for a position outside the list, not just for an item priced at 0.
    return 0;
}

// The order of the checks matters: ownership outranks the product type, and DefaultOn outranks the
// in-game rule. A Coin theme that is not owned gives `coin` in the shop but `checkOff` and status
// "0" on an in-game row; once owned with status "1" it gives `checkOn` on both.
RowLook DecideRowLook(ProductType type, bool owned, std::string_view status, bool inGameRow,
                      bool isFirstSetData) {
    RowLook look;
    if (owned) {
        // Any value but "0" shows as selected here; only "1" counts for deselect-all and start-up.
        if (status != "0") {
            look.checkOn = true;
            // Only the first fill may move the selected row to the front, so a later refresh
            // leaves the list's order alone.
            look.moveFirst = isFirstSetData;
        } else {
            look.checkOff = true;
        }
        return look;
    }
    if (type == ProductType::DefaultOn) {
        // Once the caller has stored this ownership, the next call takes the owned branch and
        // follows the saved status, so the default does not override a later choice.
        look.addToOwned = true;
        look.writeStatus = "1";
        look.checkOn = true;
        return look;
    }
    if (inGameRow) {
        // Ownership is not granted here, unlike for DefaultOff below; it comes when the item is
        // selected, through MarkSelected.
        look.writeStatus = "0";
        look.checkOff = true;
        return look;
    }
    switch (type) {
        case ProductType::DefaultOff:
            look.addToOwned = true;
            look.writeStatus = "0";
            look.checkOff = true;
            break;
        case ProductType::Video:
            look.video = true;
            break;
        case ProductType::Coin:
            look.coin = true;
            break;
        case ProductType::DefaultOn:
            break;
    }
    return look;
}

std::optional<ChosenItem> ReadRowName(std::string_view name, const CustomiseData_Scriptable& catalogue) {
    std::optional<CustomiseKind> kind;
    for (CustomiseKind candidate : {CustomiseKind::Shape, CustomiseKind::Theme, CustomiseKind::Avatar}) {
        if (name.find(RowWord(candidate)) != std::string_view::npos) {
            kind = candidate;
            break;
        }
    }
    // The first "_" of the whole name counts, so nothing containing one may stand before the row
    // word.
    const std::size_t split = name.find('_');
    if (!kind || split == std::string_view::npos) {
        engine::Log::Warning("customise: the row \"" + std::string(name) + "\" names no item");
        return std::nullopt;
    }
    std::string_view number = name.substr(split + 1);
    // Anything from a second "_" on is dropped: "themeItem_7_2" gives position 7.
    if (const std::size_t next = number.find('_'); next != std::string_view::npos)
        number = number.substr(0, next);
    const engine::Result<int> position = engine::Numbers::ParseInt(number);
    // The parse result is tested before it is read, and the sign before the cast to an unsigned
    // size.
    if (!position || *position < 0 || static_cast<std::size_t>(*position) >= ItemCount(catalogue, *kind)) {
        engine::Log::Warning("customise: the row \"" + std::string(name) +
                             "\" names no item of the catalogue");
        return std::nullopt;
    }
    return ChosenItem{*kind, *position};
}

std::vector<int> DeselectAll(const CustomiseData_Scriptable& catalogue, const UserProfileData& data,
                             CustomiseKind kind) {
    switch (kind) {
        case CustomiseKind::Shape:
            return DeselectIn(catalogue.ShapeDataList, data, kind);
        case CustomiseKind::Theme:
            return DeselectIn(catalogue.ThemeDataList, data, kind);
        case CustomiseKind::Avatar:
            break;
    }
    return DeselectIn(catalogue.AvatarDataList, data, kind);
}

// False has two meanings: for a position outside the list nothing was written, while for an
// unavailable theme both ownership and the key were. Other selected items keep their "1", which is
// why DeselectAll comes first.
bool MarkSelected(const CustomiseData_Scriptable& catalogue, UserProfileData& data, CustomiseKind kind,
                  int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= ItemCount(catalogue, kind)) return false;
    AddToOwned(data, kind, position);
    WriteStatus(kind, position, "1");
    if (kind == CustomiseKind::Theme)
        return catalogue.ThemeDataList[static_cast<std::size_t>(position)].available;
    return true;
}

// Changes only the profile object, neither the status key nor ownership. A position outside the
// list keeps the previous selection. Shapes and themes are stored by id, an avatar by its image.
void SetActiveSelection(UserProfile& profile, CustomiseKind kind, int position) {
    const CustomiseData_Scriptable& catalogue = profile.customiseData;
    switch (kind) {
        case CustomiseKind::Shape:
            if (const auto* item = At(catalogue.ShapeDataList, position)) profile.playerShapeId = item->Id;
            return;
        case CustomiseKind::Theme:
            if (const auto* item = At(catalogue.ThemeDataList, position)) profile.playerThemeId = item->Id;
            return;
        case CustomiseKind::Avatar:
            if (const auto* item = At(catalogue.AvatarDataList, position))
                profile.playerAvatarImage = item->AvatarImage;
            return;
    }
}

// These ids skip 2, so the enum value cannot be passed in their place: Avatar is 2 there and 3
// here.
int PurchaseKindId(CustomiseKind kind) {
    switch (kind) {
        case CustomiseKind::Shape:
            return 0;
        case CustomiseKind::Theme:
            return 1;
        case CustomiseKind::Avatar:
            break;
    }
    return 3;
}

const char* SpendLocation(CustomiseKind kind) {
    switch (kind) {
        case CustomiseKind::Shape:
            return "customize_shape";
        case CustomiseKind::Theme:
            return "customize_theme";
        case CustomiseKind::Avatar:
            break;
    }
    return "customize_avatar";
}

}  // namespace game::customise
