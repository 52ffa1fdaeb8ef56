/*
 * Feeds falling props into a background at random intervals and recycles them. Init must come
 * first: it sets the template, parent and camera size and fills a hidden reserve. OnUpdate counts
 * down the wait and starts a prop, which moves to the active list; the prop's done event brings it
 * back through OnPropDone to the idle stack, where TakeProp looks first.
 */
#include "Script/Game/Background/BGRandomPropInfo.h"

#include <algorithm>

#include "Script/Game/Background/BGRandomProp.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Engine.h"
#include "platform/Log.h"

void BGRandomPropInfo::Init(float cameraSize, eng::Transform* parent) {
    m_fCameraSize = cameraSize;
    m_tranParent = parent;
    GameResourceManager* resources = GameResourceManager::Instance();
    m_objPrefab = resources ? resources->GetBGPrefab(m_strPrefabName) : nullptr;
    if (!m_objPrefab) eng::Log::Error("[StageBG] the prop template \"" + m_strPrefabName + "\" is not found");
    // The count comes from a template: held to a sane size.
    constexpr int32_t kMostAhead = 64;
    // The cap holds for the reserve alone: a maximum of 100 makes 64 props here, and TakeProp
    // makes the others when they are needed. A negative maximum counts as 0.
    const auto most = static_cast<size_t>(std::clamp(m_nMaxCount, 0, kMostAhead));
    m_listBGRandomProp.reserve(most);
    m_stackBGRandomProp.reserve(most);
    // Props that already exist are counted, so a second Init tops the reserve up instead of
    // doubling it.
    while (GetInstanceCount() + m_listReady.size() < most) {
        BGRandomProp* prop = MakeProp();
        // A failed MakeProp adds nothing to the count, so without this exit the loop would not
        // end.
        if (!prop) break;
        prop->sceneObject()->SetActive(false);
        m_listReady.push_back(prop);
    }
    m_fCreateWaitTime = eng::Random().Range(m_fMinCreateWaitTime, m_fMaxCreateWaitTime);
}

void BGRandomPropInfo::OnUpdate(float deltaTime) {
    m_fCreateWaitTime -= deltaTime;
    if (m_fCreateWaitTime > 0) return;
    if (static_cast<int32_t>(m_listBGRandomProp.size()) < m_nMaxCount) {
        if (BGRandomProp* prop = TakeProp()) {
            prop->SetInfo(m_fCameraSize, eng::Random().Range(m_fMinSpeed, m_fMaxSpeed));
            m_listBGRandomProp.push_back(prop);
        }
    }
    m_fCreateWaitTime = eng::Random().Range(m_fMinCreateWaitTime, m_fMaxCreateWaitTime);
}

BGRandomProp* BGRandomPropInfo::TakeProp() {
    // Idle props were never deactivated in the scene, they merely stopped moving below the screen,
    // so unlike those in the reserve they need no SetActive.
    if (!m_stackBGRandomProp.empty()) {
        BGRandomProp* prop = m_stackBGRandomProp.back();
        m_stackBGRandomProp.pop_back();
        return prop;
    }
    if (!m_listReady.empty()) {
        BGRandomProp* prop = m_listReady.back();
        m_listReady.pop_back();
        prop->sceneObject()->SetActive(true);
        return prop;
    }
    return MakeProp();
}

BGRandomProp* BGRandomPropInfo::MakeProp() {
    if (!m_objPrefab || !m_tranParent) return nullptr;
    eng::SceneObject* object = TamrelFunction::CreateObject(m_objPrefab, m_tranParent);
    BGRandomProp* prop = object ? object->GetComponent<BGRandomProp>() : nullptr;
    if (!prop) {
        eng::Log::Error("[StageBG] the prop template \"" + m_strPrefabName + "\" has no prop component");
        if (object) object->engine().Destroy(object);
        // Asking again each wait would make and drop an instance every time.
        m_objPrefab = nullptr;
        return nullptr;
    }
    // The prop keeps a pointer to this generator, so the generator must not move in memory and
    // must outlive the prop's updates.
    prop->SetEvent([this](BGRandomProp* done) { OnPropDone(done); });
    return prop;
}

void BGRandomPropInfo::OnPlayerMove(const eng::Vector3& move, const eng::Vector3& position) {
    if (position.x == 0) return;
    // Props drift against the craft: with rate 3, a move of 0.1 shifts the targets by -0.3. Idle
    // props are left out, as SetInfo gives them a new x anyway.
    for (BGRandomProp* prop : m_listBGRandomProp)
        prop->OnMoveHorizen(-(move.x * m_fHorizenMoveRate), m_fHorizenFaderTime, m_eHorizenFaderEaseType);
}

void BGRandomPropInfo::OnPropDone(BGRandomProp* prop) {
    // A prop that is not in the active list is ignored, so a repeated report cannot put it on the
    // idle stack twice and hand it out for two turns.
    for (size_t at = m_listBGRandomProp.size(); at-- > 0;) {
        if (m_listBGRandomProp[at] != prop) continue;
        m_listBGRandomProp.erase(m_listBGRandomProp.begin() + static_cast<std::ptrdiff_t>(at));
        m_stackBGRandomProp.push_back(prop);
        return;
    }
}
