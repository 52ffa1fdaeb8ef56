/*
 * Moves test monsters between a list of moving ones and a stack of parked ones, while a third list
 * owns them all. OnCreateMonster takes a monster from GetMonster and starts it; when its path is
 * over, its event leads to OnMonsterMoveDone, which parks it for reuse.
 */
#include "tools/author/ToolUnitManager.h"

#include <algorithm>

namespace ZM4Tool {

ToolUnitManager::ToolUnitManager(const ToolCameraControl& camera, MonsterFactory factory)
    : m_CameraControl(camera), m_Factory(std::move(factory)) {}

ToolUnitMonster* ToolUnitManager::GetMonster(const std::string& name) {
    if (!m_stackInactive.empty()) {
        ToolUnitMonster* monster = m_stackInactive.back();
        m_stackInactive.pop_back();
        return monster;
    }
    std::unique_ptr<ToolUnitMonster> made = m_Factory(name);
    if (!made) return nullptr;
    // The event holds this manager's address, so the manager must stay in place while its monsters
    // live.
    made->EventMoveDone = [this](ToolUnitMonster* monster) { OnMonsterMoveDone(monster); };
    m_listOwned.push_back(std::move(made));
    return m_listOwned.back().get();
}

ToolUnitMonster* ToolUnitManager::OnCreateMonster(const std::string& name, std::shared_ptr<const PathInfo> path,
                                                  float rowOffset, float startDelay) {
    ToolUnitMonster* monster = GetMonster(name);
    if (!monster) return nullptr;
    monster->OnMovePath(std::move(path), m_CameraControl.GetCameraRect(), rowOffset, startDelay);
    monster->SetVisible(true);
    m_listMonster.push_back(monster);
    return monster;
}

void ToolUnitManager::OnUpdate() {
    // A monster that finishes leaves the list during the walk; walking from the
    // back keeps the ones not yet visited where they are.
    for (size_t i = m_listMonster.size(); i-- > 0;)
        if (i < m_listMonster.size()) m_listMonster[i]->OnUpdate();
}

void ToolUnitManager::OnMonsterMoveDone(ToolUnitMonster* monster) {
    const auto at = std::find(m_listMonster.begin(), m_listMonster.end(), monster);
    // A monster not listed as moving is ignored, so a second report cannot park it twice.
    if (at == m_listMonster.end()) return;
    m_listMonster.erase(at);
    monster->SetVisible(false);
    m_stackInactive.push_back(monster);
    // Raised last, so a handler finds the monster already parked.
    if (EventMoveDone) EventMoveDone(monster);
}

}  // namespace ZM4Tool
