#pragma once
// What every mission list shares: its rows sorted claimable, proceeding,
// rewarded, in a scroll view whose few slots are refilled from the first
// visible mission as it is dragged, and the claim effect the rows play (their
// clips, the flights GetItemEffect sends, the reward popup). Each list kind
// sends its own claim and gives its rows their callbacks.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/MissionInfo.h"
#include "Script/Lobby/Mission/UIMissionListItem.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/iUIObject.h"
#include "platform/Routine.h"

namespace eng {
class ScrollView;
class UIRect;
}  // namespace eng

class UIMissionList : public iUIObject {
public:
    std::vector<std::shared_ptr<MissionInfo>> m_listMissionInfo;
    // The slots, in the order they show missions from the first visible one.
    std::vector<eng::Ref<UIMissionListItem>> m_arrRow;
    // The scroll view and its content, the slots' parent; a slot's height.
    eng::Ref<eng::ScrollView> m_ScrollRect;
    eng::Ref<eng::UIRect> m_Rect;
    float m_fRowHeight = 120;
    // The data index the first slot shows.
    int m_nStartIndex = 0;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;
    std::function<eng::Transform*()> EventGetParentTran;
    std::function<void(bool)> EventScreenBlock;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                  std::function<eng::Transform*()> evtGetParentTran, std::function<void(bool)> evtScreenBlock);
    void SetInfo(std::vector<std::shared_ptr<MissionInfo>> missions);
    virtual void OnUpdateUI();
    void OnLanguageChange();
    void Update() override;
    // Sorts the shown missions in place.
    static void SortList(std::vector<std::shared_ptr<MissionInfo>>& missions);
    // The first data index shown with the content scrolled down by `scrolled`
    // units, for `count` missions in `slots` slots of `rowHeight`.
    static int StartIndexAt(float scrolled, float rowHeight, int count, int slots);

protected:
    virtual void OnClaimMission(UIMissionListItem* row) = 0;
    // Gives a row its callbacks: the shortcut and this list's claim.
    virtual void SetEventListItem(UIMissionListItem& row);
    // The claim's effect once the server has answered.
    virtual eng::Routine coStartMissionClaimEffect(JsonPtr reply);
    // The flights of the rows just claimed; none here, and the lobby refreshes at once.
    virtual void GetItemEffect(const std::vector<eng::Ref<UIMissionListItem>>& rows);
    // Every slot takes this list's callbacks again (SetEventListItem).
    void BindRows();
    void RefreshRows();
    // Every shown claimable row plays its complete clip; the rows that do.
    std::vector<eng::Ref<UIMissionListItem>> PlayCompleteRows();
    // The claimed rows play their clips; then the list shows again, fetched
    // anew through OnUpdateUI when `reload`.
    eng::Routine coRowCheck(bool reload);
    static bool RewardPopupOpen();
    static bool IconsInFlight();

private:
    // The scroll offset the slots were last laid out for.
    float m_fShownScroll = 0;

    void InitScroll();
    // Keeps the content inside its range and refills the slots when the first visible mission changed.
    void FollowScroll();
};
