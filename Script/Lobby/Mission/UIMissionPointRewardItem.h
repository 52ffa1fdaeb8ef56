#pragma once
// One point-reward chest on a points bar: locked below its threshold,
// claimable once the points reach it (its ready effect), claimed once its
// bit is set. A locked chest previews its rewards in their display order.
// Each bar's chest kind reads its own reward row.

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/UI.h"

namespace qlData {
class rtDataItem;
class rtDataMissionPointReward;
class rtDataMissionRotatePointReward;
}  // namespace qlData

struct stPointRewardInfo {
    const qlData::rtDataItem* m_dataItem = nullptr;
    int32_t m_nCount = 0;
    int32_t m_nOrderNum = 0;
};

class UIMissionPointRewardItem : public iUIObject {
public:
    using ItemIconDescriptionOpener = std::function<void(const std::vector<const qlData::rtDataItem*>&,
                                                         const std::vector<int32_t>&, const eng::Vector3&)>;
    std::vector<stPointRewardInfo> m_listRewardInfo;
    const qlData::rtDataMissionPointReward* m_data = nullptr;
    eng::Ref<eng::TextLabel> m_textPoint;
    // Where the reward shows (moved as one).
    eng::Ref<eng::SceneObject> m_rectTranReward;
    eng::Ref<eng::SceneObject> m_objReward;
    eng::Ref<eng::SceneObject> m_objRewarded;
    eng::Ref<eng::SceneObject> m_objEffectReady;
    eng::Ref<eng::SceneObject> m_objEffectOpen;
    eng::Ref<eng::Animation> m_aniBox;
    float m_fImageWidth = 70;
    int32_t m_nPrePoint = 0;
    float m_fStartFill = 0;
    float m_fEndFill = 0;
    bool m_bReward = false;
    bool m_bRewarded = false;
    std::function<void(UIMissionPointRewardItem*)> EventClaimPointReward;
    ItemIconDescriptionOpener EventOpenItemIconDescription;

    virtual int32_t GetMissionType() const = 0;
    virtual void SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed, int32_t previous,
                         float startFill, float endFill);
    virtual void SetInfo(bool claimable, bool claimed);
    virtual void OnClick();
    void ClaimPointReward();
    virtual void OnPlayAniOpen();
    virtual bool IsPlayingAni() const;
    // Over the reward box, where the preview opens.
    virtual eng::Vector3 GetDescriptionPosition() const = 0;
    // The reward box's world position.
    eng::Vector3 GetRewardPosition() const;

protected:
    // Builds the reward list once from the row.
    virtual void InitListRewardInfo() = 0;
    // Appends a reward the row holds with its order number; a slot without
    // an item adds nothing, so a row with fewer rewards previews only those.
    void AddRewardInfo(const qlData::rtDataItem* item, int32_t count);
    // A daily or weekly row's three rewards.
    void AddRewardInfo(const qlData::rtDataMissionRotatePointReward* row);
    // The reward box's position raised by `y`.
    eng::Vector3 GetRewardPositionRaised(float y) const;
};
