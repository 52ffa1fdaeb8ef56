#pragma once
// The odds popup's list: one line per entry of a crate's odds, its item's
// name (equipment in its grade's colour) and its chance, equipment ordered by
// grade, type and index.

#include <vector>

#include "Script/Data/QLDataManager.h"
#include "platform/Object.h"

namespace eng {
class TextLabel;
}
namespace qlData {
class rtDataRandomBoxProbabilityInfo;
}

class UIShopProbabilityListItem : public eng::Component {
public:
    eng::Ref<eng::TextLabel> m_textName;
    eng::Ref<eng::TextLabel> m_textProbability;

    // Hidden without an entry.
    void SetInfo(const qlData::rtDataRandomBoxProbabilityInfo* info);
};

class UIShopProbabilityList : public eng::Component {
public:
    QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo> m_list;
    std::vector<eng::Ref<UIShopProbabilityListItem>> m_listUIShopProbabilityListItem;

    void SetInfo(const QLDataManager::RecordList<qlData::rtDataRandomBoxProbabilityInfo>& list);
    int GetDataCount() const { return static_cast<int>(m_list.size()); }
};
