#pragma once
// The stage and trials family of the skill offer: the shuffle state of the
// player's stage record, the free shuffle a skill grants, the ad-skip
// shuffle, the double level-up check and the skill-upgrade analytics.

#include "Script/Game/UI/UIGameSkillSelect.h"

class GDUserGameStageInfo;
class SkillShuffleFree;
class StageGamePlayInfo;

class UIGameStageSkillSelect : public UIGameSkillSelect {
public:
    StageGamePlayInfo* m_StageGamePlayInfo = nullptr;
    const GDUserGameStageInfo* m_UserGameStageInfo = nullptr;
    SkillShuffleFree* m_SkillShuffleFree = nullptr;

    void SetInfo(GameModeType mode, int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                 const SkillRowList* usableSkills) override;
    std::pair<int32_t, int32_t> GetShuffleState() const override;
    const std::string& GetShuffleAdsUnitId() const override;
    bool IsUsableShuffleFree() const override;
    void OnClickShuffleFree() override;
    void OnClickShuffleAds() override;
    void OnClickShuffleAdsSkip() override;
    void OnClickShuffleRuby() override;

    // The picked skill has a row one level above it and the run's chance roll
    // succeeds; the roll is made only when that row exists.
    bool CheckSkillDoubleLevelUpable(const qlData::rtDataSkillPlayer* row);
    void SendAnalyticClientUpgradeSkill(bool doubleUp);
    void SendAnalyticClientUpgradeDoubleSkill(const qlData::rtDataSkillPlayer* row);

protected:
    void OnShuffleSuccess(IngamePayItemType pay, const JsonPtr& reply) override;
};
