#pragma once
// The daily bonus's accumulated track: the chests of the ten-day window that
// holds the accumulated login count, its gauge, and the chest claim (1503).
// A future chest answers a tap with its first reward's tooltip.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Lobby/Bonus/UIWelcomeBonusListItem.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataDailyBonus;
}

class UIDailyBonusAccumItem : public iUIObject {
public:
    const qlData::rtDataDailyBonus* m_dataDailyBonus = nullptr;
    eng::Ref<eng::SceneObject> m_objRewarded;
    eng::Ref<eng::SceneObject> m_objReward;
    eng::Ref<eng::TextLabel> m_textDayNumber;
    eng::Ref<eng::SceneObject> m_objReadyEffect;
    eng::Ref<eng::SceneObject> m_objOpenEffect;
    eng::Ref<eng::Animation> m_ani;
    bool m_bBeforeReward = false;
    bool m_bTodayReward = false;
    bool m_bNextReward = false;
    bool m_bRewarded = false;
    std::function<void()> EventUpdateUI;
    ItemDescriptionOpener EventOpenItemDescription;
    std::function<void()> EventCloseDailyBonusPopup;
    std::function<void(bool)> EventScreenBlock;

    void SetInfo(const qlData::rtDataDailyBonus* row, int32_t accumulatedDays, bool claimable);
    void OnClickDailyBonusAccumReward();

private:
    eng::Routine coClaimEffect(JsonPtr reply);
};

class UIDailyBonusAccum : public iUIObject {
public:
    std::vector<const qlData::rtDataDailyBonus*> m_listDataDailyBonus;
    eng::Ref<eng::TextLabel> m_textAccrueDayNumber;
    std::vector<eng::Ref<UIDailyBonusAccumItem>> m_arrUIDailyBonusAccumItem;
    eng::Ref<eng::Image> m_imgGauge;
    // With a width, each chest stands over its day's place on the gauge.
    float m_fGaugeWidth = 0;

    void SetEvent(const std::function<void()>& evtUpdateUI, const ItemDescriptionOpener& evtOpenItemDescription,
                  const std::function<void()>& evtClose, const std::function<void(bool)>& evtScreenBlock);
    void SetInfo(int32_t accumulatedDays, bool claimable);
    // The accumulated rows with start < day <= end, in the data index's order.
    void InitData(int32_t start, int32_t end);
};
