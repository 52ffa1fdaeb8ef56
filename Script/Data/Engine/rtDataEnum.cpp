/*
 * Gives the names of table ids, groups and error codes as text. Each enumeration has a constant
 * array of value and name pairs, which one shared template searches from the front. NameOf reports
 * a value without a pair as an empty optional, while ToText builds on it and falls back to the
 * decimal number, so it has text for every value.
 */
#include "Script/Data/Engine/rtDataEnum.h"

#include <array>
#include <utility>

namespace tamrelData::rtDataEnum {

namespace {
// The array size is written by hand and must grow with each added pair. Too small a size does not
// compile; too large a size compiles but leaves trailing pairs of value 0 with an empty name.
constexpr std::array<std::pair<TABLE, std::string_view>, 73> kTABLENames{{
    {TABLE::None, "None"},
    {TABLE::LanguageBegin, "LanguageBegin"},
    {TABLE::LanguageEnglish, "LanguageEnglish"},
    {TABLE::LanguageKorean, "LanguageKorean"},
    {TABLE::LanguageJapan, "LanguageJapan"},
    {TABLE::LanguageItaly, "LanguageItaly"},
    {TABLE::LanguageGermany, "LanguageGermany"},
    {TABLE::LanguageSpain, "LanguageSpain"},
    {TABLE::LanguageBrazil, "LanguageBrazil"},
    {TABLE::LanguageNetherlands, "LanguageNetherlands"},
    {TABLE::LanguagePoland, "LanguagePoland"},
    {TABLE::LanguageRussian, "LanguageRussian"},
    {TABLE::LanguageIsrael, "LanguageIsrael"},
    {TABLE::LanguageMax, "LanguageMax"},
    {TABLE::StringFilter, "StringFilter"},
    {TABLE::KeyValue, "KeyValue"},
    {TABLE::SkillLevelGauge, "SkillLevelGauge"},
    {TABLE::Buff, "Buff"},
    {TABLE::GameItem, "GameItem"},
    {TABLE::MonsterDropGameItem, "MonsterDropGameItem"},
    {TABLE::EquipLevelUpCost, "EquipLevelUpCost"},
    {TABLE::EquipLevelUp, "EquipLevelUp"},
    {TABLE::EquipMerge, "EquipMerge"},
    {TABLE::EquipDownGrade, "EquipDownGrade"},
    {TABLE::AccountLevel, "AccountLevel"},
    {TABLE::UpgradeNormal, "UpgradeNormal"},
    {TABLE::UpgradeSpecial, "UpgradeSpecial"},
    {TABLE::DailyBonus, "DailyBonus"},
    {TABLE::WelcomeBonus, "WelcomeBonus"},
    {TABLE::Tutorial, "Tutorial"},
    {TABLE::UnlockContents, "UnlockContents"},
    {TABLE::BonusZone, "BonusZone"},
    {TABLE::TrialsMainStage, "TrialsMainStage"},
    {TABLE::StagePrize, "StagePrize"},
    {TABLE::StageSkillGroup, "StageSkillGroup"},
    {TABLE::SetItemSkill, "SetItemSkill"},
    {TABLE::RateUs, "RateUs"},
    {TABLE::GrowthFundReward, "GrowthFundReward"},
    {TABLE::ChampionLeagueSkillPlayer, "ChampionLeagueSkillPlayer"},
    {TABLE::SkillDoubleLevelUp, "SkillDoubleLevelUp"},
    {TABLE::Mode, "Mode"},
    {TABLE::ModeStage, "ModeStage"},
    {TABLE::ModeStageChampionLeague, "ModeStageChampionLeague"},
    {TABLE::Item, "Item"},
    {TABLE::ItemCurrency, "ItemCurrency"},
    {TABLE::ItemFlight, "ItemFlight"},
    {TABLE::ItemChip, "ItemChip"},
    {TABLE::ItemEquip, "ItemEquip"},
    {TABLE::ItemMaterial, "ItemMaterial"},
    {TABLE::ItemCharacter, "ItemCharacter"},
    {TABLE::ItemRandomBox, "ItemRandomBox"},
    {TABLE::Unit, "Unit"},
    {TABLE::UnitPlayer, "UnitPlayer"},
    {TABLE::UnitMonster, "UnitMonster"},
    {TABLE::Bullet, "Bullet"},
    {TABLE::BulletPlayer, "BulletPlayer"},
    {TABLE::Skill, "Skill"},
    {TABLE::SkillAdmin, "SkillAdmin"},
    {TABLE::SkillPlayer, "SkillPlayer"},
    {TABLE::SkillUltimate, "SkillUltimate"},
    {TABLE::SkillItem, "SkillItem"},
    {TABLE::SkillChampionLeague, "SkillChampionLeague"},
    {TABLE::SkillTrialsMain, "SkillTrialsMain"},
    {TABLE::Mission, "Mission"},
    {TABLE::MissionDaily, "MissionDaily"},
    {TABLE::MissionWeekly, "MissionWeekly"},
    {TABLE::MissionAchievement, "MissionAchievement"},
    {TABLE::MissionSevenDayChallenge, "MissionSevenDayChallenge"},
    {TABLE::MissionPointReward, "MissionPointReward"},
    {TABLE::MissionRotatePointReward, "MissionRotatePointReward"},
    {TABLE::MissionDailyPointReward, "MissionDailyPointReward"},
    {TABLE::MissionWeeklyPointReward, "MissionWeeklyPointReward"},
    {TABLE::MissionSevenDayChallengePointReward, "MissionSevenDayChallengePointReward"},
}};
// These values are the upper half of the grouped table ids: 0x20004 >> 16 is 2, which is found
// here as "Item".
constexpr std::array<std::pair<GROUP, std::string_view>, 8> kGROUPNames{{
    {GROUP::None, "None"},
    {GROUP::Mode, "Mode"},
    {GROUP::Item, "Item"},
    {GROUP::Unit, "Unit"},
    {GROUP::Bullet, "Bullet"},
    {GROUP::Skill, "Skill"},
    {GROUP::Mission, "Mission"},
    {GROUP::MissionPointReward, "MissionPointReward"},
}};
// A code added to the enumeration needs a pair here too, or its text becomes a bare number.
constexpr std::array<std::pair<Error, std::string_view>, 9> kErrorNames{{
    {Error::Success, "Success"},
    {Error::LinkNameNotFound, "LinkNameNotFound"},
    {Error::InputDataIsNull, "InputDataIsNull"},
    {Error::TableNotFound, "TableNotFound"},
    {Error::DuplicatedIndex, "DuplicatedIndex"},
    {Error::AllocateDataFailed, "AllocateDataFailed"},
    {Error::LinkOneIsOnlyOneLink, "LinkOneIsOnlyOneLink"},
    {Error::LinkDictionaryDuplicatedIndex, "LinkDictionaryDuplicatedIndex"},
    {Error::DuplicateFilterKey, "DuplicateFilterKey"},
}};

// E is deduced from both the array and the value, so searching one enumeration's names with
// another's value does not compile.
template <class E, size_t N>
std::optional<std::string_view> Find(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    // A linear scan, at most 73 comparisons for a table id. If a value were listed twice, the
    // first pair would win.
    for (const auto& [v, name] : names)
        if (v == value) return name;
    // An empty optional keeps an unknown value apart from the member called None: id 0 gives
    // "None", while id 111, which has no member, gives nothing.
    return std::nullopt;
}

// Takes the finished lookup along with the value, since the number is needed only when the lookup
// found nothing.
template <class E>
std::string Text(std::optional<std::string_view> name, E value) {
    // Copies the name into a string of its own, so the caller may change or keep it freely.
    if (name) return std::string(*name);
    // The cast is required because a scoped enumeration does not convert to a number by itself. An
    // unlisted id 0x50007 comes out as "327687".
    return std::to_string(static_cast<int64_t>(value));
}

}  // namespace

// The views point at string literals, which live as long as the program, so callers may keep them.
std::optional<std::string_view> NameOf(TABLE table) { return Find(kTABLENames, table); }
std::optional<std::string_view> NameOf(GROUP group) { return Find(kGROUPNames, group); }
std::optional<std::string_view> NameOf(Error error) { return Find(kErrorNames, error); }
// The overloads are chosen by the argument's type, so a raw integer must first be cast to the
// right enumeration.
std::string ToText(TABLE table) { return Text(NameOf(table), table); }
std::string ToText(GROUP group) { return Text(NameOf(group), group); }
std::string ToText(Error error) { return Text(NameOf(error), error); }

}  // namespace tamrelData::rtDataEnum
