#include "Script/Lobby/UILobbyTopInfoProfile.h"

#include "Script/Info/ItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"

void UILobbyTopInfoProfile::SetInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    // The last worn portrait of the list is the one shown.
    bool anyNew = false;
    m_strProfile.clear();
    for (const auto& item : player->GetItemCharacterInfoList()) {
        if (!item) continue;
        if (item->IsEquiped()) m_strProfile = item->GetProfilePhotoName();
        anyNew = anyNew || item->IsNew();
    }
    if (!m_strProfile.empty()) IUITools::SetSpriteAtlas(m_imgProfile, m_strProfile);
    // Player-chosen names are shown as plain text.
    IUITools::SetLabelText(m_textNickname, player->GetMyNickname());
    IUITools::SetActive(m_objNoti, player->IsChangeableNicknameForFree() || anyNew);
}
