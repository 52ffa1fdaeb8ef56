/*
 * Keeps layer names in an array indexed by layer number, filled by the constructor, the settings
 * and SetLayerName, whose range check guards the writes from settings too.
 */
#include "platform/Layers.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Settings.h"

namespace eng {

LayerTable::LayerTable() {
    m_names[0] = "Default";
    m_names[5] = "UI";
}

void LayerTable::ReadSettings(const Settings& settings) {
    const auto& root = settings.Root();
    auto it = root.find("layers");
    if (it == root.end() || !it->is_object()) return;
    for (const auto& [name, number] : it->items()) {
        if (!number.is_number_integer() || !SetLayerName(number.get<int>(), name))
            Log::Error("Layer setting '" + name + "' is not a layer number from 0 to 31");
    }
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (m_names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerTable::LayerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return {};
    return m_names[static_cast<size_t>(layer)];
}

bool LayerTable::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return false;
    m_names[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace eng
