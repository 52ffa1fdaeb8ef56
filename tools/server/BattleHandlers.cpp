// The battle requests of a run: zone clears, shuffles, revives, surrender,
// results and their doubled rewards in the stage mode; the champion league's
// entry, result and turn reward; the trials' entry, zone clears, results and
// reward. Every report is checked against the run's record (RunRecord.h),
// the stage's content and the caps of the configuration before anything is
// applied.

#include <algorithm>
#include <cmath>
#include <optional>

#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "tools/server/MissionCounter.h"
#include "tools/server/PlayerState.h"
#include "tools/server/RankList.h"
#include "tools/server/RunRecord.h"
#include "tools/server/ServerClock.h"
#include "tools/server/ServerContent.h"
#include "tools/server/StageRules.h"
#include "tools/server/StageTimeline.h"

namespace server {

namespace {

// A result of 2 also passes the range checks; the handlers treat everything except 1 as not
// cleared.
constexpr int64_t kResultClear = 1, kResultSurrender = 3;
// "useContent": what the offer being shuffled is (normal, level-up, bonus skill, league start skill).
constexpr int64_t kShuffleBonusSkill = 2;
constexpr int64_t kShuffleLeagueStartSkill = 3;
constexpr int64_t kShuffleContentMax = 3;
constexpr size_t kMaxSkills = 64;
constexpr size_t kMaxBonusItems = 16;
constexpr size_t kContextBytes = 128;
constexpr int64_t kMaxSkillLevel = 1000;
constexpr int32_t kTrialsDifficultyInvalid = 1022;
// The states are ordered, and code compares them with less-than: a rewarded trial (2) still counts
// as succeeded when a harder difficulty is opened.
constexpr int64_t kTrialsNone = 0, kTrialsSuccess = 1, kTrialsRewarded = 2;

// Reads a field the record must hold: at() throws when the key is missing, where value() would
// quietly give a default.
int64_t I(const Json& j, const char* key) { return j.at(key).get<int64_t>(); }

// The player skills of the report: their indexes, each checked.
Json ReadSkills(const RequestBody& body) {
    // Only the indexes are returned, which is what a snapshot keeps. The upgrade counts are read
    // for their range check alone.
    Json indexes = Json::array();
    for (const Json& skill : body.Array("arrActiveSkill", kMaxSkills)) {
        if (!skill.is_object()) throw RequestError(code::kBadRequest, "a skill is not an object");
        RequestBody s(skill);
        indexes.push_back(s.Int("skill_index", 0, kMaxIndex));
        s.Int("upgrade_count", 0, kMaxSkillLevel);
    }
    return indexes;
}

// The run keeps just the stage's index, so the row is looked up again on each request and may no
// longer be in the content. Not for trials runs, whose index names a trials row.
const qlData::rtDataStage* RunStage(GameCall& call, const Json& run) {
    const auto* stage = call.services.content.StageByIndex(static_cast<int32_t>(I(run, "index")));
    if (!stage) throw RequestError(code::kBadRequest, "the run's stage is gone");
    return stage;
}

// The number of the stage the run plays: the stage's own, or a trials stage's linked stage.
int64_t RunStageNumber(GameCall& call, const Json& run) {
    // A trials run's index names a trials row, so its stage number has to be reached through the
    // row's linked stage. StageRebirth relies on this, because it compares stage numbers for both
    // modes.
    if (run.value("mode", "") != kModeTrials) return RunStage(call, run)->m_nStageNum;
    const auto* trials = call.services.content.Trials(static_cast<int32_t>(I(run, "index")));
    const qlData::rtDataMode* stage = trials ? trials->linkStage.m_linkData : nullptr;
    if (!stage) throw RequestError(code::kBadRequest, "the run's trials stage is gone");
    return stage->m_nStageNum;
}

// The stage file the run plays: the stage's own, or a trials stage's linked stage.
const StageTimeline& RunTimeline(GameCall& call, const Json& run) {
    const ServerContent& content = call.services.content;
    const qlData::rtDataMode* row = nullptr;
    if (run.value("mode", "") == kModeTrials) {
        const auto* trials = content.Trials(static_cast<int32_t>(I(run, "index")));
        if (trials) row = trials->linkStage.m_linkData;
    } else {
        row = content.StageByIndex(static_cast<int32_t>(I(run, "index")));
    }
    const StageTimeline* timeline = content.Timeline(row);
    if (!timeline) throw RequestError(code::kBadRequest, "the run's stage is gone");
    return *timeline;
}

// The run-level figures every report carries: level, the two experience
// values, hit points, the status figures.
void ReadRunFigures(GameCall& call, bool zoneClear) {
    // The values are read for their range checks and dropped; callers that need one read it again
    // from the body.
    const RequestBody& b = call.body;
    const BattleRules& rules = call.services.config.battle;
    b.Int("inGameLevel", 1, rules.maxRunLevel);
    b.Int("inGameExp", 0, kMaxIndex);
    // A zone clear must carry this figure; in results and surrenders it is optional and is checked
    // only when present.
    if (zoneClear || b.Has("earnedInGameExp")) b.Int("earnedInGameExp", 0, kMaxIndex);
    b.Int("remainHp", 0, kMaxIndex);
    ReadStatus(b);
}

// Applies the flat cap for a whole run. CheckKills reads the same keys with a much wider range, so
// this has to run before it for the cap to hold when the stage file gives no bound.
void ReadKills(const RequestBody& b, const BattleRules& rules) {
    for (const char* key : {"monsterKillCountNormal", "monsterKillCountElite", "monsterKillCountBoss"})
        b.Int(key, 0, rules.maxKillsPerRun);
}

// No more kills of a kind than the zones reached bring, where the stage file bounds them (a
// looping spawn or a summoning monster leaves only the per-run cap).
void CheckKills(const RequestBody& b, const StageTimeline* timeline, int64_t zones) {
    // Without a timeline, or without a bound from it, there is nothing more to compare and the cap
    // of ReadKills stands alone.
    const auto most = timeline ? timeline->MaxKills(static_cast<int32_t>(zones)) : std::nullopt;
    if (!most) return;
    struct Kind {
        const char* key;
        int64_t cap;
        const char* why;
    };
    const Kind kinds[] = {{"monsterKillCountNormal", most->normal, "more normal kills than the zones reached bring"},
                          {"monsterKillCountElite", most->elite, "more elite kills than the zones reached bring"},
                          {"monsterKillCountBoss", most->boss, "more boss kills than the zones reached bring"}};
    // Each kind is held to its own bound, so unused room for normal kills cannot cover extra boss
    // kills.
    for (const Kind& kind : kinds) Require(b.Int(kind.key, 0, kMaxIndex) <= kind.cap, code::kRunRuleBroken, kind.why);
}

Json TrialsEntry(Player& p, int32_t idx) {
    Json& trials = p.TrialsState();
    std::string key = std::to_string(idx);
    // Asking for an entry also creates it: a trial seen for the first time gets zone 0 and the
    // state none, so later reads find both fields.
    if (!trials.contains(key)) trials[key] = Json{{"zone", 0}, {"state", kTrialsNone}};
    return Json{{"trialsMainStageIdx", idx}, {"zone", trials[key]["zone"]}, {"state", trials[key]["state"]}};
}

Json& TrialsRecord(Player& p, int32_t idx) {
    // Called for its side effect, so that the record exists before it is handed out. The result
    // refers into the player's state, and what a caller writes through it is kept there.
    TrialsEntry(p, idx);
    return p.TrialsState()[std::to_string(idx)];
}

// The snapshot a zone clear leaves, which the lobby offers to continue.
void SaveSnapshot(GameCall& call, const char* key, const char* indexKey, int64_t index, int64_t zoneNum, int64_t gold,
                  const Json& skills) {
    const RequestBody& b = call.body;
    // The snapshot is replaced as a whole, so nothing of an earlier zone stays behind. The index
    // goes under a key the caller names: stageIdx for a stage, trialsMainStageIdx for a trial,
    // which TrialsEnter compares before it continues from the snapshot. EnterRun reads exist and
    // zoneNum.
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

// The zone report both modes share, checked against the run's record. Null
// when the report changes nothing: it came after the run's result or
// surrender (a fail report of a run without a revive is sent after its
// result), or it repeats the last clear.
std::optional<ZoneReport> ReadZoneReport(GameCall& call, Json& run) {
    const RequestBody& b = call.body;
    const BattleRules& rules = call.services.config.battle;
    ZoneReport report;
    // The upper bound comes from the run's own record, so a zone beyond the run's stage is refused
    // before anything else is looked at.
    report.zone = b.Int("zoneNum", 1, I(run, "maxZones"));
    b.Int("zoneType", 0, 1);
    report.clear = b.Int("zoneResultType", 1, kResultSurrender) == kResultClear;
    report.sptMs = b.Real("zoneSpt", 0, rules.maxZoneMilliseconds);
    b.Int("ultimate", 0, kMaxIndex);
    // The figures are read before the test for late and repeated reports, so even a report that
    // changes nothing must be well formed.
    ReadRunFigures(call, true);
    // This has to come before the check and the record below, or a resent clear would be judged as
    // a new zone.
    if (RunEnded(run) || IsRepeatedClear(run, report)) return std::nullopt;
    const StageTimeline& timeline = RunTimeline(call, run);
    // Check first, record second: a report the check refuses leaves the run's record as it was.
    CheckZoneReport(run, timeline, report, call.nowMs);
    RecordZoneReport(run, timeline, report, call.nowMs);
    // Level and experience are copied into the run only once the report is accepted.
    run["level"] = b.Int("inGameLevel", 1, kMaxIndex);
    run["exp"] = b.Int("inGameExp", 0, kMaxIndex);
    return report;
}

// Takes what a revive or shuffle costs: rubies, or one ad skip; an ad is
// taken at its word and costs nothing.
void Pay(Player& p, const ServerConfig& config, int64_t pay, int64_t rubyCost) {
    if (pay == kPayRuby)
        p.Spend(config.rubyIdx, rubyCost);
    else if (pay == kPayAdsSkip)
        p.Spend(config.adsSkipIdx, 1);
}

// ---- Stage mode ----

Json StageZoneClear(GameCall& call) {
    Player& p = *call.player;
    // RunOf is used here and not OpenRunOf, because a report may arrive after the run has ended;
    // ReadZoneReport then gives null and the reply just shows the current state.
    Json& run = RunOf(p, kModeStage);
    const auto* stage = RunStage(call, run);
    const RequestBody& b = call.body;
    if (b.Int("stageNum", 0, kMaxIndex) != stage->m_nStageNum)
        throw RequestError(code::kBadRequest, "not the run's stage");
    auto report = ReadZoneReport(call, run);
    // The range here is wide. The real limit depends on the accepted zone and follows below, for
    // clears only.
    int64_t gold = b.Int("gold", 0, kMaxIndex);
    Json skills = ReadSkills(b);
    if (!report) return Json{{"userGameStage", p.StageRoot()}};
    if (report->clear) {
        // The cap grows with the zone. With a cap of 100 per zone, a clear of zone 3 may report up
        // to 300 gold plus what the run's bonuses can give. The figure is the run's total so far,
        // not the gold of this zone.
        Require(gold <= call.services.config.battle.goldPerZoneCap * report->zone +
                            BonusGoldCap(run, call.services.content),
                code::kRunRuleBroken, "more gold than the zones give");
        run["gold"] = gold;
        Json& progress = p.StageState();
        // Progress moves only when the run plays the account's current stage, so replaying another
        // stage leaves it alone. The maximum keeps a lower zone from taking progress back.
        if (I(progress, "stageIdx") == stage->Index)
            progress["zoneCount"] = std::max(I(progress, "zoneCount"), report->zone);
        SaveSnapshot(call, "saveStage", "stageIdx", stage->Index, report->zone, gold, skills);
    }
    return Json{{"userGameStage", p.StageRoot()}};
}

Json StageBonus2X(GameCall& call) {
    // Works on the run's record alone. The client sends no figure here; what the bonus may add is
    // limited later through BonusGoldCap.
    Json& run = OpenRunOf(*call.player, kModeStage);
    DoubleBonus(run);
    return Json{{"userGameStage", call.player->StageRoot()}};
}

// A revive of a stage or trials run (the client sends the stage request for both).
Json StageRebirth(GameCall& call) {
    Player& p = *call.player;
    Json& run = p.Run();
    // The mode is taken from the stored run, not from the request. A player without a run has no
    // object here, hence the type test before the lookup.
    bool trials = run.is_object() && run.value("mode", "") == kModeTrials;
    Json& open = OpenRunOf(p, trials ? kModeTrials : kModeStage);
    const RequestBody& b = call.body;
    const ServerConfig& config = call.services.config;
    int64_t stageNum = b.Int("stageNum", 0, kMaxIndex);
    if (stageNum != RunStageNumber(call, open)) throw RequestError(code::kBadRequest, "not the run's stage");
    int64_t zone = b.Int("zoneNum", 0, I(open, "maxZones"));
    b.Int("zoneType", 0, 1);
    b.Int("inGameLevel", 1, config.battle.maxRunLevel);
    b.Int("inGameExp", 0, kMaxIndex);
    ReadStatus(b);
    int64_t pay = b.Int("pay", kPayFree, kPayRuby);
    b.Text("contextId", kContextBytes);
    ReadSkills(b);
    // The order is check, pay, record: a revive the run's rules refuse costs nothing and is not
    // counted.
    CheckRevive(open, zone, pay, config.battle.maxRevivesPerRun);
    Pay(p, config, pay, config.rebirthRubyCost);
    RecordRevive(open, pay);
    // The reply's stage root is built from the stage record, so the run's new revive state has to
    // be copied there first. This holds for a trials run too, since MirrorRunState sends every
    // mode but the league to that record.
    MirrorRunState(p, open);
    // The popup shows the ruby price against the balance: answer it whatever was paid.
    if (ItemRecord* ruby = p.Find(config.rubyIdx)) p.MarkChanged(*ruby);
    return Json{{"user", p.UserRoot()}, {"userGameStage", p.StageRoot()}, {"items", p.ChangedItems()}};
}

Json StageSurrender(GameCall& call) {
    Player& p = *call.player;
    Json& run = OpenRunOf(p, kModeStage);
    const auto* stage = RunStage(call, run);
    const RequestBody& b = call.body;
    int64_t stageNum = b.Int("stageNum", 0, kMaxIndex);
    // Read with a wide range because CheckSurrender compares the zone and the result with the run
    // itself.
    int64_t zoneNum = b.Int("zoneNum", 0, kMaxIndex);
    int64_t result = b.Int("gameResult", 1, kResultSurrender);
    ReadRunFigures(call, false);
    ReadSkills(b);
    Require(stageNum == stage->m_nStageNum, code::kBadRequest, "not the run's stage");
    CheckSurrender(run, zoneNum, result);
    RecordSurrender(run);
    // Without this the lobby could still offer to continue the surrendered run.
    p.account().state.erase("saveStage");
    return Json{{"userGameStage", p.StageRoot()}};
}

Json StageResult(GameCall& call) {
    Player& p = *call.player;
    Json& run = RunOf(p, kModeStage);
    // A result sent again is answered from the stored one before anything is granted, so a client
    // that lost the reply can ask again without being paid twice.
    if (RunEnded(run)) return RepeatedResult(run, call.body.json());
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
    // A first bound, taken over all zones of the stage. The tighter one needs the zones actually
    // reached and follows after the reads. The factor 2 leaves room for bonus gold that was
    // doubled.
    int64_t gold = b.Int("goldCount", 0, rules.goldPerZoneCap * maxZones + 2 * content.BonusGoldMax() * maxZones);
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
        // Type 0 means the content has no such item.
        if (content.ItemType(idx) == 0) throw RequestError(code::kItemInvalid, "the bonus item has no row");
        int64_t count = e.Int("itemCount", 1, rules.maxBonusItemCount);
        auto same = std::find_if(bonus.begin(), bonus.end(), [idx](const auto& b) { return b.first == idx; });
        // With each item listed at most once, CheckBonusItems sees its full count in one entry;
        // split entries could each pass while their sum would not.
        Require(same == bonus.end(), code::kBadRequest, "a bonus item listed twice");
        bonus.emplace_back(idx, count);
    }

    // Pay for the zones the run reached, never more than they give.
    bool cleared = result == kResultClear;
    // The zones that count come from the run's record together with the report, and every cap
    // below is measured against them rather than against the client's zone number.
    int64_t zones = ResultZones(run, zoneNum, cleared);
    // A run that reached no zone has a cap of 0, bonus gold included. With 100 per zone, two zones
    // allow 200 plus the bonus cap.
    Require(gold <= rules.goldPerZoneCap * zones + (zones > 0 ? BonusGoldCap(run, content) : 0), code::kRunRuleBroken,
            "more gold than the zones reached give");
    Require(exp <= rules.expPerZoneCap * zones, code::kRunRuleBroken, "more experience than the zones reached give");
    CheckKills(b, content.Timeline(stage), zones);
    if (zones == 0) Require(bonus.empty(), code::kRunRuleBroken, "bonus items of a run that reached no zone");
    // The last of the checks. Progress, items and experience change only below this point, so a
    // refused result has granted nothing.
    CheckBonusItems(run, content, bonus);

    Json& progress = p.StageState();
    bool current = I(progress, "stageIdx") == stage->Index;
    if (current) {
        // Reaching a zone is not clearing it: a run that reached zone 5 but cleared 4 counts as 4,
        // and an earlier better count stays.
        progress["zoneCount"] = std::max(I(progress, "zoneCount"), std::min(zones, I(run, "cleared")));
        if (cleared) {
            // Clearing a stage moves the account to the next number with its zone count at 0. On
            // the last stage there is no next row, so the account stays there and lastClear is
            // set, which TrialsEnter reads to open that stage's trials.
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
    EndRun(run);
    // Kept for StageRewardGold2X, which pays this amount again and compares the client's figure
    // with it.
    run["resultGold"] = gold;
    p.account().state.erase("saveStage");
    // Built after the grants, so the user and the changed items already show the rewards.
    Json reply{{"user", p.UserRoot()}, {"userGameStage", p.StageRoot()}, {"items", p.ChangedItems()}};
    CountStageResult(p, b.json(), stage->m_nStageNum, cleared, reply);
    // Stored last, after the mission count has had the reply in its hands, so that a repeated
    // request gets the same answer as the first.
    StoreResult(run, call.body.json(), reply);
    return reply;
}

Json StageRewardGold2X(GameCall& call) {
    Json& run = RunOf(*call.player, kModeStage);
    int64_t gold = call.body.Int("goldCount", 0, kMaxIndex);
    // A surrendered run is ended too, but it went through no result and has no resultGold to
    // double.
    if (!RunEnded(run) || run.contains("surrendered"))
        throw RequestError(code::kBadRequest, "the run has no result yet");
    if (run.value("reward2x", false)) throw RequestError(code::kDoubleRewardUsed, "the reward was doubled already");
    // The client's figure must equal the stored one; it never sets the amount.
    if (gold != I(run, "resultGold")) throw RequestError(code::kBadRequest, "not the run's gold");
    Player& p = *call.player;
    // The same amount is granted once more: a result of 500 gold ends at 1000 in all. The flag set
    // below on the run refuses a second request.
    if (gold > 0) p.Grant(call.services.config.goldIdx, gold);
    run["reward2x"] = true;
    p.StageState()["ads_gold_2x"] = true;
    return Json{{"user", p.UserRoot()}, {"userGameStage", p.StageRoot()}, {"items", p.ChangedItems()}};
}

// ---- Shuffle (every mode) ----

Json Shuffle(GameCall& call) {
    const RequestBody& b = call.body;
    const int64_t content = b.Int("useContent", 0, kShuffleContentMax);
    int64_t pay = b.Int("pay", kPayFree, kPayRuby);
    Player& p = *call.player;
    const ServerConfig& config = call.services.config;
    Json& run = p.Run();
    // The run is fetched without naming a mode, since all modes share this handler. That is why
    // its presence and whether it is still open are tested here by hand.
    if (!run.is_object() || !run.contains("enteredMs") || RunEnded(run))
        throw RequestError(code::kBadRequest, "no open run");
    bool league = run.value("mode", "") == kModeLeague;
    // The league's start skills are offered only in the league, the bonus skill only outside it.
    Require(league ? content != kShuffleBonusSkill : content != kShuffleLeagueStartSkill, code::kRunRuleBroken,
            "the offer is not of this run's mode");
    // League runs have their own price list. The returned price matters only when the shuffle is
    // paid in rubies; Pay ignores it for the other kinds.
    int64_t price = CheckShuffle(run, pay, league ? config.leagueShuffleRubyCosts : config.shuffleRubyCosts,
                                 config.battle.maxShufflesPerRun, league);
    Pay(p, config, pay, price);
    // Recorded after the payment, then mirrored, so that the root added to the reply below shows
    // the new shuffle state.
    RecordShuffle(run, pay);
    MirrorRunState(p, run);
    Json data{{"user", p.UserRoot()}, {"items", p.ChangedItems()}};
    if (league)
        data["userChampionLeague"] = p.LeagueRoot();
    else
        data["userGameStage"] = p.StageRoot();
    return data;
}

// ---- Champion league ----

// The day's free entries first ("dayEnterCount" is what is left of them),
// then entries paid with rubies.
Json LeagueEnter(GameCall& call) {
    ReadStatus(call.body);
    Player& p = *call.player;
    const ServerConfig& config = call.services.config;
    const auto* stage = call.services.content.LeagueStage();
    if (!stage) throw RequestError(code::kLocked, "no league stage");
    // A league with a season set in the configuration takes entries only inside it.
    const Json challenge = config.challenges.empty() ? Json::object() : config.challenges.front();
    // Only the first configured challenge is looked at. Both ends are inclusive, and a date that
    // is not set leaves its side of the season open.
    int64_t start = 0, end = 0;
    if (challenge.contains("startAt") && ServerClock::ParseUtc(challenge.value("startAt", ""), start))
        Require(call.now >= start, code::kLeagueEnterOver, "the league season has not started");
    if (challenge.contains("endAt") && ServerClock::ParseUtc(challenge.value("endAt", ""), end))
        Require(call.now <= end, code::kLeagueEnterOver, "the league season is over");
    Json& league = p.LeagueState();
    int64_t used = I(league, "dayEntriesUsed");
    // With 3 free entries a day, the entries made at used 0, 1 and 2 are free, and the one at used
    // 3 is the first to be paid.
    if (used >= config.battle.leagueDayEnterCount) {
        // A league without a price has no paid entries.
        Require(config.battle.leagueEntryRubies > 0, code::kLeagueEnterOver, "no more league entries today");
        const int32_t payIdx = challenge.value("payItemIdx", config.rubyIdx);
        // The challenge may name another item to pay with; a missing index or 0 falls back to
        // rubies. The amount is the configured ruby count in either case.
        p.Spend(payIdx > 0 ? payIdx : config.rubyIdx, config.battle.leagueEntryRubies);
    }
    // Paid entries are counted as well, so the figure keeps rising past the free count.
    league["dayEntriesUsed"] = used + 1;
    league["playCount"] = I(league, "playCount") + 1;
    CountMission(p, mission::kGameChampionLeague, 0);
    // No snapshot is passed: a league run cannot be continued from a saved zone.
    Json& run = EnterRun(call, kModeLeague, stage->Index, stage, nullptr);
    MirrorRunState(p, run);
    return Json{{"user", p.UserRoot()},
                {"userChampionLeague", p.LeagueRoot()},
                {"gameChampionLeague", Json{{"stageIdx", stage->Index}}},
                {"items", p.ChangedItems()}};
}

// The score is the server's, from figures bounded by the time the run has
// had: no more seconds survived than since its entry, no more damage and
// kills than those seconds allow.
Json LeagueResult(GameCall& call) {
    Player& p = *call.player;
    Json& run = RunOf(p, kModeLeague);
    // A score is recorded once per run; a repeated request gets the stored answer and does not
    // touch the ranking.
    if (RunEnded(run)) return RepeatedResult(run, call.body.json());
    const RequestBody& b = call.body;
    const BattleRules& rules = call.services.config.battle;
    ReadStatus(b);
    for (const char* key : {"bossIdx", "penaltyIdx", "bonusIdx"}) b.Int(key, 0, kMaxIndex);
    uint64_t damage = b.UInt("monsterBossDamageDealt", static_cast<uint64_t>(rules.maxLeagueDamage));
    ReadKills(b, rules);
    double seconds = b.Real("survivedTime", 0, rules.maxLeagueSeconds);
    ReadSkills(b);
    // ReadKills has already held these three to the per-run cap, so the wide range here just
    // fetches the values.
    int64_t normal = b.Int("monsterKillCountNormal", 0, kMaxIndex);
    int64_t elite = b.Int("monsterKillCountElite", 0, kMaxIndex);
    int64_t boss = b.Int("monsterKillCountBoss", 0, kMaxIndex);
    // The run's age in seconds by the server's clock. The skew is added in the client's favour, so
    // small clock differences do not refuse an honest run.
    double age = static_cast<double>(call.nowMs - I(run, "enteredMs") + kClockSkewMs) / 1000;
    Require(seconds <= age, code::kRunRuleBroken, "survived longer than the run has lasted");
    // A started second counts whole, so a short honest run is not refused.
    double allowed = std::ceil(seconds) + 1;
    // A run of 10.2 seconds is allowed the damage of 12: rounded up to 11, plus one. The kill
    // limit below uses the same figure.
    Require(static_cast<double>(damage) <= allowed * static_cast<double>(rules.leagueDamagePerSecond),
            code::kRunRuleBroken, "more damage than the time survived allows");
    Require(static_cast<double>(normal + elite + boss) <= allowed * static_cast<double>(rules.maxKillsPerSecond),
            code::kRunRuleBroken, "more kills than the time survived allows");
    // The reply's four figures are all the client shows and adds up: the bosses killed count with
    // the damage dealt to them, so the score kept is the one the result popup shows.
    Json points{{"monsterBossDamagePoint",
                 static_cast<int64_t>(damage) / rules.leagueDamageDivisor + boss * rules.leaguePointBoss},
                {"monsterKillPointNormal", normal * rules.leaguePointNormal},
                {"monsterKillPointElite", elite * rules.leaguePointElite},
                {"survivedTimePoint", static_cast<int64_t>(seconds) * rules.leaguePointSecond}};
    // Sums the points object while it holds nothing but numbers. The league and rank objects go
    // into the copy below, because get<int64_t>() would throw on them.
    int64_t total = 0;
    for (const auto& [key, value] : points.items()) total += value.get<int64_t>();
    int64_t turn = LeagueTurn(call.now, rules.leagueTurnSeconds);
    // Written before the rank is read, so the entry in the reply already takes this score into
    // account.
    RecordLeagueScore(call.services.db, p.account().id, turn, total, call.now);
    EndRun(run);
    Json data = points;
    data["userChampionLeague"] = p.LeagueRoot();
    if (auto own = OwnRankEntry(call.services.db, p.account().id, turn)) data["rankChampion"] = *own;
    StoreResult(run, call.body.json(), data);
    return data;
}

Json LeagueTurnReward(GameCall& call) {
    Player& p = *call.player;
    const ServerConfig& config = call.services.config;
    auto pending =
        PendingLeagueReward(call.services.db, p.account().id, LeagueTurn(call.now, config.battle.leagueTurnSeconds));
    // The league window asks on every opening: with no finished turn to pay the
    // answer is rank 0, which the window takes as nothing to show (a refusal
    // would put an error box over it each time).
    if (!pending) return Json{{"rank", 0}};
    for (const Json& row : config.gameInfo.value("championLeagueRewardInfo", Json::array())) {
        int64_t start = row.value("startRanking", 0), end = row.value("endRanking", 0);
        // An end ranking of 0 means the row has no lower limit. A row from 11 to 50 takes rank 50,
        // and a row from 101 to 0 takes rank 101 and everything behind it.
        if (pending->rank < start || (end != 0 && pending->rank > end)) continue;
        for (int i = 1; i <= 5; ++i) {
            int64_t count = row.value("rewardItemCount_" + std::to_string(i), 0);
            int32_t idx = row.value("indexRewardItem_" + std::to_string(i), 0);
            // A row has five reward slots; one without a count or an item index is empty and is
            // skipped.
            if (count > 0 && idx > 0) p.Grant(idx, count);
        }
        // The first row that fits pays, and overlapping rows after it are not reached.
        break;
    }
    // Marked even when no row matched the rank, so a turn without a reward is settled too and does
    // not come back as pending.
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
    // A row without its linked stage is treated like a missing one, because TrialsEnter uses the
    // linked stage without testing it again.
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
    // With stage 7 as the current one, the trials of stage 6 are open and those of stage 7 are
    // not. The current stage's own trials open only through lastClear, which is set when no
    // further stage exists to move on to.
    if (stage->m_nStageNum > current->m_nStageNum || (stage->m_nStageNum == current->m_nStageNum && !lastClear))
        throw RequestError(code::kTrialsEnterInvalid, "the trials stage is locked");
    // A difficulty opens once the one below it on the same stage succeeded.
    for (const auto* other : call.services.content.TrialsRows()) {
        // Compares the linked rows by address, which is enough to tell whether two trials belong
        // to the same stage.
        if (other->linkStage.m_linkData != stage || other->m_eDifficulty >= row->m_eDifficulty) continue;
        if (I(TrialsRecord(p, other->Index), "state") < kTrialsSuccess)
            throw RequestError(kTrialsDifficultyInvalid, "the easier difficulty is not done");
    }
    Json& state = p.account().state;
    const Json* save = state.contains("saveTrials") ? &state["saveTrials"] : nullptr;
    // A snapshot of another trial is ignored, so the run then starts without one.
    if (save && (!save->is_object() || save->value("trialsMainStageIdx", int64_t{0}) != row->Index)) save = nullptr;
    Json& run = EnterRun(call, kModeTrials, row->Index, stage, save);
    MirrorRunState(p, run);
    // Erased only after EnterRun, because save points into this state. The entry goes even when it
    // belonged to another trial.
    state.erase("saveTrials");
    CountMission(p, mission::kGameTrial, row->Index);
    // The stage record carries the run's revive and shuffle sets the battle reads.
    return Json{{"user", p.UserRoot()},
                {"userGameStage", p.StageRoot()},
                {"gameTrialsMainStage", TrialsEntry(p, row->Index)},
                {"items", p.ChangedItems()}};
}

Json TrialsZoneClear(GameCall& call) {
    Player& p = *call.player;
    Json& run = RunOf(p, kModeTrials);
    // The client sends the number of the linked stage, not the trials index, so it is compared
    // through RunStageNumber.
    if (call.body.Int("stageNum", 0, kMaxIndex) != RunStageNumber(call, run))
        throw RequestError(code::kBadRequest, "not the run's stage");
    // A trial pays no gold: any reported is refused before the report is recorded.
    call.body.Int("gold", 0, 0);
    auto report = ReadZoneReport(call, run);
    Json skills = ReadSkills(call.body);
    int32_t idx = static_cast<int32_t>(I(run, "index"));
    // A late or repeated report is null and a failed zone is not a clear: both leave the record
    // and the snapshot as they are.
    if (report && report->clear) {
        Json& record = TrialsRecord(p, idx);
        // Keeps the best zone over all runs of this trial.
        record["zone"] = std::max(I(record, "zone"), report->zone);
        SaveSnapshot(call, "saveTrials", "trialsMainStageIdx", idx, report->zone, 0, skills);
    }
    return Json{{"gameTrialsMainStage", TrialsEntry(p, idx)}};
}

Json TrialsSurrender(GameCall& call) {
    Player& p = *call.player;
    Json& run = OpenRunOf(p, kModeTrials);
    const RequestBody& b = call.body;
    int64_t trialsIdx = b.Int("trialsMainStageIdx", 0, kMaxIndex);
    int64_t zoneNum = b.Int("zoneNum", 0, kMaxIndex);
    int64_t result = b.Int("gameResult", 1, kResultSurrender);
    ReadRunFigures(call, false);
    ReadSkills(b);
    // Here the client names the trial by its index, so it can be compared with the run directly.
    Require(trialsIdx == I(run, "index"), code::kTrialsInvalid, "not the run's trials stage");
    CheckSurrender(run, zoneNum, result);
    RecordSurrender(run);
    p.account().state.erase("saveTrials");
    return Json{{"gameTrialsMainStage", TrialsEntry(p, static_cast<int32_t>(trialsIdx))}};
}

Json TrialsResult(GameCall& call) {
    Json& run = RunOf(*call.player, kModeTrials);
    // As in the stage mode, a repeated result is answered before any field of the record changes.
    if (RunEnded(run)) return RepeatedResult(run, call.body.json());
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
    bool cleared = result == kResultClear;
    int64_t zones = ResultZones(run, zoneNum, cleared);
    const auto* trial = call.services.content.Trials(idx);
    // The kill bound comes from the linked stage's file, since the trial is played on that stage.
    CheckKills(b, trial ? call.services.content.Timeline(trial->linkStage.m_linkData) : nullptr, zones);
    Json& record = TrialsRecord(p, idx);
    // Counts zones cleared and not merely reached, and an earlier better run is kept.
    record["zone"] = std::max(I(record, "zone"), std::min(zones, I(run, "cleared")));
    // Raises the state from none to succeeded. The comparison keeps a rewarded trial from falling
    // back to succeeded, which would let its reward be claimed again.
    if (cleared && I(record, "state") < kTrialsSuccess) record["state"] = kTrialsSuccess;
    EndRun(run);
    p.account().state.erase("saveTrials");
    // The result itself grants no items, so none are listed; the reward is claimed through
    // TrialsReward.
    Json reply{{"user", p.UserRoot()}, {"gameTrialsMainStage", TrialsEntry(p, idx)}};
    StoreResult(run, call.body.json(), reply);
    return reply;
}

Json TrialsReward(GameCall& call) {
    int64_t idx = call.body.Int("trialsMainStageIdx", 1, kMaxIndex);
    const auto* row = TrialsRow(call, idx);
    Player& p = *call.player;
    Json& record = TrialsRecord(p, row->Index);
    // Tested before the general state check, which would otherwise answer a second claim as not
    // succeeded.
    if (I(record, "state") == kTrialsRewarded) throw RequestError(code::kTrialsAlreadyRewarded, "rewarded already");
    if (I(record, "state") != kTrialsSuccess) throw RequestError(code::kTrialsNotSuccess, "not succeeded yet");
    const std::pair<const qlData::rtDataItem*, int32_t> rewards[] = {
        {row->linkRewardItem_1.m_linkData, row->m_nRewardItemCount_1},
        {row->linkRewardItem_2.m_linkData, row->m_nRewardItemCount_2}};
    // Either reward slot may be empty, with no linked item or a count of 0.
    for (auto [item, count] : rewards)
        if (item && count > 0) p.Grant(item->Index, count);
    record["state"] = kTrialsRewarded;
    return Json{{"gameTrialsMainStage", TrialsEntry(p, row->Index)}, {"items", p.ChangedItems()}};
}

}  // namespace

// A range check only: the two figures are neither kept nor used to judge a run.
void ReadStatus(const RequestBody& body) {
    body.Int("atk", 0, kMaxIndex);
    body.Int("hp", 0, kMaxIndex);
}

const qlData::rtDataStage* CurrentStage(GameCall& call) {
    Json& progress = call.player->StageState();
    const auto* stage = call.services.content.StageByIndex(progress["stageIdx"].get<int32_t>());
    // A stored index the content no longer knows falls back to the first stage, so the result is
    // not null as long as the content has at least one stage.
    return stage ? stage : call.services.content.Stages().front();
}

Json& EnterRun(GameCall& call, const char* mode, int32_t index, const qlData::rtDataMode* row, const Json* save) {
    const StageTimeline* timeline = call.services.content.Timeline(row);
    // Every later check of the run is measured against the timeline, so a stage without one cannot
    // be entered at all.
    if (!timeline) throw RequestError(code::kBadRequest, "the stage has no stage file");
    RunStart start;
    start.mode = mode;
    start.index = index;
    start.timeline = timeline;
    // The snapshot supplies just the first zone. Its gold, level and skills are not read here, and
    // without a usable snapshot the start keeps its default zone.
    if (save && save->is_object() && save->value("exist", false)) {
        const Json& zone = (*save)["zoneNum"];
        if (zone.is_number_integer()) start.firstZone = static_cast<int32_t>(zone.get<int64_t>());
    }
    return OpenRun(*call.player, start, call.nowMs);
}

void MirrorRunState(Player& player, const Json& run) {
    // The league keeps its shuffle state in its own record; stage and trials runs share the stage
    // record.
    bool league = run.value("mode", "") == kModeLeague;
    Json& record = league ? player.LeagueState() : player.StageState();
    record["shuffleState"] = run["shuffleState"];
    record["shufflePayCount"] = run["shufflePayCount"];
    // The league record takes no revive fields, so the copy ends here for it.
    if (league) return;
    record["rebirthState"] = run["rebirthState"];
    record["rebirthCount"] = run["revives"];
}

void AddBattleRoutes(GameRoutes& routes) {
    // One route serves the shuffles of all three modes, and the stage rebirth route also serves
    // trials runs, so neither has a twin further down.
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
