#pragma once
// What the battle roots of every mode share to speak to the server and open
// their popups: the craft's skills as the run reports list them, and the
// opening of a battle popup by id with an error logged when it cannot be.

#include <string>
#include <vector>

#include "Script/Common/GamePopupManager.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Log.h"

namespace battleroot {

namespace CommDefine = tamrelData::CommDefine;

// One skill of the craft as the run reports list it.
struct SkillEntry final : IActiveSkillInfo {
    explicit SkillEntry(const Skill& skill)
        : index(skill.GetSkillIndex()), level(skill.GetSkillLevel()), category(skill.GetSkillCategory()) {}
    int32_t index, level;
    CommDefine::SkillCategory category;
    int32_t GetSkillIndex() const override { return index; }
    int32_t GetSkillLevel() const override { return level; }
    CommDefine::SkillCategory GetSkillCategory() const override { return category; }
};

inline std::vector<SkillEntry> SkillEntries(const UnitPlayer* craft) {
    std::vector<SkillEntry> list;
    if (craft)
        for (const auto& skill : craft->GetSkillList())
            if (skill) list.emplace_back(*skill);
    return list;
}

inline ActiveSkillList AsList(const std::vector<SkillEntry>& entries) {
    ActiveSkillList list;
    for (const SkillEntry& e : entries) list.push_back(&e);
    return list;
}

template <class P>
P* OpenPopup(GAME_UI_ID id) {
    GamePopupManager* popups = GamePopupManager::Instance();
    P* popup = popups ? dynamic_cast<P*>(popups->OpenPopup(PopupId(id))) : nullptr;
    if (!popup) eng::Log::Error("Battle popup " + std::to_string(PopupId(id)) + " could not be opened");
    return popup;
}

}  // namespace battleroot
