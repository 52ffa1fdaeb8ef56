#pragma once
// The AI of a unit actor: one step per frame for the active life-cycle
// state. The unit actor wires it and ticks it after its movement and life
// cycle and before its buffs; the monsters' file-driven AI and the craft's
// auto-fire derive from it.

class FSMUnitManager;
class Unit;

class AIUnit {
public:
    explicit AIUnit(Unit* owner = nullptr) : m_UnitOwner(owner) {}
    virtual ~AIUnit() = default;
    // Keeps the state machine; ready.
    virtual void Init(FSMUnitManager* fsm) {
        m_FSMUnitManager = fsm;
        m_bReady = true;
    }
    virtual void OnUpdate() { UpdateState(); }

    virtual void OnSpawnState() {}
    virtual void OnWaitState() {}
    virtual void OnPlayState() {}
    virtual void OnDeadState() {}

    // The owner is alive, active and not paused.
    bool IsActive() const;
    bool IsReady() const { return m_bReady; }
    Unit* GetUnitOwner() const { return m_UnitOwner; }

protected:
    // The handler of the active state; false (nothing run) while the owner is
    // dead, inactive, paused or held by a buff, or the AI is not ready.
    bool UpdateState();

    Unit* m_UnitOwner = nullptr;
    FSMUnitManager* m_FSMUnitManager = nullptr;
    bool m_bReady = false;
};
