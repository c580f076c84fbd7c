/*
 * Runs one file through the game's cipher, in either direction, and puts the result on stdout.
 * Both directions share the reader, which prints its own errors. Messages go to stderr, so
 * redirected output holds data alone. Exit code 2 means the input could not be had, 1 that the
 * cipher refused it.
 */
#include "tools/mazetool/DataFileCommands.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "profile/DataEncryptor.h"

namespace mazetool {

namespace {

bool ReadInput(const Args& args, const char* command, std::string& text) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: mazetool %s FILE\n", command);
        return false;
    }
    auto read = engine::Files::ReadText(args[0]);
    if (!read) {
        std::fprintf(stderr, "mazetool %s: %s\n", command, read.error().c_str());
        return false;
    }
    text = std::move(*read);
    return true;
}

void Write(const std::string& text) {
    // Written by size, so zero bytes survive and no line break is added to cipher text.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int RunDecrypt(const Args& args) {
    std::string text;
    if (!ReadInput(args, "decrypt", text)) return 2;
    // A file opened in an editor often gains a line break at the end; cipher text never has one.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // With the console log off, a failed decryption is reported by the message below alone.
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    auto plain = game::DataEncryptor::Decrypt(text);
    if (!plain) {
        std::fprintf(stderr, "mazetool decrypt: %s\n", plain.error().c_str());
        return 1;
    }
    // Compared with the trimmed text, which is what Decrypt was given.
    if (*plain == text) std::fputs("mazetool decrypt: the file is not enciphered; shown as it is\n", stderr);
    Write(*plain);
    return 0;
}

int RunEncrypt(const Args& args) {
    std::string text;
    if (!ReadInput(args, "encrypt", text)) return 2;
    auto cipher = game::DataEncryptor::Encrypt(text);
    if (!cipher) {
        std::fprintf(stderr, "mazetool encrypt: %s\n", cipher.error().c_str());
        return 1;
    }
    Write(*cipher);
    return 0;
}

}  // namespace mazetool
