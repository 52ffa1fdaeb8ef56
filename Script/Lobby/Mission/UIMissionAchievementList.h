#pragma once
// The achievements tab: one mission per achievement group, all claimed at
// once; a claimed group shows its next mission, and the currency won flies
// to the top bar after the reward popup.

#include "Script/Lobby/Mission/UIMissionList.h"

class UIMissionAchievementList : public UIMissionList {
public:
    UIMissionListItem::ItemDescriptionOpener EventOpenItemDescription;

    void SetEvent(std::function<void()> evtUpdateUI, ShortCutCallback evtShortCut,
                  std::function<eng::Transform*()> evtGetParentTran,
                  UIMissionListItem::ItemDescriptionOpener evtOpenItemDescription,
                  std::function<void(bool)> evtScreenBlock);
    // The achievement list fetched again from the player model, then shown.
    void OnUpdateUI() override;

protected:
    void OnClaimMission(UIMissionListItem* row) override;
    void SetEventListItem(UIMissionListItem& row) override;
    eng::Routine coStartMissionClaimEffect(JsonPtr reply) override;
};
