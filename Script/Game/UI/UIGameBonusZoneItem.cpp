/*
 * Fills and animates one reward card and reports taps on it. SetInfo stores the row and amount
 * that the popup later reads back, and picks texts and icon by the row's group. The card flips its
 * own selected state first and then tells the popup, which deselects the other cards or reverses
 * the flip.
 */
#include "Script/Game/UI/UIGameBonusZoneItem.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/UI/StagePopupSupport.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::BonusZoneGroupType;

using stagepopup::PlaySound;

void UIGameBonusZoneItem::SetInfo(const qlData::rtDataBonusZone* data, int32_t percent, int32_t count) {
    m_data = data;
    m_nCount = count;
    // A refilled card starts unselected, even when it gets no row and the rest is skipped.
    OnSelected(false);
    if (!data) return;
    const BonusZoneGroupType group = data->m_eGroupType;
    IUITools::SetLabelText(m_textName, TamrelDataManager::ToLocalize(data->m_strViewName));
    const std::string description = TamrelDataManager::ToLocalize(data->m_strDescription);
    // Healing shows its share; gold and items their amount (an item text without a placeholder stays as it is).
    IUITools::SetLabelText(m_textDescription,
                           TamrelFunction::Format(description, group == BonusZoneGroupType::BZGT_HP ? percent : count));
    // Only items show a count, such as x3. The empty text for gold and healing also wipes a count
    // left from an earlier fill.
    const std::string countText = group == BonusZoneGroupType::BZGT_Item ? "x" + std::to_string(count) : std::string();
    for (const auto& label : m_arrTextItemCount) IUITools::SetLabelText(label, countText);
    IUITools::SetActive(m_objGold, group == BonusZoneGroupType::BZGT_Gold);
    IUITools::SetActive(m_objHeart, group == BonusZoneGroupType::BZGT_HP);
    IUITools::SetActive(m_objChip, group == BonusZoneGroupType::BZGT_Item);
    if (group == BonusZoneGroupType::BZGT_Item)
        if (const qlData::rtDataItem* item = data->linkItem.m_linkData)
            IUITools::SetSpriteAtlas(m_imgChipIcon, item->m_strIconName);
}

void UIGameBonusZoneItem::OnClickSelect() {
    OnSelected(!m_bSelected);
    PlaySound("sfx_skillSelect");
    // Passes the state after the flip: this card if it is now selected, null if the tap deselected
    // it.
    if (EventClickSelectItem) EventClickSelectItem(m_bSelected ? this : nullptr);
}

void UIGameBonusZoneItem::OnSelected(bool selected) {
    m_bSelected = selected;
    // Changes only the look and the flag without raising the click event, so the popup can call it
    // from its own handler without looping.
    for (const auto& marker : m_arrObjSelected) IUITools::SetActive(marker, selected);
}

void UIGameBonusZoneItem::OnOpenEffect() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play("SkillSelect_Item_Open");
}

void UIGameBonusZoneItem::OnCloseEffect() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play("SkillSelect_Item_Close");
}

bool UIGameBonusZoneItem::IsAniPlaying() const {
    const eng::Animation* ani = m_ani.Get();
    // False without an animation, so the popup's closing loop can't wait forever on such a card.
    return ani && ani->isPlaying();
}
