/*
 * Fills the pause popup from the run's record and skill list, and passes the player's choices back
 * through two callbacks. SetEvent must come before SetInfo, because SetInfo starts by raising the
 * pause event. Icons and reward slots are kept in lists that grow on demand: each SetInfo hides
 * the existing ones, then places and shows as many as it needs on a shared grid. Resume raises the
 * same event with false and closes the popup, while the lobby button leaves it open.
 */
#include "Script/Game/UI/UIGamePause.h"

#include <cmath>

#include "Script/Common/Option.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UIResultListItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/UI/UIGamePlayInfo.h"
#include "Script/Game/UI/UISkillIconItem.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/AudioManager.h"
#include "platform/Template.h"
#include "platform/UIRect.h"

namespace {

// Labels and keys are paired by position, so the order of the labels in the template must match
// the keys. The shorter side ends the loop: two labels with five keys get the first two texts. A
// null label still uses up its key, which keeps the later pairs aligned.
void Localize(const std::vector<eng::Ref<eng::TextLabel>>& labels, std::initializer_list<const char*> keys) {
    size_t i = 0;
    for (const char* key : keys) {
        if (i >= labels.size()) return;
        if (eng::TextLabel* label = labels[i++].Get()) label->SetText(TamrelDataManager::ToLocalize(key));
    }
}

// An instance of the UI template under the parent, with its component; null when either is missing.
template <class T>
T* MakeFromPrefab(const std::string& prefab, eng::Transform* parent) {
    const eng::Template* t = Tamrel::g_res ? Tamrel::g_res->GetUIPrefab(prefab) : nullptr;
    eng::SceneObject* o = t ? TamrelFunction::CreateObject(t, parent) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

// Place of the n-th cell, counted from 0, with rows going downward. For n = 8 and first = (0, 0)
// the row is 1 and the column 2, giving (208, -105).
eng::Vector2 GridPlace(size_t n, eng::Vector2 first) {
    // Six to a row: the row is the whole quotient.
    const size_t rowIndex = n / UIGamePause::kIconsPerRow;
    const auto column = static_cast<float>(n % UIGamePause::kIconsPerRow);
    const auto row = static_cast<float>(rowIndex);
    return {column * UIGamePause::kStepX + first.x, first.y - row * UIGamePause::kStepY};
}

}  // namespace

void UIGamePause::SetEvent(PauseEvent pause, std::function<void()> goToLobby) {
    EventPause = std::move(pause);
    EventGoToLobby = std::move(goToLobby);
}

void UIGamePause::SetLocalize() {
    Localize(m_textLocalize, {"$strKey_UI_Ingame_Pause_Title", "$strKey_UI_Ingame_Pause_Resume"});
    LocalizeButtons();
}

void UIGamePause::LocalizeButtons() {
    if (eng::TextLabel* lobby = m_textGoToLobby.Get())
        lobby->SetText(TamrelDataManager::ToLocalize("$strKey_UI_Ingame_Trials_Main_Stage_Back_To_Lobby"));
    if (eng::TextLabel* music = m_textMusic.Get())
        music->SetText(TamrelDataManager::ToLocalize("$strKey_Setting_Sound"));
}

// Creates icons until index n exists and reuses them on later openings. A failed creation returns
// null and adds nothing to the list, so the next call tries again.
UISkillIconItem* UIGamePause::GetSkillIcon(size_t n) {
    while (m_listUISkillIconItem.size() <= n) {
        auto* icon = MakeFromPrefab<UISkillIconItem>(m_strSkillIconPrefab, m_tranSkillSelectedParent.Get());
        if (!icon) return nullptr;
        m_listUISkillIconItem.emplace_back(icon);
    }
    return m_listUISkillIconItem[n].Get();
}

void UIGamePause::SetInfo(UIStageGamePlayInfo* playInfo, const SkillList& skills) {
    // Raised on each call, before any content is filled in; OnClickResume is the counterpart that
    // raises it with false.
    if (EventPause) EventPause(true);
    // Icons from an earlier call would otherwise stay visible when the new list has fewer skills.
    for (const auto& icon : m_listUISkillIconItem)
        if (UISkillIconItem* i = icon.Get()) i->sceneObject()->SetActive(false);
    size_t n = 0;
    for (const auto& skill : skills) {
        // Skipped skills don't advance n, so the grid has no gaps: player, other, player fill
        // cells 0 and 1.
        if (!skill || skill->GetSkillCategory() != tamrelData::CommDefine::SkillCategory::SC_Player) continue;
        UISkillIconItem* icon = GetSkillIcon(n);
        // Later cells would need the same template, so the rest of the list is given up; the icons
        // placed so far stay.
        if (!icon) break;
        eng::UIRect::Of(icon->sceneObject())->SetAnchoredPosition(GridPlace(n, m_rectTranSkillPosition));
        icon->SetInfo(skill.get());
        icon->sceneObject()->SetActive(true);
        ++n;
    }
    // One channel is enough to show the button as on. Volumes are truncated first, so 1.0 counts
    // as on and 0.5 as off.
    const bool soundOn = std::trunc(Option::AudioBGMVolume()) > 0 || std::trunc(Option::AudioEffectVolume()) > 0;
    if (UIButtonActive* music = m_btnMusic.Get()) music->OnActive(soundOn);
}

// Without a record both texts keep what they had. Zone 3 of 10 reads as the localized zone word
// followed by "3/10".
void UIGamePause::SetStageTexts(UIStageGamePlayInfo* playInfo) {
    const StageGamePlayInfo* record = playInfo ? playInfo->GetStageGamePlayInfo() : nullptr;
    if (!record) return;
    if (eng::TextLabel* stage = m_textStageNum.Get())
        stage->SetText(textformat::Format(TamrelDataManager::ToLocalize("$strKey_UI_Ingame_Pause_Stage_Num"),
                                          record->GetStageNumber()));
    if (eng::TextLabel* zone = m_textZoneCount.Get())
        zone->SetText(TamrelDataManager::ToLocalize("$strKey_UI_Zone") + " " +
                      std::to_string(playInfo->GetZoneIndex()) + "/" + std::to_string(playInfo->GetMaxZoneIndex()));
}

void UIGamePause::OnClickResume() {
    // The run is resumed before the popup closes; closing by itself raises no event here.
    if (EventPause) EventPause(false);
    Close();
}

void UIGamePause::OnClickGoToLobby() {
    // The popup stays open while the root's surrender runs.
    if (EventGoToLobby) EventGoToLobby();
}

void UIGamePause::OnClickMusicButton() {
    UIButtonActive* music = m_btnMusic.Get();
    // The button's shown state, not the stored volumes, decides the direction. It is the state
    // before the tap: on = true writes volume 0 to both channels, passes true to both mute toggles
    // and then shows the button as off. With no button, on is false and the sound is switched on.
    const bool on = music && music->IsActive();
    Option::AudioBGMVolume(on ? 0.0f : 1.0f);
    Option::AudioEffectVolume(on ? 0.0f : 1.0f);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->ToggleBGMMute(on);
        audio->ToggleSoundMute(on);
    }
    if (music) music->OnActive(!on);
}

// ---- stage -------------------------------------------------------------------------------

void UIGameStagePause::SetLocalize() {
    // Replaces the base list instead of adding to it, so the title and resume keys are repeated in
    // front, followed by the captions for the stage popup's own sections.
    Localize(m_textLocalize, {"$strKey_UI_Ingame_Pause_Title", "$strKey_UI_Ingame_Pause_Resume",
                              "$strKey_UI_Ingame_Pause_Qurrently_Reached", "$strKey_UI_Ingame_Pause_Skill_Learned",
                              "$strKey_UI_Ingame_Pause_Rewards_Earned"});
    LocalizeButtons();
}

// Grows and reuses reward slots in the same way as GetSkillIcon does for icons.
UIResultListItem* UIGameStagePause::GetRewardSlot(size_t n) {
    while (m_listUIRewardItem.size() <= n) {
        auto* slot = MakeFromPrefab<UIResultListItem>(m_strRewardPrefab, m_tranReward.Get());
        if (!slot) return nullptr;
        m_listUIRewardItem.emplace_back(slot);
    }
    return m_listUIRewardItem[n].Get();
}

void UIGameStagePause::SetInfo(UIStageGamePlayInfo* playInfo, const SkillList& skills) {
    UIGamePause::SetInfo(playInfo, skills);
    SetStageTexts(playInfo);
    // Hidden before the record is checked, so a call without a record shows no rewards left from
    // an earlier one.
    for (const auto& slot : m_listUIRewardItem)
        if (UIResultListItem* s = slot.Get()) s->sceneObject()->SetActive(false);
    const StageGamePlayInfo* record = playInfo ? playInfo->GetStageGamePlayInfo() : nullptr;
    if (!record) return;
    size_t n = 0;
    // Puts one reward in the next free cell. An item with no data row, or a slot that can't be
    // made, is dropped without advancing n, so the following reward takes that cell.
    auto fill = [&](const qlData::rtDataItem* row, int64_t count) {
        UIResultListItem* slot = row ? GetRewardSlot(n) : nullptr;
        if (!slot) return;
        const eng::Vector2 at = GridPlace(n, {0, 0});
        slot->SetAnchoredPosition({at.x, at.y, 0});
        slot->sceneObject()->SetActive(true);
        slot->SetInfo(row, count);
        ++n;
    };
    // Gold comes first and takes a cell only when some was collected; the bonus items follow. With
    // gold and seven bonus items, the last has n = 7 and lands at (104, -105).
    if (record->GetGoldCount() > 0)
        fill(QLDataManager::GetDataItemCurrency(tamrelData::CommDefine::CurrencyType::CT_Gold), record->GetGoldCount());
    for (const auto& [index, count] : record->GetBonusItem()) fill(FindItemRow(index), count);
}

// ---- trials ------------------------------------------------------------------------------

void UIGameTrialsPause::SetLocalize() {
    // Same order as the stage popup but without the rewards caption, as this popup fills in no
    // rewards.
    Localize(m_textLocalize, {"$strKey_UI_Ingame_Pause_Title", "$strKey_UI_Ingame_Pause_Resume",
                              "$strKey_UI_Ingame_Pause_Qurrently_Reached", "$strKey_UI_Ingame_Pause_Skill_Learned"});
    LocalizeButtons();
}
