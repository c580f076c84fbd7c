/*
 * Turns the achievement document into checked records and writes changed target values back in the
 * same text forms. ReadAchievements goes through the root's elements, and ReadAchievement and
 * ReadTarget each read one element through an AttributeReader that remembers its first failure.
 * That failure travels up as the Result's error, so a caller gets either a complete list or none.
 * For writing, TargetElement finds the element and WriteTarget changes it in place; saving the
 * document is left to the caller.
 */
#include "rewards/achievements/AchievementXml.h"

#include <cctype>
#include <cmath>

#include "base/Constants.h"
#include "engine/codec/Numbers.h"

namespace game::achievement_xml {

namespace {

// Both limits are themselves accepted: a reward of 100000 reads, 100001 is refused.
constexpr std::int32_t kMaxRewardValue = 100000;
constexpr int kMaxAchievementId = 9999;

// The length check lets the loop index both texts with one counter. The casts matter because
// std::tolower is undefined for negative char values, which bytes above 127 can be.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Reads attributes of one element, keeping the first failure with the element and attribute it names.
class AttributeReader {
public:
    // The place given here opens each message, as in: achievement 2 target 1 "desc" is missing.
    AttributeReader(const engine::XmlNode& node, std::string where) : node_(node), where_(std::move(where)) {}

    // A missing attribute is noted but does not stop the reading, so a record may be used only
    // after error() was found empty.
    std::string Text(std::string_view name) {
        if (!node_.HasAttribute(name)) Refuse(name, "is missing");
        return node_.Attribute(name);
    }
    // Optional covers absence only: a missing attribute then reads as false, while one that is
    // present with another word is still refused.
    bool Bool(std::string_view name, bool optional = false) {
        if (optional && !node_.HasAttribute(name)) return false;
        auto value = ParseBool(Text(name));
        if (!value) Refuse(name, "is not True or False");
        return value ? *value : false;
    }
    // Both bounds are included. On failure the low bound is returned as a filler, so the caller
    // can read on and check for errors once at the end.
    int Int(std::string_view name, int low, int high) {
        auto value = engine::Numbers::ParseInt(Text(name));
        if (!value || *value < low || *value > high) {
            Refuse(name, "is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
            return low;
        }
        return *value;
    }
    // Zero passes here; a caller that needs more than zero checks that itself, as ReadTarget does
    // for totalScore.
    float Number(std::string_view name) {
        auto value = Constants::FloatParseHandle(Text(name));
        if (!value || *value < 0) {
            Refuse(name, "is not a number of zero or more");
            return 0;
        }
        return *value;
    }
    void Refuse(std::string_view name, std::string_view why) {
        // Only the first failure is kept, since later ones may just follow from it: a missing
        // number is reported as missing, not as out of range.
        if (error_.empty()) error_ = where_ + " \"" + std::string(name) + "\" " + std::string(why);
    }
    const std::string& error() const { return error_; }

private:
    engine::XmlNode node_;
    std::string where_;
    std::string error_;
};

// Reads every attribute before looking at the error, so the half-filled target never leaves this
// method when something was refused.
engine::Result<Ach_Target> ReadTarget(const engine::XmlNode& element, const std::string& where) {
    AttributeReader read(element, where);
    Ach_Target target;
    target.id = read.Int("id", 1, kMaxTargets);
    target.targetCompleted = read.Bool("targetCompleted");
    target.rewardCollected = read.Bool("rewardCollected");
    // A kind that is not a name of ours pays coins.
    const GameDataType kind =
        element.Attribute("rewardType") == "HintPower" ? GameDataType::HintPower : GameDataType::Coin;
    // A target from the document carries exactly one reward, with a value from 0 to 100000.
    target.completionRewards = {RewardData(kind, read.Int("rewardValue", 0, kMaxRewardValue))};
    target.desc = read.Text("desc");
    target.totalScore = read.Number("totalScore");
    // When totalScore did not read, Number returned 0 and this refusal is ignored in favour of the
    // first one.
    if (target.totalScore <= 0) read.Refuse("totalScore", "must be above zero");
    target.currentScore = read.Number("currentScore");
    // The two sub scores come as a pair: subTotalScore makes subCurrentScore required, and without
    // it both keep the record's defaults.
    if (element.HasAttribute("subTotalScore")) {
        target.subTotalScore = read.Number("subTotalScore");
        target.subCurrentScore = read.Number("subCurrentScore");
    }
    if (!read.error().empty()) return engine::Fail(read.error());
    return target;
}

// The position counts from 0 but messages count from 1, so position 0 is named "achievement 1".
engine::Result<Achievements> ReadAchievement(const engine::XmlNode& element, std::size_t position) {
    const std::string where = "achievement " + std::to_string(position + 1);
    AttributeReader read(element, where);
    Achievements achievement;
    const std::vector<engine::XmlNode> targets = element.Children("target");
    // Targets are read before the achievement's own attributes, so a damaged target is the failure
    // reported when both are wrong.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        auto target = ReadTarget(targets[i], where + " target " + std::to_string(i + 1));
        if (!target) return engine::Fail(target.error());
        achievement.target.push_back(std::move(*target));
    }
    // The one boolean that may be absent; it then reads as false.
    achievement.toDayDone = read.Bool("toDayDone", true);
    // Ids are compared as text, but callers name them by number: only a plain number is an id.
    achievement.id = std::to_string(read.Int("id", 1, kMaxAchievementId));
    achievement.title = read.Text("title");
    achievement.targetCount = read.Int("targetCount", 1, kMaxTargets);
    achievement.star = read.Int("star", 0, kMaxTargets);
    achievement.completed = read.Bool("completed");
    achievement.isShow = read.Bool("isShow");
    // The checks below compare these values with each other, so fillers left by a failed read must
    // be turned away first.
    if (!read.error().empty()) return engine::Fail(read.error());
    // As targetCount is already 1 to 3, equality also refuses an achievement with no targets or
    // with more than three.
    if (static_cast<int>(achievement.target.size()) != achievement.targetCount)
        return engine::Fail(where + " holds " + std::to_string(achievement.target.size()) +
                            " targets for a targetCount of " + std::to_string(achievement.targetCount));
    // A star equal to the count is fine: with 3 targets, 3 passes and a count of 2 would refuse
    // it.
    if (achievement.star > achievement.targetCount)
        return engine::Fail(where + " has star " + std::to_string(achievement.star) + " past its " +
                            std::to_string(achievement.targetCount) + " targets");
    // Ids must run 1, 2, 3 without gap or repeat, so the target with id n is found at index n - 1.
    for (std::size_t i = 0; i < achievement.target.size(); ++i) {
        if (achievement.target[i].id != static_cast<int>(i) + 1)
            return engine::Fail(where + " lists its targets out of order");
    }
    return achievement;
}

}  // namespace

std::string FormatNumber(float value) {
    return engine::Numbers::Format(value);
}

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

// The message quotes at most 20 characters of the value, which keeps a long damaged text out of
// it.
engine::Result<bool> ParseBool(std::string_view text) {
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return engine::Fail("'" + std::string(text.substr(0, 20)) + "' is not True or False");
}

// The count is checked before any element is read: 64 pass, 65 are refused. A root without such
// elements gives an empty list, not a failure.
engine::Result<std::vector<Achievements>> ReadAchievements(const engine::XmlDocument& document) {
    const std::vector<engine::XmlNode> elements = document.Root().Children("Achievement");
    if (elements.size() > kMaxAchievements)
        return engine::Fail("more than " + std::to_string(kMaxAchievements) + " achievements");
    std::vector<Achievements> records;
    records.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto record = ReadAchievement(elements[i], i);
        if (!record) return engine::Fail(record.error());
        records.push_back(std::move(*record));
    }
    return records;
}

// Ids are compared as text, the number written in plain decimal: 2 finds the target whose id is
// "2".
engine::XmlNode TargetElement(const engine::XmlNode& achievement, int targetId) {
    const std::string id = std::to_string(targetId);
    for (const engine::XmlNode& target : achievement.Children("target")) {
        if (target.Attribute("id") == id) return target;
    }
    // WriteTarget ignores this null node, so the result can be handed to it unchecked.
    return {};
}

// Writes just the attributes named, leaving the others as they stand in the document; a name
// outside the four below is passed over silently.
void WriteTarget(engine::XmlNode element, const Ach_Target& target,
                 std::initializer_list<std::string_view> attributes) {
    if (!element) return;
    for (std::string_view name : attributes) {
        if (name == "currentScore") {
            element.SetAttribute(name, FormatNumber(target.currentScore));
        } else if (name == "subCurrentScore") {
            if (element.HasAttribute(name)) element.SetAttribute(name, FormatNumber(target.subCurrentScore));
        } else if (name == "targetCompleted") {
            element.SetAttribute(name, FormatBool(target.targetCompleted));
        } else if (name == "rewardCollected") {
            element.SetAttribute(name, FormatBool(target.rewardCollected));
        }
    }
}

}  // namespace game::achievement_xml
