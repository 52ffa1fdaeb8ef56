/*
 * Runs the profile popup: it shows the selected portrait, passes selections to the list and sends
 * portrait and nickname changes to the server. SetEvent wires the list and the nickname panel back
 * to this object, and SetInfo fills everything from the player's data. A tap on a portrait only
 * changes m_infoCurSelected; the confirm button sends it. Replies are merged into the shared
 * PlayerGameInfo first, and EventUpdateUI then tells the owner to refresh.
 */
#include "Script/Lobby/Profile/UIProfile.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataServerJson.h"
#include "Script/Data/rtDataUnlockContents.h"
#include "Script/Info/ItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/UI.h"

using tamrelData::CommDefine::UnlockConditionType;

namespace {
// Searches the player's portraits for an item index and gives null when it is not owned or there
// is no player. The pointer still belongs to the player's list, so use it at once and do not keep
// it.
const ItemCharacterInfo* Owned(int32_t itemIndex) {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return nullptr;
    for (const auto& info : player->GetItemCharacterInfoList())
        if (info && info->GetItemIndex() == itemIndex) return info.get();
    return nullptr;
}

// Needs no popup, so a reply that arrives after the popup has gone still updates the player's
// data.
void MergeReply(const JsonPtr& data) {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    player->UpdateGameInfo(data);
    player->UpdateRankChampionLeagueInfo(data);
}
}  // namespace

// The child components must already be linked, since a missing one is skipped and gets no
// callback. The lambdas hold a Ref to the popup and check it on each call. The shortcut callback
// is moved on to the nickname panel, which uses it when the price cannot be paid.
void UIProfile::SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut) {
    EventUpdateUI = std::move(evtUpdateUI);
    eng::Ref<UIProfile> self(this);
    if (UIProfileList* list = m_UIProfileList.Get())
        list->EventClickProfile = [self](int32_t idx) {
            if (UIProfile* p = self.Get()) p->OnClickProfile(idx);
        };
    if (UIProfileNicknameEdit* edit = m_UIProfileNicknameEdit.Get())
        edit->SetEvent(
            [self](const std::string& name) {
                if (UIProfile* p = self.Get()) p->OnChangeNickname(name);
            },
            std::move(evtShortCut));
}

void UIProfile::SetLocalize() {
    const char* keys[] = {"$strKey_Profile_Title",          "$strKey_UI_Confirm",
                          "$strKey_Profile_EditName_Title", "$strKey_Profile_EditName_Condition",
                          "$strKey_Profile_EditName_Enter", "$strKey_Profile_EditName_Enter",
                          "$strKey_Profile_EditName_Enter", "$strKey_Profile_EditName_Enter"};
    // Stops at the shorter of the two arrays, so a label without a key keeps its text and a key
    // without a label is ignored.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIProfile::OnLanguageChange() {
    SetLocalize();
    if (UIProfileList* list = m_UIProfileList.Get()) list->OnLanguageChange();
}

// Also runs on each OnUpdateUI, where it puts the selection back to the equipped portrait and
// hides the nickname panel without its closing clip.
void UIProfile::SetInfo() {
    SetLocalize();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (player)
        for (const auto& info : player->GetItemCharacterInfoList()) {
            if (!info) continue;
            // With no portrait equipped the earlier selection stays. This loop has to finish
            // before ShowSelected and the list read m_infoCurSelected.
            if (info->IsEquiped()) m_infoCurSelected = info->GetItemIndex();
            // Filling the popup counts as having seen every owned portrait, so all their new marks
            // are cleared, not just that of the selected one.
            info->SetNew(false);
        }
    ShowSelected();
    // Names are drawn as typed: a plain label shows markup as text.
    IUITools::SetLabelText(m_textUserNickname, player ? player->GetMyNickname() : std::string());
    IUITools::SetLabelText(m_textUserID, textformat::Format("Player ID : {0}", player ? player->GetMyPUID() : ""));
    IUITools::SetActive(m_objEditNameNoti, player && player->IsChangeableNicknameForFree());
    if (UIProfileList* list = m_UIProfileList.Get()) list->SetInfo(m_infoCurSelected);
    if (UIProfileNicknameEdit* edit = m_UIProfileNicknameEdit.Get()) {
        edit->SetInfo();
        edit->sceneObject()->SetActive(false);
    }
}

// Draws the portrait, description and confirm button for m_infoCurSelected. An index that is no
// portrait item, such as 0 when nothing is selected, normally ends at the null check and leaves
// all three as they were.
void UIProfile::ShowSelected() {
    const auto* data =
        dynamic_cast<const qlData::rtDataItemCharacter*>(qlData::rtDataServerJson::FindItem(m_infoCurSelected));
    if (!data) return;
    IUITools::SetSpriteAtlas(m_imgUserProfile, data->m_strIconName);
    const qlData::rtDataUnlockContents* unlock = data->linkUnlockContents.m_linkData;
    // A portrait without an unlock condition shows its description as it is; for a stage condition
    // the description is a format that takes the condition value as its argument.
    if (!unlock)
        IUITools::SetLabelText(m_textProfileDescription, TamrelDataManager::ToLocalize(data->m_strDescription));
    else if (unlock->m_eUnlockConditionType == UnlockConditionType::UCT_StageClear)
        IUITools::SetLabelText(
            m_textProfileDescription,
            textformat::Format(TamrelDataManager::ToLocalize(data->m_strDescription), unlock->m_nConditionValue));
    // Other conditions keep the text shown before.
    const ItemCharacterInfo* owned = Owned(m_infoCurSelected);
    // A locked portrait can be selected and read about, but the confirm button shows only for one
    // that is owned and not yet equipped.
    IUITools::SetActive(m_objBtnConfirm, owned && !owned->IsEquiped());
}

void UIProfile::OnClickProfile(int32_t itemIndex) {
    m_infoCurSelected = itemIndex;
    ShowSelected();
    // The whole list is filled again so that the old selected frame goes off and the new one comes
    // on.
    if (UIProfileList* list = m_UIProfileList.Get()) list->SetInfo(m_infoCurSelected);
}

void UIProfile::OnOpenEditNickname() {
    if (UIProfileNicknameEdit* edit = m_UIProfileNicknameEdit.Get()) edit->OnOpenEditName();
}

void UIProfile::OnCloseEditNickname() {
    if (UIProfileNicknameEdit* edit = m_UIProfileNicknameEdit.Get()) edit->OnClickClose();
}

// Sends the selected portrait; 0 means no selection and sends nothing. The equipped state is not
// changed here but comes from the merged reply.
void UIProfile::OnClickChageProfile() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || m_infoCurSelected == 0) return;
    eng::Ref<UIProfile> self(this);
    const bool sent = client->sendChangeUserProfile(
        m_infoCurSelected,
        [self](const JsonPtr& data) {
            MergeReply(data);
            if (UIProfile* p = self.Get(); p && p->EventUpdateUI) p->EventUpdateUI();
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    // The loading cover goes up only when the send reports success; taking it down is left to the
    // last callback passed above.
    if (sent) GamePopupManager::ShowLoading(false);
}

void UIProfile::OnChangeNickname(const std::string& name) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client) return;
    eng::Ref<UIProfile> self(this);
    const bool sent = client->sendChangeUserNickname(
        name,
        [self, name](const JsonPtr& data) {
            // The name is captured by copy because the reply comes after this method has returned.
            // It is stored first and the reply is merged over it, both before any refresh reads
            // the nickname.
            if (PlayerGameInfo* player = PlayerGameInfo::Instance()) player->SetMyNickname(name);
            MergeReply(data);
            UIProfile* p = self.Get();
            UIProfileNicknameEdit* edit = p ? p->m_UIProfileNicknameEdit.Get() : nullptr;
            // Runs once the panel's closing clip has ended, or at once when there is no panel. The
            // toast does not depend on the popup, so it appears even if the popup has gone; only
            // the refresh is skipped then.
            auto done = [self] {
                if (UIProfile* popup = self.Get(); popup && popup->EventUpdateUI) popup->EventUpdateUI();
                GamePopupManager::OnToastMessage(
                    TamrelDataManager::ToLocalize("$strKey_Profile_EditName_ChangedNickname"),
                    ToastMessageType::TMT_Center);
            };
            if (edit)
                edit->OnCloseEditName(done);
            else
                done();
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    if (sent) GamePopupManager::ShowLoading(false);
}
