#pragma once
// One point-reward chest on a points bar: locked below its threshold,
// claimable once the points reach it (its ready effect), claimed once its
// bit is set. A locked chest previews its rewards in their display order.
// A seven-day chest holding one equipment item alone shows that item's tile
// instead of a box and previews it through the equipment popup.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/UI.h"

class UISimpleItem;
namespace qlData {
class rtDataItem;
class rtDataMissionPointReward;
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
    int32_t m_eMissionType = 1;
    eng::Ref<eng::TextLabel> m_textPoint;
    // Where the reward shows (moved as one), and the box shown there unless
    // the chest shows its equipment tile.
    eng::Ref<eng::SceneObject> m_rectTranReward;
    eng::Ref<eng::SceneObject> m_objBox;
    eng::Ref<eng::SceneObject> m_objReward;
    eng::Ref<eng::SceneObject> m_objRewarded;
    eng::Ref<eng::SceneObject> m_objEffectReady;
    eng::Ref<eng::SceneObject> m_objEffectOpen;
    eng::Ref<eng::Animation> m_aniBox;
    // The seven-day chest's equipment face.
    eng::Ref<UISimpleItem> m_UIEquipReward;
    eng::Ref<eng::SceneObject> m_objEquipReadyEffect;
    eng::Ref<eng::SceneObject> m_objEquipCheck;
    eng::Ref<eng::Animation> m_aniEquip;
    std::string m_strEquipReadyAni;
    std::string m_strEquipClaimAni;
    bool m_bEquipReward = false;
    float m_fImageWidth = 70;
    int32_t m_nPrePoint = 0;
    float m_fStartFill = 0;
    float m_fEndFill = 0;
    bool m_bReward = false;
    bool m_bRewarded = false;
    std::function<void(UIMissionPointRewardItem*)> EventClaimPointReward;
    ItemIconDescriptionOpener EventOpenItemIconDescription;

    void SetInfo(const qlData::rtDataMissionPointReward* row, bool claimable, bool claimed, int32_t previous,
                 float startFill, float endFill);
    void SetInfo(bool claimable, bool claimed);
    void OnClick();
    void OnPlayAniOpen();
    bool IsPlayingAni() const;
    int32_t GetMissionType() const { return m_eMissionType; }
    // Over the reward box, where the preview opens.
    eng::Vector3 GetDescriptionPosition() const;
    // Whether the row is one equipment item alone (a seven-day chest shows it as a tile).
    static bool IsEquipOnly(const qlData::rtDataMissionPointReward* row);

private:
    void InitListRewardInfo();
    void ShowFace();
};
