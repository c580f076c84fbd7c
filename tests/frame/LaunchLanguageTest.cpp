/*
 * Runs command lines through LaunchLanguage::TakeOptions and checks the language it returns, the
 * arguments it leaves behind and the message of a refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/AppFixture.h"
#include "frame/localisation/LaunchLanguage.h"

namespace game {
namespace {

class LaunchLanguageTest : public engine::testing::AppFixture {};

TEST_F(LaunchLanguageTest, TakesANameOfTheListAndRefusesOthers) {
    struct Case {
        std::vector<std::string> args;
        std::string language;  // empty: none asked for
        std::string error;     // part of the message; empty: accepted
        std::vector<std::string> rest;
    } cases[] = {
        {{"--size", "540x960"}, "", "", {"--size", "540x960"}},
        {{"--language", "Hindi", "--headless"}, "Hindi", "", {"--headless"}},
        {{"--language", "hindi"}, "", "unknown language \"hindi\" (one of English, Danish", {}},
        {{"--language"}, "", "--language needs a language name", {}},
    };
    for (auto& c : cases) {
        std::vector<std::string> args = c.args;
        // TakeOptions edits the vector in place, so it gets a copy: from --language Hindi
        // --headless only --headless remains.
        const auto taken = LaunchLanguage::TakeOptions(args);
        if (!c.error.empty()) {
            ASSERT_FALSE(taken) << c.args.front();
            EXPECT_NE(taken.error().find(c.error), std::string::npos) << taken.error();
            // A refusal has no value to read, and the leftover arguments are not checked for it.
            continue;
        }
        ASSERT_TRUE(taken) << taken.error();
        // With no --language option the result is accepted but holds no name, which value_or turns
        // into the case's empty language.
        EXPECT_EQ(taken->value_or(""), c.language);
        EXPECT_EQ(args, c.rest);
    }
    EXPECT_NE(LaunchLanguage::Help().find("Hindi"), std::string::npos);
}

}  // namespace
}  // namespace game
