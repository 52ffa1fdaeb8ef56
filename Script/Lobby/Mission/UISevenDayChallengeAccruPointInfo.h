#pragma once
// The seven-day points bar: no icons land on it; after a claim its points
// count up over the gauge instead. Its last point reward sits on a fixed
// chest of the scene, and the boxes of the others alternate above and below
// the gauge.

#include "Script/Lobby/Mission/UIMissionAccruPointInfo.h"

class UICountAnimation;
class UISevenDayChallengePointRewardItem;

class UISevenDayChallengeAccruPointInfo : public UIMissionAccruPointInfo {
public:
    eng::Ref<UISevenDayChallengePointRewardItem> m_UISevenChallengeLastReward;
    // The count-up of its points.
    eng::Ref<UICountAnimation> m_UICountPoint;
    // The count-up ran on the last frame.
    bool m_bCounting = false;

    void SetInfo(const UserMissionInfo* record) override;
    void Register() override {}
    void Update() override;
    // Counts up to the record's latest points.
    void OnGaugeEffect();
    bool IsDoingGaugeEffect() const;

protected:
    void CreateRewardItem() override;
    void PlaceRewardBox(UIMissionPointRewardItem& chest, int32_t pointNum, bool last) override;
};
