// The customisation catalogue file: the packaged one is read whole, and a file whose items are not at
// their Id's position, or that names no way to obtain an item, is refused with its reason.

#include <gtest/gtest.h>

#include <string>

#include "profile/CustomiseData_Scriptable.h"

namespace game {
namespace {

// Checks the catalogue reader from both sides: the packaged data must load whole, and broken text
// must come back as an error. Code that looks an item up by its Id relies on the Id being its
// index in the list, so the first test checks that for each theme and the second feeds Parse a
// list that breaks it.
TEST(CustomiseCatalogueTest, ThePackagedCatalogueHasEveryBoardThemeAndThemeTenOnFromTheStart) {
    const CustomiseData_Scriptable& data = CustomiseData_Scriptable::Packaged();
    // Stops the test on a wrong size, since entries 10 and 3 are indexed below.
    ASSERT_EQ(data.ThemeDataList.size(), 13u);
    for (std::size_t i = 0; i < data.ThemeDataList.size(); ++i)
        EXPECT_EQ(data.ThemeDataList[i].Id, static_cast<int>(i));
    const ThemeDetails& ten = data.ThemeDataList[10];
    EXPECT_TRUE(ten.available);
    EXPECT_EQ(ten.productType, ProductType::DefaultOn);
    EXPECT_EQ(data.ThemeDataList[3].productType, ProductType::Coin);
    EXPECT_EQ(data.ThemeDataList[3].Coins, 250);
    EXPECT_FALSE(data.ShapeDataList.empty());
    EXPECT_FALSE(data.AvatarDataList.empty());
}

TEST(CustomiseCatalogueTest, AFileThatBreaksTheRulesIsRefused) {
    struct Case {
        const char* what;
        const char* json;
        const char* reason;
    };
    // Each file breaks one rule and keeps the others, so the reason can be pinned to it: theme 5
    // has a price and a known type, but sits at position 1.
    const Case cases[] = {
        {"an Id off its position",
         R"({"shapes":[],"avatars":[],"themes":[{"Id":0,"productType":"DefaultOn"},{"Id":5,"productType":"Coin","Coins":9}]})",
         "themes[1] has Id 5"},
        {"an unknown product type", R"({"shapes":[{"Id":0,"productType":"Gift"}],"themes":[],"avatars":[]})",
         "shapes[0] has no known productType"},
        {"a coin item without a price",
         R"({"shapes":[],"themes":[],"avatars":[{"Id":0,"productType":"Coin"}]})",
         "avatars[0] has no usable price"},
        {"a missing list", R"({"shapes":[],"themes":[]})", "needs shapes, themes and avatars"},
        {"no JSON", "themes: 1", "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = CustomiseData_Scriptable::Parse(c.json);
        // Must stop here on success, because error() is read next.
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.reason), std::string::npos) << parsed.error();
    }
}

}  // namespace
}  // namespace game
