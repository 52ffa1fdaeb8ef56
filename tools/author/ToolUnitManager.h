#pragma once
// The tools' test monsters: the moving ones, updated each frame from last to
// first, and the parked ones, handed out again before a new one is made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/author/ToolCameraControl.h"
#include "tools/author/ToolUnitMonster.h"

namespace ZM4Tool {

class ToolUnitManager {
public:
    // Makes a monster of the model template name (the test monster's model).
    using MonsterFactory = std::function<std::unique_ptr<ToolUnitMonster>(const std::string& name)>;
    using MoveDoneEvent = std::function<void(ToolUnitMonster*)>;

    ToolUnitManager(const ToolCameraControl& camera, MonsterFactory factory);

    // A parked monster when there is one (whatever its template), else a new one.
    ToolUnitMonster* GetMonster(const std::string& name);
    // Starts a monster on the path with the row offset and start delay, shown and listed as moving.
    ToolUnitMonster* OnCreateMonster(const std::string& name, std::shared_ptr<const PathInfo> path, float rowOffset,
                                     float startDelay);
    // One frame of every moving monster, from last to first.
    void OnUpdate();

    const std::vector<ToolUnitMonster*>& GetMovingList() const { return m_listMonster; }
    size_t GetParkedCount() const { return m_stackInactive.size(); }
    // How many monsters were ever made (parked ones reused are not counted again).
    size_t GetCreatedCount() const { return m_listOwned.size(); }

    MoveDoneEvent EventMoveDone;

private:
    void OnMonsterMoveDone(ToolUnitMonster* monster);

    const ToolCameraControl& m_CameraControl;
    MonsterFactory m_Factory;
    // Every monster made; the moving list and the parked stack point into it.
    std::vector<std::unique_ptr<ToolUnitMonster>> m_listOwned;
    std::vector<ToolUnitMonster*> m_listMonster;
    std::vector<ToolUnitMonster*> m_stackInactive;
};

}  // namespace ZM4Tool
