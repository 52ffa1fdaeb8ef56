#include "Script/Common/UISimpleItem.h"

#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/rtDataItem.h"
#include "framework/core/TamrelMath.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

using namespace tamrelData::CommDefine;

void UISimpleItem::SetInfo(int32_t itemIndex, int32_t count) { SetInfo(FindItemRow(itemIndex), count); }

void UISimpleItem::ShowChip(const qlData::rtDataItem* item) {
    IUITools::SetActive(m_objChip, true);
    IUITools::SetSpriteAtlas(m_imgChipIcon, item->m_strIconName);
}

void UISimpleItem::SetInfo(const qlData::rtDataItem* item, int32_t count) {
    m_dataItem = item;
    m_nItemCount = count;
    if (!item) return;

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
            if (const auto* currency = dynamic_cast<const qlData::rtDataItemCurrency*>(item))
                IUITools::SetSpriteAtlas(m_imgCurencyFrame,
                                         UIFunction::GetCurrencyItemBackFrameName(currency->m_eCurrencyType));
            IUITools::SetSpriteAtlas(m_imgCurrencyIcon, item->m_strIconName);
            break;
        case ItemType::IT_Equip:
            IUITools::SetActive(m_objEquip, true);
            if (const auto* equip = dynamic_cast<const qlData::rtDataItemEquip*>(item)) {
                const int grade = static_cast<int>(equip->m_eEquipGrade);
                IUITools::SetSpriteAtlas(m_imgEquipFrame, UIFunction::GetEquipBackFrameNameByEquipGrade(grade));
                IUITools::SetSpriteAtlas(m_imgEquipCategory, UIFunction::GetEqiupTypeIconName(equip->m_eEquipType));
                if (UIFunction::IsExistGradeLine(grade)) {
                    IUITools::SetActive(m_imgEquipGradeLine, true);
                    IUITools::SetSpriteAtlas(m_imgEquipGradeLine, UIFunction::GetEquipGradeLineFrameName(grade));
                }
                IUITools::SetLabelText(m_textEquipGradeNumber, UIFunction::GetEquipGradeNumberString(grade));
                IUITools::SetActive(m_objEquipSClass, equip->m_eEquipClass == EquipClass::EC_SClass);
            }
            IUITools::SetSpriteAtlas(m_imgEquipIcon, item->m_strIconName);
            prefix = "Lv.";
            break;
        case ItemType::IT_RandomBox:
            if (const auto* box = dynamic_cast<const qlData::rtDataItemRandomBox*>(item)) {
                if (box->m_eRandomType == RandomType::RT_Normal) {
                    IUITools::SetActive(m_imgRandomBox, true);
                    IUITools::SetSpriteAtlas(m_imgRandomBox, item->m_strIconName);
                } else if (box->m_eRandomType == RandomType::RT_ShopChip) {
                    ShowChip(item);
                }
            }
            break;
        case ItemType::IT_Chip: ShowChip(item); break;
        case ItemType::IT_Exp: IUITools::SetActive(m_objExp, true); break;
        case ItemType::IT_PatrolGold:
            IUITools::SetActive(m_objCurrency, true);
            IUITools::SetSpriteAtlas(m_imgCurencyFrame,
                                     UIFunction::GetCurrencyItemBackFrameName(CurrencyType::CT_GoldFree));
            IUITools::SetSpriteAtlas(m_imgCurrencyIcon, item->m_strIconName);
            // The count is minutes of patrol earnings, shown in whole hours.
            m_nItemCount /= 60;
            prefix = "";
            suffix = "h";
            break;
        default: break;
    }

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
