/*
 * Holds the codecs to answers that come from outside this code: published test vectors for AES,
 * the digests and Base64, and the openssl program where it is installed. Around these it checks
 * lengths, round trips and the refusal of malformed input. AES is used here in ECB mode with
 * PKCS#7 padding, so the same key and text always give the same cipher text, which is what makes
 * exact comparison possible. The AES calls and the decoders return a result that may be a failure;
 * where the input is known to be good, the tests often unwrap it directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/codec/Base64.h"
#include "engine/codec/Crypto.h"
#include "engine/storage/Files.h"

namespace {

using engine::AsBytes;
using engine::Base64;
using engine::Bytes;
using engine::Crypto;

// For literals known to be good: an odd number of digits or a non-hex character is a failure with
// no value to unwrap.
Bytes Hex(std::string_view hex) {
    return Crypto::FromHex(hex).value();
}
std::string HexOf(const engine::ByteView bytes) {
    return Crypto::Hex(bytes);
}

// FIPS-197 appendix C and SP 800-38A F.1: the first cipher block is the published one; PKCS#7 then
// adds one block of sixteen 0x10 bytes to the 16-byte plain text.
TEST(CryptoTest, AesMatchesPublishedVectors) {
    // All three are hex. The length of key selects the cipher: 32 digits are 16 bytes for AES-128,
    // 64 digits are 32 bytes for AES-256.
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a",
         "3ad77bb40d7a3660a89ecaf32466ef97"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "6bc1bee22e409f96e93d7e117393172a", "f3eed1bdb5d2a03c064b5a7e3db181f8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto cipher = Crypto::AesEcbEncrypt(Hex(c.key), Hex(c.plain));
        ASSERT_TRUE(cipher) << cipher.error();
        ASSERT_EQ(cipher->size(), 32u);
        EXPECT_EQ(HexOf(engine::ByteView(*cipher).first(16)), c.cipher);
        const auto plain = Crypto::AesEcbDecrypt(Hex(c.key), *cipher);
        ASSERT_TRUE(plain) << plain.error();
        EXPECT_EQ(HexOf(*plain), c.plain);
    }
}

TEST(CryptoTest, AesPaddingAndBlockSizes) {
    const std::string key = "01234567890123456789012345678901";  // 32 digits: an AES-256 key
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        const std::string plain(n, 'x');
        const auto cipher = Crypto::AesEcbEncrypt(AsBytes(key), AsBytes(plain));
        ASSERT_TRUE(cipher);
        // Padding is added even to whole blocks: 15 bytes give 16, 16 give 32, 17 give 32. Without
        // that, decryption couldn't tell padding from text.
        EXPECT_EQ(cipher->size(), 16 * (n / 16 + 1)) << n;
        EXPECT_EQ(engine::AsText(Crypto::AesEcbDecrypt(AsBytes(key), *cipher).value()), plain);
    }
    // Empty plain text: one block, 24 Base64 characters; 16 bytes: 44 characters; 15 bytes: 24.
    EXPECT_EQ(Base64::Encode(Crypto::AesEcbEncrypt(AsBytes(key), AsBytes("")).value()).size(), 24u);
    // Base64 turns each 3 bytes, or part of 3, into 4 characters: 16 bytes take 6 groups and 24
    // characters, 32 take 11 and 44.
    EXPECT_EQ(Base64::Encode(Crypto::AesEcbEncrypt(AsBytes(key), AsBytes("0123456789abcdef")).value()).size(),
              44u);
    EXPECT_EQ(Base64::Encode(Crypto::AesEcbEncrypt(AsBytes(key), AsBytes("0123456789abcde")).value()).size(),
              24u);
    // Each block alone: equal first blocks give equal first cipher blocks.
    const auto a = Crypto::AesEcbEncrypt(AsBytes(key), AsBytes("same sixteen b.. tail one")).value();
    const auto b = Crypto::AesEcbEncrypt(AsBytes(key), AsBytes("same sixteen b.. other tail")).value();
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 16, b.begin()));
    EXPECT_FALSE(std::equal(a.begin() + 16, a.begin() + 32, b.begin() + 16));
}

TEST(CryptoTest, AesErrorsAreReported) {
    const std::string key = "01234567890123456789012345678901";
    EXPECT_FALSE(Crypto::AesEcbEncrypt(AsBytes("short"), AsBytes("x")));
    EXPECT_FALSE(Crypto::AesEcbDecrypt(AsBytes(key), Bytes(15, 0)));  // not whole blocks
    // Zero bytes are whole blocks, yet padding makes at least one block even for empty text, so
    // this can't be cipher text.
    EXPECT_FALSE(Crypto::AesEcbDecrypt(AsBytes(key), Bytes{}));
    const auto cipher = Crypto::AesEcbEncrypt(AsBytes(key), AsBytes("<UserData coins=\"5\"/>")).value();
    const std::string otherKey = "99999999999999999999999999999999";
    int wrongKeyFailures = 0;
    // A wrong key fails the padding check almost always (a 1/256-ish chance of a lucky last byte).
    for (char digit = '1'; digit <= '9'; ++digit) {
        std::string k = otherKey;
        k[0] = digit;
        if (!Crypto::AesEcbDecrypt(AsBytes(k), cipher)) ++wrongKeyFailures;
    }
    // A last byte of 0x01 is valid padding by itself, hence one lucky pass among the nine keys is
    // allowed.
    EXPECT_GE(wrongKeyFailures, 8);
}

// RFC 4231 test cases 1, 2, 6 and 7; SHA-256 and MD5 of the classic inputs.
TEST(CryptoTest, DigestsMatchPublishedVectors) {
    EXPECT_EQ(HexOf(Crypto::HmacSha256(Bytes(20, 0x0b), AsBytes("Hi There"))),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(HexOf(Crypto::HmacSha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // 131 bytes is longer than SHA-256's 64-byte block, so HMAC hashes the key first and goes on
    // with the 32-byte digest.
    EXPECT_EQ(HexOf(Crypto::HmacSha256(Bytes(131, 0xaa),
                                       AsBytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_EQ(
        HexOf(Crypto::HmacSha256(
            Bytes(131, 0xaa),
            AsBytes("This is a test using a larger than block-size key and a larger than block-size data. "
                    "The key needs to be hashed before being used by the HMAC algorithm."))),
        "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2");
    EXPECT_EQ(HexOf(Crypto::Sha256(AsBytes(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HexOf(Crypto::Sha256(AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(HexOf(Crypto::Md5(AsBytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HexOf(Crypto::Md5(AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(Crypto::FromHex("abc"));
    EXPECT_FALSE(Crypto::FromHex("zz"));
}

// RFC 4648 section 10, and the strictness that lets a plain text be told from Base64.
TEST(CryptoTest, Base64IsStrict) {
    // The lengths run through each ending: one byte left over gives "==", two give "=", none gives
    // no padding.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(engine::AsText(*decoded), plain);
    }
    // These bytes split into 62, 63, 63, 62, the two symbols in which the standard alphabet
    // differs from the URL-safe one.
    EXPECT_EQ(Base64::Encode(Bytes{0xfb, 0xff, 0xfe}), "+//+");
    // "Zh==" and "Zm9=" have correct length and padding, but set bits that decoding would throw
    // away: h is 33, or 100001, and its low four bits should be 0. Accepting them would let two
    // texts stand for the same bytes.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", " Zm9v", "Zm=v", "Zh==", "Zm9=", "<?xml version",
                            "Zm9v====", "Zm#v"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

// Our cipher text and `openssl enc` read each other.
TEST(CryptoTest, AgreesWithTheOpensslCommandLine) {
    if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl binary";
    const auto folder =
        std::filesystem::temp_directory_path() / ("corridors-openssl-" + std::to_string(::getpid()));
    ASSERT_TRUE(engine::Files::CreateFolder(folder));
    const std::string key = "12345678901234567890123456789012";
    const std::string keyHex = Crypto::Hex(AsBytes(key));
    const std::string plain = "<UserData>\n  <coins>120</coins>\n  <name>Åse Ødegård</name>\n</UserData>\n";
    ASSERT_TRUE(engine::Files::WriteAtomic(folder / "plain.txt", plain));

    const auto run = [](const std::string& command) {
        return std::system((command + " 2>/dev/null").c_str());
    };
    // -K passes the key itself, so no password derivation comes in; -A keeps the Base64 on one
    // line, as Encode writes it.
    ASSERT_EQ(run("openssl enc -aes-256-ecb -nosalt -K " + keyHex + " -base64 -A -in " +
                  (folder / "plain.txt").string() + " -out " + (folder / "theirs.b64").string()),
              0);
    const std::string theirs = engine::Files::ReadText(folder / "theirs.b64").value();
    const std::string ours = Base64::Encode(Crypto::AesEcbEncrypt(AsBytes(key), AsBytes(plain)).value());
    // Cuts line breaks off the end: the index of the last other character plus one is the length
    // to keep, so "ab" and a line break give 1 + 1 = 2.
    EXPECT_EQ(theirs.substr(0, theirs.find_last_not_of("\n") + 1), ours);

    ASSERT_TRUE(engine::Files::WriteAtomic(folder / "ours.b64", ours + "\n"));
    ASSERT_EQ(run("openssl enc -d -aes-256-ecb -nosalt -K " + keyHex + " -base64 -A -in " +
                  (folder / "ours.b64").string() + " -out " + (folder / "back.txt").string()),
              0);
    EXPECT_EQ(engine::Files::ReadText(folder / "back.txt").value_or(""), plain);

    const std::string key128Hex = "2b7e151628aed2a6abf7158809cf4f3c";
    ASSERT_EQ(run("openssl enc -aes-128-ecb -nosalt -K " + key128Hex + " -in " +
                  (folder / "plain.txt").string() + " -out " + (folder / "theirs.bin").string()),
              0);
    // Raw bytes this time, and a 16-byte key: on our side the choice of AES-128 follows from the
    // key's length alone.
    EXPECT_EQ(engine::Files::ReadBytes(folder / "theirs.bin").value(),
              Crypto::AesEcbEncrypt(Hex(key128Hex), AsBytes(plain)).value());
    std::filesystem::remove_all(folder);
}

}  // namespace
