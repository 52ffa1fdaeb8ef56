#pragma once
// The Upgrade tab: the account upgrade tree (UIUpgradeList) and its buy flow.
// A buy checks the price first (the not-enough popup with the missing count
// and no request when it is short), then asks the server; the reply is merged
// and the bought node lights. Opening the tab after the account level rose
// plays the level-change scroll from the shown level to the latest one.

#include <functional>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Lobby/UIMenuWindow.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataUpgrade;
}
class UIUpgradeList;
class UIUpgradeListItem;
class UIUpgradeSkillItem;
class UIUpgradeSkillItemInfo;

class UIUpgrade : public UIMenuWindow {
public:
    eng::Ref<UIUpgradeList> m_UIUpgradeList;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;

    UIUpgrade() { m_eUnderMenuType = UnderMenuType::UMT_Upgrade; }

    void SetLocalize() override;
    bool IsNotiNormal() override { return false; }
    bool IsNotiLevelup() override;
    void SetActive(bool bActive) override;
    void OnLanguageChange() override;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut = {});
    void SetInfo();
    void OnUpdateUI();
    void OnShowOpenableUpgradeSpecial();
    void OnBuyUpgradeItem(const qlData::rtDataUpgrade* row);
    bool IsBuyProcess() const { return m_bBuyProcess; }
    UIUpgradeSkillItem* GetUpgradeFirstSkillItem() const;
    UIUpgradeSkillItemInfo* GetUIUpgradeSkillItemInfo() const;
    // The seconds of the last level-change scroll (0 before any).
    float LastLevelChangeSeconds() const { return m_fLastLevelChangeSeconds; }

private:
    eng::Routine coStartBuyUpgradeItem(const qlData::rtDataUpgrade* row);
    eng::Routine coLevelChanged();
    // The current-level line clip of a row on screen, waited for.
    eng::Routine coLevelLine(UIUpgradeListItem* row, bool appear);
    void ShowBlock(bool shown);

    bool m_bBuyProcess = false;
    float m_fLastLevelChangeSeconds = 0;
};
