// A game-server reply from outside text, merged into the server records by
// every entry a reply reaches: the login, a later merge, the delete, the
// mission decodes, ranks, trials, notices, memberships, patrol, saved runs
// and the account level check (whose elements are merged again). Nothing may
// crash, and the reused lists must agree with the reply they came from.

#include <string>

#include "Script/Info/GameData.h"
#include "Script/Info/IGDPlayerModel.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Merges each level-check element into the same records, as the player model does.
class MergingPlayer : public IGDPlayerModel {
public:
    explicit MergingPlayer(GameData& data) : m_data(data) {}
    const qlData::rtDataItemEquip* GetEquipedItemData(tamrelData::CommDefine::EquipType) const override {
        return nullptr;
    }
    const std::vector<ChangeItemInfo>& UpdateGameInfo(const JsonPtr& data) override {
        return m_data.UpdateInfo(data).changes;
    }

private:
    GameData& m_data;
};

size_t ArraySize(const JsonPtr& data, const char* name) {
    JsonPtr array = SerializerJson::GetJsonArrayValue(data, name);
    return array ? array->size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::Start();
    JsonPtr reply = SerializerJson::ParseJson(std::string(reinterpret_cast<const char*>(bytes), size));
    GameData data;
    MergingPlayer player(data);
    data.SetPlayerModel(&player);

    data.SetInfo(reply);
    fuzz::Check(data.m_ItemInfoManager.GetItemInfoList().size() == ArraySize(reply, "items"),
                "the login keeps one record per element of \"items\"");

    auto result = data.UpdateInfo(reply);
    size_t withId = 0;
    for (const auto& change : result.changes) withId += change.ulId != 0 ? 1 : 0;
    fuzz::Check(result.changes.size() <= ArraySize(reply, "items"), "more changes than elements");
    fuzz::Check(result.edited.size() == withId, "edited records and changes with an id differ");

    fuzz::Check(data.DelItemInfo(reply).size() == ArraySize(reply, "delItems"),
                "the deleted-id list names every element of \"delItems\"");

    if (const auto* created = data.UpdateMissionInfo(reply)) {
        for (const auto& record : *created) fuzz::Check(record->m_nIndex > 0, "a mission of index 0 or less was added");
    }
    data.SetMissionInfo(reply);
    data.SetRankChampionLeagueInfo(reply);
    data.UpdateRankChampionLeagueInfo(reply);
    data.SetTrialsMainStageInfo(reply);
    data.UpdateTrialsMainStageInfo(reply);
    data.SetChallengeInfo(reply);
    data.SetChampionLeagueInfo(reply);
    data.SetNoticeInfo(reply);
    data.SetBMInfo(reply);
    data.SetPatrolNormalInfo(reply);
    data.SetPatrolQuickInfo(reply);
    data.SetTutorialPatrolInfo(reply);
    data.SetStageSaveGameInfo(reply);
    data.SetStageSaveTrialsInfo(reply);
    data.m_infoUserWelcomeBonus.Decode(reply);
    fuzz::Check(data.UpdateAccountLevelUpInfo(reply).size() == ArraySize(reply, "arrUserLevelUpItem"),
                "one level-up entry per element");
    data.m_infoUserUpgrade.UpdateUpgradeAbilityInfo();
    return 0;
}
