#pragma once
// Who owns which customisation item and which one of each kind is selected, as plain rules over the
// profile record's owned lists and the per-device status keys ("statusShape3" = "1" selected, "0" owned
// and not selected, missing = "0"). A status key counts only for an owned item. The screens call these
// and only show the outcome.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/CustomiseData_Scriptable.h"

namespace game {

class UserProfile;
class UserProfileData;

enum class CustomiseKind { Shape = 0, Theme = 1, Avatar = 2 };

// What a row shows for its item, and what showing it settles first.
struct RowLook {
    bool addToOwned = false;                 // the item becomes owned
    std::optional<std::string> writeStatus;  // the status key takes this value
    bool checkOn = false;                    // the selected mark (and its frame)
    bool checkOff = false;                   // the select button
    bool video = false;
    bool coin = false;
    bool moveFirst = false;  // the row leads its list
};

// A row's name ("themeItem_7") read back as its kind and catalogue position.
struct ChosenItem {
    CustomiseKind kind = CustomiseKind::Theme;
    int position = 0;
};

namespace customise {

const char* RowWord(CustomiseKind kind);  // "shapeItem", "themeItem", "avatarItem"
std::string RowName(CustomiseKind kind, int id);
std::string StatusKey(CustomiseKind kind, int id);
std::string ReadStatus(CustomiseKind kind, int id);
void WriteStatus(CustomiseKind kind, int id, std::string_view value);

bool IsOwned(const UserProfileData& data, CustomiseKind kind, int id);
void AddToOwned(UserProfileData& data, CustomiseKind kind, int id);

std::size_t ItemCount(const CustomiseData_Scriptable& catalogue, CustomiseKind kind);
ProductType ProductOf(const CustomiseData_Scriptable& catalogue, CustomiseKind kind, int position);
int PriceOf(const CustomiseData_Scriptable& catalogue, CustomiseKind kind, int position);

// The row's look from the item's product type, whether it is owned and its status. On an in-game theme
// row every theme that is not owned offers the select button (selecting it gives it away).
RowLook DecideRowLook(ProductType type, bool owned, std::string_view status, bool inGameRow,
                      bool isFirstSetData);

// The kind is the first of "shapeItem", "themeItem", "avatarItem" the name holds; the position is the
// number after the "_". A name without "_", a non-number or a position outside the kind's list gives
// nothing, with a log line.
std::optional<ChosenItem> ReadRowName(std::string_view name, const CustomiseData_Scriptable& catalogue);

// Every owned item of the kind whose status is exactly "1" goes to "0". The ids whose rows must show
// the change come back (an unavailable theme has no rows).
std::vector<int> DeselectAll(const CustomiseData_Scriptable& catalogue, const UserProfileData& data,
                             CustomiseKind kind);

// The item owned and selected. False for a theme that is not available: only its key and ownership
// change, and it does not become the active theme.
bool MarkSelected(const CustomiseData_Scriptable& catalogue, UserProfileData& data, CustomiseKind kind,
                  int position);

// The running game's selection: playerShapeId, playerThemeId or playerAvatarImage.
void SetActiveSelection(UserProfile& profile, CustomiseKind kind, int position);

// The confirmation's kind id: 0 shape, 1 theme, 3 avatar (a video passes -1 instead).
int PurchaseKindId(CustomiseKind kind);
// The analytics location of a spend or a video: "customize_shape", "customize_theme", "customize_avatar".
const char* SpendLocation(CustomiseKind kind);

}  // namespace customise

}  // namespace game
