#pragma once
// One tab button of the lobby's tab bar: its tab's name, the selected look,
// the lock mark and three kinds of red dot (bits of m_nRedDotNoti). The equip
// dot outranks the level-up dots, which outrank the normal dots; a locked
// button shows none.

#include <cstdint>
#include <vector>

#include "Script/Data/UnderMenuType.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/UI.h"

class UIMenuWindow;

// Bit numbers in m_nRedDotNoti.
enum class RedDotAlramType : int32_t { RDAT_Noti = 1, RDAT_LevelUp = 2, RDAT_Equip = 3 };

class UIUnderMenuItem : public eng::Component {
public:
    eng::Ref<UIMenuWindow> m_UIMenuWindow;
    eng::Ref<eng::SceneObject> m_rectTranMenuOn;
    eng::Ref<eng::Image> m_imgMenuIcon;
    eng::Ref<eng::Image> m_imgLockIcon;
    std::vector<eng::Ref<eng::Image>> m_arrImgNotiNormal;
    std::vector<eng::Ref<eng::Image>> m_arrImgNotiLevelUp;
    eng::Ref<eng::Image> m_imgNotiEquip;
    int32_t m_nRedDotNoti = 0;
    eng::Ref<eng::Animation> m_aniUnderMenu;
    UnderMenuType m_eUnderMenuType = UnderMenuType::UMT_None;
    bool m_bLock = false;
    bool m_bSelected = false;

    // Every red dot hidden, the selected look shown.
    void Init();
    // The window's three answers, unless locked or without a window.
    void OnUpdateUI();
    // Plays "UnderMenu_On"/"UnderMenu_Off" with bAni, else the idle clips.
    void OnSelect(bool bSelected, bool bAni);
    void OnLock(bool bLock);
    void SetNotiNormal(bool flag) { SetBit(RedDotAlramType::RDAT_Noti, flag); }
    void SetNotiLevelUp(bool flag) { SetBit(RedDotAlramType::RDAT_LevelUp, flag); }
    void SetNotiEquip(bool flag) { SetBit(RedDotAlramType::RDAT_Equip, flag); }
    bool IsNoti(RedDotAlramType type) const { return (m_nRedDotNoti >> static_cast<int32_t>(type)) & 1; }
    void SetUIMenuWindow(UIMenuWindow* window) { m_UIMenuWindow = window; }
    UnderMenuType GetUnderMenuType() const { return m_eUnderMenuType; }
    eng::Image* GetMenuIconTransform() const { return m_imgMenuIcon.Get(); }
    bool IsSelected() const { return m_bSelected; }
    bool IsLock() const { return m_bLock; }

private:
    void SetBit(RedDotAlramType type, bool flag);
    void HideAllDots();
    void Redraw();
};
