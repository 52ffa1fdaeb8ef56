#pragma once
// A points bar: the period's point counter, a gauge filled between the chest
// images, and the period's point-reward chests, built once along the gauge.
// The daily and weekly bars are where a claim's point icons land (their
// medal plays once per fill-in, on the first icon); the seven-day bar counts
// its points up instead.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Common/UIGetItemManager.h"
#include "Script/Lobby/Mission/UIMissionPointRewardItem.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class UICountAnimation;
class UserMissionInfo;

class UIMissionAccruPointInfo : public iUIObject, public IGetItemTarget {
public:
    // The chest maker the scene sets: a chest under the parent.
    using ChestBuilder = std::function<UIMissionPointRewardItem*(eng::SceneObject& parent, int index)>;
    const UserMissionInfo* m_UserMissionInfo = nullptr;
    int32_t m_eMissionType = 1;
    std::vector<eng::Ref<UIMissionPointRewardItem>> m_listUIMissionPointRewardItem;
    eng::Ref<eng::TextLabel> m_textPoint;
    // Where the flying point icons land.
    eng::Ref<eng::SceneObject> m_rectTranMissionPoint;
    eng::Ref<eng::Animation> m_aniPoint;
    eng::Ref<eng::SceneObject> m_objPointEffect;
    // The seven-day bar's count-up of its points.
    eng::Ref<UICountAnimation> m_UICountPoint;
    eng::Ref<eng::SceneObject> m_tranParent;
    eng::Ref<eng::Image> m_imgGauge;
    float m_fGaugeWidth = 500;
    float m_fStartOffSet = 0;
    float m_fGap = 100;
    ChestBuilder m_buildChest;
    // The seven-day bar's last point reward sits on this chest of the scene.
    eng::Ref<UIMissionPointRewardItem> m_UISevenChallengeLastReward;
    int32_t m_nMaxAcrruPoint = 0;
    int32_t m_nCurAccruPoint = 0;
    // The medal has played since the last fill-in.
    bool m_bEffectPlayed = false;
    // The count-up ran on the last frame.
    bool m_bCounting = false;
    std::function<void(UIMissionPointRewardItem*)> EventClaimPointReward;
    UIMissionPointRewardItem::ItemIconDescriptionOpener EventOpenItemIconDescription;

    void SetInfo(const UserMissionInfo* record);
    void UpdateAccruPoint(int32_t count);
    float GaugeFill() const;

    // The landing target: the daily bar registers as the daily points'
    // counter, the weekly bar as the weekly one's; the seven-day bar as none.
    void Register() override;
    void SetCount(int64_t count) override;
    int64_t GetCount() override { return m_nCurAccruPoint; }
    eng::Vector3 GetTargetPos() override;
    void Start() override;
    void Update() override;

    // The seven-day bar counts up to its latest points.
    void OnGaugeEffect();
    bool IsDoingGaugeEffect() const;
    void PlayPointAnimation();

private:
    void CreateRewardItem();
    void InitPointRewardItem();
    eng::Routine coPointAnimation();
};
