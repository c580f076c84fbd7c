// The two display forms of the identity id: the reversible support id and the short id.

#include <gtest/gtest.h>

#include <random>

#include "tests/cloud/CloudLayerFixture.h"

namespace {

using game::AWSManager;

std::string RandomGuid(std::mt19937& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string guid;
    for (int group : {8, 4, 4, 4, 12}) {
        if (!guid.empty()) guid += "-";
        for (int i = 0; i < group; ++i) guid += kHex[random() % 16];
    }
    return guid;
}

std::string SuffixOf(const std::string& supportId) {
    return supportId.substr(supportId.rfind('-') + 1);
}

class SupportIdTest : public cloudtest::CloudLayerFixture {};

TEST_F(SupportIdTest, RandomIdsOfBothRegionsComeBackExactly) {
    std::mt19937 random(20261228);
    for (int i = 0; i < 200; ++i) {
        for (const auto& [region, suffix] : {std::pair<std::string, std::size_t>{"us-west-2", 5},
                                             std::pair<std::string, std::size_t>{"ap-southeast-1", 4}}) {
            const std::string id = region + ":" + RandomGuid(random);
            const std::string support = AWSManager::GetEncryptedUniqueId(id);
            ASSERT_EQ(support.find(':'), std::string::npos) << id;
            EXPECT_EQ(SuffixOf(support).size(), suffix) << id;
            EXPECT_EQ(AWSManager::GetDecryptedUniqueId(support), id) << support;
        }
    }
}

TEST_F(SupportIdTest, TheSuffixIsDrawnOncePerInstallation) {
    EXPECT_EQ(engine::Prefs::GetString(AWSManager::kSupportExtraKey, "NA"), "NA");
    const std::string first =
        AWSManager::GetEncryptedUniqueId("us-west-2:0a1b2c3d-0000-4000-8000-000000000001");
    const std::string second =
        AWSManager::GetEncryptedUniqueId("us-west-2:99999999-0000-4000-8000-00000000ffff");
    const std::string test =
        AWSManager::GetEncryptedUniqueId("ap-southeast-1:99999999-0000-4000-8000-00000000ffff");
    const std::string stored = engine::Prefs::GetString(AWSManager::kSupportExtraKey);
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(SuffixOf(first), SuffixOf(second));
    EXPECT_EQ(SuffixOf(test), SuffixOf(first).substr(0, 4));
    // Stored as drawn, written shifted by one place of the alphabet.
    EXPECT_NE(SuffixOf(first), stored);
}

TEST_F(SupportIdTest, TextsThatAreNotIdsPassThrough) {
    EXPECT_EQ(AWSManager::GetEncryptedUniqueId(""), "");
    EXPECT_EQ(AWSManager::GetDecryptedUniqueId(""), "");
    EXPECT_EQ(AWSManager::GetEncryptedUniqueId("no-colon-here"), "no-colon-here");
    EXPECT_EQ(AWSManager::GetDecryptedUniqueId("us-west-2:abc"), "us-west-2:abc");
    EXPECT_EQ(engine::Prefs::GetString(AWSManager::kSupportExtraKey, "NA"), "NA");  // nothing drawn
}

TEST_F(SupportIdTest, TheShortIdIsTheLastTwoGroupsOfTheGuid) {
    const std::pair<std::string, std::string> cases[] = {
        {"us-west-2:5b2d1c3e-9a7f-4e61-b0d2-3c4b5a697887", "b0d2-3c4b5a697887"},
        {"us-west-2:abcd", ""},        // 14 characters
        {"us-west-2:abcde", "abcde"},  // 15, but no groups to cut
        {"no-colon-in-this-id", ""},
        {"", ""},
    };
    for (const auto& [id, shortId] : cases) {
        AWSManager::SetUniqueId(id);
        EXPECT_EQ(AWSManager::GetShortUniqueId(), shortId) << id;
    }
}

}  // namespace
