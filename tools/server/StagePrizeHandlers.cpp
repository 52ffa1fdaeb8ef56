// Stage prizes: milestone rewards paid once the account's own stage record has
// reached the milestone's zone of its stage, claimed one by one in table order.

#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "tools/server/GameRoutes.h"
#include "tools/server/PlayerState.h"
#include "tools/server/ServerContent.h"

namespace server {

namespace {

constexpr int kPrizeNotExist = 2800;
constexpr int kPrizeInvalid = 2801;
constexpr int64_t kInt32Max = 2147483647;

// Reached: the milestone's stage is below the current stage, or is the current
// stage with at least the milestone's zone cleared.
bool Reached(const ServerContent& content, const Json& progress, const qlData::rtDataStagePrize& prize) {
    const auto* current = content.StageByIndex(progress.value("stageIdx", 0));
    const auto* stage = content.StageByIndex(prize.linkStage.GetDataIndex());
    if (!current || !stage) return false;
    if (stage->m_nStageNum != current->m_nStageNum) return stage->m_nStageNum < current->m_nStageNum;
    return progress.value("zoneCount", int64_t{0}) >= prize.m_nZone;
}

Json StagePrizeReward(GameCall& call) {
    const auto index = static_cast<int32_t>(call.body.Int("stagePrizeIndex", 1, kInt32Max));
    Player& p = *call.player;
    Json& progress = p.StageState();
    const int64_t claimed = progress.value("rewardedStagePrizeIdx", int64_t{0});
    const qlData::rtDataStagePrize* prize = nullptr;
    const qlData::rtDataStagePrize* next = nullptr;
    for (const auto* row : call.services.content.StagePrizes()) {
        if (row->Index == index) prize = row;
        if (!next && row->Index > claimed) next = row;
    }
    // Check: the row exists, is the next unclaimed milestone and is reached.
    if (prize == nullptr) throw RequestError(kPrizeNotExist, "no such stage prize");
    Require(prize == next, kPrizeInvalid, "not the next stage prize");
    Require(Reached(call.services.content, progress, *prize), kPrizeInvalid, "the stage prize is not reached");
    // Apply.
    const std::pair<const qlData::rtDataItem*, int32_t> rewards[] = {
        {prize->linkRewardItem_1.GetData(), prize->m_nRewardItemCount_1},
        {prize->linkRewardItem_2.GetData(), prize->m_nRewardItemCount_2},
        {prize->linkRewardItem_3.GetData(), prize->m_nRewardItemCount_3}};
    for (auto [item, count] : rewards)
        if (item && count > 0) p.GrantReward(item->Index, count);
    progress["rewardedStagePrizeIdx"] = prize->Index;
    return Json{{"userGameStage", p.StageRoot()}, {"items", p.ChangedItems()}, {"user", p.UserRoot()}};
}

}  // namespace

void AddStagePrizeRoutes(GameRoutes& routes) {
    routes.Add("stage_prize/reward", "NPDT_StagePrizeReward", StagePrizeReward);
}

}  // namespace server
