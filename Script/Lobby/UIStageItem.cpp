/*
 * Fills a stage card from a table row and, when there is one, the player's record. The row alone
 * sets the pictures and names and empties the record text; the longer form runs that first, then
 * adds the record and the markers. Both pointers are kept for taps and for a change of language,
 * so they must outlive the card's use of them.
 */
#include "Script/Lobby/UIStageItem.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/GDStageInfo.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"

void UIStageItem::SetEvent(std::function<void(const qlData::rtDataStage*)> evtClickStage) {
    EventClickStage = std::move(evtClickStage);
}

void UIStageItem::SetInfo(const qlData::rtDataStage* dataStage) {
    m_dataStage = dataStage;
    if (!dataStage) {
        eng::Log::Warning("[UIStageItem] no stage row: the card shows nothing");
        IUITools::SetLabelText(m_arrTextStageNum, std::string());
        IUITools::SetLabelText(m_textStageName, std::string());
        IUITools::SetLabelText(m_textRecord, std::string());
        return;
    }
    IUITools::SetSpriteAtlas(m_arrImgBG, dataStage->m_strThumbnail);
    IUITools::SetLabelText(m_arrTextStageNum, textformat::Format(TamrelDataManager::ToLocalize("$strKey_Stage_Number"),
                                                                 dataStage->m_nStageNum));
    IUITools::SetLabelText(m_textStageName, TamrelDataManager::ToLocalize(dataStage->m_strViewName));
    IUITools::SetLabelText(m_textRecord, std::string());
}

// The record text is already empty when this part starts, so a stage beyond the player's simply
// keeps it empty. Without a record or a row the open, lock and clear markers stay as they were.
void UIStageItem::SetInfo(const qlData::rtDataStage* dataStage, const GDUserGameStageInfo* infoStage) {
    SetInfo(dataStage);
    m_infoStage = infoStage;
    if (!infoStage || !dataStage) return;
    const int32_t current = infoStage->m_nStageIndex;
    const int32_t max = dataStage->m_nMaxZoneCount;
    const std::string format = TamrelDataManager::ToLocalize("$strKey_Stage_Record");
    // Take a stage of 50 zones with the player at zone 12. An earlier stage formats 50 and 50, the
    // current one 12 and 50. An index of 0 matches no earlier stage, so stage number 1 takes the
    // zone count then.
    if (dataStage->Index < current)
        IUITools::SetLabelText(m_textRecord, textformat::Format(format, max, max));
    else if (dataStage->Index == current || (current == 0 && dataStage->m_nStageNum == 1))
        IUITools::SetLabelText(m_textRecord, textformat::Format(format, infoStage->m_nZoneCount, max));
    IUITools::SetActive(m_objOpen, current >= dataStage->Index);
    IUITools::SetActive(m_objLock, current < dataStage->Index);
    // Cleared goes by stage number, not by index. If the record's row is stage 5, card 4 is passed
    // and card 5 is not, unless IsLastStageClear says so. A missing row counts as not passed.
    const qlData::rtDataStage* currentRow = infoStage->GetDataStage();
    const bool passed = currentRow && dataStage->m_nStageNum < currentRow->m_nStageNum;
    IUITools::SetActive(m_objClear, passed || infoStage->IsLastStageClear());
}

void UIStageItem::OnClickStage() {
    if (EventClickStage) EventClickStage(m_dataStage);
}

// Texts are stored already translated, so the card is filled again from the kept pointers. An
// empty card is skipped, which avoids logging the warning again.
void UIStageItem::OnLanguageChange() {
    UIListItemBase::OnLanguageChange();
    if (m_dataStage) SetInfo(m_dataStage, m_infoStage);
}

void UIStageItem::OnClickUnlockStage() {
    GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Stage_Unlock_Description"),
                                     ToastMessageType::TMT_Center);
}
