#pragma once
// The seven-day challenge's list: the missions of the day shown, claimed a
// day at once, with the challenge's points bar counting its points up after
// a claim. A reward that holds the starter pack's first item opens the
// starter pack once the claim has shown.

#include "Script/Info/GDItemInfo.h"
#include "Script/Lobby/Mission/UIMissionPointRewardList.h"

class UISevenDayChallengeAccruPointInfo;
class UserSevenDayChallengeInfo;

class UISevenDayChallengeList : public UIMissionPointRewardList {
public:
    const UserSevenDayChallengeInfo* m_UserSevenDayChallengeInfo = nullptr;
    eng::Ref<UISevenDayChallengeAccruPointInfo> m_UISevenDayChallengeAccruPointInfo;
    UIMissionListItem::ItemDescriptionOpener EventOpenItemDescription;
    std::function<void()> EventOpenStarterPack;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                  std::function<eng::Transform*()> evtGetParentTran,
                  UIMissionPointRewardItem::ItemIconDescriptionOpener evtOpenItemIconDescription,
                  UIMissionListItem::ItemDescriptionOpener evtOpenItemDescription,
                  std::function<void()> evtOpenStarterPack, std::function<void(bool)> evtScreenBlock);
    // Shows the missions of `nShowDay` (none for a day outside the challenge).
    void SetInfo(int32_t nShowDay);
    // The day's missions; none for a day the player model does not hold.
    static std::vector<std::shared_ptr<MissionInfo>> GetListMissionInfoByDay(int32_t day);
    // Whether the reply holds the starter pack's first item.
    static bool HoldsStarterPackItem(const std::vector<ChangeItemInfo>& changes);

protected:
    void SetEventListItem(UIMissionListItem& row) override;
    eng::Routine coStartMissionClaimEffect(JsonPtr reply) override;
};
