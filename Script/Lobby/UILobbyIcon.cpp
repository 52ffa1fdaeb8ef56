/*
 * Drives an icon's visibility from the player's unlock state and its dot from IsNoti(). The base
 * methods keep no watch on either, so OnUpdateOpen() and SetInfo() have to be called again after a
 * change.
 */
#include "Script/Lobby/UILobbyIcon.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"

using tamrelData::CommDefine::UnlockContentsType;

bool UILobbyIcon::IsUnlockedContent() const {
    if (m_eUnlockContentsType == UnlockContentsType::UCT_None) return false;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && player->IsUnlockContents(m_eUnlockContentsType);
}

void UILobbyIcon::OnUpdateOpen() { Show(IsUnlockedContent()); }

void UILobbyIcon::SetInfo() { IUITools::SetActive(m_objNoti, IsNoti()); }

bool UILobbyIcon::IsShown() const { return sceneObject()->activeSelf(); }

void UILobbyIcon::Show(bool shown) { sceneObject()->SetActive(shown); }

// With an empty key the label keeps the text it already has.
void UILobbyIcon::SetLocalize() {
    if (!m_strNameKey.empty()) IUITools::SetLabelText(m_textName, TamrelDataManager::ToLocalize(m_strNameKey));
}
