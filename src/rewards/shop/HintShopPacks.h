#pragma once
// The hint-power shop's packs from its remote text: packs joined by ",", each a price and a count joined
// by "_"; the first pack's price is "Video" for the pack a video gives. Only packs that read cleanly,
// with a price and a count above zero, are offered, at most four; a text with none falls back to the
// built-in one.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct HintShopPack {
    std::string pricePart;  // "Video" or the price in coins as text
    int price = 0;          // 0 for the video pack
    int count = 0;
    bool isVideo() const { return pricePart == "Video"; }
};

class HintShopPacks {
public:
    static constexpr char kDefault[] = "Video_3,250_3,750_10,1850_25";
    static constexpr std::size_t kMaxPacks = 4;

    static std::vector<HintShopPack> Parse(std::string_view text);

private:
    static std::vector<HintShopPack> ParseUsable(std::string_view text);
};

}  // namespace game
