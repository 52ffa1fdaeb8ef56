// One seed, one run: the sample stage's zones played by the stage manager
// (with a recording unit manager), the run record's double level-up rolls,
// and the background with its props and the lean against a scripted craft,
// all drawing from the engine's one seeded random source. The same seed and
// frame count give the same digest twice; another seed gives another.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Background/BGLooping.h"
#include "Script/Game/Background/BGRandomProp.h"
#include "Script/Game/Background/BackgroundTemplates.h"
#include "Script/Game/Background/StageBG.h"
#include "Script/Game/Background/StageBackground.h"
#include "Script/Game/Background/StageSpeedChange.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Game/Stage/StageManager.h"
#include "Script/Resource/GameResourceManager.h"
#include "tests/support/BattleTestBed.h"
#include "tests/support/SampleBattle.h"

namespace {

using tamrelData::CommDefine::MonsterType;
using tamrelData::rtDataEnum::TABLE;

// Puts a callback into the engine's own update loop, so the stage advances inside the same frames
// that move the background. An empty callback is skipped.
class Ticker : public eng::Component {
public:
    std::function<void()> EventFrame;
    void Update() override {
        if (EventFrame) EventFrame();
    }
};

// Hashes every create request with the zone clock.
struct HashingUnits : IStageUnitManager {
    // A reference to the run's one digest: spawn requests go in as they happen, and the final
    // figures follow after the last frame.
    samplebattle::StateHash& hash;
    // Must be set before the first spawn, since OnCreateMonster reads the clock through it. It
    // can't be a constructor argument because the stage manager itself takes this object when it
    // is built.
    const StageManager* stage = nullptr;
    explicit HashingUnits(samplebattle::StateHash& h) : hash(h) {}
    // The order of calls counts as well as their content, so a spawn that comes a frame later
    // changes the digest. Returning null means that no monster is made.
    UnitMonster* OnCreateMonster(const SpawnInfo& spawn, float rowInterval, int32_t index) override {
        hash.Add(static_cast<uint64_t>(spawn.m_nMonsterIndex));
        hash.Add(rowInterval);
        hash.Add(static_cast<uint64_t>(index));
        hash.Add(stage->GetZonePlayTime());
        return nullptr;
    }
};

// Plays one complete run in a fresh engine and returns its digest. Both data managers are emptied
// before and after, so a second call in the same process starts as the first did.
uint64_t PlayRun(uint64_t seed, int frames) {
    battletest::BattleTestBed bed(battletest::BattleTestBedOptions{720, 1280, seed});
    TamrelDataManager::Unload();
    QLDataManager::Clear();
    bed.engine().device().systemLanguage = "English";
    // An EXPECT, because googletest's ASSERT macros return without a value and can't be used in a
    // function that returns one.
    EXPECT_TRUE(QLDataManager::LoadLocalData()) << "build the content target first";
    RegisterStageBackgroundTemplates(bed.engine().resources());
    GameResourceManager::Instance()->InitAndRegister();
    const auto* mode =
        dynamic_cast<const qlData::rtDataMode*>(QLDataManager::GetMethod()->GetData(TABLE::ModeStage, 1));
    Levelnfo level;
    level.LoadLevelInfo(mode);

    samplebattle::StateHash hash;
    auto* background = bed.engine().CreateObject("StageBackground")->AddComponent<StageBackground>();
    background->m_camera = bed.cameraControl().GetCamera();
    background->SetInfoForInGame(&bed.cameraControl(), mode, false);
    HashingUnits units(hash);
    StageManager stage(nullptr, nullptr, &units, &bed.cameraControl());
    // Closes the circle between the two objects; it has to come before OnStart and the first
    // frame.
    units.stage = &stage;
    stage.SetInfo(&level.GetStageInfo());
    ApplyStageSpeedChange(background, StageSpeedMoment::Ready, stage);
    stage.OnStart();
    StageGamePlayInfo record;
    record.Init(nullptr, mode);
    record.OnChangeZone(stage.GetZoneIndex());

    int frame = 0;
    auto* ticker = bed.engine().CreateObject("Ticker")->AddComponent<Ticker>();
    // Captures the locals by reference. The ticker belongs to the engine in bed, which is declared
    // first and so outlives them; that is why the callback is cleared once the frames are done.
    ticker->EventFrame = [&] {
        ++frame;
        stage.OnUpdate();
        // The last zone is left as it is when done. For the others the order matters: ZoneDone is
        // applied while the stage still stands on the old zone, ZonePlayStart once it stands on
        // the new one.
        if (stage.IsZonePlayDone() && !stage.IsLastZone()) {
            ApplyStageSpeedChange(background, StageSpeedMoment::ZoneDone, stage);
            stage.OnStartNextZone();
            record.OnChangeZone(stage.GetZoneIndex());
            ApplyStageSpeedChange(background, StageSpeedMoment::ZonePlayStart, stage);
        }
        // The scripted craft swings between -2 and 2 on a sine, one full swing in about 628
        // frames. At frame 10 x is 2 * sin(0.1), about 0.2; near frame 157 it reaches 2.
        if (frame % 10 == 0) {
            const float x = 2.0f * std::sin(static_cast<float>(frame) * 0.01f);
            background->OnPlayerMove({0.05f, 0, 0}, {x, -3, 0});
        }
        // With 1800 frames this runs 60 times: 20 elite kills (frames 90, 180 and so on), 40
        // normal ones and 60 * 7 = 420 experience. The flag given to the probability update
        // alternates, false at frame 30 and true at 60.
        if (frame % 30 == 0) {
            record.AddMonsterKillCount(frame % 90 == 0 ? MonsterType::MT_Elite : MonsterType::MT_Normal);
            record.AddGetExp(7);
            if (record.IsSkillDoubleLevelUpable(stage.GetZoneIndex()))
                record.OnUpdateSkillDoubleLevelUpProbability(frame % 60 == 0);
        }
    };
    bed.Step(frames);
    ticker->EventFrame = nullptr;

    // Applied before the figures below are read, so its result is part of the digest.
    record.SetExpApply();
    hash.Add(static_cast<uint64_t>(record.GetExp()));
    hash.Add(static_cast<uint64_t>(record.GetSkillDoubleLevelUpProbability()));
    hash.Add(static_cast<uint64_t>(record.GetSkillDoubleLevelUpNoCount()));
    hash.Add(static_cast<uint64_t>(record.GetAddUserExp()));
    hash.Add(static_cast<uint64_t>(stage.GetZoneIndex()));
    const StageBG* bg = background->GetStageBG();
    for (const BGLooping* layer : bg->m_arrBGLooping) hash.Add(layer->transform()->localPosition());
    // The instance count goes in ahead of the props' places and sizes, so a difference in the
    // number made shows even where the active props agree.
    for (const auto& info : bg->GetRandomPropInfos()) {
        hash.Add(static_cast<uint64_t>(info->GetInstanceCount()));
        for (const BGRandomProp* prop : info->GetActiveProps()) {
            hash.Add(prop->transform()->localPosition());
            hash.Add(prop->transform()->localScale());
        }
    }
    QLDataManager::Clear();
    TamrelDataManager::Unload();
    return hash.Value();
}

// The second run with seed 7 follows in the same process, so state left over from the first would
// show as a different digest. The run with seed 8 guards against a digest that ignores the random
// draws, which would pass the first check without proving anything.
TEST(RunDeterminismTest, TheSameSeedGivesTheSameRecordSpawnsAndBackground) {
    const uint64_t first = PlayRun(7, 1800);
    EXPECT_EQ(PlayRun(7, 1800), first);
    EXPECT_NE(PlayRun(8, 1800), first) << "the digest sees the draws";
}

}  // namespace
