#pragma once
// The AI of a unit actor: one step per frame for the active life-cycle
// state. The unit actor wires and ticks it; the AI runtime fills it in.

class FSMUnitManager;

class AIUnit {
public:
    virtual ~AIUnit() = default;
    virtual void Init(FSMUnitManager* fsm) { m_FSMUnitManager = fsm; }
    virtual void OnUpdate() {}

protected:
    FSMUnitManager* m_FSMUnitManager = nullptr;
};
