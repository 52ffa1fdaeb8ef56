#pragma once
// An achievement row: the base row with the achievement wording and up to
// five reward tiles, each opening its item's description when tapped.

#include <array>

#include "Script/Lobby/Mission/UIMissionListItem.h"

class UIMissionAchievementListItem : public UIMissionListItem {
public:
    static constexpr int kRewardTiles = 5;
    std::shared_ptr<MissionAchievementInfo> m_MissionAchievementInfo;
    std::array<eng::Ref<UISimpleItem>, kRewardTiles> m_arrUISimpleItem{};
    ItemDescriptionOpener EventOpenItemDescription;

    void SetEvent(ShortCutCallback evtShortCut, std::function<void(UIMissionListItem*)> evtClaimMission,
                  ItemDescriptionOpener evtOpenItemDescription);
    void SetInfo(std::shared_ptr<MissionInfo> mission) override;
    // Bound to reward tile k: its item's description just above the tile.
    void OnOpenItemDescription(int tile);

protected:
    void SetTextDescription() override;
};
