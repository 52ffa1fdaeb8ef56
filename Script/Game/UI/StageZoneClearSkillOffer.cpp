/*
 * Connects the zone-clear popup to the skill part built inside it, through the
 * IZoneClearSkillOffer interface. Attach hands the run's data to the skill part and gives the
 * popup the offer; from then on the popup's calls are forwarded to that part. The offer holds just
 * a weak reference, so every forwarding method checks that the part still exists and has an answer
 * for when it doesn't.
 */
#include "Script/Game/UI/StageZoneClearSkillOffer.h"

#include "Script/Game/UI/UIGameStageSkillDoubleLevelUp.h"
#include "Script/Game/UI/UIGameZoneClearSkillSelect.h"
#include "platform/Engine.h"

StageZoneClearSkillOffer::StageZoneClearSkillOffer(UIGameZoneClearSkillSelect& skills) : m_skills(&skills) {}

bool StageZoneClearSkillOffer::Attach(UIGameZoneClear& popup, tamrelData::CommDefine::GameModeType mode,
                                      int32_t zoneIndex, UnitPlayer* player, GamePlayInfo* record,
                                      const SkillRowList* usableSkills) {
    auto* skills = popup.sceneObject()->GetComponentInChildren<UIGameZoneClearSkillSelect>(true);
    if (!skills) {
        // Clears an offer left from an earlier opening, so the popup can't go on using it.
        popup.SetOffer(nullptr);
        return false;
    }
    skills->m_UIGameZoneClear = &popup;
    // The run's data is in place before the popup receives the offer and can ask it for cards.
    skills->SetInfo(mode, zoneIndex, player, record, usableSkills);
    popup.SetOffer(OfferOf(*skills));
    return true;
}

// Creates the offer ahead of time, so that a later Attach finds it ready. No run data is set here.
void StageZoneClearSkillOffer::Prepare(UIGameZoneClear& popup) {
    if (auto* skills = popup.sceneObject()->GetComponentInChildren<UIGameZoneClearSkillSelect>(true))
        (void)OfferOf(*skills);
}

// The skill part owns the offer and the offer refers back weakly, so the two don't keep each other
// alive. The returned reference is to the part's own field and is valid as long as the part.
const std::shared_ptr<IZoneClearSkillOffer>& StageZoneClearSkillOffer::OfferOf(UIGameZoneClearSkillSelect& skills) {
    // One offer per skill part, kept by it: an opening makes none.
    if (!skills.m_offer) skills.m_offer = std::make_shared<StageZoneClearSkillOffer>(skills);
    return skills.m_offer;
}

bool StageZoneClearSkillOffer::MakeOffer() {
    UIGameZoneClearSkillSelect* skills = m_skills.Get();
    return skills && skills->MakeOffer();
}

void StageZoneClearSkillOffer::ShowOffer() {
    if (UIGameZoneClearSkillSelect* skills = m_skills.Get()) skills->OnSkillSelectOpen();
}

void StageZoneClearSkillOffer::CloseCards(std::function<void()> done) {
    // Without the part, done still runs at once, so a caller waiting for the cards to close is not
    // left hanging.
    if (UIGameZoneClearSkillSelect* skills = m_skills.Get())
        skills->CloseCards(std::move(done));
    else if (done)
        done();
}

bool StageZoneClearSkillOffer::CheckSkillDoubleLevelUpable(SkillRow picked) {
    UIGameZoneClearSkillSelect* skills = m_skills.Get();
    // A missing part answers false, so no double level-up is offered.
    return skills && skills->CheckSkillDoubleLevelUpable(picked);
}

void StageZoneClearSkillOffer::OpenDoubleLevelUp(SkillRow picked, std::function<void(SkillRow)> levelUp,
                                                 std::function<void()> nextZone) {
    UIGameStageSkillDoubleLevelUp* popup = UIGameStageSkillDoubleLevelUp::OpenPopup();
    if (!popup) {
        // Without the popup the single level-up stands and the run goes on.
        if (levelUp) levelUp(picked);
        if (nextZone) nextZone();
        return;
    }
    // The callback captures a copy of the reference instead of this, so it doesn't depend on the
    // offer still existing when the popup calls it.
    eng::Ref<UIGameZoneClearSkillSelect> skills = m_skills;
    popup->SetEvent(std::move(levelUp), std::move(nextZone), [skills](SkillRow row) {
        if (UIGameZoneClearSkillSelect* s = skills.Get()) s->SendAnalyticClientUpgradeDoubleSkill(row);
    });
    popup->SetInfo(picked, skills ? skills->m_StageGamePlayInfo : nullptr);
}

void StageZoneClearSkillOffer::SendUpgradeAnalytic(SkillRow picked, bool doubleUp) {
    UIGameZoneClearSkillSelect* skills = m_skills.Get();
    if (!skills) return;
    // The send call takes no row, so the pick is handed over through this field and must be set
    // first.
    skills->m_dataSkillPlayerSelect = picked;
    skills->SendAnalyticClientUpgradeSkill(doubleUp);
}
