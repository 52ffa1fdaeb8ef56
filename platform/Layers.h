#pragma once
// The layer table: 32 layers by number, some with names. Layer 0 is
// "Default" and layer 5 "UI"; the settings value "/layers" (an object of
// name to number) names more, and the game may name others at start.

#include <array>
#include <string>
#include <string_view>

namespace eng {

class Settings;

class LayerTable {
public:
    static constexpr int kLayerCount = 32;

    LayerTable();
    // Adds the names of the settings value "/layers"; entries out of range are logged and skipped.
    void ReadSettings(const Settings& settings);

    // The number of the named layer, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // The layer's name, or "" for an unnamed or out-of-range layer.
    std::string LayerToName(int layer) const;
    // False, changing nothing, for a layer out of range.
    bool SetLayerName(int layer, std::string name);

private:
    std::array<std::string, kLayerCount> m_names;
};

}  // namespace eng
