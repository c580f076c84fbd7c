#pragma once
// Standard Base64 (RFC 4648 section 4: "A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" padding, no line
// breaks). Decoding is strict: any other character, white space, missing or misplaced padding, or
// non-zero bits in the last character's unused part is an error, so that a text which merely looks
// like Base64 (a plain XML file, say) is recognised as not being it.

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class Base64 {
public:
    static std::string Encode(ByteView bytes);
    static std::string Encode(std::string_view text) { return Encode(AsBytes(text)); }
    static Result<Bytes> Decode(std::string_view text);
};

}  // namespace engine
