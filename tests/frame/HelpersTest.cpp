#include <gtest/gtest.h>

#include <clocale>
#include <map>

#include "engine/testing/AppFixture.h"
#include "base/Constants.h"
#include "base/ExtentionMenthods.h"
#include "base/PhotonSingleton.h"
#include "base/ReadOnlyDictionary.h"
#include "base/Singleton.h"

namespace game {
namespace {

class Manager : public Singleton<Manager> {};
class MatchManager : public PhotonSingleton<MatchManager> {};

class SingletonTest : public engine::testing::AppFixture {};

TEST_F(SingletonTest, InstanceMakesOneHiddenObjectAndReturnsItAgain) {
    Manager& first = Manager::Instance();
    EXPECT_TRUE(first.gameObject().hideInHierarchy);
    EXPECT_EQ(first.gameObject().name(), "Manager");
    EXPECT_EQ(&Manager::Instance(), &first);
    EXPECT_EQ(engine::FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_EQ(first.GetComponentName(), "Manager");
}

TEST_F(SingletonTest, TheSecondToWakeRemovesItsWholeObject) {
    engine::GameObject& a = Make("A");
    a.AddComponent<Manager>();
    engine::GameObject& b = Make("B");
    b.AddComponent<Manager>();
    engine::Handle<engine::GameObject> second(b);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(&Manager::Instance().gameObject(), &a);
}

TEST_F(SingletonTest, AfterItsObjectIsGoneANewOneIsMade) {
    Manager* old = &Manager::Instance();
    engine::Handle<Manager> oldHandle(old);
    engine::Destroy(old->gameObject());
    Step();
    EXPECT_FALSE(oldHandle);
    EXPECT_TRUE(Manager::Instance().isActiveAndEnabled());
}

TEST_F(SingletonTest, MatchManagersKeepThemselvesAndTakeTheirTypeName) {
    engine::GameObject& holder = Make("Whatever");
    holder.AddComponent<MatchManager>();
    EXPECT_EQ(holder.name(), "MatchManager");
    EXPECT_EQ(holder.scene(), &runtime().keptScene());
}

TEST(ConstantsTest, FloatParseIgnoresTheMachinesDecimalComma) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may not exist; the parse must not care either way
    auto parsed = Constants::FloatParseHandle("1.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(parsed.ok());
    EXPECT_FLOAT_EQ(*parsed, 1.5f);
    EXPECT_FALSE(Constants::FloatParseHandle("1,5").ok());
    EXPECT_FALSE(Constants::FloatParseHandle("").ok());
    EXPECT_FLOAT_EQ(*Constants::FloatParseHandle(" -2.25 "), -2.25f);
}

TEST(ReadOnlyDictionaryTest, ReadsThroughAndRefusesEveryChange) {
    std::map<std::string, int> data{{"a", 1}};
    ReadOnlyDictionary<std::string, int> view(data);
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(view.IsReadOnly());
    try {
        view.Add("b", 2);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This dictionary is read-only");
    }
    EXPECT_THROW(view.Clear(), std::logic_error);
    EXPECT_THROW(view.Remove("a"), std::logic_error);
    EXPECT_EQ(data.size(), 1u);
}

TEST(ExtentionMenthodsTest, ParsingWithDefaults) {
    EXPECT_EQ(ExtentionMenthods::TryParseInt("12", 5), 12);
    EXPECT_EQ(ExtentionMenthods::TryParseInt("abc", 5), 5);
    EXPECT_EQ(ExtentionMenthods::TryParseInt("", 5), 5);
    EXPECT_EQ(ExtentionMenthods::TryParseInt(" -3 ", 5), -3);
    EXPECT_EQ(ExtentionMenthods::TryParseInt("99999999999", 5), 5);
    EXPECT_DOUBLE_EQ(ExtentionMenthods::TryParseDouble("2.5", 1), 2.5);
    EXPECT_DOUBLE_EQ(ExtentionMenthods::TryParseDouble("2,5", 1), 1);
    EXPECT_FLOAT_EQ(ExtentionMenthods::TryParseFloat("nan", 3), 3);
}

TEST(ExtentionMenthodsTest, TimeTextAndPropertyTables) {
    EXPECT_EQ(ExtentionMenthods::convertTimeString(3725), "01 : 02 : 05");
    EXPECT_EQ(ExtentionMenthods::convertTimeString(90000), "25 : 00 : 00");
    EXPECT_EQ(ExtentionMenthods::convertTimeString(59.9), "00 : 00 : 59");
    std::map<std::string, std::string> table{{"k", "1"}};
    ExtentionMenthods::AddOrUpdate(table, "k", "2");
    ExtentionMenthods::AddOrUpdate(table, "n", "3");
    EXPECT_EQ(table["k"], "2");
    EXPECT_EQ(table["n"], "3");
}

}  // namespace
}  // namespace game
