/*
 * Keeps one shared list of layer names and turns a name into its index there, so an index obtained
 * before the list is replaced may no longer fit.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct LayerTable {
    std::vector<std::string> names{SortingLayer::kDefault};
    std::set<std::string, std::less<>> warned;
};

LayerTable& Table() {
    static LayerTable table;
    return table;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    // Keeps the fallback lookup from ever giving -1: {"Back", "Front"} becomes Default 0, Back 1,
    // Front 2.
    if (IndexOf(names, kDefault) < 0) names.insert(names.begin(), kDefault);
    Table().names = std::move(names);
    // A name unknown to the new list is warned about afresh.
    Table().warned.clear();
}

const std::vector<std::string>& SortingLayer::layers() {
    return Table().names;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    LayerTable& table = Table();
    const int index = IndexOf(table.names, name);
    if (index >= 0) return index;
    // insert reports true only for a name not yet in the set.
    if (table.warned.insert(std::string(name)).second) {
        Log::Warning("no sorting layer named '" + std::string(name) + "'; drawing it on the default layer");
    }
    return IndexOf(table.names, kDefault);
}

}  // namespace engine
