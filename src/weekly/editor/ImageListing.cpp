/*
 * Turns a listing page into picture addresses using text matching alone, with no HTML parser.
 * PictureAddresses takes the page's origin first, runs one regular expression over the page, and
 * keeps a target only if it shares that origin or is relative. Nothing is kept between calls
 * except the compiled expression.
 */
#include "weekly/editor/ImageListing.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace game {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<std::string> ImageListing::Origin(std::string_view url) {
    const std::string lower = Lower(url);
    std::size_t start = 0;
    if (lower.starts_with("http://")) {
        start = 7;
    } else if (lower.starts_with("https://")) {
        start = 8;
    } else {
        return std::nullopt;
    }
    const std::size_t end = std::min(lower.find_first_of("/?#", start), lower.size());
    if (end == start) return std::nullopt;
    return lower.substr(0, end);
}

std::string ImageListing::NameOf(std::string_view address) {
    const auto slash = address.find_last_of('/');
    return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

std::optional<std::string> ImageListing::FileNameOf(std::string_view address) {
    std::string name = NameOf(address);
    name = name.substr(0, name.find_first_of("?#"));
    if (name.empty() || name == "." || name.find("..") != std::string::npos ||
        name.find_first_of("/\\:") != std::string::npos)
        return std::nullopt;
    return name;
}

std::vector<std::string> ImageListing::PictureAddresses(std::string_view page, std::string_view url) {
    std::vector<std::string> addresses;
    const std::optional<std::string> origin = Origin(url);
    if (!origin) return addresses;
    // Group 1 is a single-quoted href inside an anchor; group 2 is any double-quoted text,
    // whatever attribute it belongs to. The extension test below then drops matches that mention
    // no picture.
    static const std::regex kLink("<a\\s+(?:[^>]*?\\s+)?href='([^']*)'|\"([^\"]*)\"",
                                  std::regex::icase | std::regex::ECMAScript);
    const std::string text(page.substr(0, std::min(page.size(), kMaxPageBytes)));
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kLink); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        const std::string lower = Lower(match.str(0));
        if (lower.find(".jpg") == std::string::npos && lower.find(".png") == std::string::npos) continue;
        const std::string target = match[1].matched ? match.str(1) : match.str(2);
        if (target.empty()) continue;
        const std::optional<std::string> own = Origin(target);
        if (own) {
            if (*own == *origin) addresses.push_back(target);  // another host's link is not followed
            continue;
        }
        // Relative targets only: no other scheme, no address of another host.
        if (target.starts_with("//") || target.find(':') < target.find('/')) continue;
        addresses.push_back(std::string(url) + target);
    }
    return addresses;
}

}  // namespace game
