#pragma once
// The achievement document: reading its elements into records, finding the elements the store writes
// back, and the value forms of its attributes (booleans "True"/"False" read in any case, numbers in
// their shortest decimal form with a point, whatever the device's language).

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Xml.h"
#include "engine/core/Result.h"
#include "rewards/achievements/AchievementRecords.h"

namespace game::achievement_xml {

// The most achievements and targets a document may hold; a larger one is refused as damaged.
inline constexpr std::size_t kMaxAchievements = 64;
inline constexpr int kMaxTargets = 3;

std::string FormatNumber(float value);
std::string FormatBool(bool value);
engine::Result<bool> ParseBool(std::string_view text);

// Every "Achievement" element of the root in document order. One that lacks an attribute the game
// needs, holds a value that does not read, or whose star lies outside 0 to its target count refuses
// the whole document: the store keeps records and elements side by side by position.
engine::Result<std::vector<Achievements>> ReadAchievements(const engine::XmlDocument& document);

// The "target" child whose "id" is `targetId`; null when there is none.
engine::XmlNode TargetElement(const engine::XmlNode& achievement, int targetId);

// Writes the target's state attributes named in `attributes` ("currentScore", "subCurrentScore",
// "targetCompleted", "rewardCollected") into its element; "subCurrentScore" only where it exists.
void WriteTarget(engine::XmlNode element, const Ach_Target& target,
                 std::initializer_list<std::string_view> attributes);

}  // namespace game::achievement_xml
