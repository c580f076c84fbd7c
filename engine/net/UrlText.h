#pragma once
// Percent-encoding of text for addresses, as the signed cloud requests need it: every byte but the
// unreserved ones (letters, digits, "-", "_", ".", "~") becomes "%XX" with upper-case digits.

#include <string>
#include <string_view>

namespace engine {

class UrlText {
public:
    // With keepSlash, "/" stays as it is (paths and object keys).
    static std::string Escape(std::string_view text, bool keepSlash = false);
    // Percent escapes back to their bytes; a "%" not followed by two hexadecimal digits stays.
    static std::string Unescape(std::string_view text);
};

}  // namespace engine
