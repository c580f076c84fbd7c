// The rules the customisation rows show: the look for each product type on ordinary and in-game rows,
// and the reading back of a row's name.

#include <gtest/gtest.h>

#include "profile/CustomiseData_Scriptable.h"
#include "rewards/customise/CustomiseRules.h"

namespace game {
namespace {

using customise::DecideRowLook;

// Checks two rules that need no scene: DecideRowLook turns an item's type, ownership and stored
// status into what its row shows, and ReadRowName turns a row's object name back into an item. The
// look also carries side effects for the caller to apply, namely adding the item to the owned
// ones, writing its status key and moving the row to the front. For an owned item the status alone
// decides between the two check marks; for one not owned the product type decides, and an in-game
// row replaces the coin and video buttons with the unchecked mark.
TEST(CustomiseRulesTest, TheRowLookFollowsOwnershipStatusAndProductType) {
    struct Case {
        const char* what;
        ProductType type;
        bool owned;
        const char* status;
        bool inGame;
        // The expected look in the order it is compared below: grant ownership, checked,
        // unchecked, video button, coin button.
        bool own, on, off, video, coin;
        const char* writes;  // nullptr: the status key is left alone
    };
    const Case cases[] = {
        {"owned and selected", ProductType::Coin, true, "1", false, false, true, false, false, false,
         nullptr},
        {"owned, an odd status shows selected", ProductType::Video, true, "2", false, false, true, false,
         false, false, nullptr},
        {"owned, not selected", ProductType::Coin, true, "0", false, false, false, true, false, false,
         nullptr},
        // A "1" on an item not owned means nothing: the item is sold as usual.
        {"not owned, status 1 ignored", ProductType::Coin, false, "1", false, false, false, false, false,
         true, nullptr},
        {"video", ProductType::Video, false, "0", false, false, false, false, true, false, nullptr},
        {"default on added later", ProductType::DefaultOn, false, "0", false, true, true, false, false, false,
         "1"},
        {"default off", ProductType::DefaultOff, false, "0", false, true, false, true, false, false, "0"},
        {"in-game coin theme", ProductType::Coin, false, "0", true, false, false, true, false, false, "0"},
        {"in-game video theme", ProductType::Video, false, "0", true, false, false, true, false, false, "0"},
        {"in-game default off is not owned", ProductType::DefaultOff, false, "0", true, false, false, true,
         false, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument says the row is shown for the first time; it matters only for
        // moveFirst, checked after the loop.
        const RowLook look = DecideRowLook(c.type, c.owned, c.status, c.inGame, true);
        EXPECT_EQ(look.addToOwned, c.own);
        EXPECT_EQ(look.checkOn, c.on);
        EXPECT_EQ(look.checkOff, c.off);
        EXPECT_EQ(look.video, c.video);
        EXPECT_EQ(look.coin, c.coin);
        // Compares presence first, so a write that should not happen fails as surely as a missing
        // one.
        EXPECT_EQ(look.writeStatus.has_value(), c.writes != nullptr);
        if (c.writes && look.writeStatus) {
            EXPECT_EQ(*look.writeStatus, c.writes);
        }
    }
    // Only a selected row shown for the first time leads its list.
    EXPECT_TRUE(DecideRowLook(ProductType::Coin, true, "1", false, true).moveFirst);
    EXPECT_FALSE(DecideRowLook(ProductType::Coin, true, "1", false, false).moveFirst);
    // An item switched on by default is drawn checked, yet does not move: its stored status was
    // still "0" when the look was decided.
    EXPECT_FALSE(DecideRowLook(ProductType::DefaultOn, false, "0", false, true).moveFirst);
}

TEST(CustomiseRulesTest, ARowNameIsReadBackOnlyWhenItNamesAnItem) {
    const CustomiseData_Scriptable catalogue =
        CustomiseData_Scriptable::Placeholder();  // 6 shapes, 13 themes, 8 avatars
    struct Case {
        const char* name;
        bool found;
        CustomiseKind kind;
        int position;
    };
    // The upper limit belongs to each list: 12 is the last theme and 7 the last avatar, so
    // themeItem_13 and avatarItem_8 are one past the end. The other refusals lack the underscore,
    // a plain number or a known prefix.
    const Case cases[] = {
        {"themeItem_3", true, CustomiseKind::Theme, 3},
        {"themeItem_12", true, CustomiseKind::Theme, 12},
        {"avatarItem_7", true, CustomiseKind::Avatar, 7},
        {"shapeItem_0", true, CustomiseKind::Shape, 0},
        {"themeItem_13", false, {}, 0},
        {"avatarItem_8", false, {}, 0},
        {"themeItem3", false, {}, 0},
        {"themeItem_x", false, {}, 0},
        {"themeItem_-1", false, {}, 0},
        {"coinItem_1", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chosen = customise::ReadRowName(c.name, catalogue);
        ASSERT_EQ(chosen.has_value(), c.found);
        // A refused name has no kind or position to compare; the values in its case are fillers.
        if (!chosen) continue;
        EXPECT_EQ(chosen->kind, c.kind);
        EXPECT_EQ(chosen->position, c.position);
    }
}

}  // namespace
}  // namespace game
