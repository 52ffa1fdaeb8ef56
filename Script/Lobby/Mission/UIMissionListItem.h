#pragma once
// One mission row: its points, description, progress gauge and one button by
// state (move while proceeding, claim when complete, a check once rewarded,
// none while waiting). Achievement and seven-day rows also show their reward
// tiles, which open the item's description when tapped.

#include <array>
#include <functional>
#include <memory>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/MissionInfo.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class UISimpleItem;
namespace eng {
class UIRect;
}
namespace qlData {
class rtDataItem;
}

class UIMissionListItem : public iUIObject {
public:
    static constexpr int kRewardTiles = 5;
    std::shared_ptr<MissionInfo> m_MissionInfo;
    eng::Ref<eng::TextLabel> m_textPoint;
    eng::Ref<eng::TextLabel> m_textDescription;
    eng::Ref<eng::Image> m_imgGauge;
    eng::Ref<eng::TextLabel> m_textGauge;
    eng::Ref<eng::SceneObject> m_objCheck;
    eng::Ref<eng::SceneObject> m_objClaim;
    eng::Ref<eng::SceneObject> m_objMove;
    eng::Ref<eng::UIRect> m_rectTranCheckMask;
    eng::Ref<eng::Animation> m_ani;
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;
    std::array<eng::Ref<UISimpleItem>, kRewardTiles> m_arrUISimpleItem{};
    ShortCutCallback EventShortCut;
    std::function<void(UIMissionListItem*)> EventClaimMission;
    using ItemDescriptionOpener = std::function<void(const qlData::rtDataItem*, const eng::Vector3&)>;
    ItemDescriptionOpener EventOpenItemDescription;

    void SetLocalize();
    void SetEvent(ShortCutCallback evtShortCut, std::function<void(UIMissionListItem*)> evtClaimMission,
                  ItemDescriptionOpener evtOpenItemDescription = nullptr);
    void SetInfo(std::shared_ptr<MissionInfo> mission);
    void UpdateButton();
    void OnClickClaim();
    void OnClickMove();
    // Bound to reward tile k: its item's description just above the tile.
    void OnOpenItemDescription(int tile);
    // The rewarded mark shows and "Mission_List_Complete" plays; the buttons
    // follow the mission's state once it has played.
    void PlayComplete();
    // "Mission_List_Close", then "Mission_List_Open" showing the mission.
    void PlayCloseOpen(std::shared_ptr<MissionInfo> mission);
    bool IsPlayingAni() const;

private:
    void SetTextDescription();
    eng::Routine coAfterAni(std::shared_ptr<MissionInfo> mission, bool reopen);
};
