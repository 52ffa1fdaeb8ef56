/*
 * Puts a difficulty's state onto the button's marks and sends a tap to one of two callbacks,
 * depending on those marks.
 */
#include "Script/Lobby/Trials/UITrialsMainStageDifficultyItem.h"

namespace {
void Show(const eng::Ref<eng::SceneObject>& object, bool shown) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void UITrialsMainStageDifficultyItem::SetInfo(const TrialsMainStageInfo* info, const TrialsDifficultyLook& look) {
    m_info = info;
    m_look = look;
    sceneObject()->SetActive(info != nullptr);
    Show(m_objLock, look.lock);
    Show(m_objReward, look.reward);
    Show(m_objClaimed, look.claimed);
}

// Reads the box object itself, so the look last set decides where a tap goes; with no box
// assigned, taps count as plain clicks.
bool UITrialsMainStageDifficultyItem::IsReward() const {
    const eng::SceneObject* box = m_objReward.Get();
    return box && box->activeSelf();
}

void UITrialsMainStageDifficultyItem::OnClick() {
    if (!m_info) return;
    if (IsReward()) {
        if (EventRewardTrialsMainStage) EventRewardTrialsMainStage(this);
    } else if (EventClickDifficultyItem) {
        EventClickDifficultyItem(this);
    }
}
