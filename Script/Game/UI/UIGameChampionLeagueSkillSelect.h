#pragma once
// The champion-league family of the skill offer: the league record's shuffle
// state and prices, no ad-skip shuffle, and a re-deal that replaces only the
// cards the player has not selected.

#include "Script/Game/UI/UIGameSkillSelect.h"

class GDUserChampionLeagueInfo;

class UIGameChampionLeagueSkillSelect : public UIGameSkillSelect {
public:
    const GDUserChampionLeagueInfo* m_UserChampionInfo = nullptr;

    void SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                 const SkillRowList* usableSkills) override;
    std::pair<int32_t, int32_t> GetShuffleState() const override;
    const std::vector<int32_t>& GetShuffleRubyCount() const override;
    bool IsUsableShuffleFree() const override { return true; }
    bool IsUsableShuffleAds() const override { return false; }
    void OnClickShuffleFree() override;
    void OnClickShuffleAds() override;
    void OnClickShuffleAdsSkip() override {}
    void OnClickShuffleRuby() override;

protected:
    // Cards the player has selected keep their rows through a shuffle.
    virtual bool IsSkillItemSelected(const UIGameSkillSelectItem* item) const { return false; }
    void OnShuffleSuccess(IngamePayItemType pay, const JsonPtr& reply) override;
};
