#pragma once
// The reward popup (102) and the refund popup (103) as the game popup manager
// fills them: the changed items (copied, since the merge's list is reused),
// whether the count-up is skipped, whether the list is sorted, and the close
// callback, run once the window has closed. The item tiles they show come
// with the reward screens.

#include <functional>
#include <vector>

#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class UIRewardPopupBase : public UIPopup {
public:
    eng::Ref<eng::TextLabel> m_textCount;

    void SetEvent(std::function<void()> close) { EventClose = std::move(close); }
    const std::vector<ChangeItemInfo>& GetItems() const { return m_listItem; }
    bool IsSkip() const { return m_bSkip; }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    void CloseWindow() override;

protected:
    void Fill(const std::vector<ChangeItemInfo>& items, bool skip);

    std::vector<ChangeItemInfo> m_listItem;
    bool m_bSkip = false;
    std::function<void()> EventClose;
};

class UIRewardItem : public UIRewardPopupBase {
public:
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_REWARD_ITEM); }
    void SetInfo(const std::vector<ChangeItemInfo>& items, bool skip, bool sort);
    bool IsSorted() const { return m_bSort; }

private:
    bool m_bSort = false;
};

class UIRefundItem : public UIRewardPopupBase {
public:
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_REFUND_ITEM); }
    void SetInfo(const std::vector<ChangeItemInfo>& items, bool skip) { Fill(items, skip); }
};
