#pragma once
// A seven-day points chest: a row of the challenge's point-reward table with
// its two rewards. A chest holding one equipment item alone shows that
// item's tile instead of a box, with its own ready and claim clips, and
// previews it through the equipment popup.

#include <string>

#include "Script/Lobby/Mission/UIMissionPointRewardItem.h"

class UISimpleItem;
namespace qlData {
class rtDataSevenDayChallengePointReward;
}

class UISevenDayChallengePointRewardItem : public UIMissionPointRewardItem {
public:
    const qlData::rtDataSevenDayChallengePointReward* m_dataSevenDayReward = nullptr;
    // The box face, shown unless the chest shows its equipment tile.
    eng::Ref<eng::SceneObject> m_objBoxReward;
    eng::Ref<UISimpleItem> m_UIEquipReward;
    eng::Ref<eng::SceneObject> m_objEquipReadyEffect;
    eng::Ref<eng::SceneObject> m_objEquipCheck;
    eng::Ref<eng::Animation> m_aniEquip;
    std::string m_strEquipReadyAni;
    std::string m_strEquipClaimAni;
    bool m_bEquipReward = false;

    int32_t GetMissionType() const override { return 4; }
    void SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed, int32_t previous,
                 float startFill, float endFill) override;
    void SetInfo(bool claimable, bool claimed) override;
    void OnClick() override;
    void OnPlayAniOpen() override;
    bool IsPlayingAni() const override;
    eng::Vector3 GetDescriptionPosition() const override { return GetRewardPositionRaised(0.27f); }
    // Whether the row is one equipment item alone.
    static bool IsEquipOnly(const qlData::rtDataMissionPointReward* row);

protected:
    void InitListRewardInfo() override;

private:
    void ShowFace();
};
