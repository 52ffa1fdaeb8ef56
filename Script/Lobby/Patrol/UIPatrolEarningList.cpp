#include "Script/Lobby/Patrol/UIPatrolEarningList.h"

#include "Script/Common/UIItem.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Patrol/PatrolRules.h"
#include "framework/core/TamrelMath.h"
#include "platform/UIRect.h"

namespace {
using tamrelData::CommDefine::CurrencyType;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::MembershipAbilityType;

bool IsBoosted(const qlData::rtDataItem* item) {
    if (!item) return false;
    if (item->m_eItemType == ItemType::IT_Exp) return true;
    const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(item);
    return currency && (currency->m_eCurrencyType == CurrencyType::CT_Gold ||
                        currency->m_eCurrencyType == CurrencyType::CT_GoldFree);
}
}  // namespace

int64_t UIPatrolEarningList::ShownCount(const GDPatrolRewardItemInfo& entry, int64_t bonus) {
    if (bonus <= 0 || !IsBoosted(FindItemRow(entry.m_nIndex))) return entry.m_nCount;
    return entry.m_nCount + patrol::BonusOf(entry.m_nCount, bonus);
}

void UIPatrolEarningList::SetInfo(const std::vector<GDPatrolRewardItemInfo>* list) {
    if (!list) return;
    m_listPatrolItemInfo = *list;
    patrol::SortRewards(m_listPatrolItemInfo);
    UpdateDragList();
}

void UIPatrolEarningList::UpdateDragList() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const int64_t bonus = player ? player->GetMembershipAbility(MembershipAbilityType::MAT_PatrolGoldAndExp) : 0;
    const size_t count = m_listPatrolItemInfo.size();
    while (m_listCell.size() < count && m_makeCell) {
        UISimpleItem* cell = m_makeCell(*sceneObject());
        if (!cell) break;
        m_listCell.emplace_back(cell);
    }
    const int columns = std::max(1, m_nColumns);
    for (size_t i = 0; i < m_listCell.size(); ++i) {
        UISimpleItem* cell = m_listCell[i].Get();
        if (!cell) continue;
        const bool used = i < count;
        cell->sceneObject()->SetActive(used);
        if (!used) continue;
        const int row = static_cast<int>(i) / columns;
        const int col = static_cast<int>(i) % columns;
        const int inRow = std::min<int>(columns, static_cast<int>(count) - row * columns);
        eng::UIRect::Of(cell->sceneObject())
            ->SetAnchoredPosition(
                {TamrelMath::GetPosForCenterSort(inRow, col, m_fCellGap), -static_cast<float>(row) * m_fCellGap});
        const GDPatrolRewardItemInfo& entry = m_listPatrolItemInfo[i];
        cell->SetInfo(entry.m_nIndex, static_cast<int32_t>(ShownCount(entry, bonus)));
    }
}
