#include "Script/Common/UINotEnoughPopups.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "framework/ui/IUITools.h"

void UINotEnoughItem::SetInfo(int32_t itemIndex, int64_t count) {
    const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
    const auto* row =
        method
            ? dynamic_cast<const qlData::rtDataItem*>(method->GetData(tamrelData::rtDataEnum::GROUP::Item, itemIndex))
            : nullptr;
    SetInfo(row, count);
    m_nItemIndex = itemIndex;
}

void UINotEnoughItem::SetInfo(const qlData::rtDataItem* item, int64_t count) {
    m_item = item;
    m_nItemIndex = item ? item->Index : 0;
    m_lCount = count;
    IUITools::SetLabelText(m_textItemName, item ? TamrelDataManager::ToLocalize(item->m_strViewName) : std::string());
    IUITools::SetLabelText(m_textCount, "x" + std::to_string(count));
}

void UINotEnoughEnergy::SetEvent(std::function<void()> updateUI, ShortCutCallback shortCut) {
    EventUpdateUI = std::move(updateUI);
    EventShortCut = std::move(shortCut);
}

void UINotEnoughEnergy::SetInfo(int32_t count) {
    m_nCount = count;
    IUITools::SetLabelText(m_textCount, "x" + std::to_string(count));
}
