#include "Script/Game/Unit/UnitPlayer.h"

#include "Script/Game/Info/UnitInfo.h"

void UnitPlayer::CreateInfo() {
    if (!m_UnitInfo) m_UnitInfo = std::make_unique<UnitInfoPlayer>(this);
    UnitActor::CreateInfo();
}

void UnitPlayer::SetEvent(UltimateEvent evtUseUltimate, UpdateUltimateEvent evtUpdateUltimate, HitEvent evtHit,
                          DeadEvent evtDead, UnitListEvent evtGetAllyUnit, UnitListEvent evtGetEnemyUnit) {
    Unit::SetEvent(std::move(evtHit), std::move(evtDead), std::move(evtGetAllyUnit), std::move(evtGetEnemyUnit));
    EventUseUltimate = std::move(evtUseUltimate);
    EventUpdateUltimate = std::move(evtUpdateUltimate);
}

void UnitPlayer::InitInfo(const qlData::rtDataUnit* row, GameCameraControl* camera, GameModeType mode) {
    UnitActor::InitInfo(row, camera, mode);
    GetUnitInfoPlayer().SetGameModeType(mode);
}

void UnitPlayer::StartSkillItem() {
    // A copy: adding a skill must not walk a map the stat build may rebuild.
    const SkillItemValueMap values = GetUnitInfoPlayer().GetSkillItemValue();
    for (const auto& [index, value] : values)
        if (value.m_dataSkill) OnAddSkill(value);
}

UnitInfoPlayer& UnitPlayer::GetUnitInfoPlayer() const { return static_cast<UnitInfoPlayer&>(*m_UnitInfo); }
