#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Upgrade/UpgradeRules.h"
#include "framework/ui/IUITools.h"

namespace {
void Show(const eng::Ref<eng::SceneObject>& object, bool shown) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(shown);
}
int32_t LatestLevel() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetOrgMyLevel() : 0;
}
}  // namespace

void UIUpgradeSkillItem::SetInfo(const qlData::rtDataUpgrade* row, bool beforeActive) {
    m_dataUpgrade = row;
    m_bBeforeActive = beforeActive;
    m_bActive = upgrade::IsBought(row, IsUpgradeSpecial());
    if (!row) return;
    Show(m_objOn, m_bActive);
    Show(m_objOff, !m_bActive);
    Show(m_imgLineBottom, beforeActive);
    IUITools::SetLabelText(m_textPrice, UIFunction::GetNumberUnitString(static_cast<double>(row->m_nPayItemCount)));
    UpdateNoti();
}

void UIUpgradeSkillItemSpecial::SetInfo(const qlData::rtDataUpgrade* row, bool beforeActive) {
    UIUpgradeSkillItem::SetInfo(row, beforeActive);
    const auto* special = dynamic_cast<const qlData::rtDataUpgradeSpecial*>(row);
    if (!special) return;
    Show(m_imgFrameOn, m_bActive);
    Show(m_imgFrameOff, !m_bActive);
    Show(m_objDoubleGauge, special->m_bTwice);
}

bool UIUpgradeSkillItem::IsBuyable() const {
    return m_dataUpgrade && upgrade::IsBuyable(m_bActive, m_bBeforeActive, m_dataUpgrade->m_nLevel, LatestLevel());
}

void UIUpgradeSkillItem::UpdateNoti() {
    const bool shown = IsBuyable() && upgrade::HeldForPrice(*m_dataUpgrade) >= m_dataUpgrade->m_nPayItemCount;
    Show(m_imgNoti, shown);
}

bool UIUpgradeSkillItem::IsNotiShown() const {
    const eng::SceneObject* dot = m_imgNoti.Get();
    return dot && dot->activeSelf();
}

void UIUpgradeSkillItem::OnClick() {
    if (EventOpenUpgradeItemInfo && m_dataUpgrade) EventOpenUpgradeItemInfo(m_dataUpgrade);
}
