#pragma once
// A patrol reward list: one item tile per entry, sorted (currency,
// experience, equipment, chips, the rest), rows of a fixed number of tiles.
// Gold and experience show the membership's patrol bonus in their counts.

#include <functional>
#include <vector>

#include "Script/Info/GDShopInfo.h"
#include "platform/Object.h"

namespace eng {
class ScrollView;
}
class UIPatrolEarningListItem;

class UIPatrolEarningList : public eng::Component {
public:
    std::vector<GDPatrolRewardItemInfo> m_listPatrolItemInfo;
    // Makes one tile under the list (set by the template).
    std::function<UIPatrolEarningListItem*(eng::SceneObject& parent)> m_makeCell;
    std::vector<eng::Ref<UIPatrolEarningListItem>> m_listCell;
    int m_nColumns = 4;
    float m_fCellGap = 130;
    // Whether the list scrolls (more rows than its view shows).
    bool m_bScroll = false;
    // The view the tiles scroll in; the list sits on its content.
    eng::Ref<eng::ScrollView> m_scrollRect;

    // Nothing for a missing list.
    void SetInfo(const std::vector<GDPatrolRewardItemInfo>* list);
    int GetDataCount() const { return static_cast<int>(m_listPatrolItemInfo.size()); }
    // Lets the view be dragged or not.
    void SetScroll(bool scroll);

private:
    void UpdateDragList();
    void FitContent(int rows);
};
