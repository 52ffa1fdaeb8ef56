#pragma once
// The zone-clear popup's skill offer in the stage and trials runs: the
// popup's skill part (the stage family's offer) and the double level-up
// popup, seen through IZoneClearSkillOffer.

#include <memory>
#include <vector>

#include "Script/Game/UI/UIGameZoneClear.h"

class UIGameStageSkillDoubleLevelUp;
class UIGameZoneClearSkillSelect;
class UnitPlayer;

class StageZoneClearSkillOffer : public IZoneClearSkillOffer {
public:
    using SkillRowList = std::vector<const qlData::rtDataSkillPlayer*>;

    explicit StageZoneClearSkillOffer(UIGameZoneClearSkillSelect& skills);

    // Readies the popup's skill part for this opening and hands the popup its
    // offer; false (no offer) when the popup's template has no skill part.
    static bool Attach(UIGameZoneClear& popup, tamrelData::CommDefine::GameModeType mode, int32_t zoneIndex,
                       UnitPlayer* player, GamePlayInfo* record, const SkillRowList* usableSkills);
    // Makes the popup's offer ahead of its first opening.
    static void Prepare(UIGameZoneClear& popup);

    bool MakeOffer() override;
    void ShowOffer() override;
    void CloseCards(std::function<void()> done) override;
    bool CheckSkillDoubleLevelUpable(SkillRow picked) override;
    void OpenDoubleLevelUp(SkillRow picked, std::function<void(SkillRow)> levelUp,
                           std::function<void()> nextZone) override;
    void SendUpgradeAnalytic(SkillRow picked, bool doubleUp) override;

private:
    static const std::shared_ptr<IZoneClearSkillOffer>& OfferOf(UIGameZoneClearSkillSelect& skills);

    eng::Ref<UIGameZoneClearSkillSelect> m_skills;
};
