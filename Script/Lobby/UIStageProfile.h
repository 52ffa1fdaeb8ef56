#pragma once
// The home window's stage selector: five cards side by side on a snapping
// scroller, the selected stage in the centre card (index 2, the only one that
// can be tapped), at most one locked stage to its right. A drag blends the
// looks of the centre card and the neighbour it moves toward; a snap to
// another slot selects the neighbour on that side, so one drag moves at most
// one stage.

#include <functional>
#include <vector>

#include "platform/Object.h"

namespace qlData {
class rtDataStage;
}
class GDUserGameStageInfo;
class UIDragSnapper;
class UIStageProfileItem;

class UIStageProfile : public eng::Component {
public:
    static constexpr int kCardCount = 5;
    static constexpr int kCenterCard = 2;

    const qlData::rtDataStage* m_dataStageSelected = nullptr;
    const GDUserGameStageInfo* m_UserGameStageInfo = nullptr;
    std::vector<eng::Ref<UIStageProfileItem>> m_listUIStageProfileItem;
    eng::Ref<UIDragSnapper> m_UIDragSnapper;
    eng::Ref<eng::Transform> m_tranGrid;
    int m_nWidthSize = 400;
    int m_nStageCount = 0;
    std::function<void(const qlData::rtDataStage*)> EventClickStage;
    std::function<void(const qlData::rtDataStage*, bool)> EventStageChange;

    void Awake() override;
    void SetEvent(std::function<void(const qlData::rtDataStage*)> evtClickStage,
                  std::function<void(const qlData::rtDataStage*, bool)> evtStageChange);
    void SetInfo(const qlData::rtDataStage* dataStage, const GDUserGameStageInfo* infoStage);
    void OnChangeStage(const qlData::rtDataStage* dataStage);
    void OnLanguageChange();
    void OnStageMoving(float fMoveNormal);
    void OnStageMoveDone(int nItemIndex);

    // The stage rows in table order (the template data's by default).
    void SetStageRows(std::vector<const qlData::rtDataStage*> rows) { m_listStageRow = std::move(rows); }
    const std::vector<const qlData::rtDataStage*>& GetStageRows();
    UIStageProfileItem* GetCard(int index) const;

private:
    void MakeCards();
    int CurrentStageNum() const;
    std::vector<const qlData::rtDataStage*> m_listStageRow;
    bool m_bRowsSet = false;
};

// The Stage rows of the template data, in table order.
std::vector<const qlData::rtDataStage*> LobbyStageRows();
