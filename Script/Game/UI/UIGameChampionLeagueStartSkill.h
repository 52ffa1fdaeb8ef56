#pragma once
// Popup 123: six skill cards, two rows of three, from which the player
// selects the league's number of start skills at once ("{0} total / {1}
// selected"), and re-deals (free once, then rubies at the league's prices)
// that replace only the cards not selected. The number asked for is never
// more than the cards the first offer could deal, so the popup can always be
// confirmed. Confirming hands the chosen rows to the start-skill callback
// just before the popup closes; its close starts the take-off.

#include <cstdint>
#include <functional>
#include <string>

#include "Script/Game/UI/UIGameChampionLeagueSkillSelect.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Math.h"

class UIGameChampionLeagueStartSkillItem;

class UIGameChampionLeagueStartSkill : public UIGameChampionLeagueSkillSelect {
public:
    static constexpr int32_t kCardCount = 6;
    using StartSkillEvent = std::function<void(UIGameChampionLeagueStartSkill*, const SkillRowList&)>;

    // Set by the template.
    eng::Ref<eng::TextLabel> m_textSelectSkillCount;
    eng::Ref<eng::Transform> m_tranButtonSelect;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GAME_CHAMPION_LEAGUE_START_SKILL); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetSkillItemCount() override { m_nSkillItemCount = kCardCount; }
    ShuffleUseContent GetShuffleUseContent() const override { return ShuffleUseContent::SUC_ChampionLeagueStartSkill; }
    const std::string& GetShuffleAdsUnitId() const override;

    void SetEvent(StartSkillEvent start, std::function<void()> close);
    using UIGameChampionLeagueSkillSelect::SetEvent;
    void SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                 const SkillRowList* usableSkills, int32_t selectCount);
    using UIGameChampionLeagueSkillSelect::SetInfo;

    bool MakeSkillLevelUpList() override;
    bool FindPreUsableSkillLevel(const qlData::rtDataSkillPlayer* row) const override;
    void InactiveUISkillItem() override;
    void UpdateShuffleRubyButton(int32_t payCount) override;
    void CloseAnimationComplete() override;

    // The select button.
    void OnClickSelect();
    // A card asks to become selected (or not); false refuses.
    bool OnClickSelect(UIGameChampionLeagueStartSkillItem* item, bool select);

    int32_t GetTotalSelectableCount() const { return m_nTotalSelectableCount; }
    int32_t GetSelectCount() const { return m_nSelectCount; }
    const SkillRowList& GetStartPlayerSkills() const { return m_listStartPlayerSkill; }
    UIGameChampionLeagueStartSkillItem* GetCard(size_t i) const;

protected:
    bool IsSkillItemSelected(const UIGameSkillSelectItem* item) const override;
    eng::Routine OpenSkillLevelUpItem() override;

private:
    void UpdateCountText();
    SkillRowList m_listStartPlayerSkill;
    eng::Vector3 m_vButtonSelectPos;
    bool m_bButtonSelectPosKept = false;
    int32_t m_nTotalSelectableCount = 0;
    int32_t m_nSelectCount = 0;
    bool m_bSetFirstSkillDone = false;
    StartSkillEvent EventStartPlayerSkill;
    std::function<void()> EventClose;
};
