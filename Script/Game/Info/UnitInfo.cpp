/*
 * Works out a unit's stats in layers and keeps its hit points within them. InitBaseAbility builds
 * the base record, OnUpdateAbility copies it, adds the owner's buffs and folds the percentages in,
 * and InitGage then fills the hit points from the result. OnUpdate repeats the middle step, but
 * skips it while no buff is or was involved. Monsters add drop lists, and the player's craft
 * widens the base with bullet, equipment and upgrades. In the champion league the craft's hit
 * points are replaced by a counter of lives.
 */
#include "Script/Game/Info/UnitInfo.h"

#include <algorithm>

#include "Script/Common/GlobalFunction.h"
#include "Script/Data/Engine/rtDataMethod.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataBullet.h"
#include "Script/Data/rtDataGameInfo.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Data/rtDataUnit.h"
#include "Script/Game/Unit/Unit.h"
#include "Script/Info/ItemEquipInfo.h"
#include "platform/Engine.h"
#include "platform/Random.h"

using tamrelData::CommDefine::GameModeType;
using tamrelData::rtDataEnum::TABLE;

// ---- every fighting unit ----------------------------------------------------------------

void UnitInfo::InitInfo(const qlData::rtDataUnit* row) {
    if (!row) return;
    m_dataUnit = row;
    InitAbility();
}

// The order matters: the totals are copied from the base, and the gauge reads its maximum from the
// finished totals.
void UnitInfo::InitAbility() {
    InitBaseAbility();
    OnUpdateAbility();
    InitGage();
}

void UnitInfo::InitGage() { m_dHp = GetMaxHp(); }

void UnitInfo::InitBaseAbility() {
    // The base is about to change, so OnUpdate may not skip its next refresh.
    m_bAbilityBuffFree = false;
    m_BaseAbilityInfo.Init();
    m_BaseAbilityInfo.AddAbilityInfo(m_dataUnit);
}

void UnitInfo::OnUpdate() {
    // When the last buff ends the flag is still false, so one more refresh runs and takes the
    // buff's share out before skipping begins.
    if (m_bAbilityBuffFree && !(m_UnitOwner && m_UnitOwner->AddsBuffAbility())) return;
    OnUpdateAbility();
}

void UnitInfo::OnUpdateAbility() {
    m_bAbilityBuffFree = !(m_UnitOwner && m_UnitOwner->AddsBuffAbility());
    // Starting from the base each time keeps buffs from piling up frame after frame.
    m_TotalAbilityInfo = m_BaseAbilityInfo;
    if (m_UnitOwner) m_UnitOwner->OnUpdateBuffAbilityInfo(m_TotalAbilityInfo);
    // Folding comes after the buffs so that percentages they add count as well.
    m_TotalAbilityInfo.ApplyPerAbilityValue();
    m_AbilityInfo = m_TotalAbilityInfo;
}

void UnitInfo::AddHp(double delta) { SetHP(m_dHp + delta); }

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. With
// a maximum of 100, 80 + 50 ends at 100 and 80 - 200 ends at 0.
void UnitInfo::SetHP(double value) { m_dHp = std::clamp(value, 0.0, std::max(0.0, GetMaxHp())); }

void UnitInfo::AddUltimate(double delta) { SetUltimate(m_dUltimate + delta); }

void UnitInfo::SetUltimate(double value) { m_dUltimate = std::clamp(value, 0.0, std::max(0.0, GetMaxUltimate())); }

float UnitInfo::GetBaseAttackHitValue() {
    // A working copy of the totals, so the totals themselves stay as they are.
    m_AddSkillAbiliyInfo = m_TotalAbilityInfo;
    return m_AddSkillAbiliyInfo.Atk();
}

bool UnitInfo::GetCriticalAttackHitValue(float& value) {
    const int draw = eng::Random().Range(0, 100000);
    // A critical chance of 25000 hits on draws 0 to 24999, a quarter of them. On a miss the value
    // is left untouched.
    if (draw >= m_AbilityInfo.CriticalPer()) return false;
    value = static_cast<float>(m_AbilityInfo.CriticalDmgPer() * AbilityInfo::kPerUnit * value);
    return true;
}

// The critical roll works on the base value in place, so the first member already includes the
// critical factor and the flag only reports it. Each call draws anew.
std::pair<float, bool> UnitInfo::GetAttackHitValue() {
    float value = GetBaseAttackHitValue();
    const bool critical = GetCriticalAttackHitValue(value);
    return {value, critical};
}

namespace {
// The getters return references, so the empty name must outlive the call.
const std::string kNoName;
}  // namespace

const std::string& UnitInfo::GetExplotionEffect() const {
    return m_dataUnit ? m_dataUnit->m_strExplotionEffect : kNoName;
}

const std::string& UnitInfo::GetRandomExplotionSound() const {
    if (!m_dataUnit || m_dataUnit->m_arrExplotionSound.empty()) return kNoName;
    const auto& sounds = m_dataUnit->m_arrExplotionSound;
    return sounds[static_cast<size_t>(eng::Random().Range(0, static_cast<int>(sounds.size())))];
}

// ---- monsters and bosses ----------------------------------------------------------------

void UnitInfoMonster::InitInfo(const qlData::rtDataUnit* row) {
    // Set before the null check in the base class, so a null row clears the monster row and drops
    // while the unit row stays.
    m_dataUnitMonster = dynamic_cast<const qlData::rtDataUnitMonster*>(row);
    // Clearing keeps the capacity that ReserveDrops set aside.
    m_listDropGameItem.clear();
    m_listDropGameItemWeight.clear();
    if (m_dataUnitMonster && m_UnitOwner && m_UnitOwner->GetGameMode() == GameModeType::GM_Stage) {
        if (const tamrelData::rtDataMethod* store = QLDataManager::GetMethod()) {
            if (const auto* rows = store->GetTable(TABLE::MonsterDropGameItem)) {
                for (const auto& [index, drop] : *rows) {
                    const auto* entry = dynamic_cast<const qlData::rtDataMonsterDropGameItem*>(drop);
                    if (!entry || entry->m_nGroupId != m_dataUnitMonster->m_nDropGameItemGroupId) continue;
                    // Row and weight are pushed together: the same index in both lists means the
                    // same drop.
                    m_listDropGameItem.push_back(entry);
                    m_listDropGameItemWeight.push_back(entry->m_nRatio);
                }
            }
        }
    }
    // Comes last because it builds the abilities and fills the hit points.
    UnitInfo::InitInfo(row);
}

UnitInfoMonster::MonsterType UnitInfoMonster::GetMonsterType() const {
    return m_dataUnitMonster ? m_dataUnitMonster->m_eMosnterType : MonsterType::MT_None;
}
int32_t UnitInfoMonster::GetExp() const { return m_dataUnitMonster ? m_dataUnitMonster->m_nExp : 0; }
int32_t UnitInfoMonster::GetFuel() const { return m_dataUnitMonster ? m_dataUnitMonster->m_nExpFuel : 0; }
int32_t UnitInfoMonster::GetFuelCount() const { return m_dataUnitMonster ? m_dataUnitMonster->m_nExpFuelCount : 0; }
const std::string& UnitInfoMonster::GetCameraShakeDeadAniName() const {
    // A reference: a death asks for it, and a copy of a longer name is a heap allocation a death.
    static const std::string none;
    return m_dataUnitMonster ? m_dataUnitMonster->m_strCameraShakeDead : none;
}
float UnitInfoMonster::GetBossBattleTime() const {
    return m_dataUnitMonster ? static_cast<float>(m_dataUnitMonster->m_nBossBattleTime) : 0.0f;
}

float UnitInfoMonster::GetAttackHitBodyValue() {
    const float factor = m_dataUnitMonster ? m_dataUnitMonster->m_fHitBodyAtkPer : 0.0f;
    // A value of 200 after the critical roll and a factor of 0.5 give 100; without a monster row
    // the result is 0.
    return GetAttackHitValue().first * factor;
}

void UnitInfoBoss::AddHp(double delta) {
    // Only losses are dropped; healing still reaches the normal clamped path.
    if (delta < 0 && m_UnitOwner && m_UnitOwner->GetGameMode() == GameModeType::GM_ChampionLeague) return;
    UnitInfoMonster::AddHp(delta);
}

// ---- the craft --------------------------------------------------------------------------

int32_t UnitInfoPlayer::LeagueStartHp() {
    const tamrelData::rtDataMethod* store = QLDataManager::GetMethod();
    return store ? store->AsInt("ChampionLeagueHPValue") : 0;
}

void UnitInfoPlayer::InitInfo(const qlData::rtDataUnit* row) {
    m_dataUnitPlayer = dynamic_cast<const qlData::rtDataUnitPlayer*>(row);
    // Must come before the base call, whose ability build reads the main bullet's row.
    PickMainBullet();
    UnitInfo::InitInfo(row);
}

void UnitInfoPlayer::PickMainBullet() {
    m_dataMainBulletPlayer = nullptr;
    // The loop runs to the end, so the last weapon in the list decides. A weapon without a bullet
    // row leads to the default bullet below.
    for (const auto& item : m_listItemEquipInfo)
        if (item && item->GetEquipType() == tamrelData::CommDefine::EquipType::ET_Weapon)
            m_dataMainBulletPlayer = item->GetDataBulletPlayer();
    if (!m_dataMainBulletPlayer)
        if (const tamrelData::rtDataMethod* store = QLDataManager::GetMethod())
            m_dataMainBulletPlayer = dynamic_cast<const qlData::rtDataBulletPlayer*>(
                store->GetData(TABLE::BulletPlayer, QLDataManager::m_GameSetting.m_nDefaultBulletIdx));
}

void UnitInfoPlayer::InitAbility() {
    InitBaseAbility();
    OnUpdateAbility();
    InitGage();
}

void UnitInfoPlayer::InitGage() {
    m_dHp = GetMaxHp();
    m_nChampionLeagueHP = LeagueStartHp();
}

// Adds to what is already held: a skill with 100 from one item and 50 from another ends at 150.
// Entries for which no slot is returned are skipped.
void UnitInfoPlayer::SetSkillItemValue(const SkillItemValueMap& values) {
    for (const auto& [index, value] : values) {
        SkillItemValue* mine = GetOrAddSkillItemValue(m_dicSkillItem, value.m_dataSkill);
        if (!mine) continue;
        mine->m_nValue1 += value.m_nValue1;
        mine->m_nValue2 += value.m_nValue2;
    }
}

void UnitInfoPlayer::InitBaseAbility() {
    // The owner's mode decides what the build takes (it is stored before this object's own).
    const GameModeType mode = m_UnitOwner ? m_UnitOwner->GetGameMode() : m_eGameModeType;
    const bool stageOrTrials = mode == GameModeType::GM_Stage || mode == GameModeType::GM_TrialsMain;

    m_bAbilityBuffFree = false;
    m_BaseAbilityInfo.Init();
    m_BaseAbilityInfo.AddAbilityInfo(m_dataUnit);
    m_BaseAbilityInfo.AddAbilityInfo(m_dataMainBulletPlayer);
    m_nAddStageChipRewardRate = 0;
    // Options, skill values and the chip rate are summed up below, so each rebuild must start from
    // nothing or it would count the equipment twice.
    m_ActiveOptionAbilityInfo.Init();
    m_dicSkillItem.Clear();

    if (m_bItemsSet) {
        for (const auto& item : m_listItemEquipInfo) {
            if (!item) continue;
            m_BaseAbilityInfo.AddAbilityInfo(AbilityInfo::AbilityType::AT_Attack, item->GetEquipAttackValue());
            m_BaseAbilityInfo.AddAbilityInfo(AbilityInfo::AbilityType::AT_Hp, item->GetEquipHpValue());
            m_nAddStageChipRewardRate += item->GetChipRewardRate();
            // In other modes items still give attack, hit points and chip rate, but no options or
            // item skills.
            if (stageOrTrials) {
                m_ActiveOptionAbilityInfo =
                    m_ActiveOptionAbilityInfo + item->GetAbilityInfo() + item->GetSetItemAbilityInfo();
                SetSkillItemValue(item->GetSkillItemValue());
            }
        }
        GlobalFunction::GetEquipedSetSkillItemValue(m_dicSkillItem, m_listItemEquipInfo, mode);
        // The options were gathered apart from the base; only their attack and hit point
        // percentages are carried over, and a zero leaves the base as it is.
        if (m_ActiveOptionAbilityInfo.AtkPer() != 0)
            m_BaseAbilityInfo.SetAbilityInfoPer(AbilityInfo::AbilityType::AT_AtkPer,
                                                m_ActiveOptionAbilityInfo.AtkPer());
        if (m_ActiveOptionAbilityInfo.HpPer() != 0)
            m_BaseAbilityInfo.SetAbilityInfoPer(AbilityInfo::AbilityType::AT_HpPer, m_ActiveOptionAbilityInfo.HpPer());
    }
    // Upgrades and the default skill belong to the stage and trials modes only.
    if (!stageOrTrials) return;
    if (m_UpgradeAbilityInfo) m_BaseAbilityInfo = m_BaseAbilityInfo + *m_UpgradeAbilityInfo;
    if (m_dicUpgradeSkillItem) SetSkillItemValue(*m_dicUpgradeSkillItem);
    // Checked after items and upgrades, so the default value only fills a gap: a skill already
    // held at 20000 stays at 20000 and is not raised by the default.
    if (!m_dicSkillItem.Find(kDefaultSkillItem)) {
        const tamrelData::rtDataMethod* store = QLDataManager::GetMethod();
        const auto* row =
            store ? dynamic_cast<const qlData::rtDataSkill*>(store->GetData(TABLE::SkillItem, kDefaultSkillItem))
                  : nullptr;
        if (SkillItemValue* entry = GetOrAddSkillItemValue(m_dicSkillItem, row)) {
            entry->m_nValue1 = kDefaultSkillItemValue;
            entry->m_nValue2 = 0;
        }
    }
}

void UnitInfoPlayer::AddHp(double delta) {
    if (m_eGameModeType != GameModeType::GM_ChampionLeague) {
        UnitInfo::AddHp(delta);
        return;
    }
    // Only the sign counts: a hit of 500 takes one life and a heal of 20 gives one back.
    m_nChampionLeagueHP += delta > 0 ? 1 : -1;
}

double UnitInfoPlayer::GetHp() const {
    return m_eGameModeType == GameModeType::GM_ChampionLeague ? m_nChampionLeagueHP : m_dHp;
}

// In the league the maximum is the starting number of lives, whatever the ability records say.
double UnitInfoPlayer::GetMaxHp() const {
    return m_eGameModeType == GameModeType::GM_ChampionLeague ? LeagueStartHp() : m_AbilityInfo.Hp();
}

void UnitInfoPlayer::SetItemEquipInfo(ItemList items) {
    m_listItemEquipInfo = std::move(items);
    m_bItemsSet = true;
    // Picks from the new items before the rebuild reads the bullet. This also replaces a row that
    // OnLevelUpSkill had chosen.
    PickMainBullet();
    // A full rebuild, which also refills the hit points and the league's lives.
    InitAbility();
}

// Only the pointers are kept and every later rebuild reads through them, so both objects must
// outlive this one or be replaced by null. Like a change of items, this refills the hit points.
void UnitInfoPlayer::SetUpgradeAbilityInfo(const AbilityInfo* upgrade, const SkillItemValueMap* upgradeSkills) {
    m_UpgradeAbilityInfo = upgrade;
    m_dicUpgradeSkillItem = upgradeSkills;
    InitAbility();
}

void UnitInfoPlayer::OnLevelUpSkill(const qlData::rtDataSkill* row) {
    const auto* skill = dynamic_cast<const qlData::rtDataSkillPlayer*>(row);
    if (!skill || skill->m_eSkillType != tamrelData::CommDefine::SkillType::ST_SpeedBoost || !m_dataMainBulletPlayer)
        return;
    // The same level would give the same row, so the rebuild is spared.
    if (skill->m_nLevel == m_dataMainBulletPlayer->m_nLevel) return;
    if (const auto* bullet = QLDataManager::GetDataBulletPlayer(m_dataMainBulletPlayer->m_nGroup, skill->m_nLevel)) {
        m_dataMainBulletPlayer = bullet;
        // Rebuilds the base alone, so hit points are not refilled. It also clears the buff-free
        // flag, and the next OnUpdate carries the new bullet into the totals.
        InitBaseAbility();
    }
}
