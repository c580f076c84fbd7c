/*
 * Checks the profile's text encryption against the openssl command line and against its own round
 * trips. The cipher is AES-256 in ECB mode, written as Base64, under the key text that
 * DataEncryptor::KeyText returns. That key can be replaced through an environment variable shared
 * by the whole process, so a test that sets it has to unset it before the default key is needed
 * again. Calls give a result that is either a value or an error, and tests dereference it directly
 * where success is taken for granted.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "engine/codec/Base64.h"
#include "engine/codec/Crypto.h"
#include "profile/DataEncryptor.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

class DataEncryptorTest : public testing::ProfileFixture {
protected:
    // Runs openssl on a file holding `input` and gives what it printed.
    std::string OpenSsl(const std::string& options, const std::string& input) {
        const auto file = dataDir() / "openssl-input";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // openssl opens it. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << input;
        const std::string key = *DataEncryptor::KeyText();
        // openssl wants the key in hex, so the 32 digits are passed as the codes of their
        // characters: 32 bytes, 64 hex characters, 256 bits. The -A option keeps the Base64 on one
        // line, as Encrypt writes it. Error output is dropped, so a failed run shows up as a
        // mismatch in the text.
        const std::string command = "openssl enc " + options + " -aes-256-ecb -K " +
                                    engine::Crypto::Hex(engine::AsBytes(key)) + " -base64 -A -in '" +
                                    file.string() + "' 2>/dev/null";
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::array<char, 256> buffer;
            std::size_t n;
            while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
                output.append(buffer.data(), n);
            pclose(pipe);
        }
        return output;
    }
};

TEST_F(DataEncryptorTest, AgreesWithOpenSslBothWays) {
    // The inputs cover no bytes at all, several blocks, exactly one block of 16 bytes, and
    // characters that take more than one byte each.
    for (const std::string& plain :
         {std::string(), std::string("<Resources><Coins>50</Coins></Resources>"),
          std::string("0123456789abcdef"), std::string("Ünïcödé ✓ Дмитрий 健太")}) {
        SCOPED_TRACE(plain);
        const std::string ours = *DataEncryptor::Encrypt(plain);
        EXPECT_EQ(ours, OpenSsl("-e", plain));
        EXPECT_EQ(OpenSsl("-d", ours), plain);
        EXPECT_EQ(*DataEncryptor::Decrypt(OpenSsl("-e", plain)), plain);
    }
}

TEST_F(DataEncryptorTest, CipherLengthIsWholeBlocksWithPaddingAlways) {
    struct Case {
        std::size_t plainBytes;
        std::size_t base64Chars;
    };
    // Padding adds 1 to 16 bytes, so a full block gains another whole one. 15 bytes become 16, or
    // 24 characters of Base64; 16 become 32, or 44 characters; 32 become 48, or 64 characters.
    for (const Case c : {Case{0, 24}, Case{1, 24}, Case{15, 24}, Case{16, 44}, Case{17, 44}, Case{32, 64}}) {
        const std::string plain(c.plainBytes, 'x');
        const std::string cipher = *DataEncryptor::Encrypt(plain);
        EXPECT_EQ(cipher.size(), c.base64Chars) << c.plainBytes;
        EXPECT_EQ(*DataEncryptor::Decrypt(cipher), plain);
    }
}

TEST_F(DataEncryptorTest, PlainTextPassesThroughDecryptWithTwoErrorLines) {
    const std::string xml = "<?xml version=\"1.0\"?><Resources><Coins>50</Coins></Resources>";
    auto result = DataEncryptor::Decrypt(xml);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(*result, xml);
    // Counted before the next call, so the two lines belong to the one Decrypt above.
    EXPECT_EQ(ErrorLines(), 2);
    EXPECT_EQ(DataEncryptor::DecryptBase64("{\"a\":1}"), "{\"a\":1}");
}

TEST_F(DataEncryptorTest, Base64ThatDoesNotDecipherIsAnErrorNotPlainText) {
    // Whole blocks under another key: the padding does not check out.
    const std::string cipher = *DataEncryptor::Encrypt("someone's progress");
    // A well-formed key of 32 digits, so the failure comes from deciphering and not from the key
    // being refused.
    setenv("CORRIDORS_DATA_KEY", "11111111111111111111111111111111", 1);
    EXPECT_FALSE(DataEncryptor::Decrypt(cipher).ok());
    unsetenv("CORRIDORS_DATA_KEY");
    // Valid Base64 that is not whole blocks.
    EXPECT_FALSE(DataEncryptor::Decrypt("QUJD").ok());
}

TEST_F(DataEncryptorTest, NameFormHasNoSlashAndIsStable) {
    int namesThatHadSlash = 0;
    // The texts are 8 to 10 bytes, one block each, giving 24 characters of Base64. A slash turns
    // up in only some of them, and two hundred make it practically certain that several do.
    for (int i = 0; i < 200; ++i) {
        const std::string plain = "Levels-" + std::to_string(i);
        const std::string cipher = *DataEncryptor::Encrypt(plain);
        const std::string name = *DataEncryptor::GetEncryptedString(plain);
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name, *DataEncryptor::GetEncryptedString(plain));
        // An assertion that stops the test, because the loop uses positions in the name to index
        // the cipher.
        ASSERT_EQ(name.size(), cipher.size());
        for (std::size_t k = 0; k < name.size(); ++k) {
            if (cipher[k] == '/') {
                EXPECT_EQ(name[k], '#');
            } else {
                EXPECT_EQ(name[k], cipher[k]);
            }
        }
        namesThatHadSlash += cipher.find('/') != std::string::npos ? 1 : 0;
    }
    // Proves that the replacement of a slash by # was exercised at least once above.
    EXPECT_GT(namesThatHadSlash, 0);
}

TEST_F(DataEncryptorTest, EqualFirstBlocksGiveEqualFirstCipherBlocks) {
    auto bytes = [](const std::string& cipher) { return *engine::Base64::Decode(cipher); };
    // The first 16 characters fill one block and are the same in both texts. ECB enciphers each
    // block on its own, so only the blocks after it differ.
    const auto a = bytes(*DataEncryptor::Encrypt("0123456789ABCDEF and then one way"));
    const auto b = bytes(*DataEncryptor::Encrypt("0123456789ABCDEF but another way"));
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 16, b.begin()));
    EXPECT_FALSE(std::equal(a.begin() + 16, a.begin() + 32, b.begin() + 16));
}

TEST_F(DataEncryptorTest, KeyFromEnvironmentMustBe32Digits) {
    // Among the refused values are one that is too short, one of 32 characters ending in a letter,
    // and one of 33 digits. Encrypt must fail with them too, and not fall back to the default key.
    for (const char* bad :
         {"", "1234", "1234567890123456789012345678901a", "123456789012345678901234567890123"}) {
        setenv("CORRIDORS_DATA_KEY", bad, 1);
        auto key = DataEncryptor::KeyText();
        ASSERT_FALSE(key.ok()) << bad;
        EXPECT_NE(key.error().find("32 decimal digits"), std::string::npos);
        EXPECT_FALSE(DataEncryptor::Encrypt("x").ok());
    }
    setenv("CORRIDORS_DATA_KEY", "98765432109876543210987654321098", 1);
    EXPECT_EQ(*DataEncryptor::KeyText(), "98765432109876543210987654321098");
    // Made while the other key is still set. The comparison after unsetenv shows that the key is
    // looked up again for each call and not kept from the first.
    const std::string underOther = *DataEncryptor::Encrypt("x");
    unsetenv("CORRIDORS_DATA_KEY");
    EXPECT_NE(underOther, *DataEncryptor::Encrypt("x"));
}

}  // namespace
}  // namespace game
