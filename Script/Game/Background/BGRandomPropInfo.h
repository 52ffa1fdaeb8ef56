#pragma once
// One kind of prop of a stage background and its generator: at random
// intervals a prop of the kind is set falling from above the screen, as long
// as fewer than the kind's maximum are on their way. Props are kept for the
// background's life: one that left the screen waits on a stack and is reused
// before a new instance is made, so a kind never has more instances than its
// maximum.

#include <string>
#include <vector>

#include "framework/core/EaseType.h"
#include "platform/Math.h"

class BGRandomProp;
namespace eng {
class Template;
class Transform;
}  // namespace eng

class BGRandomPropInfo {
public:
    // Loads the prop template by name, makes the props it shows at most
    // (hidden until their first turn: a prop made during the battle would
    // allocate) and draws the first wait.
    void Init(float cameraSize, eng::Transform* parent);
    // The wait runs down; when it is over, a prop starts unless the maximum
    // is on its way, and the next wait is drawn either way.
    void OnUpdate(float deltaTime);
    // Every active prop's horizontal target moves by -(move x x m_fHorizenMoveRate); nothing at x 0.
    void OnPlayerMove(const eng::Vector3& move, const eng::Vector3& position);
    // A prop that left the screen: out of the active list, onto the idle stack.
    void OnPropDone(BGRandomProp* prop);

    const std::vector<BGRandomProp*>& GetActiveProps() const { return m_listBGRandomProp; }
    // Instances that have taken a turn so far (active and idle); the hidden ones made ahead are not counted.
    size_t GetInstanceCount() const { return m_listBGRandomProp.size() + m_stackBGRandomProp.size(); }
    size_t GetReadyCount() const { return m_listReady.size(); }
    float GetCreateWaitTime() const { return m_fCreateWaitTime; }

    // Set in the template.
    std::string m_strPrefabName;
    int32_t m_nMaxCount = 1;
    float m_fMinSpeed = 1;
    float m_fMaxSpeed = 1;
    float m_fMinCreateWaitTime = 1;
    float m_fMaxCreateWaitTime = 1;
    float m_fHorizenMoveRate = 3;
    float m_fHorizenFaderTime = 0.5f;
    EaseType m_eHorizenFaderEaseType = EaseType::easeOutCubic;

private:
    BGRandomProp* TakeProp();
    BGRandomProp* MakeProp();

    std::vector<BGRandomProp*> m_listBGRandomProp;
    std::vector<BGRandomProp*> m_stackBGRandomProp;
    // Made at Init, hidden, never shown yet: taken after the idle ones, the last made first.
    std::vector<BGRandomProp*> m_listReady;
    eng::Transform* m_tranParent = nullptr;
    const eng::Template* m_objPrefab = nullptr;
    float m_fCreateWaitTime = 0;
    float m_fCameraSize = 0;
};
