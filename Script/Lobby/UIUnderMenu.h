#pragma once
// The lobby's tab bar: five buttons indexed by tab id and the five windows it
// switches. Shop, Equip, Trials and Upgrade stay locked until their content
// is unlocked for the player; the home tab never locks. Every tap is reported
// to the analytics server, whether or not the tab changes.

#include <functional>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "Script/Data/UnderMenuType.h"
#include "platform/Object.h"

class UIMenuWindow;
class UIUnderMenuItem;
namespace eng {
class Image;
}

class UIUnderMenu : public eng::Component {
public:
    std::vector<eng::Ref<UIMenuWindow>> m_arrUIMenuWindow;
    // In tab-id order: Shop, Equip, Lobby, Trials, Upgrade.
    std::vector<eng::Ref<UIUnderMenuItem>> m_arrUIUnderMenuItem;
    UnderMenuType m_eCurUnderMenu = UnderMenuType::UMT_Lobby;
    std::function<void(bool)> EventChangeTopInfo;

    void SetInfo(UnderMenuType eStartMenuType);
    void OnChangeMenu(UnderMenuType eUnderMenuType);
    void OnClickMenu(UIUnderMenuItem* item);
    void OnUpdateLockMenu();
    void OnUpdateUI();
    void SetEvent(std::function<void(bool)> evtChangeTopInfo) { EventChangeTopInfo = std::move(evtChangeTopInfo); }
    UnderMenuType GetCurUnderMenuType() const { return m_eCurUnderMenu; }
    // The content that unlocks a tab; UCT_None for the home tab and any other value.
    static tamrelData::CommDefine::UnlockContentsType GetUnlockContentsByUnderMenuType(UnderMenuType eMenu);
    // Whether the tab may be shown: the home tab always, another tab once its content is unlocked.
    static bool IsUnlockedMenu(UnderMenuType eMenu);
    // The icon of the tab a content opens (shop, equip, trials, upgrade), else none.
    eng::Image* GetUnderMenuIconTransform(tamrelData::CommDefine::UnlockContentsType eType) const;
    eng::Image* GetUnderMenuIconTransform(int nIndex) const;
    UIUnderMenuItem* GetUnderMenuItem(UnderMenuType eMenu) const;

private:
    void ChangeUnderMenuItem(bool bAni);
};
