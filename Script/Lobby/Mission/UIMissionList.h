#pragma once
// One tab's mission list: its rows sorted claimable, proceeding, rewarded, in
// a scroll view whose few slots are refilled from the first visible mission
// as it is dragged; the claim of every complete mission of the tab at once
// with its effect (the rows' clips, the points or currency flying to their
// counters, the reward popup); and, for the daily, weekly and seven-day
// lists, the points bar and the reset countdown whose end runs the reset
// refresh (only for the tab shown, one at a time, ending on a failure too and
// trying again after a growing wait).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/GDItemInfo.h"
#include "Script/Info/MissionInfo.h"
#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"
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
    tamrelData::CommDefine::MissionType m_eMissionType = tamrelData::CommDefine::MissionType::MT_Daily;
    std::vector<std::shared_ptr<MissionInfo>> m_listMissionInfo;
    // The slots, in the order they show missions from the first visible one.
    std::vector<eng::Ref<UIMissionListItem>> m_arrRow;
    // The scroll view and its content, the slots' parent; a slot's height.
    eng::Ref<eng::ScrollView> m_ScrollRect;
    eng::Ref<eng::UIRect> m_Rect;
    float m_fRowHeight = 120;
    // The data index the first slot shows.
    int m_nStartIndex = 0;
    const UserMissionInfo* m_UserMissionInfo = nullptr;
    eng::Ref<UIMissionAccruPointInfo> m_UIMissionAccruPointInfo;
    eng::Ref<eng::TextLabel> m_textTime;
    bool m_bRefresh = false;
    // Failed refreshes in a row, and the time left before the next try.
    int32_t m_nRefreshFailures = 0;
    float m_fRefreshWait = 0;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;
    std::function<eng::Transform*()> EventGetParentTran;
    UIMissionListItem::ItemDescriptionOpener EventOpenItemDescription;
    std::function<void()> EventOpenStarterPack;
    std::function<void(bool)> EventScreenBlock;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                  std::function<eng::Transform*()> evtGetParentTran,
                  UIMissionPointRewardItem::ItemIconDescriptionOpener evtOpenItemIconDescription,
                  UIMissionListItem::ItemDescriptionOpener evtOpenItemDescription,
                  std::function<void()> evtOpenStarterPack, std::function<void(bool)> evtScreenBlock);
    void SetInfo(std::vector<std::shared_ptr<MissionInfo>> missions, const UserMissionInfo* record);
    void OnUpdateUI();
    void OnLanguageChange();
    void Update() override;
    // Sorts the shown missions in place.
    static void SortList(std::vector<std::shared_ptr<MissionInfo>>& missions);
    // The first data index shown with the content scrolled down by `scrolled`
    // units, for `count` missions in `slots` slots of `rowHeight`.
    static int StartIndexAt(float scrolled, float rowHeight, int count, int slots);
    // Whether the reply holds the starter pack's first item.
    static bool HoldsStarterPackItem(const std::vector<ChangeItemInfo>& changes);

private:
    // The scroll offset the slots were last laid out for.
    float m_fShownScroll = 0;

    void SetEventListItem(UIMissionListItem& row);
    void InitScroll();
    void RefreshRows();
    // Keeps the content inside its range and refills the slots when the first visible mission changed.
    void FollowScroll();
    std::vector<eng::Ref<UIMissionListItem>> PlayCompleteRows();
    void OnClaimMission(UIMissionListItem* row);
    void OnClaimPointReward(UIMissionPointRewardItem* chest);
    void GetItemEffect(const std::vector<eng::Ref<UIMissionListItem>>& rows);
    eng::Routine coStartMissionClaimEffect(JsonPtr reply);
    eng::Routine coStartAchievementClaimEffect(JsonPtr reply);
    eng::Routine coStartSevenDayClaimEffect(JsonPtr reply);
    eng::Routine coRowCheck();
    eng::Routine coStartPointRewardEffect(JsonPtr reply, eng::Ref<UIMissionPointRewardItem> chest);
    eng::Routine coRefresh();
};
