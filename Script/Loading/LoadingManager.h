#pragma once
// The root of the scene "Loading", through which every move between the
// title, the lobby and the battles passes. Its first frame frees memory,
// parks every pooled object and silences the sound; then, toward a battle,
// it preloads the stage's monsters, AI files, path files and bullet
// templates, and toward the lobby it drops the battle caches, fetches the
// maintenance document and, after a battle, refreshes the server data the
// battle may have changed. The target scene comes from the player model's
// hand-off value.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

class StageInfo;
class AIInfo;
class BulletAttackInfo;
namespace qlData {
class rtDataUnit;
}

class LoadingManager : public eng::Component {
public:
    struct stPreLoadingUnit {
        const qlData::rtDataUnit* data = nullptr;
        int32_t nMaxCount = 0;
    };
    // What a stage asks to preload: templates by name (first-seen order) and AI file names (once each).
    struct StagePreload {
        std::vector<std::pair<std::string, stPreLoadingUnit>> units;
        std::vector<std::string> aiFiles;
    };
    // What the cached AI files ask to preload: path files, and bullet templates with their counts.
    struct AIPreload {
        std::vector<std::string> pathFiles;
        std::vector<std::string> bulletFiles;
        std::vector<std::pair<std::string, int32_t>> bulletTemplates;
    };
    using UnitLookup = std::function<const qlData::rtDataUnit*(int32_t monsterIndex)>;
    using BulletLookup = std::function<std::shared_ptr<BulletAttackInfo>(const std::string& name)>;

    // Consecutive spawn pairs of each zone: the first entry's template takes
    // both counts (a boss counts 1), the largest over all pairs.
    static StagePreload PlanStagePreload(const StageInfo& stage, const UnitLookup& findUnit);
    static AIPreload PlanAIPreload(const std::vector<std::shared_ptr<AIInfo>>& aiFiles, const BulletLookup& bullets);

    virtual eng::Routine coStartProgress();
    eng::Routine coStartPreLoading();
    eng::Routine coStartPreLoadStage(const StageInfo& stage);
    eng::Routine coStartPreLoadAI();
    eng::Routine coStartServerDataLoading();
    eng::Routine coStartServerDataLoadingForGameToLobby();
    eng::Routine coStartSceneLoad();

protected:
    void Start() override;
};
