// Every test of every suite runs with the subsystems linked the way the game links them at start-up, so
// pieces built one by one still reach the profile, the board, the ads and the services above them.

#include <gtest/gtest.h>

#include "startup/SubsystemLinks.h"

namespace {

class LinkedSubsystems final : public ::testing::Environment {
public:
    void SetUp() override { game::SubsystemLinks::Wire(); }
};

[[maybe_unused]] const ::testing::Environment* const kLinked =
    ::testing::AddGlobalTestEnvironment(new LinkedSubsystems);

}  // namespace
