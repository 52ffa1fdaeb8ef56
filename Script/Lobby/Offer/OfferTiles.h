#pragma once
// What the offer and gift popups share: reward tiles made from a tile
// template and centred in a row, and the gold flights after a reward.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Info/GDItemInfo.h"
#include "platform/Object.h"

namespace eng {
class Template;
class Transform;
}  // namespace eng
namespace qlData {
class rtDataItem;
}
class UIResultListItem;

namespace offer {

// One tile under the grid showing the item and count, appended to the list; none for no item.
UIResultListItem* AddTile(const eng::Template* prefab, eng::Transform* grid,
                          std::vector<eng::Ref<UIResultListItem>>& list, const qlData::rtDataItem* item, int64_t count);
// Tile i of n at x = centred sort with that gap, at that y.
void SortTiles(std::vector<eng::Ref<UIResultListItem>>& list, float gap, float y);
// Every gold change flies to the top bar's gold counter; each flight's end runs done.
// A gain below ten still flies one icon, so the refresh always comes.
void FlyGold(const std::vector<ChangeItemInfo>& changes, const std::function<void()>& done);

}  // namespace offer
