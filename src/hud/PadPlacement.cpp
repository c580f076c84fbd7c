/*
 * Keeps the arrow pad within its area and stores its position as text, with separate keys for
 * landscape and portrait. Read and Write pick the keys and go through the single-coordinate
 * functions, and kNone stands in for whatever cannot be read.
 */
#include "hud/PadPlacement.h"

#include <string>

#include "engine/codec/Numbers.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game::pad_placement {

engine::Vector2 Settle(engine::Vector2 position, engine::Vector2 area, engine::Vector2 pad,
                       bool bannerShowing) {
    const float bottom = bannerShowing ? kBannerClearance : 0;
    float x = position.x;
    float y = position.y;
    if (x < pad.x / 2 - area.x / 2) x = pad.x / 2 - area.x / 2;
    if (x > area.x / 2 - pad.x / 2) x = area.x / 2 - pad.x / 2;
    // With an area 600 high, a pad 200 high and the banner showing, y is held between 130 - 300 +
    // 100 = -70 and 300 - 100 = 200.
    if (y < bottom - area.y / 2 + pad.y / 2) y = bottom - area.y / 2 + pad.y / 2;
    if (y > area.y / 2 - pad.y / 2) y = area.y / 2 - pad.y / 2;
    return {x, y};
}

float ReadCoordinate(std::string_view key) {
    const std::string text = engine::Prefs::GetString(std::string(key), "");
    if (text.empty()) return kNone;
    const auto value = engine::Numbers::ParseFloat(text);
    if (!value) {
        engine::Log::Warning("stored pad position " + std::string(key) + " is no number: " + text);
        return kNone;
    }
    return *value;
}

void WriteCoordinate(std::string_view key, float value) {
    engine::Prefs::SetString(std::string(key), engine::Numbers::Format(value));
}

engine::Vector2 Read(bool landscape) {
    return landscape ? engine::Vector2{ReadCoordinate("JoystickPosXL"), ReadCoordinate("JoystickPosYL")}
                     : engine::Vector2{ReadCoordinate("JoystickPosX"), ReadCoordinate("JoystickPosY")};
}

void Write(bool landscape, engine::Vector2 position) {
    WriteCoordinate(landscape ? "JoystickPosXL" : "JoystickPosX", position.x);
    WriteCoordinate(landscape ? "JoystickPosYL" : "JoystickPosY", position.y);
}

// One missing coordinate voids the pair. The exact comparison works because kNone is assigned, not
// computed.
bool IsNone(engine::Vector2 position) {
    return position.x == kNone || position.y == kNone;
}

}  // namespace game::pad_placement
