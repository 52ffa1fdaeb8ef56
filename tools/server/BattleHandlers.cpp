// The battle requests of a run: zone clears, shuffles, revives, surrender,
// results and their doubled rewards in the stage mode; the champion league's
// entry, result and turn reward; the trials' entry, zone clears, results and
// reward. Every figure the client reports is checked against the caps of the
// configuration and the stage's content before anything is applied.

#include <algorithm>

#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "tools/server/PlayerState.h"
#include "tools/server/RankList.h"
#include "tools/server/ServerContent.h"
#include "tools/server/StageRules.h"

namespace server {

namespace {

constexpr int64_t kResultClear = 1, kResultSurrender = 3;
// Pay kinds; 1 (an ad watched) costs nothing.
constexpr int64_t kPayFree = 0, kPayAdsSkip = 2, kPayRuby = 3;
constexpr int64_t kShuffleContentMax = 3;
constexpr size_t kMaxSkills = 64;
constexpr size_t kMaxBonusItems = 16;
constexpr size_t kContextBytes = 128;
constexpr int64_t kMaxSkillLevel = 1000;
constexpr int32_t kShuffleFreeUsed = 1003;
constexpr int32_t kTrialsDifficultyInvalid = 1022;
constexpr int32_t kRankRewardNotExist = 2600;
constexpr int64_t kTrialsNone = 0, kTrialsSuccess = 1, kTrialsRewarded = 2;

int64_t I(const Json& j, const char* key) { return j.at(key).get<int64_t>(); }

// The open run of the mode; a request of a run that is not open is refused.
Json& OpenRunOf(GameCall& call, const char* mode, bool allowEnded = false) {
    Json& run = call.player->Run();
    if (!run.is_object() || run.value("mode", "") != mode || (!allowEnded && run.value("ended", false)))
        throw RequestError(code::kBadRequest, std::string("no open ") + mode + " run");
    return run;
}

// The player skills of the report: their indexes, each checked.
Json ReadSkills(const RequestBody& body) {
    Json indexes = Json::array();
    for (const Json& skill : body.Array("arrActiveSkill", kMaxSkills)) {
        if (!skill.is_object()) throw RequestError(code::kBadRequest, "a skill is not an object");
        RequestBody s(skill);
        indexes.push_back(s.Int("skill_index", 0, kMaxIndex));
        s.Int("upgrade_count", 0, kMaxSkillLevel);
    }
    return indexes;
}

const qlData::rtDataStage* RunStage(GameCall& call, const Json& run) {
    const auto* stage = call.services.content.StageByIndex(static_cast<int32_t>(I(run, "index")));
    if (!stage) throw RequestError(code::kBadRequest, "the run's stage is gone");
    return stage;
}

// The run-level figures every report carries: level, the two experience
// values, hit points, the status figures.
void ReadRunFigures(GameCall& call, bool zoneClear) {
    const RequestBody& b = call.body;
    const BattleRules& rules = call.services.config.battle;
    b.Int("inGameLevel", 1, rules.maxRunLevel);
    b.Int("inGameExp", 0, kMaxIndex);
    if (zoneClear || b.Has("earnedInGameExp")) b.Int("earnedInGameExp", 0, kMaxIndex);
    b.Int("remainHp", 0, kMaxIndex);
    ReadStatus(b);
}

void ReadKills(const RequestBody& b, const BattleRules& rules) {
    for (const char* key : {"monsterKillCountNormal", "monsterKillCountElite", "monsterKillCountBoss"})
        b.Int(key, 0, rules.maxKillsPerRun);
}

Json TrialsEntry(Player& p, int32_t idx) {
    Json& trials = p.TrialsState();
    std::string key = std::to_string(idx);
    if (!trials.contains(key)) trials[key] = Json{{"zone", 0}, {"state", kTrialsNone}};
    return Json{{"trialsMainStageIdx", idx}, {"zone", trials[key]["zone"]}, {"state", trials[key]["state"]}};
}

Json& TrialsRecord(Player& p, int32_t idx) {
    TrialsEntry(p, idx);
    return p.TrialsState()[std::to_string(idx)];
}

// The snapshot a zone clear leaves, which the lobby offers to continue.
void SaveSnapshot(GameCall& call, const char* key, const char* indexKey, int64_t index, int64_t zoneNum, int64_t gold,
                  const Json& skills) {
    const RequestBody& b = call.body;
    call.player->account().state[key] = Json{{"exist", true},
                                             {"zoneNum", zoneNum},
                                             {"level", b.Int("inGameLevel", 1, kMaxIndex)},
                                             {"exp", b.Int("inGameExp", 0, kMaxIndex)},
                                             {"gold", gold},
                                             {"hp", b.Int("remainHp", 0, kMaxIndex)},
                                             {"ultimate", b.Int("ultimate", 0, kMaxIndex)},
                                             {"arrSkillPlayer", skills},
                                             {indexKey, index}};
}

// The zone-clear checks both modes share; returns the zone cleared.
int64_t ReadZoneClear(GameCall& call, Json& run) {
    const RequestBody& b = call.body;
    const BattleRules& rules = call.services.config.battle;
    b.Int("stageNum", 0, kMaxIndex);
    int64_t zoneNum = b.Int("zoneNum", 1, I(run, "maxZones"));
    // The same zone again is a retry of a reply that was lost; an earlier one is not.
    if (zoneNum < I(run, "zoneNum")) throw RequestError(code::kBadRequest, "the zone was cleared before");
    b.Int("zoneType", 0, 1);
    b.Int("zoneResultType", 1, kResultSurrender);
    b.Real("zoneSpt", 0, rules.maxZoneMilliseconds);
    b.Int("ultimate", 0, kMaxIndex);
    ReadRunFigures(call, true);
    run["zoneNum"] = zoneNum;
    run["level"] = b.Int("inGameLevel", 1, kMaxIndex);
    run["exp"] = b.Int("inGameExp", 0, kMaxIndex);
    return zoneNum;
}

// Takes what a revive or shuffle costs. `rubyCost` < 0: no price for this use.
void Pay(Player& p, const ServerConfig& config, int64_t pay, int64_t rubyCost, int overCode) {
    if (pay == kPayRuby) {
        if (rubyCost < 0) throw RequestError(overCode, "no more paid uses in this run");
        p.Spend(config.rubyIdx, rubyCost);
    } else if (pay == kPayAdsSkip) {
        p.Spend(config.adsSkipIdx, 1);
    }
}

// ---- Stage mode ----

Json StageZoneClear(GameCall& call) {
    Json& run = OpenRunOf(call, kModeStage);
    const auto* stage = RunStage(call, run);
    const RequestBody& b = call.body;
    if (b.Int("stageNum", 0, kMaxIndex) != stage->m_nStageNum)
        throw RequestError(code::kBadRequest, "not the run's stage");
    int64_t zoneNum = ReadZoneClear(call, run);
    int64_t gold = b.Int("gold", 0, call.services.config.battle.goldPerZoneCap * zoneNum);
    Json skills = ReadSkills(b);
    run["gold"] = gold;
    Player& p = *call.player;
    Json& progress = p.StageState();
    if (I(progress, "stageIdx") == stage->Index) progress["zoneCount"] = std::max(I(progress, "zoneCount"), zoneNum);
    SaveSnapshot(call, "saveStage", "stageIdx", stage->Index, zoneNum, gold, skills);
    return Json{{"userGameStage", p.StageRoot()}};
}

Json StageBonus2X(GameCall& call) {
    Json& run = OpenRunOf(call, kModeStage);
    if (run.value("bonus2x", false)) throw RequestError(code::kDoubleRewardUsed, "the bonus was doubled already");
    run["bonus2x"] = true;
    return Json{{"userGameStage", call.player->StageRoot()}};
}

Json StageRebirth(GameCall& call) {
    Json& run = OpenRunOf(call, kModeStage);
    const auto* stage = RunStage(call, run);
    const RequestBody& b = call.body;
    const ServerConfig& config = call.services.config;
    if (b.Int("stageNum", 0, kMaxIndex) != stage->m_nStageNum)
        throw RequestError(code::kBadRequest, "not the run's stage");
    b.Int("zoneNum", 0, I(run, "maxZones"));
    b.Int("zoneType", 0, 1);
    b.Int("inGameLevel", 1, config.battle.maxRunLevel);
    b.Int("inGameExp", 0, kMaxIndex);
    ReadStatus(b);
    int64_t pay = b.Int("pay", kPayFree, kPayRuby);
    b.Text("contextId", kContextBytes);
    ReadSkills(b);
    if (pay == kPayFree) throw RequestError(code::kBadRequest, "a revive is paid");
    if (I(run, "revives") >= config.battle.maxRevivesPerRun)
        throw RequestError(code::kRebirthUseOver, "no more revives in this run");
    Player& p = *call.player;
    Pay(p, config, pay, config.rebirthRubyCost, code::kRebirthUseOver);
    run["revives"] = I(run, "revives") + 1;
    Json& progress = p.StageState();
    progress["rebirthCount"] = I(progress, "rebirthCount") + 1;
    progress["rebirthState"] = 1;
    return Json{{"user", p.UserRoot()}, {"userGameStage", p.StageRoot()}, {"items", p.ChangedItems()}};
}

Json StageSurrender(GameCall& call) {
    Json& run = OpenRunOf(call, kModeStage);
    const auto* stage = RunStage(call, run);
    const RequestBody& b = call.body;
    if (b.Int("stageNum", 0, kMaxIndex) != stage->m_nStageNum)
        throw RequestError(code::kBadRequest, "not the run's stage");
    b.Int("zoneNum", 0, I(run, "maxZones"));
    b.Int("gameResult", 1, kResultSurrender);
    ReadRunFigures(call, false);
    ReadSkills(b);
    Player& p = *call.player;
    run = nullptr;
    p.account().state.erase("saveStage");
    return Json{{"userGameStage", p.StageRoot()}};
}

Json StageResult(GameCall& call) {
    Json& run = OpenRunOf(call, kModeStage);
    const auto* stage = RunStage(call, run);
    const RequestBody& b = call.body;
    const ServerConfig& config = call.services.config;
    const BattleRules& rules = config.battle;
    const ServerContent& content = call.services.content;
    int64_t maxZones = I(run, "maxZones");
    if (b.Int("stageNum", 0, kMaxIndex) != stage->m_nStageNum)
        throw RequestError(code::kBadRequest, "not the run's stage");
    int64_t zoneNum = b.Int("zoneNum", 0, maxZones);
    int64_t result = b.Int("gameResult", 1, kResultSurrender);
    int64_t gold = b.Int("goldCount", 0, rules.goldPerZoneCap * maxZones);
    int64_t exp = b.Int("addExpCount", 0, rules.expPerZoneCap * maxZones);
    ReadRunFigures(call, false);
    b.Int("addChipRewardRate", 0, kMaxIndex);
    ReadKills(b, rules);
    b.Bool("isContinue");
    ReadSkills(b);
    std::vector<std::pair<int32_t, int64_t>> bonus;
    for (const Json& entry : b.Array("arrBonusItem", kMaxBonusItems)) {
        if (!entry.is_object()) throw RequestError(code::kBadRequest, "a bonus item is not an object");
        RequestBody e(entry);
        int32_t idx = static_cast<int32_t>(e.Int("itemIndex", 1, kMaxIndex));
        if (content.ItemType(idx) == 0) throw RequestError(code::kItemInvalid, "the bonus item has no row");
        bonus.emplace_back(idx, e.Int("itemCount", 1, rules.maxBonusItemCount));
    }

    Player& p = *call.player;
    Json& progress = p.StageState();
    bool current = I(progress, "stageIdx") == stage->Index;
    bool cleared = result == kResultClear && zoneNum == maxZones;
    if (current) {
        progress["zoneCount"] = std::max(I(progress, "zoneCount"), zoneNum);
        if (cleared) {
            const auto* next = content.StageByNumber(stage->m_nStageNum + 1);
            if (next) {
                progress["stageIdx"] = next->Index;
                progress["zoneCount"] = 0;
                progress["newStage"] = true;
                progress["lastClear"] = false;
            } else {
                progress["lastClear"] = true;
            }
        }
    }
    if (gold > 0) p.Grant(config.goldIdx, gold);
    if (exp > 0) p.AddExp(exp);
    for (auto [idx, count] : bonus) p.Grant(idx, count);
    run["ended"] = true;
    run["resultGold"] = gold;
    p.account().state.erase("saveStage");
    return Json{{"user", p.UserRoot()}, {"userGameStage", p.StageRoot()}, {"items", p.ChangedItems()}};
}

Json StageRewardGold2X(GameCall& call) {
    Json& run = OpenRunOf(call, kModeStage, true);
    int64_t gold = call.body.Int("goldCount", 0, kMaxIndex);
    if (!run.value("ended", false)) throw RequestError(code::kBadRequest, "the run has no result yet");
    if (run.value("reward2x", false)) throw RequestError(code::kDoubleRewardUsed, "the reward was doubled already");
    if (gold != I(run, "resultGold")) throw RequestError(code::kBadRequest, "not the run's gold");
    Player& p = *call.player;
    if (gold > 0) p.Grant(call.services.config.goldIdx, gold);
    run["reward2x"] = true;
    p.StageState()["ads_gold_2x"] = true;
    return Json{{"user", p.UserRoot()}, {"userGameStage", p.StageRoot()}, {"items", p.ChangedItems()}};
}

// ---- Shuffle (every mode) ----

Json Shuffle(GameCall& call) {
    const RequestBody& b = call.body;
    b.Int("useContent", 0, kShuffleContentMax);
    int64_t pay = b.Int("pay", kPayFree, kPayRuby);
    Player& p = *call.player;
    const ServerConfig& config = call.services.config;
    Json& run = p.Run();
    if (!run.is_object() || run.value("ended", false)) throw RequestError(code::kBadRequest, "no open run");
    bool league = run.value("mode", "") == kModeLeague;
    if (I(run, "shuffles") >= config.battle.maxShufflesPerRun)
        throw RequestError(code::kShuffleUseOver, "no more shuffles in this run");
    Json& counters = league ? p.LeagueState() : p.StageState();
    if (pay == kPayFree) {
        if (I(counters, "shuffleState") != 0) throw RequestError(kShuffleFreeUsed, "the free shuffle is used");
        counters["shuffleState"] = 1;
    } else if (pay == kPayRuby) {
        const std::vector<int64_t>& prices = league ? config.leagueShuffleRubyCosts : config.shuffleRubyCosts;
        int64_t paid = I(counters, "shufflePayCount");
        Pay(p, config, pay, paid < static_cast<int64_t>(prices.size()) ? prices[paid] : -1, code::kShuffleUseOver);
        counters["shufflePayCount"] = paid + 1;
    } else {
        Pay(p, config, pay, 0, code::kShuffleUseOver);
    }
    run["shuffles"] = I(run, "shuffles") + 1;
    Json data{{"user", p.UserRoot()}, {"items", p.ChangedItems()}};
    if (league)
        data["userChampionLeague"] = p.LeagueRoot();
    else
        data["userGameStage"] = p.StageRoot();
    return data;
}

// ---- Champion league ----

Json LeagueEnter(GameCall& call) {
    ReadStatus(call.body);
    Player& p = *call.player;
    const ServerConfig& config = call.services.config;
    const auto* stage = call.services.content.LeagueStage();
    if (!stage) throw RequestError(code::kLocked, "no league stage");
    Json& league = p.LeagueState();
    if (I(league, "dayEnterCount") >= config.battle.leagueDayEnterCount)
        throw RequestError(code::kLeagueEnterOver, "no more league entries today");
    if (!config.challenges.empty()) {
        const Json& event = config.challenges.front();
        int64_t fee = event.value("payItemCount", 0);
        if (fee > 0) p.Spend(event.value("payItemIdx", 0), fee);
    }
    league["dayEnterCount"] = I(league, "dayEnterCount") + 1;
    league["playCount"] = I(league, "playCount") + 1;
    league["shuffleState"] = 0;
    league["shufflePayCount"] = 0;
    OpenRun(p, kModeLeague, stage->Index, stage->m_nMaxZoneCount);
    return Json{{"user", p.UserRoot()},
                {"userChampionLeague", p.LeagueRoot()},
                {"gameChampionLeague", Json{{"stageIdx", stage->Index}}},
                {"items", p.ChangedItems()}};
}

Json LeagueResult(GameCall& call) {
    Json& run = OpenRunOf(call, kModeLeague);
    const RequestBody& b = call.body;
    const BattleRules& rules = call.services.config.battle;
    ReadStatus(b);
    for (const char* key : {"bossIdx", "penaltyIdx", "bonusIdx"}) b.Int(key, 0, kMaxIndex);
    uint64_t damage = b.UInt("monsterBossDamageDealt", static_cast<uint64_t>(rules.maxLeagueDamage));
    ReadKills(b, rules);
    double seconds = b.Real("survivedTime", 0, rules.maxLeagueSeconds);
    ReadSkills(b);
    Json points{{"monsterBossDamagePoint", static_cast<int64_t>(damage) / rules.leagueDamageDivisor},
                {"monsterKillPointNormal", b.Int("monsterKillCountNormal", 0, kMaxIndex) * rules.leaguePointNormal},
                {"monsterKillPointElite", b.Int("monsterKillCountElite", 0, kMaxIndex) * rules.leaguePointElite},
                {"survivedTimePoint", static_cast<int64_t>(seconds) * rules.leaguePointSecond}};
    int64_t total = b.Int("monsterKillCountBoss", 0, kMaxIndex) * rules.leaguePointBoss;
    for (const auto& [key, value] : points.items()) total += value.get<int64_t>();
    Player& p = *call.player;
    int64_t turn = LeagueTurn(call.now, rules.leagueTurnSeconds);
    RecordLeagueScore(call.services.db, p.account().id, turn, total, call.now);
    run["ended"] = true;
    Json data = points;
    data["userChampionLeague"] = p.LeagueRoot();
    if (auto own = OwnRankEntry(call.services.db, p.account().id, turn)) data["rankChampion"] = *own;
    return data;
}

Json LeagueTurnReward(GameCall& call) {
    Player& p = *call.player;
    const ServerConfig& config = call.services.config;
    auto pending =
        PendingLeagueReward(call.services.db, p.account().id, LeagueTurn(call.now, config.battle.leagueTurnSeconds));
    if (!pending) throw RequestError(kRankRewardNotExist, "no finished turn to reward");
    for (const Json& row : config.gameInfo.value("championLeagueRewardInfo", Json::array())) {
        int64_t start = row.value("startRanking", 0), end = row.value("endRanking", 0);
        if (pending->rank < start || (end != 0 && pending->rank > end)) continue;
        for (int i = 1; i <= 5; ++i) {
            int64_t count = row.value("rewardItemCount_" + std::to_string(i), 0);
            int32_t idx = row.value("indexRewardItem_" + std::to_string(i), 0);
            if (count > 0 && idx > 0) p.Grant(idx, count);
        }
        break;
    }
    MarkLeagueRewarded(call.services.db, p.account().id, pending->turn);
    Json event = config.challenges.empty() ? Json::object() : config.challenges.front();
    return Json{{"eventId", event.value("challengeId", 0)},
                {"eventIdx", event.value("challengeIdx", 0)},
                {"turnCount", pending->turn},
                {"rank", pending->rank},
                {"items", p.ChangedItems()},
                {"userChampionLeague", p.LeagueRoot()}};
}

// ---- Trials ----

const qlData::rtDataTrialsMainStage* TrialsRow(GameCall& call, int64_t idx) {
    const auto* row = call.services.content.Trials(static_cast<int32_t>(idx));
    if (!row || !row->linkStage.m_linkData) throw RequestError(code::kTrialsInvalid, "no such trials stage");
    return row;
}

Json TrialsEnter(GameCall& call) {
    int64_t idx = call.body.Int("trialsMainStageIdx", 1, kMaxIndex);
    ReadStatus(call.body);
    const auto* row = TrialsRow(call, idx);
    Player& p = *call.player;
    // A stage's trials open once the stage itself is cleared.
    const auto* current = CurrentStage(call);
    const auto* stage = row->linkStage.m_linkData;
    bool lastClear = p.StageState().value("lastClear", false);
    if (stage->m_nStageNum > current->m_nStageNum || (stage->m_nStageNum == current->m_nStageNum && !lastClear))
        throw RequestError(code::kTrialsEnterInvalid, "the trials stage is locked");
    // A difficulty opens once the one below it on the same stage succeeded.
    for (const auto* other : call.services.content.TrialsRows()) {
        if (other->linkStage.m_linkData != stage || other->m_eDifficulty >= row->m_eDifficulty) continue;
        if (I(TrialsRecord(p, other->Index), "state") < kTrialsSuccess)
            throw RequestError(kTrialsDifficultyInvalid, "the easier difficulty is not done");
    }
    OpenRun(p, kModeTrials, row->Index, stage->m_nMaxZoneCount);
    p.account().state.erase("saveTrials");
    return Json{
        {"user", p.UserRoot()}, {"gameTrialsMainStage", TrialsEntry(p, row->Index)}, {"items", p.ChangedItems()}};
}

Json TrialsZoneClear(GameCall& call) {
    Json& run = OpenRunOf(call, kModeTrials);
    int64_t zoneNum = ReadZoneClear(call, run);
    call.body.Int("gold", 0, 0);
    Json skills = ReadSkills(call.body);
    Player& p = *call.player;
    int32_t idx = static_cast<int32_t>(I(run, "index"));
    Json& record = TrialsRecord(p, idx);
    record["zone"] = std::max(I(record, "zone"), zoneNum);
    SaveSnapshot(call, "saveTrials", "trialsMainStageIdx", idx, zoneNum, 0, skills);
    return Json{{"gameTrialsMainStage", TrialsEntry(p, idx)}};
}

Json TrialsSurrender(GameCall& call) {
    Json& run = OpenRunOf(call, kModeTrials);
    const RequestBody& b = call.body;
    if (b.Int("trialsMainStageIdx", 0, kMaxIndex) != I(run, "index"))
        throw RequestError(code::kTrialsInvalid, "not the run's trials stage");
    b.Int("zoneNum", 0, I(run, "maxZones"));
    b.Int("gameResult", 1, kResultSurrender);
    ReadRunFigures(call, false);
    ReadSkills(b);
    Player& p = *call.player;
    int32_t idx = static_cast<int32_t>(I(run, "index"));
    run = nullptr;
    p.account().state.erase("saveTrials");
    return Json{{"gameTrialsMainStage", TrialsEntry(p, idx)}};
}

Json TrialsResult(GameCall& call) {
    Json& run = OpenRunOf(call, kModeTrials);
    const RequestBody& b = call.body;
    const BattleRules& rules = call.services.config.battle;
    if (b.Int("trialsMainStageIdx", 0, kMaxIndex) != I(run, "index"))
        throw RequestError(code::kTrialsInvalid, "not the run's trials stage");
    int64_t maxZones = I(run, "maxZones");
    int64_t zoneNum = b.Int("zoneNum", 0, maxZones);
    int64_t result = b.Int("gameResult", 1, kResultSurrender);
    ReadRunFigures(call, false);
    ReadKills(b, rules);
    b.Bool("isContinue");
    ReadSkills(b);
    Player& p = *call.player;
    int32_t idx = static_cast<int32_t>(I(run, "index"));
    Json& record = TrialsRecord(p, idx);
    record["zone"] = std::max(I(record, "zone"), zoneNum);
    if (result == kResultClear && zoneNum == maxZones && I(record, "state") < kTrialsSuccess)
        record["state"] = kTrialsSuccess;
    run["ended"] = true;
    p.account().state.erase("saveTrials");
    return Json{{"user", p.UserRoot()}, {"gameTrialsMainStage", TrialsEntry(p, idx)}};
}

Json TrialsReward(GameCall& call) {
    int64_t idx = call.body.Int("trialsMainStageIdx", 1, kMaxIndex);
    const auto* row = TrialsRow(call, idx);
    Player& p = *call.player;
    Json& record = TrialsRecord(p, row->Index);
    if (I(record, "state") == kTrialsRewarded) throw RequestError(code::kTrialsAlreadyRewarded, "rewarded already");
    if (I(record, "state") != kTrialsSuccess) throw RequestError(code::kTrialsNotSuccess, "not succeeded yet");
    const std::pair<const qlData::rtDataItem*, int32_t> rewards[] = {
        {row->linkRewardItem_1.m_linkData, row->m_nRewardItemCount_1},
        {row->linkRewardItem_2.m_linkData, row->m_nRewardItemCount_2}};
    for (auto [item, count] : rewards)
        if (item && count > 0) p.Grant(item->Index, count);
    record["state"] = kTrialsRewarded;
    return Json{{"gameTrialsMainStage", TrialsEntry(p, row->Index)}, {"items", p.ChangedItems()}};
}

}  // namespace

void ReadStatus(const RequestBody& body) {
    body.Int("atk", 0, kMaxIndex);
    body.Int("hp", 0, kMaxIndex);
}

const qlData::rtDataStage* CurrentStage(GameCall& call) {
    Json& progress = call.player->StageState();
    const auto* stage = call.services.content.StageByIndex(progress["stageIdx"].get<int32_t>());
    return stage ? stage : call.services.content.Stages().front();
}

Json& OpenRun(Player& player, const char* mode, int32_t index, int32_t maxZones) {
    Json& run = player.Run();
    run = Json{{"mode", mode},
               {"index", index},
               {"maxZones", maxZones},
               {"zoneNum", 0},
               {"level", 1},
               {"exp", 0},
               {"gold", 0},
               {"revives", 0},
               {"shuffles", 0},
               {"bonus2x", false},
               {"reward2x", false},
               {"ended", false},
               {"resultGold", 0},
               {"startedAt", player.now()}};
    return run;
}

void AddBattleRoutes(GameRoutes& routes) {
    routes.Add("game/shuffle", "NPDT_GameShuffle", Shuffle);
    routes.Add("game/stage/zone_clear", "NPDT_GameStageZoneClear", StageZoneClear);
    routes.Add("game/stage/bonus_2x", "NPDT_GameStageBonus2X", StageBonus2X);
    routes.Add("game/stage/rebirth", "NPDT_GameStageRebirth", StageRebirth);
    routes.Add("game/stage/surrender", "NPDT_GameStageSurrender", StageSurrender);
    routes.Add("game/stage/result", "NPDT_GameStageResult", StageResult);
    routes.Add("game/stage/reward_2x", "NPDT_GameStageRewardGold2X", StageRewardGold2X);
    routes.Add("game/champion_league/enter", "NPDT_GameChampionLeagueEnter", LeagueEnter);
    routes.Add("game/champion_league/result", "NPDT_GameChampionLeagueResult", LeagueResult);
    routes.Add("rank/champion_league/reward", "NPDT_RankChampionLeagueReward", LeagueTurnReward);
    routes.Add("game/trials_main_stage/enter", "NPDT_GameTrialsMainStageEnter", TrialsEnter);
    routes.Add("game/trials_main_stage/zone_clear", "NPDT_GameTrialsMainStageZoneClear", TrialsZoneClear);
    routes.Add("game/trials_main_stage/surrender", "NPDT_GameTrialsMainStageSurrender", TrialsSurrender);
    routes.Add("game/trials_main_stage/result", "NPDT_GameTrialsMainStageResult", TrialsResult);
    routes.Add("game/trials_main_stage/reward", "NPDT_TrialsMainStageReward", TrialsReward);
}

}  // namespace server
