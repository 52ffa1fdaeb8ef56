#pragma once
// A points bar: the period's point counter, a gauge filled between the chest
// images, and the period's point-reward chests, built once along the gauge
// from its point-reward table. Each bar kind says where flying point icons
// land (the daily and weekly bars; their medal plays once per fill-in, on the
// first icon) and which table its chests come from.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Common/UIGetItemManager.h"
#include "Script/Data/Engine/rtDataEnum.h"
#include "Script/Lobby/Mission/UIMissionPointRewardItem.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class UserMissionInfo;

class UIMissionAccruPointInfo : public iUIObject, public IGetItemTarget {
public:
    // The chest maker the scene sets: a chest under the parent.
    using ChestBuilder = std::function<UIMissionPointRewardItem*(eng::SceneObject& parent, int index)>;
    const UserMissionInfo* m_UserMissionInfo = nullptr;
    std::vector<eng::Ref<UIMissionPointRewardItem>> m_listUIMissionPointRewardItem;
    eng::Ref<eng::TextLabel> m_textPoint;
    // Where the flying point icons land.
    eng::Ref<eng::SceneObject> m_rectTranMissionPoint;
    eng::Ref<eng::Animation> m_aniPoint;
    eng::Ref<eng::SceneObject> m_objPointEffect;
    eng::Ref<eng::SceneObject> m_tranParent;
    eng::Ref<eng::Image> m_imgGauge;
    float m_fGaugeWidth = 500;
    float m_fStartOffSet = 0;
    float m_fGap = 100;
    ChestBuilder m_buildChest;
    int32_t m_nMaxAcrruPoint = 0;
    int32_t m_nCurAccruPoint = 0;
    // The medal has played since the last fill-in.
    bool m_bEffectPlayed = false;
    std::function<void(UIMissionPointRewardItem*)> EventClaimPointReward;
    UIMissionPointRewardItem::ItemIconDescriptionOpener EventOpenItemIconDescription;

    virtual void SetInfo(const UserMissionInfo* record);
    void UpdateAccruPoint(int32_t count);
    float GaugeFill() const;

    // The landing target: each bar kind registers as its points' counter, or as none.
    void Register() override = 0;
    void SetCount(int64_t count) override;
    int64_t GetCount() override { return m_nCurAccruPoint; }
    eng::Vector3 GetTargetPos() override;
    void Start() override;
    void PlayPointAnimation();

protected:
    // Builds the chests once.
    virtual void CreateRewardItem() = 0;
    // The chests of `table` in table order along the gauge; the last row
    // takes `lastChest` when there is one (a chest of the scene that keeps
    // its place and draws over the others).
    void CreateRewardItem(tamrelData::rtDataEnum::TABLE table, UIMissionPointRewardItem* lastChest);
    // Places a built chest's reward box; the chests of the period bars keep theirs.
    virtual void PlaceRewardBox(UIMissionPointRewardItem& /*chest*/, int32_t /*pointNum*/, bool /*last*/) {}
    void InitPointRewardItem();

private:
    eng::Routine coPointAnimation();
};
