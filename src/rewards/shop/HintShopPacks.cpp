/*
 * Reads the shop's remote text into packs and falls back to the built-in text when nothing in it
 * can be used. ParseUsable cuts at commas and hands each piece to ReadPack, which answers nullopt
 * for one that can't be offered. Parse runs that pass on the given text first and on kDefault only
 * if the result is empty.
 */
#include "rewards/shop/HintShopPacks.h"

#include <optional>

#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"

namespace game {

namespace {

std::optional<HintShopPack> ReadPack(std::string_view piece) {
    const std::size_t split = piece.find('_');
    if (split == std::string_view::npos) return std::nullopt;
    HintShopPack pack;
    pack.pricePart = std::string(piece.substr(0, split));
    const engine::Result<int> count = engine::Numbers::ParseInt(piece.substr(split + 1));
    if (!count || *count <= 0) return std::nullopt;
    pack.count = *count;
    // Leaves before the price is parsed, since "Video" is no number; price stays 0.
    if (pack.isVideo()) return pack;
    const engine::Result<int> price = engine::Numbers::ParseInt(pack.pricePart);
    if (!price || *price <= 0) return std::nullopt;
    pack.price = *price;
    return pack;
}

}  // namespace

std::vector<HintShopPack> HintShopPacks::ParseUsable(std::string_view text) {
    std::vector<HintShopPack> packs;
    // Counts accepted packs only, so a refused piece doesn't use up one of the four places.
    while (packs.size() < kMaxPacks && !text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        if (std::optional<HintShopPack> pack = ReadPack(piece)) {
            packs.push_back(*std::move(pack));
        } else {
            engine::Log::Warning("hint shop: the pack \"" + std::string(piece) + "\" is not offered");
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return packs;
}

std::vector<HintShopPack> HintShopPacks::Parse(std::string_view text) {
    std::vector<HintShopPack> packs = ParseUsable(text);
    if (packs.empty()) packs = ParseUsable(kDefault);
    return packs;
}

}  // namespace game
