/*
 * Opens reward descriptions in two ways: several items fill the popup's own tooltip, a single item
 * goes through UIFunction with this popup's transform.
 */
#include "Script/Lobby/Mission/UIMissionBase.h"

#include "Script/Common/UIFunction.h"
#include "Script/Equip/UIItemDescriptions.h"
#include "framework/ui/IUITools.h"

void UIMissionBase::OnOpenItemIconDescription(const std::vector<const qlData::rtDataItem*>& items,
                                              const std::vector<int32_t>& counts, const eng::Vector3& position) {
    UIItemIconDescription* tip = m_UIItemIconDescription.Get();
    if (items.empty() || !tip) return;
    // Copied element by element, since a vector of 32-bit counts does not convert to one of 64-bit
    // counts.
    tip->SetInfo(items, std::vector<int64_t>(counts.begin(), counts.end()), position);
}

void UIMissionBase::OnOpenItemDescription(const qlData::rtDataItem* item, const eng::Vector3& position) {
    UIFunction::OnOpenItemDescription(item, 0, transform(), position, true);
}

void UIMissionBase::HideItemIconDescription() { IUITools::SetActive(m_UIItemIconDescription, false); }
