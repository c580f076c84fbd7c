/*
 * Builds request signatures by reducing a request to one canonical text, hashing it into a string
 * to sign, and running that through a chain of keyed hashes. Sign does this work; the header and
 * query forms prepare its input and place its result. Chunk signatures skip the canonical request
 * and go straight to SignString, each taking the previous signature as input. Nothing is cached
 * between calls, so the caller passes the time every time.
 */
#include "engine/net/RequestSigner.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "engine/codec/Crypto.h"
#include "engine/net/UrlText.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Leading and trailing white space goes, and every run inside (line breaks included) becomes one blank.
std::string TrimAll(std::string_view value) {
    std::string out;
    bool blank = false;
    for (const char ch : value) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v') {
            // A blank is only remembered here and written before the next visible character, so
            // leading and trailing runs vanish: " a \n b " gives "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += ch;
    }
    return out;
}

std::string Hex(const Crypto::Sha256Digest& digest) {
    return Crypto::Hex(ByteView(digest.data(), digest.size()));
}

Crypto::Sha256Digest Hmac(ByteView key, std::string_view text) {
    return Crypto::HmacSha256(key, AsBytes(text));
}

// Cut from AmzDate so that the scope's day and the full time stamp cannot disagree.
std::string DateStamp(const DateTime& when) {
    return RequestSigner::AmzDate(when).substr(0, 8);
}

std::string CanonicalQuery(const HeaderList& query) {
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(query.size());
    for (const auto& [name, value] : query)
        encoded.emplace_back(UrlText::Escape(name), UrlText::Escape(value));
    // Sorted after escaping, because the order of the encoded bytes counts: "é" becomes "%C3%A9"
    // and moves ahead of "a", though its raw bytes sort behind. Equal names are ordered by value.
    std::sort(encoded.begin(), encoded.end());
    std::string out;
    for (const auto& [name, value] : encoded) {
        if (!out.empty()) out += '&';
        out += name + "=" + value;
    }
    return out;
}

struct CanonicalHeaders {
    std::string text;  // "name:value\n" per header
    std::string names;
};

CanonicalHeaders Canonical(const HeaderList& headers) {
    // The map merges names that differ only in case and fixes one sorted order for both the header
    // text and the name list.
    std::map<std::string, std::string> byName;
    for (const auto& [name, value] : headers) {
        auto [entry, added] = byName.try_emplace(Lower(TrimAll(name)), TrimAll(value));
        // Repeated values join in the order given: "X-A: 1" and "x-a: 2" become "x-a:1,2".
        if (!added) entry->second += "," + TrimAll(value);
    }
    CanonicalHeaders out;
    for (const auto& [name, value] : byName) {
        out.text += name + ":" + value + "\n";
        if (!out.names.empty()) out.names += ';';
        out.names += name;
    }
    return out;
}

}  // namespace

RequestSigner::RequestSigner(SigningKeys keys, std::string region, std::string service)
    : keys_(std::move(keys)), region_(std::move(region)), service_(std::move(service)) {}

std::string RequestSigner::AmzDate(const DateTime& when) {
    char text[20];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", when.Year(), when.Month(), when.Day(),
                  when.Hour(), when.Minute(), when.Second());
    return text;
}

std::string RequestSigner::HostHeader(std::string_view host, int port, std::string_view scheme) {
    // Every scheme but http counts as having port 443. A port of zero or below means none was
    // given, so "http" with 8080 gives "host:8080" and with 0 just "host".
    const int standard = Lower(scheme) == "http" ? 80 : 443;
    if (port <= 0 || port == standard) return std::string(host);
    return std::string(host) + ":" + std::to_string(port);
}

std::string RequestSigner::PayloadHash(std::string_view body) {
    return Hex(Crypto::Sha256(AsBytes(body)));
}

std::string RequestSigner::Scope(const DateTime& when) const {
    return DateStamp(when) + "/" + region_ + "/" + service_ + "/aws4_request";
}

// Derives the signing key step by step: the secret keys the hash of the day, and each raw digest
// keys the next one over region, service and the closing word. Only the final signature is turned
// into hexadecimal; using hex text between steps would give a different key.
std::string RequestSigner::SignString(const DateTime& when, std::string_view stringToSign) const {
    const std::string secret = "AWS4" + keys_.secretAccessKey;
    const auto date = Hmac(AsBytes(secret), DateStamp(when));
    const auto region = Hmac(date, region_);
    const auto service = Hmac(region, service_);
    const auto signing = Hmac(service, "aws4_request");
    return Hex(Hmac(signing, stringToSign));
}

SignedParts RequestSigner::Sign(const Request& request, const DateTime& when) const {
    SignedParts parts;
    const CanonicalHeaders headers = Canonical(request.headers);
    std::string method = request.method;
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    // Escaped here once, with slashes kept as separators. A path that arrives already encoded
    // would have its "%" escaped again, to "%25".
    const std::string path = request.path.empty() ? "/" : UrlText::Escape(request.path, true);
    // The header text already ends in a line break, so the one added after it leaves an empty line
    // before the name list. The payload hash is used as given, which lets callers pass a marker
    // instead of a digest.
    parts.canonicalRequest = method + "\n" + path + "\n" + CanonicalQuery(request.query) + "\n" +
                             headers.text + "\n" + headers.names + "\n" + request.payloadHash;
    parts.credentialScope = Scope(when);
    parts.stringToSign = std::string(kAlgorithm) + "\n" + AmzDate(when) + "\n" + parts.credentialScope +
                         "\n" + PayloadHash(parts.canonicalRequest);
    parts.signedHeaders = headers.names;
    parts.signature = SignString(when, parts.stringToSign);
    parts.authorization = std::string(kAlgorithm) + " Credential=" + keys_.accessKeyId + "/" +
                          parts.credentialScope + ", SignedHeaders=" + parts.signedHeaders +
                          ", Signature=" + parts.signature;
    return parts;
}

SignedParts RequestSigner::SignHeaders(std::string_view method, std::string_view host, int port,
                                       std::string_view scheme, std::string_view path, HeaderList& headers,
                                       std::string_view payloadHash, const DateTime& when) const {
    // Date and host must be in the list before Sign runs so that they are covered, while
    // "Authorization" is added afterwards because it holds the result. The caller's list should
    // contain none of the three beforehand, since repeated names would be merged into the signed
    // text.
    headers.emplace_back("X-Amz-Date", AmzDate(when));
    headers.emplace_back("Host", HostHeader(host, port, scheme));
    Request request{std::string(method), std::string(path), {}, headers, std::string(payloadHash)};
    SignedParts parts = Sign(request, when);
    headers.emplace_back("Authorization", parts.authorization);
    return parts;
}

std::string RequestSigner::PresignQuery(std::string_view hostHeader, std::string_view path,
                                        const HeaderList& query, const DateTime& when,
                                        SignedParts* parts) const {
    const HeaderList auth = {{"X-Amz-Algorithm", std::string(kAlgorithm)},
                             {"X-Amz-Credential", keys_.accessKeyId + "/" + Scope(when)},
                             {"X-Amz-Date", AmzDate(when)},
                             {"X-Amz-SignedHeaders", "host"}};
    // The signature covers the caller's parameters together with the authorisation ones, but only
    // the latter are returned; the caller already has the rest in the address.
    HeaderList all = query;
    all.insert(all.end(), auth.begin(), auth.end());
    const Request request{
        "GET", std::string(path), all, {{"host", std::string(hostHeader)}}, std::string(kUnsignedPayload)};
    const SignedParts signedParts = Sign(request, when);
    if (parts) *parts = signedParts;
    std::string out;
    // Values are escaped just as in the canonical query, so the slashes in the credential become
    // "%2F". The signature comes last and is not part of what was signed.
    for (const auto& [name, value] : auth) out += name + "=" + UrlText::Escape(value) + "&";
    return out + "X-Amz-Signature=" + signedParts.signature;
}

// Feed each result in as previousSignature for the next chunk; a changed, missing or reordered
// chunk then alters every later signature.
std::string RequestSigner::ChunkSignature(const DateTime& when, std::string_view previousSignature,
                                          ByteView chunk) const {
    const std::string stringToSign = "AWS4-HMAC-SHA256-PAYLOAD\n" + AmzDate(when) + "\n" + Scope(when) +
                                     "\n" + std::string(previousSignature) + "\n" +
                                     std::string(kEmptyPayloadHash) + "\n" + Hex(Crypto::Sha256(chunk));
    return SignString(when, stringToSign);
}

std::string RequestSigner::ChunkFrame(ByteView chunk, std::string_view signature) {
    char size[32];
    // Lower-case hexadecimal without leading zeros; ChunkedBodyLength counts its digits on the
    // same assumption.
    std::snprintf(size, sizeof size, "%zx", chunk.size());
    return std::string(size) + ";chunk-signature=" + std::string(signature) + "\r\n" + AsText(chunk) + "\r\n";
}

std::uint64_t RequestSigner::ChunkedBodyLength(std::uint64_t payloadLength, std::size_t chunkSize) {
    // Every frame carries ";chunk-signature=", 64 signature digits and two line ends besides its data.
    constexpr std::uint64_t kFrame = 17 + 64 + 2 + 2;
    auto hexDigits = [](std::uint64_t n) {
        // Starts at one because zero is still written as one digit; 15 takes one and 16 takes two.
        std::uint64_t digits = 1;
        while (n >= 16) {
            n /= 16;
            ++digits;
        }
        return digits;
    };
    std::uint64_t length = 0;
    // Avoids dividing by zero below.
    if (chunkSize == 0) chunkSize = 1;
    const std::uint64_t whole = payloadLength / chunkSize;
    const std::uint64_t rest = payloadLength % chunkSize;
    // For 20 bytes in chunks of 16: the full frame takes 2 + 85 + 16 = 103, the rest 1 + 85 + 4 =
    // 90 and the closing frame 86, 279 in all.
    length += whole * (hexDigits(chunkSize) + kFrame + chunkSize);
    if (rest > 0) length += hexDigits(rest) + kFrame + rest;
    return length + 1 + kFrame;  // the closing "0" frame
}

}  // namespace engine
