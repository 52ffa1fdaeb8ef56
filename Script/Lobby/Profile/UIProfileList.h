#pragma once
// The portrait list of the profile popup: one entry per row of the portrait
// table in table order, owned or not.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Lobby/Profile/UIProfileListItem.h"
#include "platform/Object.h"

namespace eng {
class Transform;
}

class UIProfileList : public eng::Component {
public:
    // Where the entries are made.
    eng::Ref<eng::Transform> m_tranGrid;
    std::vector<eng::Ref<UIProfileListItem>> m_arrItem;
    int32_t m_nCurSelected = 0;
    std::function<void(int32_t)> EventClickProfile;

    void SetInfo(int32_t selected);
    void OnLanguageChange();
    // The entry of that portrait; null when the table has none.
    UIProfileListItem* Find(int32_t itemIndex) const;
};
