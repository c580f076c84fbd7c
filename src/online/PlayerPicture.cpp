/*
 * Makes the badge this player publishes and checks the one the other player published. Png draws a
 * coloured disc and encodes it; Accept takes the bytes out of the properties, tests type, length
 * and header size, and only then decodes. The decoded picture is kept in one shared static, and
 * the returned name says whether it applies.
 */
#include "online/PlayerPicture.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "online/MatchProtocol.h"

namespace game {
namespace {

// Width and height from a PNG's header, read before anything is decoded, so a small file cannot claim
// a huge picture.
bool PngSize(const std::vector<std::uint8_t>& bytes, std::uint32_t& width, std::uint32_t& height) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The reads below reach byte 23: eight bytes of signature, four of chunk length, four of chunk
    // type, then four each for width and height.
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return false;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return false;
    // PNG numbers are stored high byte first. Each byte is widened to 32 unsigned bits before its
    // shift, so a high top byte cannot spill into a sign bit.
    auto word = [&bytes](std::size_t at) {
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
               std::uint32_t{bytes[at + 3]};
    };
    width = word(16);
    height = word(20);
    return true;
}

}  // namespace

std::vector<std::uint8_t> PlayerPicture::Png(std::string_view pictureName) {
    // A disc in a colour of the name's own on a clear square: enough to tell two players apart.
    constexpr int kSide = 48;
    const std::size_t hash = std::hash<std::string_view>{}(pictureName);
    // Seven bits of the hash give 0 to 127, so each channel lies between 80 and 207: never very
    // dark, and within a byte.
    const auto r = static_cast<std::uint8_t>(80 + (hash & 0x7f));
    const auto g = static_cast<std::uint8_t>(80 + ((hash >> 8) & 0x7f));
    const auto b = static_cast<std::uint8_t>(80 + ((hash >> 16) & 0x7f));
    engine::Bytes rgba(static_cast<std::size_t>(kSide * kSide * 4), 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Distances are doubled to stay in whole numbers, since the centre falls between
            // pixels 23 and 24. Column 0 gives -47; a corner gives 2209 + 2209 = 4418, above 48 *
            // 48 = 2304, and stays clear.
            const int dx = 2 * x + 1 - kSide;
            const int dy = 2 * y + 1 - kSide;
            if (dx * dx + dy * dy > kSide * kSide) continue;
            const std::size_t at = static_cast<std::size_t>((y * kSide + x) * 4);
            rgba[at] = r;
            rgba[at + 1] = g;
            rgba[at + 2] = b;
            rgba[at + 3] = 255;
        }
    }
    engine::Result<engine::Bytes> png = engine::ImageData(kSide, kSide, std::move(rgba)).EncodePng();
    if (!png) return {};
    return std::move(*png);
}

// A missing picture gives the default without a warning; a refused one is logged. On either path
// opponent_ keeps what it held before, so callers must go by the returned name.
std::string PlayerPicture::Accept(const engine::realtime::PropertyTable& properties) {
    const auto found = properties.find(match_protocol::kPictureKey);
    if (found == properties.end()) return kDefaultPicture;
    const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&found->second);
    if (!bytes || bytes->empty() || bytes->size() > match_protocol::kMaxPictureBytes) {
        engine::Log::Warning("opponent's picture refused: not a byte array within its bound");
        return kDefaultPicture;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const auto side = static_cast<std::uint32_t>(match_protocol::kMaxPictureSide);
    if (!PngSize(*bytes, width, height) || width == 0 || height == 0 || width > side || height > side) {
        engine::Log::Warning("opponent's picture refused: not a PNG within " + std::to_string(side) + " pixels a side");
        return kDefaultPicture;
    }
    engine::Result<engine::ImageData> image = engine::ImageData::Decode(engine::ByteView(bytes->data(), bytes->size()));
    if (!image) {
        engine::Log::Warning("opponent's picture refused: " + image.error());
        return kDefaultPicture;
    }
    opponent_ = std::move(*image);
    return kOpponentPicture;
}

}  // namespace game
