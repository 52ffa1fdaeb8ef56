#include "Script/Game/Stage/AlertControl.h"

#include <algorithm>
#include <string>

#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Camera/GameCameraControl.h"
#include "Script/Game/Level/PathInfo.h"
#include "Script/Game/Level/StageInfo.h"
#include "Script/Resource/GameResourceManager.h"
#include "platform/Log.h"

namespace {

// The path named by the first act of the AI file's first phase; empty when
// the file has no phase or act, or the act names no path.
const std::string* FirstActPath(const AIInfo* ai) {
    if (!ai || ai->m_listAIPhaseInfo.empty() || !ai->m_listAIPhaseInfo.front()) return nullptr;
    const AIPhaseInfo& phase = *ai->m_listAIPhaseInfo.front();
    if (phase.m_listAIActInfo.empty() || !phase.m_listAIActInfo.front()) return nullptr;
    return &phase.m_listAIActInfo.front()->m_strPathFileName;
}

void WarnFallback(const SpawnInfo& spawn, const std::string& why) {
    eng::Log::Warning("[StageManager] the alert of spawn " + std::to_string(spawn.m_nIndex) +
                      " is shown at the spawn's position: " + why);
}

}  // namespace

void AlertControl::SetInfo(AlertType type, const SpawnInfo& spawn, const GameCameraControl* camera) {
    m_eAlertType = type;
    m_fAlertTime = std::max(0.0f, spawn.m_fSpawnTime - 1.0f);
    m_vAlertPos = eng::Vector3(spawn.m_vPos.x, spawn.m_vPos.y, 0);
    m_vAlertDir = eng::Vector3(0, -1, 0);

    GameResourceManager* resources = GameResourceManager::Instance();
    if (!resources) return;
    std::shared_ptr<AIInfo> ai = resources->GetAIInfo(spawn.m_strAIFileName);
    const std::string* path = FirstActPath(ai.get());
    if (!path) {
        WarnFallback(spawn, "the AI file \"" + spawn.m_strAIFileName + "\" has no phase with an act");
        return;
    }
    // A first act without a path starts where the spawn stands: its position is the alert's place.
    if (path->empty()) return;
    if (!camera) {
        WarnFallback(spawn, "no battle camera to place the path \"" + *path + "\"");
        return;
    }
    std::shared_ptr<PathInfo> info =
        resources->GetPathInfo(*path, camera->GetCameraHalfWidth(), camera->GetCameraHalfHeight());
    if (!info || info->m_listPathInfo.empty()) {
        WarnFallback(spawn, "the path \"" + *path + "\" of the AI file \"" + spawn.m_strAIFileName + "\" has no nodes");
        return;
    }
    m_vAlertPos = info->m_vAlertPoint;
    m_vAlertDir = info->m_vAlertDir;
}

bool AlertControl::OnUpdate(float zoneClock) {
    if (zoneClock < m_fAlertTime) return false;
    if (EventAlert) EventAlert(m_eAlertType, m_vAlertPos, m_vAlertDir);
    return true;
}
