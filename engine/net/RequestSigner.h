#pragma once
// Signature version 4 for the cloud services (algorithm "AWS4-HMAC-SHA256"), on the engine's SHA-256
// and HMAC-SHA-256, in its three forms: the "Authorization" header, the presigned query and the
// streaming chunks of a chunked upload.
//
//   RequestSigner signer({accessKey, secretKey, token}, "us-west-2", "dynamodb");
//   HeaderList headers = {{"Content-Type", "application/x-amz-json-1.0"}, ...};
//   signer.SignHeaders("POST", "dynamodb.us-west-2.amazonaws.com", 443, "https", "/", headers,
//                      RequestSigner::PayloadHash(body), DateTime::UtcNow());
//   // headers now also hold "X-Amz-Date", "Host" and "Authorization"
//
// Paths, query names and values are given as they read (not yet percent-encoded); header names in
// any letter case. The keys are never written anywhere by the signer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/Bytes.h"
#include "engine/time/DateTime.h"

namespace engine {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct SigningKeys {
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string sessionToken;  // empty for long-lived keys
};

// What a signature was made of, for the tool that shows it and for tests.
struct SignedParts {
    std::string canonicalRequest;
    std::string stringToSign;
    std::string credentialScope;  // yyyyMMdd/region/service/aws4_request
    std::string signedHeaders;    // lower-case names joined by ";"
    std::string signature;        // lower-case hexadecimal
    std::string authorization;    // the "Authorization" header's value
};

class RequestSigner {
public:
    static constexpr std::string_view kAlgorithm = "AWS4-HMAC-SHA256";
    static constexpr std::string_view kEmptyPayloadHash =
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    static constexpr std::string_view kStreamingPayload = "STREAMING-AWS4-HMAC-SHA256-PAYLOAD";
    static constexpr std::string_view kUnsignedPayload = "UNSIGNED-PAYLOAD";

    struct Request {
        std::string method;
        std::string path;    // "/" when empty
        HeaderList query;    // the canonical query sorts them
        HeaderList headers;  // every one is signed; repeated names are joined by ","
        std::string payloadHash;
    };

    RequestSigner(SigningKeys keys, std::string region, std::string service);

    // A request whose headers already carry its date and host.
    SignedParts Sign(const Request& request, const DateTime& when) const;

    // The header form: adds "X-Amz-Date" and "Host" (with ":" and the port when it is not the
    // scheme's default) to `headers`, signs every header in it and adds "Authorization".
    SignedParts SignHeaders(std::string_view method, std::string_view host, int port, std::string_view scheme,
                            std::string_view path, HeaderList& headers, std::string_view payloadHash,
                            const DateTime& when) const;

    // The query form for a GET of `path` on `host` with `query` already in the address: returns the
    // authorisation parameters ("X-Amz-Algorithm=...&X-Amz-Credential=...&X-Amz-Date=...
    // &X-Amz-SignedHeaders=host&X-Amz-Signature=..."), signed with "UNSIGNED-PAYLOAD".
    std::string PresignQuery(std::string_view hostHeader, std::string_view path, const HeaderList& query,
                             const DateTime& when, SignedParts* parts = nullptr) const;

    // One chunk of the streaming form, chained to the signature before it (the seed's for the first).
    std::string ChunkSignature(const DateTime& when, std::string_view previousSignature,
                               ByteView chunk) const;
    // The chunk as it goes on the wire: size in hexadecimal, ";chunk-signature=", the signature,
    // CRLF, the data, CRLF.
    static std::string ChunkFrame(ByteView chunk, std::string_view signature);
    // The whole streaming body's length for a payload of that length cut into chunks of chunkSize,
    // the closing empty chunk included.
    static std::uint64_t ChunkedBodyLength(std::uint64_t payloadLength, std::size_t chunkSize);

    // Lower-case hexadecimal SHA-256 of the bytes.
    static std::string PayloadHash(std::string_view body);
    // "yyyyMMddTHHmmssZ" of a UTC time.
    static std::string AmzDate(const DateTime& when);
    // The host as "Host" carries it: ":port" only when the port is not the scheme's default.
    static std::string HostHeader(std::string_view host, int port, std::string_view scheme);

    const std::string& region() const { return region_; }
    const std::string& service() const { return service_; }

private:
    std::string Scope(const DateTime& when) const;
    std::string SignString(const DateTime& when, std::string_view stringToSign) const;

    SigningKeys keys_;
    std::string region_;
    std::string service_;
};

}  // namespace engine
