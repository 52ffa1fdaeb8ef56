#pragma once
// One tile that can show any item kind: it switches between its child widget
// groups (currency, chip, equipment, experience, crate picture) and writes the
// count into every count label: "x3", "Lv.12" for equipment (the count is the
// level), "2h" for patrol gold (the count is minutes, shown in whole hours).

#include <cstdint>
#include <vector>

#include "framework/ui/iUIObject.h"

namespace eng {
class Image;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItem;
}

class UISimpleItem : public iUIObject {
public:
    const qlData::rtDataItem* m_dataItem = nullptr;
    int32_t m_nItemCount = 0;

    eng::Ref<eng::SceneObject> m_objCurrency;
    eng::Ref<eng::Image> m_imgCurencyFrame;
    eng::Ref<eng::Image> m_imgCurrencyIcon;
    eng::Ref<eng::SceneObject> m_objChip;
    eng::Ref<eng::Image> m_imgChipIcon;
    eng::Ref<eng::SceneObject> m_objRandomBox;
    eng::Ref<eng::Image> m_imgRandomFrameGrade;
    eng::Ref<eng::SceneObject> m_objEquip;
    eng::Ref<eng::Image> m_imgEquipFrame;
    eng::Ref<eng::Image> m_imgEquipIcon;
    eng::Ref<eng::Image> m_imgEquipCategory;
    eng::Ref<eng::Image> m_imgEquipGradeLine;
    eng::Ref<eng::TextLabel> m_textEquipGradeNumber;
    eng::Ref<eng::SceneObject> m_objEquipSClass;
    eng::Ref<eng::SceneObject> m_objExp;
    eng::Ref<eng::Image> m_imgRandomBox;
    std::vector<eng::Ref<eng::TextLabel>> m_arrBuyCount;

    // The row of the item table; nothing changes when there is none.
    virtual void SetInfo(int32_t itemIndex, int32_t count);
    virtual void SetInfo(const qlData::rtDataItem* item, int32_t count);
    // The x offset of cell index in a centred row of full cells gap apart.
    static float OnSortPosition(int full, int index, float gap);
    const qlData::rtDataItem* GetDataItem() const { return m_dataItem; }
    int32_t GetItemCount() const { return m_nItemCount; }

private:
    void ShowChip(const qlData::rtDataItem* item);
};
