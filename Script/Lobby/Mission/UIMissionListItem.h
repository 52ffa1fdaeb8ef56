#pragma once
// One mission row: its points, description, progress gauge and one button by
// state (move while proceeding, claim when complete, a check once rewarded,
// none while waiting). Each list's row kind words its description; the
// achievement and seven-day rows add their reward tiles.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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
    using ItemDescriptionOpener = std::function<void(const qlData::rtDataItem*, const eng::Vector3&)>;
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
    ShortCutCallback EventShortCut;
    std::function<void(UIMissionListItem*)> EventClaimMission;

    void SetLocalize();
    void SetEvent(ShortCutCallback evtShortCut, std::function<void(UIMissionListItem*)> evtClaimMission);
    virtual void SetInfo(std::shared_ptr<MissionInfo> mission);
    // The challenge day a claim of this row rewards; 0 outside the seven-day challenge.
    virtual int32_t GetRewardDay() const { return 0; }
    void UpdateButton();
    void OnClickClaim();
    void OnClickMove();
    // The rewarded mark shows and "Mission_List_Complete" plays; the buttons
    // follow the mission's state once it has played.
    void PlayComplete();
    // "Mission_List_Close", then "Mission_List_Open" showing the mission.
    void PlayCloseOpen(std::shared_ptr<MissionInfo> mission);
    bool IsPlayingAni() const;

protected:
    // The mission's condition type t, its parameter c and its target count n.
    struct Condition {
        int32_t t = 0;
        int32_t c = 0;
        int32_t n = 0;
        bool IsAnyOf(std::initializer_list<int32_t> types) const;
    };

    // Words the description for this row kind through ShowDescription.
    virtual void SetTextDescription() = 0;
    // A condition the kind does not word (empty text) takes the target in
    // units: a reused row must not keep another mission's description.
    void ShowDescription(std::string text);
    Condition GetConditionArgs() const;
    // The target count as a plain integer and in number units.
    std::string CountText() const;
    std::string CountUnitsText() const;
    // The item's description a tile opens, just above the tile.
    static void OpenTileDescription(const ItemDescriptionOpener& open, const UISimpleItem* tile);

private:
    eng::Routine coAfterAni(std::shared_ptr<MissionInfo> mission, bool reopen);
};
