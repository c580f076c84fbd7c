#include <gtest/gtest.h>

#include <string>

#include "cloud/rest/AwsRest.h"
#include "engine/codec/Json.h"
#include "engine/net/RequestSigner.h"
#include "engine/storage/Files.h"

namespace {

using engine::DateTime;
using engine::RequestSigner;

DateTime At(int year, int month, int day, int hour, int minute, int second) {
    return DateTime::FromParts(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Utc).value();
}

const engine::SigningKeys kS3Keys{"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", ""};

TEST(SignerTest, PublicSuiteCasesGiveTheirAuthorization) {
    auto text = engine::Files::ReadText(std::string(CORRIDORS_FIXTURES) + "/cloud/sigv4-examples.json");
    ASSERT_TRUE(text) << text.error();
    const engine::Json suite = engine::ParseJson(*text).value();
    const engine::Json& keys = suite["credentials"];
    const RequestSigner signer({keys["accessKeyId"], keys["secretAccessKey"], ""}, suite["region"],
                               suite["service"]);
    ASSERT_EQ(suite["requests"].size(), 4u);
    for (const engine::Json& c : suite["requests"]) {
        SCOPED_TRACE(c["name"].get<std::string>());
        const engine::Json& r = c["request"];
        RequestSigner::Request request{
            r["method"], r["path"], {}, {}, RequestSigner::PayloadHash(r.value("body", ""))};
        for (const auto& [name, value] : r["headers"].items()) request.headers.emplace_back(name, value);
        EXPECT_EQ(signer.Sign(request, At(2015, 8, 30, 12, 36, 0)).authorization, c["authorization"]);
    }
}

TEST(SignerTest, HeaderCaseOrderTrimmingAndRepeatsDoNotChangeTheSignature) {
    const RequestSigner signer({"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", ""}, "us-east-1",
                               "service");
    const DateTime when = At(2015, 8, 30, 12, 36, 0);
    auto sign = [&](engine::HeaderList headers) {
        return signer.Sign(
            {"GET", "/", {}, std::move(headers), std::string(RequestSigner::kEmptyPayloadHash)}, when);
    };
    // The suite's get-header-value-trim and get-header-key-duplicate cases.
    const auto trimmed = sign({{"Host", "example.amazonaws.com"},
                               {"My-Header1", " value1"},
                               {"My-Header2", " \"a   b   c\""},
                               {"X-Amz-Date", "20150830T123600Z"}});
    EXPECT_EQ(trimmed.signature, "acc3ed3afb60bb290fc8d2dd0098b9911fcaa05412b367055dee359757a9c736");
    EXPECT_EQ(trimmed.signedHeaders, "host;my-header1;my-header2;x-amz-date");
    const auto repeated = sign({{"my-header1", "value2"},
                                {"X-Amz-Date", "20150830T123600Z"},
                                {"My-Header1", "value2"},
                                {"host", "example.amazonaws.com"},
                                {"MY-HEADER1", "value1"}});
    EXPECT_NE(repeated.canonicalRequest.find("my-header1:value2,value2,value1\n"), std::string::npos);
    EXPECT_EQ(repeated.signature, "c9d5ea9f3f72853aea855b47ea873832890dbdd183b4468f858259531a5138ea");
}

TEST(SignerTest, StorageExamplesGetObjectAndPresignedUrl) {
    const RequestSigner signer(kS3Keys, "us-east-1", "s3");
    const DateTime when = At(2013, 5, 24, 0, 0, 0);
    const auto get = signer.Sign({"GET",
                                  "/test.txt",
                                  {},
                                  {{"Host", "examplebucket.s3.amazonaws.com"},
                                   {"Range", "bytes=0-9"},
                                   {"x-amz-content-sha256", std::string(RequestSigner::kEmptyPayloadHash)},
                                   {"x-amz-date", "20130524T000000Z"}},
                                  std::string(RequestSigner::kEmptyPayloadHash)},
                                 when);
    EXPECT_EQ(get.authorization,
              "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
              "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
              "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");

    const std::string query = signer.PresignQuery("examplebucket.s3.amazonaws.com", "/test.txt",
                                                  {{"X-Amz-Expires", "86400"}}, when);
    EXPECT_EQ(query,
              "X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=AKIAIOSFODNN7EXAMPLE%2F20130524%2Fus-east-1%"
              "2Fs3%2F"
              "aws4_request&X-Amz-Date=20130524T000000Z&X-Amz-SignedHeaders=host&X-Amz-Signature="
              "aeeed9bbccd4d02ee5c0109b86d86835f995330da4c265957d157751f604d404");
}

TEST(SignerTest, StorageExampleChunkedUploadSeedAndChunks) {
    const RequestSigner signer(kS3Keys, "us-east-1", "s3");
    const DateTime when = At(2013, 5, 24, 0, 0, 0);
    const auto seed =
        signer.Sign({"PUT",
                     "/examplebucket/chunkObject.txt",
                     {},
                     {{"Host", "s3.amazonaws.com"},
                      {"x-amz-date", "20130524T000000Z"},
                      {"x-amz-storage-class", "REDUCED_REDUNDANCY"},
                      {"x-amz-content-sha256", std::string(RequestSigner::kStreamingPayload)},
                      {"Content-Encoding", "aws-chunked"},
                      {"x-amz-decoded-content-length", "66560"},
                      {"Content-Length", std::to_string(RequestSigner::ChunkedBodyLength(66560, 65536))}},
                     std::string(RequestSigner::kStreamingPayload)},
                    when);
    EXPECT_EQ(RequestSigner::ChunkedBodyLength(66560, 65536), 66824u);
    EXPECT_EQ(seed.signature, "4f232c4386841ef735655705268965c44a0e4690baa4adea153f7db9fa80a0a9");
    const std::string first(65536, 'a');
    const std::string second(1024, 'a');
    const std::string one = signer.ChunkSignature(when, seed.signature, engine::AsBytes(first));
    EXPECT_EQ(one, "ad80c730a21e5b8d04586a2213dd63b9a0e99e0e2307b0ade35a65485a288648");
    const std::string two = signer.ChunkSignature(when, one, engine::AsBytes(second));
    EXPECT_EQ(two, "0055627c9e194cb4542bae2aa5492e3c1575bbb81b612b7d234b86a503ef5497");
    EXPECT_EQ(signer.ChunkSignature(when, two, {}),
              "b6c6ea8a5354eaf15b3cb7646744f4275b71ea724fed81ceb9323e279d449df9");
    EXPECT_EQ(RequestSigner::ChunkFrame(engine::AsBytes(second), two).substr(0, 20), "400;chunk-signature=");
}

TEST(SignerTest, HostCarriesOnlyAPortThatIsNotTheSchemesOwn) {
    struct Case {
        const char* scheme;
        int port;
        const char* host;
    };
    for (const Case& c :
         {Case{"https", 0, "h.example"}, Case{"https", 443, "h.example"}, Case{"http", 80, "h.example"},
          Case{"http", 443, "h.example:443"}, Case{"https", 4566, "h.example:4566"}}) {
        EXPECT_EQ(RequestSigner::HostHeader("h.example", c.port, c.scheme), c.host)
            << c.scheme << " " << c.port;
    }
    const RequestSigner signer(kS3Keys, "us-west-2", "dynamodb");
    engine::HeaderList headers = {{"Content-Type", "application/x-amz-json-1.0"}};
    const auto parts = signer.SignHeaders("POST", "127.0.0.1", 5123, "http", "/", headers,
                                          RequestSigner::PayloadHash("{}"), At(2026, 1, 2, 3, 4, 5));
    EXPECT_NE(parts.canonicalRequest.find("\nhost:127.0.0.1:5123\n"), std::string::npos);
    EXPECT_NE(parts.canonicalRequest.find("\nx-amz-date:20260102T030405Z\n"), std::string::npos);
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_EQ(headers[3].first, "Authorization");
    EXPECT_EQ(headers[3].second, parts.authorization);
}

TEST(SignerTest, ChunkedUploadOfNineCharacters) {
    const std::string payload = game::AwsRest::ChunkedPayload("123456789");
    EXPECT_EQ(payload.size(), 67980u);
    EXPECT_EQ(payload.substr(0, 20), "123456789\n123456789\n");
    EXPECT_EQ(RequestSigner::ChunkedBodyLength(payload.size(), game::AwsRest::kChunkSize), 68244u);
    EXPECT_EQ(game::AwsRest::ChunkedPayload(""), std::string(1024 * 66, '\n'));
}

TEST(SignerTest, Md5SumOfTheReferenceTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(game::AwsRest::Md5Sum(text), digest) << text;
}

}  // namespace
