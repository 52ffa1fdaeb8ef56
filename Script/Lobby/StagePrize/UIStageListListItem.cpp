/*
 * Turns a card's selection marker objects on or off together.
 */
#include "Script/Lobby/StagePrize/UIStageListListItem.h"

#include "framework/ui/IUITools.h"

void UIStageListListItem::SetSelected(bool selected) { IUITools::SetActive(m_arrObjAniDisable, selected); }
