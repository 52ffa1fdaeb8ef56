#pragma once
// A reward cell of the trials enter popup: the item's name and count, greyed
// with a check once the trial's reward is claimed; a tap reports the cell.

#include <cstdint>
#include <functional>

#include "platform/Object.h"

namespace eng {
class TextLabel;
}
namespace qlData {
class rtDataItem;
}

class UITrialsMainStageRewardItem : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textItem;
    const qlData::rtDataItem* m_dataItem = nullptr;
    int32_t m_nCount = 0;
    std::function<void(UITrialsMainStageRewardItem*)> EventClickItem;

    void SetInfo(const qlData::rtDataItem* item, int32_t count, bool rewarded);
    // Bound to the cell.
    void OnClickItem();
    bool IsRewarded() const { return m_bRewarded; }

private:
    bool m_bRewarded = false;
};
