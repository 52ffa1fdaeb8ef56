#pragma once
// A points bar: the period's point counter, a gauge filled between the chest
// images, and the period's point-reward chests, built once along the gauge.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Lobby/Mission/UIMissionPointRewardItem.h"
#include "framework/ui/iUIObject.h"
#include "platform/UI.h"

class UserMissionInfo;
namespace eng {
class UIRect;
}

class UIMissionAccruPointInfo : public iUIObject {
public:
    // The chest maker the scene sets: a chest under the parent.
    using ChestBuilder = std::function<UIMissionPointRewardItem*(eng::SceneObject& parent, int index)>;
    const UserMissionInfo* m_UserMissionInfo = nullptr;
    int32_t m_eMissionType = 1;
    std::vector<eng::Ref<UIMissionPointRewardItem>> m_listUIMissionPointRewardItem;
    eng::Ref<eng::TextLabel> m_textPoint;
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
    std::function<void(UIMissionPointRewardItem*)> EventClaimPointReward;
    UIMissionPointRewardItem::ItemIconDescriptionOpener EventOpenItemIconDescription;

    void SetInfo(const UserMissionInfo* record);
    void UpdateAccruPoint(int32_t count);
    float GaugeFill() const;

private:
    void CreateRewardItem();
    void InitPointRewardItem();
};
