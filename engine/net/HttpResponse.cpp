/*
 * Looks up a response header by a linear scan in stored order, ignoring letter case.
 */
#include "engine/net/HttpResponse.h"

#include <cctype>

namespace engine {

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i) {
            // The cast matters: std::tolower is undefined for negative char values other than EOF.
            same = std::tolower(static_cast<unsigned char>(key[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (same) return value;
    }
    return {};
}

}  // namespace engine
