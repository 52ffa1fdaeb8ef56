/*
 * Drives the intro as one routine that runs beside the cut-scene: title loading, choice of stage
 * 1, preloading, then the tutorial reports and the scene load. The two sides meet only in
 * m_bIntroDone, which an animation event sets and the routine polls once per frame. Server replies
 * are fed into the player model before the first stage is loaded.
 */
#include "Script/Intro/IntroManager.h"

#include "Script/Data/QLDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Game/Level/Levelnfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Title/TitleLoading.h"
#include "framework/ui/AnimationEvent.h"
#include "framework/ui/AudioManager.h"
#include "platform/Log.h"

void IntroManager::OnIntroStart() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_introcutscene");
}

void IntroManager::OnIntroDone() { m_bIntroDone = true; }

eng::Routine IntroManager::coStartProgress() {
    // Registered before the first co_await, because the wait further down depends on intro_done
    // being delivered.
    if (m_aniEvent) {
        m_aniEvent->AddEvent("intro_start", AniCallback(this, &IntroManager::OnIntroStart));
        m_aniEvent->AddEvent("intro_done", AniCallback(this, &IntroManager::OnIntroDone));
    }
    m_TitleLoading = sceneObject()->AddComponent<TitleLoading>();
    co_await m_TitleLoading->coInitLoading();

    PlayerGameInfo* player = PlayerGameInfo::Instance();
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!player || !client) co_return;
    const qlData::rtDataStage* stage = player->GetSelectedStageData();
    // The selected stage is kept only if its number is 1; otherwise the first table row numbered 1
    // is taken.
    if (!stage || stage->m_nStageNum != 1) {
        stage = nullptr;
        const tamrelData::rtDataMethod* method = QLDataManager::GetMethod();
        if (const auto* table = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::ModeStage) : nullptr) {
            for (const auto& [index, row] : *table) {
                const auto* s = dynamic_cast<const qlData::rtDataStage*>(row);
                if (s && s->m_nStageNum == 1) {
                    stage = s;
                    break;
                }
            }
        }
    }
    co_await eng::NextFrame{};
    if (!stage) {
        eng::Log::Error("[IntroManager] no stage 1 in the stage table");
        co_return;
    }
    player->GetLevelInfo().LoadLevelInfo(stage);
    player->SetSceneFromScene(SceneFromSceneType::SFST_ToStageGame);
    co_await coStartPreLoading();

    while (!m_bIntroDone) co_await eng::NextFrame{};

    // Replies can arrive after the model is gone, so the callbacks go through this handle and the
    // raw player pointer is not used from here on.
    eng::Ref<PlayerGameInfo> model(player);
    // Shared between the routine and the callback, so the flag stays valid whichever ends first.
    auto completed = std::make_shared<bool>(false);
    co_await client->coSendTutorialComplete(tamrelData::CommDefine::TutorialType::TT_Start,
                                            [model, completed](const JsonPtr& data) {
                                                if (PlayerGameInfo* p = model.Get()) p->UpdateGameInfo(data);
                                                *completed = true;
                                            });
    // A failure shows the error box and leaves the intro here (its OK restarts at the title).
    while (!*completed) co_await eng::NextFrame{};
    // Unlike the report before it, this one has no completion flag: the scene load starts once the
    // send routine returns.
    co_await client->coSendTutorialGamePlay([model](const JsonPtr& data) {
        if (PlayerGameInfo* p = model.Get()) p->UpdateGameInfo(data);
    });
    co_await coStartSceneLoad();
}
