#pragma once
// Popup 121: whether the trial was cleared, the zone reached out of the
// stage's zones, and the way back to the lobby (handed to the game flow; the
// popup does not close itself).

#include <functional>
#include <vector>

#include "Script/Data/CommDefine.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class StageManager;
class TrialsMainGamePlayInfo;

class UIGameTrialsMainStageResult : public UIPopup {
public:
    // Set by the template.
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextZone;
    eng::Ref<eng::SceneObject> m_objSuccess, m_objFail;
    // Set by the opener.
    std::function<void()> EventGoToLobby;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_TRIALS_MAIN_STAGE_RESULT); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(std::function<void()> lobby) { EventGoToLobby = std::move(lobby); }
    void SetInfo(const StageManager& stage, const TrialsMainGamePlayInfo& record,
                 tamrelData::CommDefine::GameResultType result);
    void SetInfo(int32_t zoneIndex, int32_t maxZoneIndex, tamrelData::CommDefine::GameResultType result);
    void OnClickBackToLobby();
};
