#pragma once
// The player's messages to the makers: the support record and the feedback record (items of their own
// tables, every attribute a text) and the review form posted to the web service. Plain builders: the
// caller gathers what the records carry.

#include <string>
#include <utility>
#include <vector>

#include "cloud/AttributeField.h"
#include "engine/time/DateTime.h"

namespace game {

struct UploadContext {
    std::string gameName;
    engine::DateTime utcNow;
    std::string uniqueId;
    std::string appVersion;
    int coins = 0;
    int freeCoins = 0;
    int purchasedCoins = 0;
    int spentCoins = 0;
    std::string facebookId = "1";
    // The other store's sign-in id; empty where that sign-in is not in the scene.
    std::string appleId;
    std::string advertisingId;
    int totalInApps = 0;
    std::string model;
    std::string os;
    std::string platform;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// "yyyy-MM-dd hh:mm:ss" with 12-hour hours and no AM or PM marker.
std::string RegisterDateText(const engine::DateTime& utc);

std::vector<AttributeField> SupportRecord(const UploadContext& context, const std::string& email,
                                          const std::string& message, const std::string& queryType);
std::vector<AttributeField> FeedbackRecord(const UploadContext& context, const std::string& email,
                                           const std::string& message, const std::string& name);
FormFields ReviewForm(const UploadContext& context, const std::string& email, const std::string& queryType,
                      const std::string& comment);
// The form as an application/x-www-form-urlencoded body.
std::string FormBody(const FormFields& fields);

}  // namespace game
