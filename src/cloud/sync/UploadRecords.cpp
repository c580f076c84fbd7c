/*
 * Turns one UploadContext and the player's own words into the attribute lists of two tables, or
 * into form fields that FormBody then joins into a request body. The builders keep no state and
 * send nothing. Figures become decimal text, and some attributes are left out when they are empty.
 */
#include "cloud/sync/UploadRecords.h"

#include <cstdio>

namespace game {

namespace {

AttributeField Text(const char* name, std::string value) {
    return {name, std::move(value), DataType::String};
}

// Percent-encodes byte by byte, so a UTF-8 "é" becomes %C3%A9 and a space becomes %20, not a plus
// sign. The loop variable is unsigned because a negative char would be widened with its sign and
// print more than two hex digits.
std::string Encoded(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

std::string RegisterDateText(const engine::DateTime& utc) {
    // Hours 0 and 12 both print as 12, and 13 prints as 01.
    const int hour12 = utc.Hour() % 12 == 0 ? 12 : utc.Hour() % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.Year(), utc.Month(), utc.Day(),
                  hour12, utc.Minute(), utc.Second());
    return text;
}

std::vector<AttributeField> SupportRecord(const UploadContext& context, const std::string& email,
                                          const std::string& message, const std::string& queryType) {
    std::vector<AttributeField> record;
    record.push_back(Text("GameName", context.gameName));
    record.push_back(Text("RegisterDate", RegisterDateText(context.utcNow)));
    record.push_back(Text("Unique_Id", context.uniqueId));
    record.push_back(Text("AppVersion", context.appVersion));
    record.push_back(Text("Coins", std::to_string(context.coins)));
    record.push_back(Text("Comment", message));
    record.push_back(Text("Email", email));
    record.push_back(Text("FacebookId", context.facebookId));
    // Apple_Id, GAID and Platform are added only when they have a value. The other attributes are
    // added even when their text is empty, so the record's length varies between 15 and 18.
    if (!context.appleId.empty()) record.push_back(Text("Apple_Id", context.appleId));
    record.push_back(Text("FreeCoins", std::to_string(context.freeCoins)));
    if (!context.advertisingId.empty()) record.push_back(Text("GAID", context.advertisingId));
    record.push_back(Text("IsPaying", context.totalInApps > 1 ? "1" : "0"));
    record.push_back(Text("Model", context.model));
    record.push_back(Text("OS", context.os));
    if (!context.platform.empty()) record.push_back(Text("Platform", context.platform));
    record.push_back(Text("PurchasedCoins", std::to_string(context.purchasedCoins)));
    record.push_back(Text("QueryType", queryType));
    record.push_back(Text("SpentCoins", std::to_string(context.spentCoins)));
    return record;
}

// Here the mail address is optional and goes under "Mail", where the support record has "Email"
// and adds it even when empty.
std::vector<AttributeField> FeedbackRecord(const UploadContext& context, const std::string& email,
                                           const std::string& message, const std::string& name) {
    std::vector<AttributeField> record;
    record.push_back(Text("GameName", context.gameName));
    record.push_back(Text("RegisterDate", RegisterDateText(context.utcNow)));
    record.push_back(Text("Comment", message));
    if (!email.empty()) record.push_back(Text("Mail", email));
    if (!context.platform.empty()) record.push_back(Text("Platform", context.platform));
    record.push_back(Text("Unique_Id", context.uniqueId));
    record.push_back(Text("UserName", name));
    return record;
}

// All seven fields are present even when empty. The form has no fields of its own for the address
// and the query type, so both are put before the comment, as in "address ## Bug ## text".
FormFields ReviewForm(const UploadContext& context, const std::string& email, const std::string& queryType,
                      const std::string& comment) {
    return {{"AppVersion", context.appVersion},
            {"OS", context.os},
            {"platform", context.platform},
            {"Model", context.model},
            {"isPaying", context.totalInApps != 0 ? "1" : "0"},
            {"Comment", email + " ## " + queryType + " ## " + comment},
            {"appname", context.gameName}};
}

// Names and values are encoded before they are joined, so an "&" or "=" inside a value cannot be
// taken for a separator: a = "1 2" and b = "x&y" give a=1%202&b=x%26y.
std::string FormBody(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // The body is empty only before the first field, since each field adds at least its "=".
        if (!body.empty()) body += "&";
        body += Encoded(name) + "=" + Encoded(value);
    }
    return body;
}

}  // namespace game
