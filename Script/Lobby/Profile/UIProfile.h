#pragma once
// Popup 156, the profile: the portrait, nickname and player id; the choice of
// another owned portrait; and the nickname panel.

#include <cstdint>
#include <functional>
#include <string>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Lobby/Profile/UIProfileList.h"
#include "Script/Lobby/Profile/UIProfileNicknameEdit.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace eng {
class Image;
class SceneObject;
class TextLabel;
}  // namespace eng

class UIProfile : public UIPopup {
public:
    eng::Ref<eng::Image> m_imgUserProfile;
    eng::Ref<eng::TextLabel> m_textUserNickname;
    eng::Ref<eng::TextLabel> m_textUserID;
    eng::Ref<eng::SceneObject> m_objEditNameNoti;
    eng::Ref<UIProfileList> m_UIProfileList;
    eng::Ref<eng::TextLabel> m_textProfileDescription;
    eng::Ref<eng::SceneObject> m_objBtnConfirm;
    eng::Ref<UIProfileNicknameEdit> m_UIProfileNicknameEdit;
    // The item index of the portrait selected in the list; 0 for none.
    int32_t m_infoCurSelected = 0;
    std::function<void()> EventUpdateUI;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_PROFILE); }
    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut);
    void SetLocalize() override;
    void OnUpdateUI() override { SetInfo(); }
    void OnLanguageChange() override;
    void SetInfo();

    void OnClickProfile(int32_t itemIndex);
    void OnOpenEditNickname();
    void OnCloseEditNickname();
    void OnClickChageProfile();
    void OnChangeNickname(const std::string& name);

private:
    void ShowSelected();
};
