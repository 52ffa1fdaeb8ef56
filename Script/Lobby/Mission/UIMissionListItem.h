#pragma once
// One mission row: its points, description, progress gauge and one button by
// state (move while proceeding, claim when complete, a check once rewarded,
// none while waiting). Achievement rows also show their reward tiles.

#include <array>
#include <functional>
#include <memory>

#include "Script/Common/UINotEnoughPopups.h"
#include "Script/Info/MissionInfo.h"
#include "framework/ui/iUIObject.h"
#include "platform/Animation.h"
#include "platform/UI.h"

class UISimpleItem;
namespace eng {
class UIRect;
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

    void SetLocalize();
    void SetEvent(ShortCutCallback evtShortCut, std::function<void(UIMissionListItem*)> evtClaimMission);
    void SetInfo(std::shared_ptr<MissionInfo> mission);
    void UpdateButton();
    void OnClickClaim();
    void OnClickMove();
    // The rewarded mark shows and "Mission_List_Complete" plays.
    void PlayComplete();
    bool IsPlayingAni() const;

private:
    void SetTextDescription();
};
