// The save file's shape: one element per field in the record's order, one element per list item.

#include <string>
#include <variant>
#include <vector>

#include "engine/codec/Numbers.h"
#include "engine/codec/Xml.h"
#include "profile/UserProfileData.h"

namespace game {

namespace {

using Record = UserProfileData;
using FieldRef = std::variant<int Record::*, float Record::*, std::string Record::*, bool Record::*,
                              std::vector<int> Record::*, std::vector<std::string> Record::*>;

// Ties an element name to a member of the record. The type of the member pointer held in ref picks
// the matching overload of Writer or Reader, so a field needs no code of its own.
struct ProfileField {
    const char* element;
    FieldRef ref;
};

// The one table both directions share, built on first use. A new field needs a line here to be
// saved and loaded. Element names may differ from the members ("Coins" is _TotalCoins), and they
// are the file format: after a rename, the value in an existing save would no longer be found and
// the default would be used.
const std::vector<ProfileField>& Fields() {
    static const std::vector<ProfileField> fields = {
        {"PlayerType", &Record::_PlayerType},
        {"Coins", &Record::_TotalCoins},
        {"SpentCoin", &Record::_SpentCoins},
        {"FreeCoin", &Record::_FreeCoins},
        {"PurchasedCoin", &Record::_PurchasedCoins},
        {"HintPowerCount", &Record::_HintPowerCount},
        {"LastPlayedTime", &Record::_LastPlayedTime},
        {"LastUnlockLevel", &Record::_LastUnlockLevel},
        {"LastUnlockLevelEnemy", &Record::_LastUnlockLevelEnemy},
        {"LastUnlockLevelSlippery", &Record::_LastUnlockLevelSlippery},
        {"LastUnlockLevelTrap", &Record::_LastUnlockLevelTrap},
        {"LastUnlockLevelHard", &Record::_LastUnlockLevelHard},
        {"LastUnlockLevelClassicBonus", &Record::_LastUnlockLevelClassicBonus},
        {"SkipedLevelsClassic", &Record::_SkipedLevelsClassic},
        {"SkipedLevelsEnemy", &Record::_SkipedLevelsEnemy},
        {"SkipedLevelsTrap", &Record::_SkipedLevelsTrap},
        {"SkipedLevelsSlippery", &Record::_SkipedLevelsSlippery},
        {"SkipedLevelsHard", &Record::_SkipedLevelsHard},
        {"SkipedLevelsBonus", &Record::_SkipedLevelsBonus},
        {"DailyChallangeLevel", &Record::_DailyChallangeLevel},
        {"Themes", &Record::_EnableTheme},
        {"Shapes", &Record::_EnableShape},
        {"Avatars", &Record::_EnableAvatar},
        {"AdvertisingId", &Record::_AdvertisingId},
        {"Version", &Record::_Version},
        {"UpdatedDateTime", &Record::_UpdatedDateTime},
        {"UserNickName", &Record::_UserNickName},
        {"UserName", &Record::_UserName},
        {"TotalMultiplayerWon", &Record::_TotalMultiplayerWon},
        {"TotalMultiplayerLost", &Record::_TotalMultiplayerLost},
        {"TotalMultiplayerTied", &Record::_TotalMultiplayerTied},
        {"CompletedAchievementIds", &Record::_CompletedAchievementIds},
        {"UserRank", &Record::_UserRank},
        {"WinStrike", &Record::_WinStrike},
        {"TotalAdSeen_10", &Record::_TotalAdSeen_10},
        {"PushNotificationId", &Record::_PushNotificationId},
        {"ConsentReceived", &Record::ConsentReceived},
        {"ConsentTimeStamp", &Record::ConsentTimeStamp},
        {"PrivacyPolicyVersion", &Record::PrivacyPolicyVersion},
        {"GDPR_user", &Record::GDPR_user},
        {"ads_personalized_status", &Record::ads_personalized_status},
        {"ads_personalized_modified", &Record::ads_personalized_modified},
        {"ads_personalized_timeStamp", &Record::ads_personalized_timeStamp},
        {"delete_request_timestamp", &Record::delete_request_timestamp},
        {"delete_request_current_timestamp", &Record::delete_request_current_timestamp},
        {"delete_request_status", &Record::delete_request_status},
        {"BarFill_value", &Record::BarFill_value},
        {"FirstGiftRewardValueDone", &Record::FirstGiftRewardValueDone},
        {"LastCompletedMaxClassicMode", &Record::LastCompletedMaxClassicMode},
        {"LastCompletedMaxEnemyMode", &Record::LastCompletedMaxEnemyMode},
        {"LastCompletedMaxSlipperyMode", &Record::LastCompletedMaxSlipperyMode},
        {"LastCompletedMaxTrapMode", &Record::LastCompletedMaxTrapMode},
        {"LastCompletedMaxHardMode", &Record::LastCompletedMaxHardMode},
    };
    return fields;
}

// The error carries the element name, so a failed load tells which field could not be read.
engine::Result<int> ReadInt(const engine::XmlNode& node, const char* element) {
    auto value = engine::Numbers::ParseInt(node.Text());
    if (!value) return engine::Fail(std::string("element ") + element + ": " + value.error());
    return *value;
}

// Only these four spellings count, and case matters: "True" is an error. Writer produces "true"
// and "false"; the digits are accepted on reading only.
engine::Result<bool> ReadBool(const engine::XmlNode& node, const char* element) {
    const std::string text = node.Text();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return engine::Fail(std::string("element ") + element + ": not a boolean: \"" + text + "\"");
}

// Visitor that appends one field to the root. It holds references and is made afresh for each
// field, so it must not outlive the root and the record. A type added to FieldRef needs an
// overload here and in Reader, or std::visit will not compile.
struct Writer {
    engine::XmlNode& root;
    const Record& record;
    const char* element;

    void operator()(int Record::*field) const {
        root.AppendChild(element).SetText(engine::Numbers::Format(record.*field));
    }
    void operator()(float Record::*field) const {
        root.AppendChild(element).SetText(engine::Numbers::Format(record.*field));
    }
    void operator()(std::string Record::*field) const { root.AppendChild(element).SetText(record.*field); }
    void operator()(bool Record::*field) const {
        root.AppendChild(element).SetText(record.*field ? "true" : "false");
    }
    // Each item becomes an element of the same name directly under the root, with no wrapper:
    // levels 3 and 7 give two SkipedLevelsClassic elements. An empty list writes nothing.
    void operator()(std::vector<int> Record::*field) const {
        for (int item : record.*field) root.AppendChild(element).SetText(engine::Numbers::Format(item));
    }
    void operator()(std::vector<std::string> Record::*field) const {
        for (const std::string& item : record.*field) root.AppendChild(element).SetText(item);
    }
};

// A missing element keeps the default; a present one that does not read is an error.
struct Reader {
    // The root is only read, while the record is filled in place, one field per visit.
    const engine::XmlNode& root;
    Record& record;
    const char* element;

    engine::Status operator()(int Record::*field) const {
        const engine::XmlNode node = root.Child(element);
        // A save made before a field existed lacks its element. That counts as success, and the
        // record keeps the value it was constructed with.
        if (!node) return engine::Status::Ok();
        auto value = ReadInt(node, element);
        if (!value) return engine::Fail(value.error());
        record.*field = *value;
        return engine::Status::Ok();
    }
    engine::Status operator()(float Record::*field) const {
        const engine::XmlNode node = root.Child(element);
        if (!node) return engine::Status::Ok();
        auto value = engine::Numbers::ParseFloat(node.Text());
        if (!value) return engine::Fail(std::string("element ") + element + ": " + value.error());
        record.*field = *value;
        return engine::Status::Ok();
    }
    // Text cannot fail to parse. An element that is present but empty replaces a default such as
    // "NA" with an empty text, so code that tests for "not set" has to allow for both.
    engine::Status operator()(std::string Record::*field) const {
        const engine::XmlNode node = root.Child(element);
        if (node) record.*field = node.Text();
        return engine::Status::Ok();
    }
    engine::Status operator()(bool Record::*field) const {
        const engine::XmlNode node = root.Child(element);
        if (!node) return engine::Status::Ok();
        auto value = ReadBool(node, element);
        if (!value) return engine::Fail(value.error());
        record.*field = *value;
        return engine::Status::Ok();
    }
    engine::Status operator()(std::vector<int> Record::*field) const {
        // Items are gathered aside and moved in at the end, so a bad item leaves the record's list
        // untouched.
        std::vector<int> items;
        for (const engine::XmlNode& node : root.Children(element)) {
            auto value = ReadInt(node, element);
            if (!value) return engine::Fail(value.error());
            items.push_back(*value);
        }
        // The assignment also runs when no element was found: for a list, missing elements mean an
        // empty list, which matches how an empty one is written.
        record.*field = std::move(items);
        return engine::Status::Ok();
    }
    engine::Status operator()(std::vector<std::string> Record::*field) const {
        std::vector<std::string> items;
        for (const engine::XmlNode& node : root.Children(element)) items.push_back(node.Text());
        record.*field = std::move(items);
        return engine::Status::Ok();
    }
};

}  // namespace

// Walks the table in order, so the order of its lines is the order of the elements in the file.
// Scalars are written even when they hold their default.
void UserProfileData::WriteXml(engine::XmlDocument& document) const {
    engine::XmlNode root = document.AppendRoot(kRootElement);
    for (const ProfileField& field : Fields()) std::visit(Writer{root, *this, field.element}, field.ref);
}

engine::Result<UserProfileData> UserProfileData::ReadXml(const engine::XmlDocument& document) {
    const engine::XmlNode root = document.Root();
    // The root name is checked first because missing elements are not errors: without this check,
    // an unrelated document could load as a profile full of defaults.
    if (root.Name() != kRootElement)
        return engine::Fail("not a profile: the root element is \"" + root.Name() + "\"");
    // Starts from the default record, so an absent field keeps its default. The constructor also
    // stamps the version and times, which means a save without those elements gets the current
    // ones.
    UserProfileData record;
    for (const ProfileField& field : Fields()) {
        engine::Status read = std::visit(Reader{root, record, field.element}, field.ref);
        // The first field that does not read ends the load with its error; a half-filled record is
        // never returned.
        if (!read) return engine::Fail(read.error());
    }
    // The presence of the element is noted, not its value, because 0 is a valid fill and would
    // look the same as the default of a save that has no gift bar.
    record.holdsGiftBar_ = static_cast<bool>(root.Child("BarFill_value"));
    return record;
}

}  // namespace game
