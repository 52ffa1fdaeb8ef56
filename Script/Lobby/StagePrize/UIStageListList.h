#pragma once
// The stage list's cards: one per stage of the stage ladder, the selected
// stage marked; a tap on a card reports its stage.

#include <functional>
#include <vector>

#include "platform/Object.h"

namespace eng {
class ScrollView;
}
namespace qlData {
class rtDataStage;
}
class GDUserGameStageInfo;
class UIStageListListItem;

class UIStageListList : public eng::Component {
public:
    static constexpr float kRowHeight = 170;

    // Makes one card under the list (set by the template).
    std::function<UIStageListListItem*(eng::SceneObject& parent)> m_makeRow;
    std::vector<eng::Ref<UIStageListListItem>> m_listRow;
    // The view the cards scroll in; the list sits on its content.
    eng::Ref<eng::ScrollView> m_scrollRect;
    const GDUserGameStageInfo* m_infoGameStage = nullptr;
    // The stage marked as selected.
    const qlData::rtDataStage* m_dataGameStage = nullptr;
    std::function<void(const qlData::rtDataStage*)> EventClickStage;

    void SetEvent(std::function<void(const qlData::rtDataStage*)> evtClickStage);
    // The stages with the player's progress; the chosen stage, else the
    // current one, marked and scrolled to the middle of the view where the
    // list is long enough.
    void SetInfo();
    void OnLanguageChange();
    // The stages of the ladder (the trials stages share the table).
    static std::vector<const qlData::rtDataStage*> GetStages();
    int GetDataCount() const { return static_cast<int>(GetStages().size()); }

private:
    void UpdateDragList(const std::vector<const qlData::rtDataStage*>& stages);
    void ScrollTo(int count, int selected);
};
