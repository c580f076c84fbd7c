// The store's price currency decides the consent region at start; a malformed setting counts as none.

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "startup/ConsentLinks.h"

namespace game::testing {
namespace {

class StoreRegionTest : public ServicesFixture {};

TEST_F(StoreRegionTest, TheStoreCurrencyPutsThePlayerInOrOutOfTheRegion) {
    struct Case {
        std::optional<std::string> currency;
        bool inside;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"GBP", true, 0},   {"SEK", true, 0},         {"gbp", false, 0},
        {"USD", false, 0},  {std::nullopt, false, 0},  // no store currency: tested as "USD"
        {"EURO", false, 1},                            // refused by the store stand-in
        {"E1R", false, 1},
    };
    Make("GDPRController").AddComponent<GDPRController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency.value_or("none"));
        warnings.clear();
        engine::Prefs::SetInt("GDPR_user", c.inside ? 0 : 1);
        engine::AppStoreStandIn::SetPriceCurrencyCode(c.currency);
        ConsentLinks::CheckStoreRegion();
        EXPECT_EQ(GDPRController::Registered()->isEuropeCountry, c.inside);
        EXPECT_EQ(engine::Prefs::GetInt("GDPR_user", -1), c.inside ? 1 : 0);
        EXPECT_EQ(warnings.size(), c.warnings);
    }
}

}  // namespace
}  // namespace game::testing
