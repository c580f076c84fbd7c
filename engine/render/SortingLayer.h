#pragma once
// Named drawing layers, back to front, as the project defines them. Canvases and particle renderers are
// drawn by their layer first and their order inside the layer second, so an element can be lifted above a
// dimming overlay by moving it to a later layer without touching anyone else's order.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where something draws: the layer's place in the list, then the order inside the layer.
struct SortingKey {
    int layer = 0;
    int order = 0;
    constexpr auto operator<=>(const SortingKey&) const = default;
};

class SortingLayer {
public:
    static constexpr const char* kDefault = "Default";

    // The layers back to front; "Default" is put first when the list lacks it.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // The layer's place back to front; an unknown name draws where "Default" does (with one warning).
    static int GetLayerValueFromName(std::string_view name);
};

}  // namespace engine
