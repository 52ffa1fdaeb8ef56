/*
 * Fills one reusable tile from an item row and a count. The index overload only looks the row up;
 * the row overload does the work in a fixed order: store the row and count, hide the parts, show
 * those that fit the item type, then compose the count text. The type switch also picks the text's
 * prefix and suffix, so the label is written once, after it.
 */
#include "Script/Common/UISimpleItem.h"

#include "Script/Common/GlobalFunction.h"
#include "Script/Common/ItemArt.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataItem.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

using namespace tamrelData::CommDefine;

// This goes through the virtual row overload, so a subclass that overrides that one also changes
// what a call by index shows.
void UISimpleItem::SetInfo(int32_t itemIndex, int32_t count) { SetInfo(FindItemRow(itemIndex), count); }

// Shared by real chips and by random boxes of type RT_ShopChip, which look like chips on the tile.
void UISimpleItem::ShowChip(const qlData::rtDataItem* item) {
    IUITools::SetActive(m_objChip, true);
    ItemArt::ShowIcon(m_imgChipIcon.Get(), *item);
}

void UISimpleItem::SetInfo(const qlData::rtDataItem* item, int32_t count) {
    m_dataItem = item;
    m_nItemCount = count;
    // The row and count are already stored here: after a null row GetDataItem returns null, while
    // the widgets keep their last picture and text.
    if (!item) return;

    // A tile can be filled again with another kind, so everything goes off first and each case
    // turns on only what it needs.
    IUITools::SetActive(m_objCurrency, false);
    IUITools::SetActive(m_objChip, false);
    IUITools::SetActive(m_objEquip, false);
    IUITools::SetActive(m_objExp, false);
    IUITools::SetActive(m_objEquipSClass, false);
    IUITools::SetActive(m_imgEquipGradeLine, false);
    IUITools::SetActive(m_imgRandomBox, false);

    const char* prefix = "x";
    const char* suffix = "";
    switch (item->m_eItemType) {
        case ItemType::IT_Currency:
            IUITools::SetActive(m_objCurrency, true);
            // The frame depends on the currency type, which only the currency row class carries;
            // the icon needs just the base row and is drawn either way.
            if (const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(item))
                ItemArt::ShowFrame(m_imgCurencyFrame.Get(),
                                   UIFunction::GetCurrencyItemBackFrameName(currency->m_eCurrencyType), *item);
            ItemArt::ShowIcon(m_imgCurrencyIcon.Get(), *item);
            break;
        case ItemType::IT_Equip:
            IUITools::SetActive(m_objEquip, true);
            if (const auto* equip = dynamic_cast<const qlData::rtDataItemEquip*>(item)) {
                const int grade = static_cast<int>(equip->m_eEquipGrade);
                ItemArt::ShowFrame(m_imgEquipFrame.Get(), UIFunction::GetEquipBackFrameNameByEquipGrade(grade), *item);
                ItemArt::Show(m_imgEquipCategory.Get(), UIFunction::GetEqiupTypeIconName(equip->m_eEquipType),
                              eng::Color(0.4f, 0.7f, 0.9f));
                // The line was hidden above, so a grade without one needs no else branch here.
                if (UIFunction::IsExistGradeLine(grade)) {
                    IUITools::SetActive(m_imgEquipGradeLine, true);
                    ItemArt::Show(m_imgEquipGradeLine.Get(), UIFunction::GetEquipGradeLineFrameName(grade),
                                  UIFunction::GetEquipGradeColor(grade));
                }
                IUITools::SetLabelText(m_textEquipGradeNumber, UIFunction::GetEquipGradeNumberString(grade));
                IUITools::SetActive(m_objEquipSClass, equip->m_eEquipClass == EquipClass::EC_SClass);
            }
            ItemArt::ShowIcon(m_imgEquipIcon.Get(), *item);
            prefix = "Lv.";
            break;
        case ItemType::IT_RandomBox:
            // A box that is neither RT_Normal nor RT_ShopChip shows no picture, but its count is
            // still written below.
            if (const auto* box = dynamic_cast<const qlData::rtDataItemRandomBox*>(item)) {
                if (box->m_eRandomType == RandomType::RT_Normal) {
                    IUITools::SetActive(m_imgRandomBox, true);
                    ItemArt::ShowIcon(m_imgRandomBox.Get(), *item);
                } else if (box->m_eRandomType == RandomType::RT_ShopChip) {
                    ShowChip(item);
                }
            }
            break;
        case ItemType::IT_Chip: ShowChip(item); break;
        case ItemType::IT_Exp: IUITools::SetActive(m_objExp, true); break;
        case ItemType::IT_PatrolGold:
            IUITools::SetActive(m_objCurrency, true);
            // The frame is fixed to CT_GoldFree because this case reads no currency type from the
            // row.
            ItemArt::ShowFrame(m_imgCurencyFrame.Get(),
                               UIFunction::GetCurrencyItemBackFrameName(CurrencyType::CT_GoldFree), *item);
            ItemArt::ShowIcon(m_imgCurrencyIcon.Get(), *item);
            // The count is minutes of patrol earnings, shown in whole hours.
            m_nItemCount /= 60;
            // The stored count has been divided as well, so for 150 minutes GetItemCount returns 2
            // and the label reads "2h"; anything under 60 minutes gives 0.
            prefix = "";
            suffix = "h";
            break;
        default: break;
    }

    // The string is shared across the program, so it is cleared first, and its text lasts only
    // until the next user writes to it.
    std::string& s = GlobalFunction::strLocal;
    s.clear();
    s += prefix;
    s += UIFunction::GetNumberUnitString(m_nItemCount);
    s += suffix;
    IUITools::SetLabelText(m_arrBuyCount, s);
}

float UISimpleItem::OnSortPosition(int full, int index, float gap) {
    return TamrelMath::GetPosForCenterSort(full, index, gap);
}
