#pragma once
// Popup 139, the welcome bonus: the day rows of the welcome table in a
// scroll list and the time left of the welcome period. The popup closes
// itself when the period ends, on its first frame too.

#include <functional>
#include <vector>

#include "Script/Lobby/Bonus/UIWelcomeBonusListItem.h"
#include "framework/ui/UIListBase.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class UIWelcomeBonusList : public UIListBase {
public:
    std::vector<const qlData::rtDataWelcomeBonus*> m_listDataWelcomeBonus;
    std::function<void()> EventUpdateUI;
    ItemDescriptionOpener EventOpenItemDescription;
    std::function<void(bool)> EventScreenBlock;

    void SetEvent(std::function<void()> evtUpdateUI, ItemDescriptionOpener evtOpenItemDescription,
                  std::function<void(bool)> evtScreenBlock);
    // The table's rows in table order, read once per list.
    void InitData();
    void SetInfo();
    int GetDataCount() override { return static_cast<int>(m_listDataWelcomeBonus.size()); }
    void UpdateDragList(int& counter, int startIndex, float& x, float& y) override;
    void OnPlayAniRewardOpen(int32_t day);
    void OnLanguageChange() override;

private:
    // The window has no clipping: a slot is shown only while it lies wholly inside the view.
    void ShowInsideView();
};

class UIWelcomeBonus : public UIPopup {
public:
    eng::Ref<UIWelcomeBonusList> m_UIWelcomeBonusList;
    eng::Ref<eng::TextLabel> m_textRemainTime;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_WELCOME_BONUS); }
    void SetLocalize() override;
    void OnLanguageChange() override;
    void OnUpdateUI() override { SetInfo(); }
    void SetEvent(std::function<void()> evtUpdateUI);
    void SetInfo();
    void Update() override;
    void OnPlayAniRewardOpen();
    void OnOpenItemDescription(int32_t itemIndex, int32_t count, const eng::Vector3& position, bool imageAndText);
};
