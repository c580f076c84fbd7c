#pragma once
// The image server's listing page: every quoted link target naming a .jpg or .png picture becomes an
// address to fetch, but only on the page's own host over http or https. A picture's name on the
// server becomes a file name only when it is a plain name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ImageListing {
public:
    ImageListing() = delete;

    static constexpr std::size_t kMaxPageBytes = std::size_t(4) << 20;
    static constexpr std::size_t kMaxPictureBytes = std::size_t(32) << 20;
    static constexpr std::int64_t kMaxPicturePixels = std::int64_t(4096) * 4096;

    // The picture addresses of a listing page fetched from `url`, in page order.
    static std::vector<std::string> PictureAddresses(std::string_view page, std::string_view url);
    // "scheme://host[:port]" of an http or https address; none for anything else.
    static std::optional<std::string> Origin(std::string_view url);
    // The part after the last "/" of an address.
    static std::string NameOf(std::string_view address);
    // That name when it is safe as a file name in the images folder: no separators, no "..".
    static std::optional<std::string> FileNameOf(std::string_view address);
};

}  // namespace game
