/*
 * Fills an equipment description from a template row. UIEquipInfo::SetInfo writes the header
 * labels, hands each grade row the template of its own grade from the same grade group, and passes
 * the set's bonus list to the set panel. Both kinds of row take their text from a
 * GetEquipActiveOptionDescription, which picks the format arguments by skill and buff type, so the
 * localized strings must expect the arguments chosen there. The worn count is read from
 * PlayerGameInfo during the call, so a later change of equipment shows after the next SetInfo.
 */
#include "Script/Equip/UIEquipInfo.h"

#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataSkill.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UI.h"

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::ActiveOption;
using tamrelData::CommDefine::BuffType;
using tamrelData::CommDefine::SkillType;

namespace {

const eng::Color kActiveText{1, 1, 1, 1};
const eng::Color kInactiveText{56 / 255.0f, 59 / 255.0f, 66 / 255.0f, 1};

float Per(double v) { return UIFunction::GetAbilityPerString(v); }

// Looks at the first linked buff and ignores further links. The result is null for a null skill,
// an empty list or a null first link, so callers test it before use.
const qlData::rtDataBuff* FirstBuff(const qlData::rtDataSkill* skill) {
    return skill && !skill->linkBuff.m_listLinks.empty() ? skill->linkBuff.m_listLinks.front() : nullptr;
}

// The two images are exact opposites, so one of them stands for the state at any time. The text is
// written in both states; an inactive row stays readable in the dimmer colour.
void ShowRow(eng::Image* on, eng::Image* off, eng::TextLabel* text, const std::string& description, bool active) {
    IUITools::SetActive(on, active);
    IUITools::SetActive(off, !active);
    if (text) {
        text->SetText(description);
        text->SetColor(active ? kActiveText : kInactiveText);
    }
}

}  // namespace

std::string UIEquipInfo::GetEquipActiveOptionDescription(const qlData::rtDataItemEquip* row) {
    if (!row) return "-";
    const std::string format = TamrelDataManager::ToLocalize(row->m_strActiveOptionDescription);
    switch (row->m_eActiveOptionType) {
        case ActiveOption::AO_Skill: {
            const qlData::rtDataSkill* skill = row->linkSkill.m_linkData;
            const qlData::rtDataBuff* buff = FirstBuff(skill);
            if (skill && skill->m_eSkillType == SkillType::ST_UseBuff && buff) {
                // The buff type is tested before the ability type, so a buff of this type takes
                // two values whatever its ability is.
                if (buff->m_eBuffType == BuffType::BT_ReduceDmgDown)
                    return textformat::Format(format, Per(row->m_nValue1), Per(row->m_nValue2));
                // The cooldown value goes in as stored, without the Per conversion used by the
                // other buffs.
                if (buff->m_eAbilityType == AbilityType::AT_CoolTimeDown)
                    return textformat::Format(format, row->m_nValue1);
                // These values are shown with the sign flipped: a stored -20 reaches Per as 20.
                // The cast comes first, so the negation happens in floating point.
                if (buff->m_eAbilityType == AbilityType::AT_AtkSpeedPer ||
                    buff->m_eAbilityType == AbilityType::AT_ReduceDmgPer)
                    return textformat::Format(format, Per(-static_cast<double>(row->m_nValue1)));
            }
            // The first argument comes from the skill row and the second from the equipment row;
            // swapping them would still compile.
            if (skill && skill->m_eSkillType == SkillType::ST_ArmorPiercing)
                return textformat::Format(format, skill->m_nValue1, row->m_nValue1);
            // Fallback for the remaining skills, including a missing skill or a buff skill without
            // a linked buff.
            return textformat::Format(format, Per(row->m_nValue1));
        }
        case ActiveOption::AO_AddActive:
        case ActiveOption::AO_ChipReward: return textformat::Format(format, Per(row->m_nValue1));
        default: return "-";
    }
}

std::string UIEquipSetItemSkillListItem::GetEquipActiveOptionDescription(const qlData::rtDataSetItemSkill* row) {
    // A null row and a row without a linked skill both end as "-", since the switch below needs
    // the skill's type.
    const qlData::rtDataSkill* skill = row ? row->linkSkill.m_linkData : nullptr;
    if (!skill) return "-";
    const std::string format = TamrelDataManager::ToLocalize(row->m_strDescription);
    switch (skill->m_eSkillType) {
        case SkillType::ST_UseBuff: {
            const qlData::rtDataBuff* buff = FirstBuff(skill);
            // Both heal texts start with m_dValue1 unconverted. They differ in the second
            // argument: a ratio of HP goes through Per, a flat HP amount is printed as stored.
            if (buff && buff->m_eBuffType == BuffType::BT_Heal && buff->m_eAbilityType == AbilityType::AT_HpPer)
                return textformat::Format(format, row->m_dValue1, Per(row->m_nValue1));
            if (buff && buff->m_eBuffType == BuffType::BT_Heal && buff->m_eAbilityType == AbilityType::AT_Hp)
                return textformat::Format(format, row->m_dValue1, row->m_nValue1);
            if (buff && buff->m_eBuffType == BuffType::BT_ReduceDmgDown)
                return textformat::Format(format, Per(row->m_nValue1), Per(row->m_nValue2));
            return textformat::Format(format, Per(row->m_nValue1));
        }
        case SkillType::ST_UseHPHealSkillPlusValue: return textformat::Format(format, Per(row->m_nValue1));
        case SkillType::ST_SpecialBullet: return textformat::Format(format, row->m_dValue1);
        default: return "-";
    }
}

void UIEquipItemSkillListItem::SetInfo(const qlData::rtDataItemEquip* row, bool active) {
    // A null row is forced inactive, so a grade without a template reads "-" in the dim colour
    // even if the caller passes true.
    ShowRow(m_imgSkillActive.Get(), m_imgSkillInactive.Get(), m_textSkillDescription.Get(),
            row ? UIEquipInfo::GetEquipActiveOptionDescription(row) : "-", row && active);
}

void UIEquipSetItemSkillListItem::SetInfo(const qlData::rtDataSetItemSkill* row, bool active) {
    const bool on = row && active;
    if (eng::SceneObject* o = m_objSkillActive.Get()) o->SetActive(on);
    if (eng::SceneObject* o = m_objSkillInactive.Get()) o->SetActive(!on);
    if (eng::TextLabel* text = m_textSkillDescription.Get()) {
        text->SetText(row ? GetEquipActiveOptionDescription(row) : "-");
        text->SetColor(on ? kActiveText : kInactiveText);
    }
}

void UIEquipSetItemSkillInfo::SetInfo(const std::vector<const qlData::rtDataSetItemSkill*>& list) {
    // The set id and name are taken from the first entry, so it must exist. Returning here leaves
    // the panel's previous content, which is why UIEquipInfo::SetInfo hides the panel for an empty
    // list.
    if (list.empty() || !list.front()) return;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const int32_t worn =
        player ? GlobalFunction::GetEquipedSetItemCount(list.front()->m_nSetId, player->GetEquipedItemEquipInfo()) : 0;
    // Lights the markers from the left: with 3 pieces worn, indexes 0 to 2 are on and the rest
    // off. The number of markers also serves as the total in the label, as in "(3/6)".
    for (size_t i = 0; i < m_arrObjEquipedEquipItem.size(); ++i)
        if (eng::SceneObject* o = m_arrObjEquipedEquipItem[i].Get()) o->SetActive(static_cast<int32_t>(i) < worn);
    IUITools::SetLabelText(m_textEquipedEquipItemNameAndCount,
                           TamrelDataManager::ToLocalize(list.front()->m_strViewName) + " (" + std::to_string(worn) +
                               "/" + std::to_string(m_arrObjEquipedEquipItem.size()) + ")");
    for (const auto& entry : m_arrUIEquipSetItemSkillItem) {
        UIEquipSetItemSkillListItem* row = entry.Get();
        if (!row) continue;
        // Rows are matched by their piece count and not by position, and the first match wins. A
        // row without a match gets null and shows "-".
        const qlData::rtDataSetItemSkill* found = nullptr;
        for (const auto* skill : list)
            if (skill && skill->m_nSetCount == row->m_nSetItemCount) {
                found = skill;
                break;
            }
        // Bonuses add up: with 4 pieces worn, the rows for 2 and 4 are active and the row for 6 is
        // not.
        row->SetInfo(found, found && worn >= found->m_nSetCount);
    }
    // A set with more bonus counts than the panel has rows shows the rows it has.
    for (const auto* skill : list) {
        bool shown = false;
        for (const auto& entry : m_arrUIEquipSetItemSkillItem)
            shown = shown || (entry.Get() && skill && entry->m_nSetItemCount == skill->m_nSetCount);
        if (!shown && skill)
            eng::Log::Warning("[Equip] set " + std::to_string(skill->m_nSetId) + " has a bonus for " +
                              std::to_string(skill->m_nSetCount) + " pieces, which the panel has no row for");
    }
}

void UIEquipInfo::SetInfo(const qlData::rtDataItemEquip* row) {
    // Stored even when null, but a null row then leaves the labels as they were.
    m_dataItemEquip = row;
    if (!row) return;
    const int grade = static_cast<int>(row->m_eEquipGrade);
    IUITools::SetSpriteAtlas(m_arrTopFrame, UIFunction::GetEquipInfoTopFrameName(grade));
    IUITools::SetLabelText(m_textEquipGrade, TamrelDataManager::ToLocalize(UIFunction::GetEquipGradeStringKey(grade)));
    IUITools::SetLabelText(m_textEquipName, TamrelDataManager::ToLocalize(row->m_strViewName));
    if (UIItemEquip* tile = m_UIItemEquip.Get()) tile->SetData(row);
    // A template has no level of its own, so the range starts at 1. UIEquipItemInfo overwrites
    // this label with the owned item's level after calling this method.
    IUITools::SetLabelText(m_textEquipLevel,
                           textformat::Format(TamrelDataManager::ToLocalize("$strKey_Equip_Item_Info_Eqiup_Level"), 1,
                                              QLDataManager::GetEquipMaxLevel(row)));
    const AbilityType type = row->GetEquipAbilityType();
    // Without a base ability the icon is hidden and the value blanked, so a reused popup keeps
    // nothing from the item shown before.
    IUITools::SetActive(m_imgEquipStatusTypeIcon, type != AbilityType::AT_None);
    if (type != AbilityType::AT_None)
        IUITools::SetSpriteAtlas(m_imgEquipStatusTypeIcon,
                                 UIFunction::GetEquipStatusTypeIconName(static_cast<int>(type)));
    IUITools::SetLabelText(m_textEquipStatusValue,
                           type == AbilityType::AT_None ? std::string() : std::to_string(row->GetBaseAbilityValue()));
    IUITools::SetLabelText(m_textEquipDescription, TamrelDataManager::ToLocalize(row->m_strDescription));
    const auto& group = QLDataManager::GetDataItmEquipGradeGroup(row->m_nGradeGroupId);
    for (const auto& entry : m_arrEquipSkillListItem) {
        UIEquipItemSkillListItem* option = entry.Get();
        if (!option) continue;
        const qlData::rtDataItemEquip* found = nullptr;
        for (const auto* r : group)
            if (r && r->m_eEquipGrade == option->m_eEquipGrade) {
                found = r;
                break;
            }
        // Options up to the item's own grade are active, and higher ones are described but dimmed.
        // The comparison relies on EquipGrade values rising with the grade.
        option->SetInfo(found, found && option->m_eEquipGrade <= row->m_eEquipGrade);
    }
    const auto& list = QLDataManager::GetDataSetItemSkillList(row->m_nSetId);
    // The height is computed from the constants rather than added to the current size, so repeated
    // calls do not make the frame grow. With a base of 900 and the default 240 for a set, it is
    // 1140 with a set and 900 without; the width is kept.
    if (eng::UIRect* frame = m_rectTranFrame.Get())
        frame->SetSize({frame->size().x, GetFrameHeight() + (list.empty() ? 0.0f : GetSetItemSkillFrameHeight())});
    if (UIEquipSetItemSkillInfo* set = m_UIEquipSetItemSkillInfo.Get()) {
        set->sceneObject()->SetActive(!list.empty());
        if (!list.empty()) set->SetInfo(list);
    }
}
