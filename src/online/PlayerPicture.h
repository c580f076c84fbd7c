#pragma once
// The picture a player publishes as "PlayerDP": a small PNG badge drawn from the player's picture name,
// and the checked read of the one the other player published (bounded in bytes and pixels, a PNG that
// decodes), kept as the opponent's picture; anything else gives the default picture.

#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/ImageData.h"
#include "engine/services/realtime/RealtimeRooms.h"

namespace game {

class PlayerPicture {
public:
    static constexpr const char* kOpponentPicture = "OpponentPicture";
    static constexpr const char* kDefaultPicture = "OtherPlayerDefaultImage";

    static std::vector<std::uint8_t> Png(std::string_view pictureName);
    // The opponent's picture name: kOpponentPicture with the decoded picture kept, or the default.
    static std::string Accept(const engine::realtime::PropertyTable& properties);
    static const engine::ImageData& opponentPicture() { return opponent_; }

private:
    static inline engine::ImageData opponent_;
};

}  // namespace game
