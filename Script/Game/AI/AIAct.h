#pragma once
// One act of an AI phase at run time: it plays the act's animation, may move
// the monster along a path file, drives the act's boss script, and fires the
// act's bullet entries on their cycle while the monster is attacking. Acts
// come from the AI control's pool and are set up again for every use.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Script/Game/AI/AIInfo.h"
#include "platform/Math.h"

class AIBossScript;
class AIUnitMonster;
class BulletAttackInfo;
class GameCameraControl;
class PathInfo;
class TransformLinkItem;
class Unit;
class UnitMonster;
namespace eng {
class Transform;
}

class AIAct {
public:
    // Pattern, target (or none), fire point (or none), offset.
    using AttackEvent = std::function<void(const BulletAttackInfo*, Unit*, eng::Transform*, const eng::Vector3&)>;

    AIAct(UnitMonster* owner, AIUnitMonster* host, AttackEvent evtAttack);
    virtual ~AIAct() = default;

    virtual AIActType GetAIActType() const = 0;
    virtual void Init(const AIActInfo* info, GameCameraControl* camera, Unit* player);
    virtual void OnAct();
    virtual void OnAniPlay();
    virtual void OnUpdate();
    virtual void BulletAttackEnd() {}
    virtual void OnAttackEvent(const TransformLinkItem* firePoints);
    virtual void OnSubAttackEvent(const TransformLinkItem* firePoints);
    virtual void OnEnd();
    virtual void OnActEnd() { OnEnd(); }
    virtual void OnUnitMoveDone() {}
    void OnAttackStart(const TransformLinkItem* firePoints);
    void OnAttackEnd() { m_bAttack = false; }

    bool IsAct() const { return m_bAct; }
    bool IsAttack() const { return m_bAttack; }
    const AIActInfo* GetAIActInfo() const { return m_AIActInfo; }
    AIBossScript* GetAIBossScript() const { return m_AIBossScript; }
    const std::shared_ptr<PathInfo>& GetPathInfo() const { return m_PathInfo; }
    float GetActSpeedPer() const { return m_fActSpeedPer; }
    size_t GetRemainingBulletCount() const { return m_listBulletInfo.size(); }
    // Room for an act's bullets, so its first use in a battle grows no list.
    void ReserveBullets(size_t count) { m_listBulletInfo.reserve(count); }
    float GetBulletLoopWaitTime() const { return m_fBulletLoopWaitTime; }

    // Pool bookkeeping: an act sits in the pool at most once.
    bool m_bPooled = false;

protected:
    // The kind's end test, after the frame's update.
    virtual bool IsActDone() const = 0;
    void UpdateBulletAttack(float deltaTime);
    void RefillBullets();
    // Works out m_fNextDueTime again; after every change of the waiting entries or the act speed.
    void NoteNextDueTime();
    // The pattern an entry fires, looked up at the entry's first fire (AIBulletInfo::m_pattern).
    static const BulletAttackInfo* PatternOf(const AIBulletInfo& bullet);
    // The animation started by the act has run and the animator is back at "Idle".
    bool IsAniDone() const;

    UnitMonster* m_UnitOwner;
    AIUnitMonster* m_Host;
    Unit* m_UnitPlayer = nullptr;
    const AIActInfo* m_AIActInfo = nullptr;
    std::shared_ptr<PathInfo> m_PathInfo;
    AIBossScript* m_AIBossScript = nullptr;
    std::vector<const AIBulletInfo*> m_listBulletInfo;
    // No waiting entry is due while the attack time is below this: the least of their fire times
    // (each as the due test works it out), or minus infinity while one of them is not a number.
    float m_fNextDueTime = 0;
    const TransformLinkItem* m_AttackAttach = nullptr;
    float m_fActPlayTime = 0;
    float m_fBulletAttackTime = 0;
    float m_fBulletLoopWaitTime = 0;
    float m_fActSpeedPer = 0;
    bool m_bAct = false;
    bool m_bAttack = false;
    bool m_bAni = false;
    bool m_bAniPlayStart = false;
    AttackEvent EventAttack;
};

class AIActWait : public AIAct {
public:
    using AIAct::AIAct;
    AIActType GetAIActType() const override { return AIActType::AIAT_Wait; }
    void Init(const AIActInfo* info, GameCameraControl* camera, Unit* player) override;
    float GetWaitTime() const { return m_fWaitTime; }

protected:
    bool IsActDone() const override { return m_fActPlayTime >= m_fWaitTime; }

private:
    float m_fWaitTime = 0;
};

class AIActSpawn : public AIAct {
public:
    using AIAct::AIAct;
    AIActType GetAIActType() const override { return AIActType::AIAT_Spawn; }
    void OnUnitMoveDone() override { OnEnd(); }

protected:
    bool IsActDone() const override;
};

class AIActNormal : public AIAct {
public:
    using AIAct::AIAct;
    AIActType GetAIActType() const override { return AIActType::AIAT_Normal; }
    void OnUnitMoveDone() override { OnEnd(); }

protected:
    bool IsActDone() const override { return IsAniDone(); }
};

class AIActRepeat : public AIAct {
public:
    using AIAct::AIAct;
    AIActType GetAIActType() const override { return AIActType::AIAT_Repeat; }
    void OnAct() override;
    void OnAniPlay() override;
    void OnUpdate() override;
    void BulletAttackEnd() override;
    void OnAttackEvent(const TransformLinkItem* firePoints) override;
    int32_t GetRepeatCount() const { return m_nRepeatCount; }

protected:
    bool IsActDone() const override;

private:
    const AIActRepeatInfo* Info() const { return static_cast<const AIActRepeatInfo*>(m_AIActInfo); }
    int32_t m_nRepeatCount = 0;
    bool m_bAttackHold = false;
};

class AIActSummon : public AIAct {
public:
    using AIAct::AIAct;
    AIActType GetAIActType() const override { return AIActType::AIAT_Summon; }
    void OnAniPlay() override;
    void OnEnd() override;

protected:
    // Ends on its script's report or an act-end event only.
    bool IsActDone() const override { return false; }
};

class AIActDead : public AIAct {
public:
    using AIAct::AIAct;
    AIActType GetAIActType() const override { return AIActType::AIAT_Dead; }

protected:
    bool IsActDone() const override { return false; }
};
