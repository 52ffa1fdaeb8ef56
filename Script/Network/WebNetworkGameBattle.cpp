/*
 * Fills request records for the main stage, champion league and trials and passes each to a send
 * helper along with the caller's success, fail and done callbacks. A sender with arguments
 * supplies a lambda that copies them into a typed record; main-stage and trials senders share the
 * fill functions in the anonymous namespace where their records have a common base. Zone clears
 * and results go through SendReport, other filled records through SendRecord, and requests with
 * nothing to set through SendPlain. Callbacks are moved into the helper, and its bool goes back to
 * the caller unchanged.
 */
#include "Script/Network/ND_Battle.h"
#include "Script/Network/WebNetworkGame.h"

bool WebNetworkGame::sendGameShuffle(tamrelData::CommDefine::ShuffleUseContent useContent,
                                     tamrelData::CommDefine::IngamePayItemType pay, SuccessEvent success,
                                     FailEvent fail, DoneEvent done) {
    // The lambda captures the parameters by reference, so it may run only while this call is still
    // active; kept for later, it would read dead stack values. The callbacks are moved in instead,
    // so they can outlive the call. The other senders with a [&] lambda follow the same rule.
    return SendRecord<ND_GameShuffle>(
        [&](ND_GameShuffle& r) {
            r.m_eUseContent = useContent;
            r.m_ePay = pay;
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGameStageEnter(int32_t stageNum, SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_GameStageEnter>(
        [&](ND_GameStageEnter& r) {
            r.m_nStageNum = stageNum;
            // SetMyStatus takes no argument, so the status belongs to the moment the lambda runs
            // and is not something the caller can choose.
            r.SetMyStatus();
        },
        std::move(success), std::move(fail), std::move(done));
}

namespace {
// Both zone clear records, main stage and trials, bind to this base reference, so a field added
// here reaches both. Six int32_t values follow one another from inGameLevel to ultimate; swapping
// two of them at a call still compiles and sends wrong numbers.
void FillZoneClear(ND_StageZoneClear& r, int32_t stageNum, int32_t zoneNum, tamrelData::CommDefine::ZoneType zoneType,
                   tamrelData::CommDefine::GameResultType result, double zoneMilliseconds, int32_t inGameLevel,
                   int32_t exp, int32_t totalExp, int32_t gold, int32_t remainHp, int32_t ultimate,
                   const ActiveSkillList& skills) {
    r.m_nStageNum = stageNum;
    r.m_nZoneNum = zoneNum;
    r.m_eZoneType = zoneType;
    r.m_eZoneResultType = result;
    // The time is stored as passed, in milliseconds, with no conversion: a zone cleared in 90
    // seconds has to arrive as 90000.0.
    r.m_dZoneSpt = zoneMilliseconds;
    r.m_nInGameLevel = inGameLevel;
    // Zone clears keep exp in m_nEarnedInGameExp, while surrender and result records use
    // m_nInGameExp. The total is never computed from it: exp 30 with totalExp 450 is stored as
    // exactly those two numbers, so the caller must keep them consistent.
    r.m_nEarnedInGameExp = exp;
    r.m_nTotalInGameExp = totalExp;
    r.m_nGold = gold;
    r.m_nRemainHp = remainHp;
    r.m_nUltimate = ultimate;
    r.SetMyStatus();
    r.SetActiveSkills(skills);
}

// The stage argument means different things to the two callers: the main stage passes its stage
// number, trials its difficulty index. Both end up in m_nStageNum, so the record type is what
// tells them apart.
void FillSurrender(ND_StageSurrender& r, int32_t stage, int32_t zoneNum, tamrelData::CommDefine::GameResultType result,
                   int32_t inGameLevel, int32_t exp, int32_t totalExp, int32_t remainHp,
                   const ActiveSkillList& skills) {
    r.m_nStageNum = stage;
    r.m_nZoneNum = zoneNum;
    r.m_eGameResult = result;
    r.m_nInGameLevel = inGameLevel;
    r.m_nInGameExp = exp;
    r.m_nTotalInGameExp = totalExp;
    r.m_nRemainHp = remainHp;
    r.SetMyStatus();
    r.SetActiveSkills(skills);
}

// Holds just the fields that main-stage and trials results have in common; sendGameStageResult
// adds its gold, account exp and bonus items afterwards. As with a surrender, stage is either a
// stage number or a trials difficulty index.
void FillResult(ND_StageResult& r, int32_t stage, int32_t zoneNum, tamrelData::CommDefine::GameResultType result,
                int32_t normalKills, int32_t eliteKills, int32_t bossKills, int32_t inGameLevel, int32_t exp,
                int32_t totalExp, int32_t remainHp, bool continued, const ActiveSkillList& skills) {
    r.m_nStageNum = stage;
    r.m_nZoneNum = zoneNum;
    r.m_eGameResult = result;
    // Kills stay split by monster class and no sum is formed: 120 normal, 4 elite and 1 boss kill
    // are stored as 120, 4 and 1, not as 125.
    r.m_nMonsterKillCountNormal = normalKills;
    r.m_nMonsterKillCountElite = eliteKills;
    r.m_nMonsterKillCountBoss = bossKills;
    r.m_nInGameLevel = inGameLevel;
    r.m_nInGameExp = exp;
    r.m_nTotalInGameExp = totalExp;
    r.m_nRemainHp = remainHp;
    r.m_bIsContinue = continued;
    r.SetMyStatus();
    r.SetActiveSkills(skills);
}
}  // namespace

bool WebNetworkGame::sendGameStageZoneClear(int32_t stageNum, int32_t zoneNum,
                                            tamrelData::CommDefine::ZoneType zoneType,
                                            tamrelData::CommDefine::GameResultType result, double zoneMilliseconds,
                                            int32_t inGameLevel, int32_t exp, int32_t totalExp, int32_t gold,
                                            int32_t remainHp, int32_t ultimate, const ActiveSkillList& skills,
                                            SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendReport<ND_GameStageZoneClear>(
        [&](ND_GameStageZoneClear& r) {
            FillZoneClear(r, stageNum, zoneNum, zoneType, result, zoneMilliseconds, inGameLevel, exp, totalExp, gold,
                          remainHp, ultimate, skills);
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGameStageBonus2X(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // No gold amount or stage is set here, unlike sendGameStageRewardGold2X, which states the gold
    // count itself.
    return SendPlain<ND_GameStageBonus2X>(std::move(success), std::move(fail), std::move(done));
}

// The zone type is a plain int32_t here, not the ZoneType enum that a zone clear takes, so the
// compiler does not check that the value is a valid type. There is also no total exp or remaining
// HP to pass, which is why no shared fill function is used.
bool WebNetworkGame::sendGameStageRebirth(int32_t stageNum, int32_t zoneNum, int32_t zoneType, int32_t inGameLevel,
                                          int32_t exp, tamrelData::CommDefine::IngamePayItemType pay,
                                          const std::string& contextId, const ActiveSkillList& skills,
                                          SuccessEvent success, FailEvent fail, DoneEvent done) {
    return SendRecord<ND_GameStageRebirth>(
        [&](ND_GameStageRebirth& r) {
            r.m_nStageNum = stageNum;
            r.m_nZoneNum = zoneNum;
            r.m_nZoneType = zoneType;
            r.m_nInGameLevel = inGameLevel;
            r.m_nInGameExp = exp;
            r.m_ePay = pay;
            r.m_strContextId = contextId;
            r.SetMyStatus();
            r.SetActiveSkills(skills);
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGameStageSurrender(int32_t stageNum, int32_t zoneNum,
                                            tamrelData::CommDefine::GameResultType result, int32_t inGameLevel,
                                            int32_t exp, int32_t totalExp, int32_t remainHp,
                                            const ActiveSkillList& skills, SuccessEvent success, FailEvent fail,
                                            DoneEvent done) {
    // A surrender goes out through SendRecord even though it also ends a run, whereas
    // sendGameStageResult uses SendReport.
    return SendRecord<ND_GameStageSurrender>(
        [&](ND_GameStageSurrender& r) {
            FillSurrender(r, stageNum, zoneNum, result, inGameLevel, exp, totalExp, remainHp, skills);
        },
        std::move(success), std::move(fail), std::move(done));
}

// Two kinds of experience pass through here: accountExp goes to m_nAddExpCount, while exp and
// totalExp are the in-game values handled by FillResult. All three are int32_t, so mixing them up
// gives no compile error.
bool WebNetworkGame::sendGameStageResult(int32_t stageNum, int32_t zoneNum,
                                         tamrelData::CommDefine::GameResultType result, int32_t normalKills,
                                         int32_t eliteKills, int32_t bossKills, int32_t gold, int32_t accountExp,
                                         int32_t inGameLevel, int32_t exp, int32_t totalExp, int32_t remainHp,
                                         bool continued, const ActiveSkillList& skills, int32_t chipRewardRate,
                                         const BonusItemMap& bonusItems, SuccessEvent success, FailEvent fail,
                                         DoneEvent done) {
    return SendReport<ND_GameStageResult>(
        [&](ND_GameStageResult& r) {
            // Works because ND_GameStageResult converts to the ND_StageResult base; the lines
            // after it set what only the main-stage record has.
            FillResult(r, stageNum, zoneNum, result, normalKills, eliteKills, bossKills, inGameLevel, exp, totalExp,
                       remainHp, continued, skills);
            r.m_nGoldCount = gold;
            r.m_nAddExpCount = accountExp;
            r.m_nAddChipRewardRate = chipRewardRate;
            // Clearing first makes the list mirror bonusItems exactly, whatever the record held
            // before. An empty map leaves an empty list; entries 3 with count 2 and 7 with count 1
            // become the pairs {3, 2} and {7, 1}.
            r.m_listBonusItem.clear();
            for (const auto& [index, count] : bonusItems) r.m_listBonusItem.push_back({index, count});
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGameStageRewardGold2X(int32_t goldCount, SuccessEvent success, FailEvent fail,
                                               DoneEvent done) {
    return SendRecord<ND_GameStageRewardGold2X>([&](ND_GameStageRewardGold2X& r) { r.m_nGoldCount = goldCount; },
                                                std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGameStageGetSave(SuccessEvent success, DoneEvent done) {
    // The signature has no fail callback, so nullptr fills that slot and a caller cannot be told
    // of a failure through one.
    return SendPlain<ND_GameStageGetSave>(std::move(success), nullptr, std::move(done));
}

bool WebNetworkGame::sendGameStageDelSave(SuccessEvent success, DoneEvent done) {
    return SendPlain<ND_GameStageDelSave>(std::move(success), nullptr, std::move(done));
}

bool WebNetworkGame::sendGameChampionLeagueEnter(SuccessEvent success, FailEvent fail, DoneEvent done) {
    // Nothing is captured because entering needs no argument; the status is the only thing set on
    // the record.
    return SendRecord<ND_GameChampionLeagueEnter>([](ND_GameChampionLeagueEnter& r) { r.SetMyStatus(); },
                                                  std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendGameChampionLeagueResult(int32_t bossIndex, int32_t penaltyIndex, int32_t bonusIndex,
                                                  uint64_t bossDamage, int32_t normalKills, int32_t eliteKills,
                                                  int32_t bossKills, float survivedSeconds,
                                                  const ActiveSkillList& skills, SuccessEvent success, FailEvent fail,
                                                  DoneEvent done) {
    return SendReport<ND_GameChampionLeagueResult>(
        [&](ND_GameChampionLeagueResult& r) {
            r.m_nBossIdx = bossIndex;
            r.m_nPenaltyIdx = penaltyIndex;
            r.m_nBonusIdx = bonusIndex;
            // bossDamage is uint64_t, unlike the int32_t kill counts, so a total above 2147483647
            // still reaches this assignment whole.
            r.m_nMonsterBossDamageDealt = bossDamage;
            r.m_nMonsterKillCountNormal = normalKills;
            r.m_nMonsterKillCountElite = eliteKills;
            r.m_nMonsterKillCountBoss = bossKills;
            // Time is a float in seconds here, while zone clears use a double in milliseconds: 90
            // seconds is 90.0 in this record and 90000.0 there.
            r.m_fSurvivedTime = survivedSeconds;
            r.SetMyStatus();
            r.SetActiveSkills(skills);
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTrialsMainStageEnter(int32_t trialsDifficultyIndex, SuccessEvent success, FailEvent fail,
                                              DoneEvent done) {
    return SendRecord<ND_GameTrialsMainStageEnter>(
        [&](ND_GameTrialsMainStageEnter& r) {
            // On entry the difficulty index has its own field; the trials surrender and result
            // senders put the same index into m_nStageNum through the shared fill functions.
            r.m_nTrialsMainStageIdx = trialsDifficultyIndex;
            r.SetMyStatus();
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTrialsMainStageZoneClear(int32_t stageNum, int32_t zoneNum,
                                                  tamrelData::CommDefine::ZoneType zoneType,
                                                  tamrelData::CommDefine::GameResultType result,
                                                  double zoneMilliseconds, int32_t inGameLevel, int32_t exp,
                                                  int32_t totalExp, int32_t remainHp, int32_t ultimate,
                                                  const ActiveSkillList& skills, SuccessEvent success, FailEvent fail,
                                                  DoneEvent done) {
    return SendReport<ND_GameTrialsMainStageZoneClear>(
        [&](ND_GameTrialsMainStageZoneClear& r) {
            // The literal 0 stands in the gold position, between totalExp and remainHp, because
            // this sender has no gold parameter. Leaving it out would shift the remaining values
            // and break the call.
            FillZoneClear(r, stageNum, zoneNum, zoneType, result, zoneMilliseconds, inGameLevel, exp, totalExp, 0,
                          remainHp, ultimate, skills);
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTrialgMainStageSurrender(int32_t trialsDifficultyIndex, int32_t zoneNum,
                                                  tamrelData::CommDefine::GameResultType result, int32_t inGameLevel,
                                                  int32_t exp, int32_t totalExp, int32_t remainHp,
                                                  const ActiveSkillList& skills, SuccessEvent success, FailEvent fail,
                                                  DoneEvent done) {
    return SendRecord<ND_GameTrialsMainStageSurrender>(
        [&](ND_GameTrialsMainStageSurrender& r) {
            // The difficulty index is passed where the main stage passes its stage number.
            FillSurrender(r, trialsDifficultyIndex, zoneNum, result, inGameLevel, exp, totalExp, remainHp, skills);
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTrialgMainStageResult(int32_t trialsDifficultyIndex, int32_t zoneNum,
                                               tamrelData::CommDefine::GameResultType result, int32_t normalKills,
                                               int32_t eliteKills, int32_t bossKills, int32_t inGameLevel, int32_t exp,
                                               int32_t totalExp, int32_t remainHp, bool continued,
                                               const ActiveSkillList& skills, SuccessEvent success, FailEvent fail,
                                               DoneEvent done) {
    return SendReport<ND_GameTrialsMainStageResult>(
        [&](ND_GameTrialsMainStageResult& r) {
            // The shared fields are the whole result here: unlike the main stage, no gold, account
            // exp, chip rate or bonus items follow.
            FillResult(r, trialsDifficultyIndex, zoneNum, result, normalKills, eliteKills, bossKills, inGameLevel, exp,
                       totalExp, remainHp, continued, skills);
        },
        std::move(success), std::move(fail), std::move(done));
}

bool WebNetworkGame::sendTrialgMainStageGetSave(SuccessEvent success, DoneEvent done) {
    // As with the main-stage save requests, there is no fail callback to forward, and no trials
    // index is sent to pick a save.
    return SendPlain<ND_GameTrialsMainStageGetSave>(std::move(success), nullptr, std::move(done));
}

bool WebNetworkGame::sendTrialsMainStageDelSave(SuccessEvent success, DoneEvent done) {
    return SendPlain<ND_GameTrialsMainStageDelSave>(std::move(success), nullptr, std::move(done));
}
