#pragma once
// The nickname panel of the profile popup: a text field for the new name,
// free for the first changes and then paid in a fixed item. The name must be
// 2 to 12 letters or digits of any script, the rule the server applies too.

#include <functional>
#include <string>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace eng {
class Animation;
class Image;
class InputField;
class SceneObject;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItem;
}

class UIProfileNicknameEdit : public eng::Component {
public:
    UIProfileNicknameEdit();

    eng::Ref<eng::TextLabel> m_textGuide;
    eng::Ref<eng::InputField> m_inputFieldNickname;
    eng::Ref<eng::TextLabel> m_textPlaceHolder;
    eng::Ref<eng::TextLabel> m_textChangeNickname;
    eng::Ref<eng::SceneObject> m_objBtnEnterFreeOn;
    eng::Ref<eng::SceneObject> m_objBtnEnterFreeOff;
    eng::Ref<eng::SceneObject> m_objBtnEnterPayOn;
    eng::Ref<eng::SceneObject> m_objBtnEnterPayOff;
    std::vector<eng::Ref<eng::Image>> m_arrImagePayIcon;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextPayCount;
    eng::Ref<eng::Animation> m_ani;
    const qlData::rtDataItem* m_dataItemPay = nullptr;
    bool m_bEnoughPayItem = false;
    std::function<void()> EventCloseDone;
    std::function<void(const std::string&)> EventChangeNickname;
    ShortCutCallback EventShortCut;

    void SetEvent(std::function<void(const std::string&)> evtChangeNickname, ShortCutCallback evtShortCut);
    void SetInfo();
    void OnOpenEditName();
    void OnCloseEditName(std::function<void()> evtCloseDone);
    // A tap on the name field.
    void OnClickNickname();
    // The field's end of editing.
    void OnCloseEditNickname();
    // The confirm button.
    void OnEditNickname();
    void OnOpenAnimationComplete() {}
    void OnCloseAnimationComplete();
    // The panel's close button: the close animation with no follow-up.
    void OnClickClose();

    static bool IsChangeableNickname(const std::string& name);

private:
    void UpdateConfirmButton();
    void ShowCantUseToast();
    eng::Routine coCantUseToast();
};
