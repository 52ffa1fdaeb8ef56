#pragma once
// Popup 107: a newly reached stage (its card and description) or a newly
// unlocked content (its icon and name). Closing a content whose place in the
// lobby is known makes the icon fly there, shrink to the place's width and
// burst, while the lobby makes room for it; the moving-done callback runs
// when the icon has landed (at once when nothing flies), and the callers
// wait for it before re-testing the lobby's icons and tab locks.
//
// The back key cannot dismiss it and a second tap is ignored. The callbacks
// stay from one opening to the next; a stage opening never asks for room.

#include <functional>

#include "Script/Data/CommDefine.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Math.h"

namespace eng {
class Camera;
class Image;
class TextLabel;
class UIRect;
}  // namespace eng
namespace qlData {
class rtDataStage;
class rtDataUnlockContents;
}  // namespace qlData
class UIStageItem;

class UIUnlockContents : public UIPopup {
public:
    using ContentsEvent = std::function<void(tamrelData::CommDefine::UnlockContentsType)>;

    // The flight's length, and how long the burst shows before the popup closes.
    static constexpr float kMoveSeconds = 0.35f;
    static constexpr float kEffectSeconds = 0.5f;

    const qlData::rtDataUnlockContents* m_data = nullptr;
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::SceneObject> m_uiObjIcon;
    eng::Ref<eng::Image> m_imgIcon;
    eng::Ref<UIStageItem> m_UIStageProfileItem;
    eng::Ref<eng::TextLabel> m_textContentsUnlock;
    eng::Ref<eng::SceneObject> m_objStageDescription;
    eng::Ref<eng::TextLabel> m_textStageDescription;
    // The burst at the landing place (a ring that widens), shown after a flight.
    eng::Ref<eng::SceneObject> m_effectUnlockIcon;
    eng::Vector3 m_vTargetPos{};
    eng::Vector2 m_vTargetIconSize{};
    bool m_bUnlockMovingEffect = false;
    bool m_bStartUnlockEffect = false;
    ContentsEvent EventSortUnlockContentsOpen;
    ContentsEvent EventUnlockContentsSort;
    std::function<void()> EventUnlockMovingDone;

    void Awake() override;
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_UNLOCK_CONTENTS); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void Close() override;

    void SetEvent(ContentsEvent evtSortUnlockContentsOpen, ContentsEvent evtUnlockContentsSort,
                  std::function<void()> evtUnlockMovingDone);
    // A content; the rectangle of its lobby place (or none) and the lobby's camera.
    void SetInfo(const qlData::rtDataUnlockContents* data, const eng::UIRect* rectTranUnlockItem,
                 const eng::Camera* camera);
    // A newly reached stage.
    void SetInfo(const qlData::rtDataStage* data);
    void OnClickTabClose();
    // The close clip's events.
    void OnUnlockClose();
    void OnPlayUnlockSound();
    void OnContentsMove();

private:
    void Clear();
    void OnMovingDone();
    void CloseNow();
};
