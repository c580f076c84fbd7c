/*
 * Signs a request described in a JSON file with the game's own signer and prints the steps of the
 * signature, so they can be compared with another signer's. RunCloudSign reads and parses the
 * file, Sign turns its members into the signer's request, and the small helpers read members,
 * values and the date leniently. Nothing is sent. The date comes from the file and not from the
 * clock, so the same file can be signed again for the same moment.
 */
#include "tools/mazetool/CloudCommands.h"

#include <cstdio>

#include "engine/codec/Json.h"
#include "engine/net/RequestSigner.h"
#include "engine/storage/Files.h"
#include "engine/time/DateTime.h"

namespace mazetool {

namespace {

using Ordered = nlohmann::ordered_json;

// The member when it is an object, else an empty object.
const Ordered& Member(const Ordered& parent, const char* name) {
    // Static because a reference to it is returned. It lets lookups be chained without checks: a
    // missing or mistyped member acts like an object with no members.
    static const Ordered empty = Ordered::object();
    if (!parent.is_object()) return empty;
    const auto it = parent.find(name);
    return it != parent.end() && it->is_object() ? *it : empty;
}

// dump would put quotes around a string, and these would be signed along with it. Other values
// keep their JSON form: 5 gives "5", true gives "true".
std::string Text(const Ordered& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// "2015-08-30T12:36:00Z", fractions and a "Z" optional.
bool ParseDate(const std::string& text, engine::DateTime& out) {
    int year, month, day, hour, minute, second;
    // Checks the shape only: six numbers with their separators. What follows the seconds is not
    // read, and the time is taken as UTC.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) !=
        6)
        return false;
    auto parsed =
        engine::DateTime::FromParts(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Utc);
    // A date can have the right shape and still not exist, such as month 13, so the result is
    // tested before out is touched.
    if (!parsed) return false;
    out = *parsed;
    return true;
}

// An unreadable date is the one failure reported through error, with an empty value returned; the
// caller must test error first. Other missing members get defaults: method GET, path "/", empty
// key strings.
Ordered Sign(const Ordered& file, std::string& error) {
    const Ordered& keys = Member(file, "credentials");
    engine::DateTime when;
    if (!ParseDate(file.value("signingDate", std::string()), when)) {
        error = "signingDate is not an ISO 8601 date and time";
        return {};
    }
    const engine::SigningKeys signingKeys{keys.value("accessKeyId", std::string()),
                                          keys.value("secretAccessKey", std::string()),
                                          keys.value("sessionToken", std::string())};
    const engine::RequestSigner signer(signingKeys, file.value("region", std::string()),
                                       file.value("service", std::string()));
    const Ordered& request = Member(file, "request");
    engine::RequestSigner::Request signable;
    signable.method = request.value("method", std::string("GET"));
    signable.path = request.value("path", std::string("/"));
    // A list becomes one pair per element under the same name: {"a": [1, 2]} gives a=1 and a=2.
    for (const auto& [name, value] : Member(request, "query").items()) {
        if (value.is_array()) {
            for (const auto& each : value) signable.query.emplace_back(name, Text(each));
        } else {
            signable.query.emplace_back(name, Text(value));
        }
    }
    // Header names are compared in lower case because HTTP ignores their case; the name handed to
    // the signer keeps the file's spelling.
    bool hasHost = false;
    bool hasToken = false;
    for (const auto& [name, value] : Member(request, "headers").items()) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        hasHost = hasHost || lower == "host";
        hasToken = hasToken || lower == "x-amz-security-token";
        if (value.is_array()) {
            for (const auto& each : value) signable.headers.emplace_back(name, Text(each));
        } else {
            signable.headers.emplace_back(name, Text(value));
        }
    }
    // A host header written in the file wins over hostname. The same holds for the token below,
    // which is added only when the credentials carry one, so neither header is signed twice.
    if (!hasHost && request.contains("hostname"))
        signable.headers.emplace_back("host", request.value("hostname", std::string()));
    if (!hasToken && !signingKeys.sessionToken.empty())
        signable.headers.emplace_back("X-Amz-Security-Token", signingKeys.sessionToken);
    // A request without a body gets the hash of an empty text. It must be set before Sign is
    // called, which takes the finished request.
    signable.payloadHash = engine::RequestSigner::PayloadHash(request.value("body", std::string()));
    const engine::SignedParts parts = signer.Sign(signable, when);
    // Listed in the order they are derived, so the first of the three that differs from another
    // signer's shows where the two part ways.
    Ordered out = Ordered::object();
    out["canonicalRequest"] = parts.canonicalRequest;
    out["stringToSign"] = parts.stringToSign;
    out["authorization"] = parts.authorization;
    return out;
}

}  // namespace

int RunCloudSign(const Args& args) {
    if (args.size() != 1) {
        std::fputs("usage: mazetool cloud sign FILE\n", stderr);
        return 2;
    }
    const auto text = engine::Files::ReadText(args[0]);
    if (!text) {
        std::fprintf(stderr, "cannot read %s: %s\n", args[0].c_str(), text.error().c_str());
        return 1;
    }
    // Text that is not JSON stops here. The second parse reads it into ordered_json, which keeps
    // members in file order; its last argument turns exceptions off.
    if (!engine::ParseJson(*text)) {
        std::fprintf(stderr, "%s is not JSON\n", args[0].c_str());
        return 1;
    }
    const Ordered file = Ordered::parse(*text, nullptr, false);
    std::string error;
    const Ordered out = Sign(file, error);
    // The message decides, not the returned value.
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}

}  // namespace mazetool
