#pragma once
// Table ids, table groups and the results of row and link operations of the
// template-data engine. A grouped table's id is (group << 16) | kind; ids below
// 65536 belong to no group.

#include <cstdint>
#include <span>
#include <string>

#include "framework/core/EnumNames.h"

namespace tamrelData::rtDataEnum {

enum class TABLE : int32_t {
    None = 0,
    LanguageBegin = 20,
    LanguageEnglish = 21,
    LanguageKorean = 22,
    LanguageJapan = 23,
    LanguageItaly = 24,
    LanguageGermany = 25,
    LanguageSpain = 26,
    LanguageBrazil = 27,
    LanguageNetherlands = 28,
    LanguagePoland = 29,
    LanguageRussian = 30,
    LanguageIsrael = 31,
    LanguageMax = 32,
    StringFilter = 98,
    KeyValue = 99,
    SkillLevelGauge = 100,
    Buff = 101,
    GameItem = 102,
    MonsterDropGameItem = 103,
    EquipLevelUpCost = 104,
    EquipLevelUp = 105,
    EquipMerge = 106,
    EquipDownGrade = 107,
    AccountLevel = 108,
    UpgradeNormal = 109,
    UpgradeSpecial = 110,
    DailyBonus = 112,
    WelcomeBonus = 113,
    Tutorial = 114,
    UnlockContents = 115,
    BonusZone = 116,
    TrialsMainStage = 117,
    StagePrize = 118,
    StageSkillGroup = 119,
    SetItemSkill = 120,
    RateUs = 121,
    GrowthFundReward = 122,
    ChampionLeagueSkillPlayer = 123,
    SkillDoubleLevelUp = 124,
    Mode = 0x10000,
    ModeStage = 0x10001,
    ModeStageChampionLeague = 0x10002,
    Item = 0x20000,
    ItemCurrency = 0x20001,
    ItemFlight = 0x20002,
    ItemChip = 0x20003,
    ItemEquip = 0x20004,
    ItemMaterial = 0x20005,
    ItemCharacter = 0x20006,
    ItemRandomBox = 0x20007,
    Unit = 0x30000,
    UnitPlayer = 0x30001,
    UnitMonster = 0x30002,
    Bullet = 0x40000,
    BulletPlayer = 0x40001,
    Skill = 0x50000,
    SkillAdmin = 0x50001,
    SkillPlayer = 0x50002,
    SkillUltimate = 0x50003,
    SkillItem = 0x50004,
    SkillChampionLeague = 0x50005,
    SkillTrialsMain = 0x50006,
    Mission = 0x60000,
    MissionDaily = 0x60001,
    MissionWeekly = 0x60002,
    MissionAchievement = 0x60003,
    MissionSevenDayChallenge = 0x60004,
    MissionPointReward = 0x70000,
    MissionRotatePointReward = 0x70001,
    MissionDailyPointReward = 0x70002,
    MissionWeeklyPointReward = 0x70003,
    MissionSevenDayChallengePointReward = 0x70004,
};

enum class GROUP : uint8_t {
    None = 0,
    Mode = 1,
    Item = 2,
    Unit = 3,
    Bullet = 4,
    Skill = 5,
    Mission = 6,
    MissionPointReward = 7,
};

enum class Error : uint8_t {
    Success = 0,
    LinkNameNotFound = 1,
    InputDataIsNull = 2,
    TableNotFound = 3,
    DuplicatedIndex = 4,
    AllocateDataFailed = 5,
    LinkOneIsOnlyOneLink = 6,
    LinkDictionaryDuplicatedIndex = 7,
    DuplicateFilterKey = 8,
};

// The group of a table id: (id >> 16) taken as one byte; None for the flat ids.
constexpr GROUP GroupOf(TABLE table) {
    return static_cast<GROUP>(static_cast<uint8_t>(static_cast<uint32_t>(table) >> 16));
}
// Language table ids 21 to 31.
constexpr bool IsLanguageTable(TABLE table) { return table > TABLE::LanguageBegin && table < TABLE::LanguageMax; }

// The member name tables.
std::span<const EnumName<TABLE>> EnumNames(TABLE);
std::span<const EnumName<GROUP>> EnumNames(GROUP);
std::span<const EnumName<Error>> EnumNames(Error);

}  // namespace tamrelData::rtDataEnum

namespace tamrelData {

// A member's name as the engine's messages write it: the name, or the value in
// decimal when no member has it.
template <HasEnumNames E>
std::string EnumText(E value) {
    std::string_view name = EnumToName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<int64_t>(value));
}

}  // namespace tamrelData
