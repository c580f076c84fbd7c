// Every test here runs with the subsystems linked the way the game links them at start-up.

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
