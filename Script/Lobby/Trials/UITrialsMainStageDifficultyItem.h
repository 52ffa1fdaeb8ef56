#pragma once
// One difficulty button of a trials row: locked, open, won with its reward
// waiting (the box), or claimed. A tap on the box claims; any other tap asks
// the tab to open the enter popup (or to say the difficulty is locked).

#include <functional>

#include "Script/Lobby/Trials/TrialsMainStageGroupInfo.h"
#include "platform/Object.h"
#include "platform/UI.h"

class UITrialsMainStageDifficultyItem : public eng::Component {
public:
    eng::Ref<eng::SceneObject> m_objLock;
    eng::Ref<eng::SceneObject> m_objReward;
    eng::Ref<eng::SceneObject> m_objClaimed;
    eng::Ref<eng::TextLabel> m_textName;
    std::function<void(UITrialsMainStageDifficultyItem*)> EventClickDifficultyItem;
    std::function<void(UITrialsMainStageDifficultyItem*)> EventRewardTrialsMainStage;

    void SetInfo(const TrialsMainStageInfo* info, const TrialsDifficultyLook& look);
    void OnClick();
    bool IsReward() const;
    bool IsActive() const { return m_look.active; }
    const TrialsMainStageInfo* GetInfo() const { return m_info; }

private:
    const TrialsMainStageInfo* m_info = nullptr;
    TrialsDifficultyLook m_look;
};
