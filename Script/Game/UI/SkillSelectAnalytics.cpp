/*
 * Gathers the figures of a skill offer from its popup and passes them to the analytics sender in
 * one call per event. Both senders first fetch the WebNetworkAnalytic instance and quietly do
 * nothing without it. The player's skills go through two steps: light views over the live Skill
 * objects, then a list of pointers to those views. Run figures come from the popup's GamePlayInfo,
 * and 0 stands in for them when the popup has none.
 */
#include "Script/Game/UI/SkillSelectAnalytics.h"

#include "Script/Data/rtDataSkill.h"
#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Network/WebNetworkAnalytic.h"
#include "Script/Network/WebNetworkServices.h"

namespace skillselect {
namespace {

// A player skill as the senders read it.
class SkillView : public IActiveSkillInfo {
public:
    // Keeps a reference and copies nothing, so the Skill must outlive its view.
    explicit SkillView(const Skill& skill) : m_skill(skill) {}
    int32_t GetSkillIndex() const override {
        const auto* row = m_skill.GetDataSkill();
        // A skill without a data row reports index 0, and its category falls back to the enum's
        // zero value.
        return row ? row->Index : 0;
    }
    int32_t GetSkillLevel() const override { return m_skill.GetSkillLevel(); }
    tamrelData::CommDefine::SkillCategory GetSkillCategory() const override {
        const auto* row = m_skill.GetDataSkill();
        return row ? row->m_eSkillCategory : tamrelData::CommDefine::SkillCategory{};
    }

private:
    const Skill& m_skill;
};

// Null entries are skipped and a null list gives an empty result, so a view's position can differ
// from the skill's position in the popup's list.
std::vector<SkillView> Views(const UIGameSkillSelect& popup) {
    std::vector<SkillView> views;
    if (popup.m_listMyHaveSkill)
        for (const auto& skill : *popup.m_listMyHaveSkill)
            if (skill) views.emplace_back(*skill);
    return views;
}

// The pointers aim into the vector's own storage: it must outlive the list and must not grow
// afterwards.
ActiveSkillList Pointers(const std::vector<SkillView>& views) {
    ActiveSkillList list;
    for (const auto& view : views) list.push_back(&view);
    return list;
}

WebNetworkAnalytic::SkillRowList Rows(const UIGameSkillSelect::SkillRowList& rows) {
    return {rows.begin(), rows.end()};
}

}  // namespace

void SendUpgradeSkill(const UIGameSkillSelect& popup, const qlData::rtDataSkillPlayer* row, int32_t shuffleCount,
                      bool videoAd, bool doubleUp, const UIGameSkillSelect::SkillRowList& offered) {
    WebNetworkAnalytic* analytic = WebNetworkAnalytic::Instance();
    if (!analytic || !row) return;
    const GamePlayInfo* record = popup.m_GamePlayInfo;
    // Held in a named local because Pointers(views) below needs the vector alive throughout the
    // send.
    const auto views = Views(popup);
    analytic->sendAnalyticClientUpgradeSkill(popup.m_eGameModeType, record ? record->GetStageNumber() : 0,
                                             popup.m_nZoneIndex, record ? record->GetLevel() : 0, row->Index,
                                             shuffleCount, videoAd, doubleUp, Rows(offered), Pointers(views),
                                             Rows(popup.GetFTUEOrderSkillDataList()));
}

void SendShuffleSkill(const UIGameSkillSelect& popup, int32_t challengeId, bool inRun,
                      UIGameSkillSelect::IngamePayItemType pay, const std::vector<int32_t>& shownIndexes,
                      const UIGameSkillSelect::SkillRowList& shuffled) {
    WebNetworkAnalytic* analytic = WebNetworkAnalytic::Instance();
    if (!analytic) return;
    const GamePlayInfo* record = popup.m_GamePlayInfo;
    const auto views = Views(popup);
    // The level is sent whether or not inRun is set; just the stage number and the zone index
    // depend on it.
    analytic->sendAnalyticClientShuffleSkill(
        popup.m_eGameModeType, challengeId, inRun && record ? record->GetStageNumber() : 0,
        inRun ? popup.m_nZoneIndex : 0, record ? record->GetLevel() : 0,
        static_cast<int32_t>(popup.GetShuffleUseContent()), static_cast<int32_t>(pay), shownIndexes, Pointers(views),
        Rows(shuffled), Rows(popup.GetFTUEOrderSkillDataList()));
}

}  // namespace skillselect
