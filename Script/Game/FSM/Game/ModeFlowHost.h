#pragma once
// What the trials and league flows need of their battle beyond the stage
// flow's world (IGameFlowHost): the skill adder for the mode's own skill rows, and each
// mode's rows, saves, popups and reports.

#include <cstdint>
#include <functional>
#include <vector>

#include "Script/Game/FSM/Game/GameFlowHost.h"

class GDStageSaveInfo;
namespace qlData {
class rtDataSkill;
class rtDataSkillPlayer;
class rtDataTrialsMainStage;
}  // namespace qlData

// Apart from the stage flow's world (the battle root is both): the flows hold
// one pointer to each.
class IModeFlowHost {
public:
    using Done = std::function<void()>;
    using SkillRow = const qlData::rtDataSkillPlayer*;
    virtual ~IModeFlowHost() = default;
    // Adds the row to the craft when it is a player skill; the ultimate lock also locks the ultimate button.
    virtual void AddSkillRow(const qlData::rtDataSkill* row) = 0;
};

class ITrialsFlowHost : public IModeFlowHost {
public:
    // The chosen trial's row; none outside a trials run.
    virtual const qlData::rtDataTrialsMainStage* GetTrialsRow() const = 0;
    virtual const GDStageSaveInfo* GetTrialsSave() const = 0;
    // Popup 119 with the trial's skills; `close` follows its close.
    virtual void OpenTrialsCondition(Done close) = 0;
};

// The league result as sent: the crossed skill keys kept as the server reads them.
struct LeagueResultReport {
    int32_t bossIdx = 0;
    int32_t penaltyIdx = 0;  // the league's bonus skill's row index
    int32_t bonusIdx = 0;    // the league's penalty skill's row index
    uint64_t bossDamage = 0;
    int32_t normalKills = 0;
    int32_t eliteKills = 0;
    int32_t bossKills = 0;
    float survivedTime = 0;
};

class ILeagueFlowHost : public IModeFlowHost {
public:
    using SkillRows = std::vector<SkillRow>;
    // The current league row's bonus and penalty skill rows (none when absent).
    virtual const qlData::rtDataSkill* GetLeagueBonusSkill() const = 0;
    virtual const qlData::rtDataSkill* GetLeaguePenaltySkill() const = 0;
    // The zone runner plays the current zone again from its start.
    virtual void ReplayZone() = 0;
    // Popup 122; `close` follows its close.
    virtual void OpenLeagueCondition(Done close) = 0;
    // Popup 123 asking for `count` skills: `chosen` hears them just before it closes, `close` after.
    virtual void OpenLeagueStartSkill(int32_t count, std::function<void(const SkillRows&)> chosen, Done close) = 0;
    // The league's start-skill setting (before the first-add skill's extra one).
    virtual int32_t GetLeagueStartSkillCount() const = 0;
    virtual void UIChangeHPUpGauge() = 0;
    virtual void OnPlayerSkillLevelUpEffect() = 0;
    // False when refused at once; else reply or fail(error text) follows.
    virtual bool SendLeagueResult(const LeagueResultReport& report, std::function<void(const JsonPtr&)> reply,
                                  std::function<void(const std::string&)> fail) = 0;
    // Popup 126 with the reply's points (the mission record merged first).
    virtual void OnShowGameChampionLeagueResult(const JsonPtr& reply) = 0;
};
