#pragma once
// The battle scene's root: one per battle scene, a subclass per mode. It
// makes every per-battle object when the scene is created (the unit register,
// the zone runner, the run record and the mode's game-flow machine), starts
// the machine before the first frame and ticks it once a frame; nothing else
// of the battle runs from here each frame. It turns the units' reports
// (ultimate, hit, death) into experience, kills, ultimate points, item
// pickups and state changes, flies the craft in and out, lands and launches
// the airship, ducks the music under popups and hands the game back to the
// lobby through the scene "Loading".

#include <functional>
#include <memory>
#include <vector>

#include "Script/Common/ApplicationPauseDone.h"
#include "Script/Data/CommDefine.h"
#include "Script/Game/Stage/StageManagerSeams.h"
#include "framework/ui/AnimationEvent.h"
#include "framework/ui/Fader.h"
#include "platform/Animation.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class FSMGameManager;
class GameCameraControl;
class GamePlayInfo;
class StageBackground;
class StageManager;
class UIGameManager;
class UIPopup;
class Unit;
class UnitManager;
class UnitPlayer;
class Skill;
namespace qlData {
class rtDataGameItem;
class rtDataSkill;
class rtDataSkillPlayer;
}  // namespace qlData

class GameManager : public IApplicationPauseDone, public IStageGameManager {
public:
    using GameModeType = tamrelData::CommDefine::GameModeType;
    using Done = std::function<void()>;
    using SkillPlayerList = std::vector<const qlData::rtDataSkillPlayer*>;

    // Music volume while a popup is open, and the fade's length in seconds.
    static constexpr float kDuckVolume = 0.2f;
    static constexpr float kDuckSeconds = 1.0f;

    // Set by the scene.
    eng::Ref<UIGameManager> m_UIGameManager;
    eng::Ref<GameCameraControl> m_CameraControl;
    eng::Ref<StageBackground> m_StageBackground;
    eng::Ref<eng::SceneObject> m_objAirShip;
    eng::Ref<eng::Animator> m_aniAirShip;
    eng::Ref<AnimationEvent> m_aniEventAirShip;
    eng::Transform* m_tranPlayer = nullptr;
    eng::Transform* m_tranMonster = nullptr;

    GameManager();
    ~GameManager() override;
    // A recorded or replayed run notes the battle's record and its units as the battle ends.
    void OnDestroy() override;

    // ---- per mode --------------------------------------------------------------------------
    GameModeType GetGameModeType() const override = 0;
    virtual void CreateGameModeInit() = 0;
    virtual void SetGameToLobby() = 0;
    virtual bool IsGameOver() const = 0;
    const SkillRowList* GetDataSkillForMonster() const override { return nullptr; }

    // ---- scene hooks -----------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- unit events -----------------------------------------------------------------------
    virtual void OnUseUltimate(Unit* unit, bool on);
    virtual void OnUnitHit(Unit* unit, float damage);
    virtual void OnUnitDead(Unit* unit);
    void OnUseGameItem(const qlData::rtDataGameItem* row, int32_t count);

    // ---- called by the states and the UI ---------------------------------------------------
    void OnPause(bool pause);
    // Writes the mode's way back, restores a changed time scale and loads "Loading" at once.
    virtual void GoToLobby();
    // The same, with the scene change at the frame's end when not at once (for a caller
    // that the scene change would destroy while it runs, such as a popup's close).
    void LeaveForLobby(bool atOnce);
    // The application system's call after the app comes back from the background.
    void OnApplicationPauseDone() override;
    void OnBossBattleStart(Unit* boss);
    virtual void OnStartPlayerAppear(Done done);
    void OnStartPlayerDisappear(Done done);
    void OnStartLandingAirShip(Done done);
    virtual void OnStartFightAirShip(const Done& done);
    void OnStartLevelUpHeal(Skill* firstAid, Done done);
    void OnStartGetAllGameItem(Done done);
    void OnPopupOpen(UIPopup* popup);
    void OnPopupClose(UIPopup* popup);
    // The skill adder: a player skill row goes to the craft (the ultimate lock also locks the ultimate button).
    void AddSkillRowToPlayer(const qlData::rtDataSkill* row);

    StageBackground* GetStageBackground() const { return m_StageBackground.Get(); }
    const SkillPlayerList& GetUsableSkillPlayerInStage() const { return m_listUsableSkillPlayerInStage; }
    UnitManager* GetUnitManager() const { return m_UnitManager.get(); }
    StageManager* GetStageManager() const { return m_StageManager.get(); }
    FSMGameManager* GetFSMGameManager() const { return m_FSMGameManager.get(); }
    GamePlayInfo* GetGamePlayInfo() const { return m_GamePlayInfo.get(); }
    UnitPlayer* GetUnitPlayer() const;
    const eng::Vector3& GetLandingPosition() const { return m_vLandingPosition; }

    // Experience of a kill: e plus its percentage share (1/100,000 units), truncated.
    static int32_t KillExp(int32_t exp, int32_t expPer);
    // A share of an amount in 1/100,000 units, truncated.
    static int64_t Share(int64_t amount, int32_t value1);

protected:
    virtual void CreateStageManager();
    virtual void CollectPlayerSkill();
    virtual eng::Routine coStartPlayerAppear(Done done);
    virtual eng::Routine coStartPlayerDisappear(Done done);
    eng::Routine coStartLandingAirShip(Done done);
    eng::Routine coStartLevelUpHeal(Skill* firstAid, Done done);
    eng::Routine coStartGetAllGameItem(Done done);
    // Flies the craft from where it is to the target over the time, warping it each frame.
    eng::Routine coFlyPlayer(eng::Vector3 target, float seconds, EaseType ease);

    std::unique_ptr<UnitManager> m_UnitManager;
    std::unique_ptr<StageManager> m_StageManager;
    std::unique_ptr<FSMGameManager> m_FSMGameManager;
    std::unique_ptr<GamePlayInfo> m_GamePlayInfo;
    SkillPlayerList m_listUsableSkillPlayerInStage;
    FaderVector3 m_faderMove;
    eng::Vector3 m_vLandingPosition;
    // The zone runner's view of the game flow (the UI root is its own view of the UI).
    std::unique_ptr<IStageGameFlow> m_StageFlow;
};
