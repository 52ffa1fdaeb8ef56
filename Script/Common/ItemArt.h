#pragma once
// An item's icon and back frame on a tile. The sprite names are the contract
// with the art; until the atlases hold a picture for one, the image is
// coloured by what the item is (its currency, its grade, its kind), so a tile
// never shows a blank white square and two items of different kinds read apart.

#include <string>

#include "Script/Data/CommDefine.h"
#include "platform/Math.h"

namespace eng {
class Image;
}
namespace qlData {
class rtDataItem;
}

namespace ItemArt {

// The colours of what has no item row of its own: a currency, account experience, mission points.
eng::Color CurrencyColor(tamrelData::CommDefine::CurrencyType type);
eng::Color ExpColor();
eng::Color MissionPointColor(bool weekly);
// The colour an item's icon takes while there is no picture for it.
eng::Color IconColor(const qlData::rtDataItem& item);
// The colour of a tile's back frame without art: dark, tinted by the item's grade where it has one.
eng::Color FrameColor(const qlData::rtDataItem& item);
// Puts the named sprite on the image; where the atlases hold none, the image takes the colour instead
// (and a picture found shows untinted).
void Show(eng::Image* image, const std::string& spriteName, eng::Color noArt);
// The item's icon and its back frame, by the item's own sprite names.
void ShowIcon(eng::Image* image, const qlData::rtDataItem& item);
void ShowFrame(eng::Image* image, const std::string& spriteName, const qlData::rtDataItem& item);

}  // namespace ItemArt
