#pragma once
// A seven-day challenge row: the base row with the challenge's wording and
// the mission's one reward tile, which opens its item's description.

#include "Script/Lobby/Mission/UIMissionListItem.h"

class UISevenDayChallengeListItem : public UIMissionListItem {
public:
    std::shared_ptr<SevenDayChallengeInfo> m_SevenDayChallengeInfo;
    eng::Ref<UISimpleItem> m_UIReward;
    ItemDescriptionOpener EventOpenItemDescription;

    void SetEvent(ShortCutCallback evtShortCut, std::function<void(UIMissionListItem*)> evtClaimMission,
                  ItemDescriptionOpener evtOpenItemDescription);
    void SetInfo(std::shared_ptr<MissionInfo> mission) override;
    // Bound to the reward tile: its item's description just above the tile.
    void OnOpenRewardItemDescription();
    int32_t GetRewardDay() const override;
    const qlData::rtDataItem* GetRewardItemData() const;
    int32_t GetRewardItemCount() const;
    eng::Vector3 GetRewardItemPosition() const;

protected:
    void SetTextDescription() override;
};
