/*
 * Brings the app up in two passes and then hands over to routines. Awake applies display settings,
 * sets the file key and hides the scene's parts; Start registers resources, loads options and
 * template data, readies the player and the network client, and starts coShowCI. That routine asks
 * the server whether the device is known and either awaits StartIntro or starts coShowLoading;
 * each of these runs the gate first and finishes by loading another scene. Requests go through the
 * TitleLoading component that Start adds, which reports progress back through a callback.
 */
#include "Script/Title/TitleManager.h"

#include "Script/Auth/FirebaseAuth.h"
#include "Script/Common/Ads.h"
#include "Script/Common/GlobalFunction.h"
#include "Script/Common/Option.h"
#include "Script/Common/QLSystem.h"
#include "Script/Common/UIScreenBlock.h"
#include "Script/Data/CommDefine.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/NetworkPacketDataType.h"
#include "Script/Network/WebNetworkGame.h"
#include "Script/Resource/GameResourceManager.h"
#include "Script/Title/TitleLoading.h"
#include "framework/core/SerializerLib.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PopupSystem.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/UI.h"

// Goes through QLSystem, so without an instance the call leaves only the log line.
void TitleManager::RestartTitle() {
    eng::Log::Info("[TitleManager] starting the title again");
    if (QLSystem* system = QLSystem::Instance()) system->OnGotoTitle(nullptr);
}

// Can run more than once in a process, since RestartTitle brings the scene up again.
void TitleManager::Awake() {
    eng::Engine& engine = eng::Engine::Get();
    Tamrel::SetResolution(GlobalFunction::RESOLUTION_SCREEN_WIDTH, GlobalFunction::RESOLUTION_SCREEN_HEIGHT,
                          Tamrel::ResolutionStandardType::RST_Base);
    Tamrel::SetRunInBackground(false);
    Tamrel::SetSleepTimeOut(-1);
    Tamrel::SetFrameRate(60);
    // Before any enciphered file is read: the battle definitions and "mb.bytes" depend on it.
    SerializerLib::SetKey(engine.settings().GetString("/security/fileKey"));
    if (QLSystem* system = QLSystem::Instance()) system->Init();

    // Everything stays hidden until the user check has an answer. coShowCI turns the parts on for
    // a known device; the road to "Intro" leaves them off.
    if (m_objCI) m_objCI->SetActive(false);
    if (m_objTitle) m_objTitle->SetActive(false);
    if (m_imgLoadingBar) m_imgLoadingBar->sceneObject()->SetActive(false);
    if (m_textVersion) m_textVersion->SetText("");
    if (m_textLoadingState) m_textLoadingState->SetText("");

    // coShowCI reads the device id back from PlayerGameInfo for the user check, so it has to be
    // stored before Start runs.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) {
        player->SetDeviceType(tamrelData::CommDefine::DeviceType::DT_AOS);
        player->SetDeviceUID(engine.device().uniqueIdentifier);
    }
    if (FirebaseAuth* auth = FirebaseAuth::Instance()) auth->Init();
    if (Ads* ads = Ads::Instance()) ads->Init();
    if (GlobalPopupManager* popups = GlobalPopupManager::Instance()) popups->AllCloseOpenPopup();
}

void TitleManager::Start() {
    eng::Engine& engine = eng::Engine::Get();
    engine.InitAnalytics();
    engine.RecordDesignEvent("Test:DesignEvent:Test", 400);

    // Registration comes first because the blocker prefab is looked up among the registered
    // resources.
    if (GameResourceManager* resources = GameResourceManager::Instance()) {
        resources->InitAndRegister();
        // The scene's input blocker, which the game-server client shows while a start-up request waits.
        if (!UIScreenBlock::Instance())
            if (const eng::Template* block = resources->GetUIPrefab("UIScreenBlock")) block->Instantiate();
    }
    // The two volume rates are read after Option::Load has run; applied earlier, they would be
    // whatever the fields held before the load.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->Init();
        Option::Load();
        audio->SetBGMVolumeRate(Option::g_fAudioBGMVolume);
        audio->SetEffectVolumeRate(Option::g_fAudioEffectVolume);
    }
    // A failed load is logged and the start-up carries on to the player setup and the user check.
    if (!QLDataManager::LoadLocalData()) eng::Log::Error("[TitleManager] the template data did not load");
    if (PlayerGameInfo* player = PlayerGameInfo::Instance()) {
        player->Init(true);
        player->SetTitleLoaded(true);
    }
    // The client must be initialised before coShowCI sends the user check through it.
    if (WebNetworkGame* client = WebNetworkGame::Instance())
        client->Init("", GlobalFunction::WEB_ACCESS_TOKEN_REFRESH_TIME);
    if (m_textVersion) m_textVersion->SetText(engine.device().appVersion);

    m_TitleLoading = sceneObject()->AddComponent<TitleLoading>();
    // The callback holds a Ref and tests it, not a bare this, because a progress report may arrive
    // when the manager is gone.
    eng::Ref<TitleManager> self(this);
    m_TitleLoading->SetEvent([self](float rate, const std::string& state) {
        if (TitleManager* t = self.Get()) t->SetProgressStart(rate, state);
    });
    StartRoutine(coShowCI());
}

// The rate is used directly as the bar's fill. Step 5, TLPS_GameInfo, arrives as 5 / 14, about
// 0.36 of the bar.
void TitleManager::SetProgressStart(float fProgressRate, const std::string&) {
    if (m_imgLoadingBar) m_imgLoadingBar->SetFillAmount(fProgressRate);
}

eng::Routine TitleManager::coShowCI() {
    co_await eng::WaitSeconds(kUserCheckDelay);
    // Shared between this routine and the reply callback, which writes it while the routine is
    // suspended in coRequired.
    auto intro = std::make_shared<bool>(false);
    // The road is chosen only from a reply, so a slow server neither costs a
    // new device its first run nor sends it down the known-device road. A
    // server that cannot be reached is asked again only when the player taps
    // Retry; a refusal's box starts the title again. A check already in
    // flight is left to its sender.
    const std::string device = PlayerGameInfo::Instance() ? PlayerGameInfo::Instance()->GetDeviceUID() : "";
    // Means that a reply came, not that an account exists. Both replies set it; if "no account"
    // did not, coRequired would not take the check as succeeded.
    auto answered = std::make_shared<bool>(false);
    co_await m_TitleLoading->coRequired(
        [device, intro, answered]() -> eng::Routine {
            WebNetworkGame* client = WebNetworkGame::Instance();
            if (!client || client->IsDoingNetworkDataPacket(static_cast<int>(NetworkPacketDataType::NPDT_UserCheck))) {
                *answered = true;
                return eng::Routine{};
            }
            return client->coSendUserCheck(device, [intro, answered](bool exists) {
                *intro = !exists;
                *answered = true;
            });
        },
        answered);
    // The return keeps a new device from running on into the logo and the loading steps once
    // StartIntro has asked for its scene. With exists = false, intro is true and this branch is
    // taken.
    if (*intro) {
        co_await StartIntro();
        co_return;
    }
    if (m_objCI) m_objCI->SetActive(true);
    if (m_objTitle) m_objTitle->SetActive(true);
    while (m_aniCI && m_aniCI->isPlaying()) co_await eng::NextFrame{};
    // The logo goes only after its clip has stopped playing; with no animation wired, the wait
    // above is skipped and the logo is hidden at once.
    if (m_objCI) m_objCI->SetActive(false);
    if (m_imgLoadingBar) m_imgLoadingBar->sceneObject()->SetActive(true);
    // Started as a routine of its own, so coShowCI ends here while the loading goes on.
    StartRoutine(coShowLoading());
}

// The scene changes only after coMaintenance has finished; as long as the gate holds, "Intro" is
// not loaded.
eng::Routine TitleManager::StartIntro() {
    co_await m_TitleLoading->coMaintenance();
    eng::Engine::Get().LoadScene("Intro");
}

// The order matters: the gate, the title sound, the loading steps, a pause of 2 seconds, then the
// scene change. A loading step that waits for ever therefore also keeps the player on the title.
eng::Routine TitleManager::coShowLoading() {
    co_await m_TitleLoading->coMaintenance();
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_title");
    co_await m_TitleLoading->coInitLoading();
    co_await eng::WaitSeconds(kSceneChangeDelay);
    // The origin is recorded before LoadScene, so it is already in place when the next scene
    // starts.
    if (PlayerGameInfo* player = PlayerGameInfo::Instance())
        player->SetSceneFromScene(SceneFromSceneType::SFST_TitleToLobby);
    eng::Engine::Get().LoadScene("Loading");
}
