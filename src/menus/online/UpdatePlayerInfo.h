#pragma once
// A player card of the two-player screens: the local player, or the opponent once known.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/objects/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UpdatePlayerInfo final : public engine::Component {
public:
    static constexpr std::size_t kMaxNameLength = 20;

    bool isOtherPlayer = false;
    bool doCallOnEnable = false;
    engine::Handle<engine::Text> txtName, findingText, txtRank;
    engine::Handle<engine::Image> PlayerDP, PlayerRankImg;
    engine::Handle<engine::GameObject> Belt;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    // A name of more than 20 characters shows its first 20 and "...".
    static std::string ShortName(std::string_view name);

private:
    engine::Subscription dataUpdated_;
};

}  // namespace game
