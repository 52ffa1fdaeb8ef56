#pragma once
// What the missions popup and the seven-day challenge share: the reward-icon
// tooltip a locked chest previews its rewards in, and the item description a
// reward tile opens.

#include <cstdint>
#include <vector>

#include "framework/ui/UIPopup.h"

class UIItemIconDescription;
namespace qlData {
class rtDataItem;
}

class UIMissionBase : public UIPopup {
public:
    eng::Ref<UIItemIconDescription> m_UIItemIconDescription;

    // Shown over the chest until tapped away; nothing for no items.
    void OnOpenItemIconDescription(const std::vector<const qlData::rtDataItem*>& items,
                                   const std::vector<int32_t>& counts, const eng::Vector3& position);
    // A reward tile's item: its description under the popup (equipment opens its popup).
    void OnOpenItemDescription(const qlData::rtDataItem* item, const eng::Vector3& position);
    void HideItemIconDescription();
};
