/*
 * Draws one portrait entry from the state given by the list and reports taps by item index.
 * SetInfo stores the row and the owned and equipped flags, and SetLocalize builds the texts from
 * them, so a language change can redraw the texts alone.
 */
#include "Script/Lobby/Profile/UIProfileListItem.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataUnlockContents.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

using tamrelData::CommDefine::UnlockConditionType;

void UIProfileListItem::SetInfo(const qlData::rtDataItemCharacter* data, bool owned, bool equiped, bool selected) {
    m_data = data;
    m_bOwned = owned;
    // Equipped counts only together with owned, so an entry cannot show the lock and the equipped
    // frame at once.
    m_bEquiped = owned && equiped;
    for (auto* o :
         {&m_objEquipedFrame, &m_objTextEquiped, &m_objSelectedFrame, &m_objLockIcon, &m_objTextUnlockCondition})
        IUITools::SetActive(*o, false);
    IUITools::SetActive(m_imgProfile, true);
    if (data) IUITools::SetSpriteAtlas(m_imgProfile, data->m_strIconName);
    IUITools::SetActive(m_objEquipedFrame, m_bEquiped);
    IUITools::SetActive(m_objTextEquiped, m_bEquiped);
    IUITools::SetActive(m_objLockIcon, !owned);
    IUITools::SetActive(m_objTextUnlockCondition, !owned);
    UIFunction::ChangeGrayScale(m_imgProfile.Get(), !owned);
    // On the equipped portrait the equipped frame takes the place of the selected one, as both
    // cover the same area.
    IUITools::SetActive(m_objSelectedFrame, selected && !m_bEquiped);
    // Must come last: it reads m_data and m_bOwned, and it may hide the unlock plate switched on
    // above.
    SetLocalize();
}

void UIProfileListItem::SetLocalize() {
    IUITools::SetLabelText(m_textEquiped, TamrelDataManager::ToLocalize("$strKey_UI_Selected"));
    const qlData::rtDataUnlockContents* unlock = m_data ? m_data->linkUnlockContents.m_linkData : nullptr;
    std::string text;
    if (unlock && unlock->m_eUnlockConditionType == UnlockConditionType::UCT_StageClear)
        text = textformat::Format(TamrelDataManager::ToLocalize("$strKey_Profile_ListItem_UnlockCondition_Stage"),
                                  unlock->m_nConditionValue);
    IUITools::SetLabelText(m_textUnlockCondition, text);
    // A condition with no text of its own (a level, say) shows no empty plate under the lock.
    IUITools::SetActive(m_objTextUnlockCondition, !m_bOwned && !text.empty());
}

void UIProfileListItem::OnClickProfile() {
    // Locked entries report taps too, so that their unlock condition can be read in the popup.
    if (EventClickProfile && m_data) EventClickProfile(m_data->Index);
}
