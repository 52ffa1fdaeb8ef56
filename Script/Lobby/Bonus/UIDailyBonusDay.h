#pragma once
// The daily bonus's day track: one slot per day row, earlier days claimed,
// today's claimable until the server says otherwise, later days future (only
// their tiles' tooltips answer). A claim is 1502; its effect ends in the
// reward popup, whose close asks the popup whether anything still waits.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Common/UISimpleItem.h"
#include "Script/Lobby/Bonus/UIWelcomeBonusListItem.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataDailyBonus;
}

// The claimed tint of a day's reward icons.
inline constexpr float kDailyClaimedTint = 185.0f / 255.0f;

class UIDailyBonusDayRewardItem : public UISimpleItem {
public:
    std::vector<eng::Ref<eng::Image>> m_arrImgGrayScale;
    std::vector<eng::Ref<eng::Image>> m_arrImgItemIcon;
    eng::Ref<eng::Button> m_btnItemDescription;
    ItemDescriptionOpener EventOpenItemDescription;

    using UISimpleItem::SetInfo;
    // Each grey image gets a material of its own, so tiles grey one by one.
    void Start() override;
    void SetInfo(const qlData::rtDataItem* item, int32_t count, bool claimed, bool next);
    void OnClickOpenItemDescription();

private:
    void OwnMaterials();
    bool m_bOwnMaterials = false;
};

class UIDailyBonusDayItem : public iUIObject {
public:
    static constexpr int kTiles = 4;

    const qlData::rtDataDailyBonus* m_dataDailyBonus = nullptr;
    eng::Ref<eng::TextLabel> m_textDayInfo;
    eng::Ref<eng::SceneObject> m_objFrameRewarded;
    eng::Ref<eng::SceneObject> m_objFrameReward;
    eng::Ref<eng::SceneObject> m_objCheck;
    std::array<eng::Ref<UIDailyBonusDayRewardItem>, kTiles> m_arrUIDailyBonusDayRewardItem;
    eng::Ref<eng::Animation> m_ani;
    bool m_bBeforeReward = false;
    bool m_bTodayReward = false;
    bool m_bNextReward = false;
    bool m_bRewarded = false;
    std::function<void()> EventUpdateUI;
    std::function<void()> EventCloseDailyBonusPopup;
    std::function<void(bool)> EventScreenBlock;

    void SetEvent(std::function<void()> evtUpdateUI, const ItemDescriptionOpener& evtOpenItemDescription,
                  std::function<void()> evtClose, std::function<void(bool)> evtScreenBlock);
    void SetInfo(const qlData::rtDataDailyBonus* row, int32_t reachedDay, bool claimable);
    void OnPlayAniRewardDayOpen(int32_t day);
    void OnClickDailyBonusDayReward();

private:
    eng::Routine coClaimEffect(JsonPtr reply);
};

class UIDailyBonusDay : public iUIObject {
public:
    std::vector<const qlData::rtDataDailyBonus*> m_listDailyBonusDayReward;
    std::vector<eng::Ref<UIDailyBonusDayItem>> m_arrUIDailyBonusDayItem;

    void SetEvent(const std::function<void()>& evtUpdateUI, const ItemDescriptionOpener& evtOpenItemDescription,
                  const std::function<void()>& evtClose, const std::function<void(bool)>& evtScreenBlock);
    void SetInfo(int32_t reachedDay, bool claimable);
    void OnPlayAniRewardDayOpen(int32_t day);
};

// The reward rows of a daily-bonus row, with their counts (a missing link is no item).
struct DailyReward {
    const qlData::rtDataItem* item = nullptr;
    int32_t count = 0;
};
std::array<DailyReward, 4> DailyRewardsOf(const qlData::rtDataDailyBonus& row);
// "sfx_ui_button_common", the daily bonus's buttons' sound.
void PlayDailyButtonSound();
