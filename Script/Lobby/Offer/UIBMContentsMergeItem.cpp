/*
 * Puts an item row into a merge slot, unticked until SetCheck is called afterwards.
 */
#include "Script/Lobby/Offer/UIBMContentsMergeItem.h"

#include "framework/ui/IUITools.h"

void UIBMContentsMergeItem::SetData(const qlData::rtDataItem* item) {
    UIItemEquip::SetData(item);
    SetCheck(false);
}

void UIBMContentsMergeItem::SetCheck(bool on) { IUITools::SetActive(m_objCheck, on); }
