/*
 * Runs one node of the upgrade tree, from filling it with a row to playing its purchase. SetInfo
 * stores the row and the two bought flags, and the buy check, the red dot and taps all read that
 * state. The purchase is a chain of coroutines: the node lights up, its top line plays, then the
 * next node plays its own bottom line and reports back through a callback. SetInfo clears the link
 * to the next node, so SetNextUpgradeItem has to come after it for the lines to be drawn.
 */
#include "Script/Lobby/Upgrade/UIUpgradeSkillItem.h"

#include <memory>

#include "Script/Common/UIFunction.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Lobby/Upgrade/UpgradeRules.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"

namespace {
void Show(const eng::Ref<eng::SceneObject>& object, bool shown) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(shown);
}
constexpr float kLineDelaySeconds = 0.2f;
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot(name);
}
bool IsPlaying(const eng::Ref<eng::Animation>& ani) {
    const eng::Animation* a = ani.Get();
    return a && a->isPlaying();
}
int32_t LatestLevel() {
    // Without a player the level is 0, so a row of level 1 or higher is not buyable.
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player ? player->GetOrgMyLevel() : 0;
}
}  // namespace

void UIUpgradeSkillItem::SetInfo(const qlData::rtDataUpgrade* row, bool beforeActive) {
    m_dataUpgrade = row;
    m_UIUpgradeItemNext = nullptr;
    m_bPlayingAnimation = false;
    m_bBeforeActive = beforeActive;
    // The virtual IsUpgradeSpecial picks which chain's bought state is asked. A null row counts as
    // not bought, and the widgets then keep their earlier look.
    m_bActive = upgrade::IsBought(row, IsUpgradeSpecial());
    if (!row) return;
    Show(m_objOn, m_bActive);
    Show(m_objOff, !m_bActive);
    Show(m_imgLineTop, m_bActive);
    Show(m_imgLineBottom, beforeActive);
    IUITools::SetLabelText(m_textPrice, UIFunction::GetNumberUnitString(static_cast<double>(row->m_nPayItemCount)));
    UpdateNoti();
}

void UIUpgradeSkillItemSpecial::SetInfo(const qlData::rtDataUpgrade* row, bool beforeActive) {
    UIUpgradeSkillItem::SetInfo(row, beforeActive);
    // The cast gives null for a null row as well as for a normal one, so the frame and double line
    // are touched only for a special row.
    const auto* special = dynamic_cast<const qlData::rtDataUpgradeSpecial*>(row);
    if (!special) return;
    Show(m_imgFrameOn, m_bActive);
    Show(m_imgFrameOff, !m_bActive);
    Show(m_objDoubleGauge, special->m_bTwice);
    for (const auto& line : m_imgArrLineDouble) Show(line, m_bActive);
}

bool UIUpgradeSkillItem::IsBuyable() const {
    return m_dataUpgrade && upgrade::IsBuyable(m_bActive, m_bBeforeActive, m_dataUpgrade->m_nLevel, LatestLevel());
}

void UIUpgradeSkillItem::UpdateNoti() {
    // IsBuyable comes first because it also proves the row is not null before it is dereferenced.
    // Holding exactly the price is enough: 50 held for a price of 50 shows the dot.
    const bool shown = IsBuyable() && upgrade::HeldForPrice(*m_dataUpgrade) >= m_dataUpgrade->m_nPayItemCount;
    Show(m_imgNoti, shown);
    if (eng::Animation* loop = m_aniNoti.Get()) {
        if (shown)
            loop->Play("Icon_LevelUp_On_Loop");
        else
            loop->Stop();
    }
}

bool UIUpgradeSkillItem::IsNotiShown() const {
    const eng::SceneObject* dot = m_imgNoti.Get();
    return dot && dot->activeSelf();
}

void UIUpgradeSkillItem::OnClick() {
    PlaySound("sfx_ui_button_common");
    if (EventOpenUpgradeItemInfo && m_dataUpgrade) EventOpenUpgradeItemInfo(m_dataUpgrade);
}

eng::Transform* UIUpgradeSkillItem::GetTapTransform() const {
    const eng::SceneObject* box = m_objOff.Get();
    return box ? box->transform() : transform();
}

void UIUpgradeSkillItem::OnPlayBuyAnimation() { StartRoutine(coPlayBuyAnimation()); }

eng::Routine UIUpgradeSkillItem::coPlayBuyAnimation() {
    // The flag stays set until FinishBuyAnimation, across every wait. The routine leaves m_bActive
    // alone; SetInfo is what reads the bought state again.
    m_bPlayingAnimation = true;
    Show(m_objOn, true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Skill_On");
    const UIUpgradeSkillItem* next = m_UIUpgradeItemNext.Get();
    if (next && next->sceneObject()->activeInHierarchy()) {
        co_await eng::WaitSeconds(kLineDelaySeconds);
        co_await coPlayLineToNext();
    }
    FinishBuyAnimation();
}

eng::Routine UIUpgradeSkillItemSpecial::coPlayBuyAnimation() {
    m_bPlayingAnimation = true;
    Show(m_objOn, true);
    if (eng::Animation* ani = m_ani.Get()) ani->Play("Skill_On");
    // The special node waits and plays its sound even with no next node on screen. Its double line
    // is started without waiting, so it runs alongside the top line.
    co_await eng::WaitSeconds(kLineDelaySeconds);
    PlaySound("sfx_ui_upgrade_special");
    const auto* special = dynamic_cast<const qlData::rtDataUpgradeSpecial*>(m_dataUpgrade);
    if (special && special->m_bTwice) {
        for (const auto& line : m_imgArrLineDouble) Show(line, true);
        if (eng::Animation* ani = m_aniLineDouble.Get()) ani->Play(m_strLineDoubleAniName);
    }
    const UIUpgradeSkillItem* next = m_UIUpgradeItemNext.Get();
    if (next && next->sceneObject()->activeInHierarchy()) co_await coPlayLineToNext();
    FinishBuyAnimation();
}

eng::Routine UIUpgradeSkillItem::coPlayLineToNext() {
    Show(m_imgLineTop, true);
    if (eng::Animation* ani = m_aniLineTop.Get()) ani->Play(m_strLineTopAniName);
    while (IsPlaying(m_aniLineTop)) co_await eng::NextFrame{};
    // The flag is shared because the next node's callback may run after this routine has gone. The
    // wait below also ends when the link becomes null, since the callback might then never come.
    auto done = std::make_shared<bool>(false);
    if (UIUpgradeSkillItem* next = m_UIUpgradeItemNext.Get())
        next->OnPlayAniLineBottom([done] { *done = true; });
    else
        *done = true;
    while (!*done && m_UIUpgradeItemNext.Get()) co_await eng::NextFrame{};
}

void UIUpgradeSkillItem::FinishBuyAnimation() {
    // The unlit box is hidden only now, so it stays behind the lit one while the clips run.
    Show(m_objOff, false);
    m_bPlayingAnimation = false;
}

void UIUpgradeSkillItem::OnPlayAniLineBottom(std::function<void()> done) {
    if (!m_aniLineBottom.Get()) {
        // With no clip to wait for, the callback runs at once, so a caller waiting on it is not
        // held up.
        if (done) done();
        return;
    }
    StartRoutine(coPlayAniLineBottom(std::move(done)));
}

// The callback is taken by value so that it lives in the coroutine across its waits.
eng::Routine UIUpgradeSkillItem::coPlayAniLineBottom(std::function<void()> done) {
    Show(m_imgLineBottom, true);
    if (eng::Animation* ani = m_aniLineBottom.Get()) ani->Play(m_strLineBottomAniName);
    while (IsPlaying(m_aniLineBottom)) co_await eng::NextFrame{};
    if (done) done();
}
