#include <gtest/gtest.h>

#include <functional>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/AppFixture.h"
#include "frame/Constants.h"
#include "frame/ExtentionMenthods.h"
#include "frame/PhotonSingleton.h"
#include "frame/ReadOnlyDictionary.h"
#include "frame/Singleton.h"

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

class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
};

TEST(ConstantsTest, FloatParseIgnoresTheMachinesDecimalComma) {
    // A comma-decimal language made here and installed for the program, so no installed locale is needed.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::ostringstream machine;
    machine << 1.5;
    const auto parsed = Constants::FloatParseHandle("1.5");
    const auto comma = Constants::FloatParseHandle("1,5");
    std::locale::global(saved);
    ASSERT_EQ(machine.str(), "1,5") << "the comma language was not in force";
    ASSERT_TRUE(parsed.ok());
    EXPECT_FLOAT_EQ(*parsed, 1.5f);
    EXPECT_FALSE(comma.ok());
    EXPECT_FALSE(Constants::FloatParseHandle("").ok());
    EXPECT_FLOAT_EQ(*Constants::FloatParseHandle(" -2.25 "), -2.25f);
}

// A view, not a copy: what the wrapped table holds later shows through every reading call.
TEST(ReadOnlyDictionaryTest, ReadsThroughToTheWrappedTable) {
    std::map<std::string, int> data{{"a", 1}};
    const ReadOnlyDictionary<std::string, int> view(data);
    data["b"] = 2;
    data["a"] = 5;
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(view.TryGetValue("c", value));
    EXPECT_EQ(value, 2) << "a miss leaves the out value";
    EXPECT_TRUE(view.ContainsKey("b"));
    EXPECT_EQ(view["a"], 5);
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(view.Values(), (std::vector<int>{5, 2}));
    EXPECT_TRUE(view.Contains({"a", 5}));
    EXPECT_FALSE(view.Contains({"a", 1}));
    std::vector<std::pair<std::string, int>> copied(1);
    view.CopyTo(copied, 1);
    EXPECT_EQ(copied, (std::vector<std::pair<std::string, int>>{{}, {"a", 5}, {"b", 2}}));
    int sum = 0;
    for (const auto& [key, number] : view) sum += number;
    EXPECT_EQ(sum, 7);
    EXPECT_TRUE(view.IsReadOnly());
}

TEST(ReadOnlyDictionaryTest, EveryChangeFailsAndLeavesTheTableAlone) {
    using View = ReadOnlyDictionary<std::string, int>;
    const std::map<std::string, int> original{{"a", 1}, {"b", 2}};
    const std::pair<std::function<void(View&)>, const char*> changes[] = {
        {[](View& v) { v.Add("c", 3); }, "Add key and value"},
        {[](View& v) { v.Add(std::pair<const std::string, int>("c", 3)); }, "Add pair"},
        {[](View& v) { v.Remove("a"); }, "Remove key"},
        {[](View& v) { v.Remove(std::pair<const std::string, int>("a", 1)); }, "Remove pair"},
        {[](View& v) { v.Set("a", 9); }, "indexer set"},
        {[](View& v) { v.Clear(); }, "Clear"},
    };
    for (const auto& [change, name] : changes) {
        SCOPED_TRACE(name);
        std::map<std::string, int> data = original;
        View view(data);
        std::string message = "(no error)";
        try {
            change(view);
        } catch (const std::logic_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "This dictionary is read-only");
        EXPECT_EQ(data, original);
    }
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
