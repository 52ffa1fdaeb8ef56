/*
 * Turns resource names into assets and battle records. A name given to a getter passes
 * IsSafeResourceName first and then goes to the group or cache that holds its kind; Lookup joins
 * the two steps for the plain asset groups. InitAndRegister makes the provider reachable through
 * Tamrel and the three pools, and OnDestroyed takes back the Tamrel registration.
 */
#include "Script/Resource/GameResourceManager.h"

#include "Script/Game/AI/AIInfo.h"
#include "Script/Game/Bullet/BulletAttackInfo.h"
#include "Script/Game/Level/PathInfo.h"
#include "framework/core/PoolManagers.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/UIPopup.h"
#include "platform/Log.h"

GameResourceManager::GameResourceManager() = default;
GameResourceManager::~GameResourceManager() = default;

void GameResourceManager::OnDestroyed() {
    // Another provider may have been registered since; the test keeps that registration from being
    // cleared.
    if (Tamrel::g_res == this) Tamrel::Init(nullptr);
}

bool GameResourceManager::IsSafeResourceName(const std::string& name) {
    // The empty name passes, and so does "Boss/A"; ".." is refused anywhere in the name, so "a..b"
    // fails as well as "../a".
    const bool refused = name.find("..") != std::string::npos || name.find('\0') != std::string::npos ||
                         (!name.empty() && (name.front() == '/' || name.front() == '\\'));
    if (!refused) return true;
    std::string shown;
    // A NUL is written out as the two characters \0, so the log line shows it and can't be cut
    // short there.
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    eng::Log::Error("Resource name refused (it could leave the resource folder): " + shown);
    return false;
}

void GameResourceManager::InitAndRegister() {
    Init();
    Tamrel::Init(this);
    // The pools may run these loaders long after this call, so each holds a Ref and tests it every
    // time; once it is empty, the loader gives null instead of calling through it.
    eng::Ref<GameResourceManager> self(this);
    ObjectPoolManager::Instance()->Init([self](const std::string& name) -> const eng::Template* {
        return self ? self->GetModelPrefab(name) : nullptr;
    });
    EffectPoolManager::Instance()->Init([self](const std::string& name) -> const eng::Template* {
        return self ? self->GetEffectPrefab(name) : nullptr;
    });
    CanvasObjectPoolManager::Instance()->Init(
        [self](const std::string& name) -> const eng::Template* { return self ? self->GetUIPrefab(name) : nullptr; });
}

void GameResourceManager::Init() {
    InitUIPopup();
    InitSpriteAtlas();
    InitAudioClip();
}

void GameResourceManager::InitUIPopup() { m_UIPopupResource.Init(); }
void GameResourceManager::InitSpriteAtlas() { m_UISpriteAtlasResource.Init(); }
void GameResourceManager::InitAudioClip() { m_AudioResource.AllResourceLoad(); }

const eng::Template* GameResourceManager::GetUIPrefab(const std::string& fileName) {
    return Lookup(m_UIPrefabResource, fileName);
}
const eng::Template* GameResourceManager::GetUIPopupPrefab(int popupId) {
    // Looked up by number, so there is no name to check.
    return m_UIPopupResource.GetPopUpUI(popupId);
}
const eng::Sprite* GameResourceManager::GetUISprite(const std::string& fileName) {
    return Lookup(m_UISpriteResource, fileName);
}
const eng::Sprite* GameResourceManager::GetUISpriteAtlas(const std::string& spriteName) {
    // Lookup fetches through GetResource, but a sprite inside an atlas comes from GetSprite, so
    // the name check is spelled out here.
    return IsSafeResourceName(spriteName) ? m_UISpriteAtlasResource.GetSprite(spriteName) : nullptr;
}
const eng::Template* GameResourceManager::GetEffectPrefab(const std::string& fileName) {
    return Lookup(m_EffectResource, fileName);
}
const eng::AudioClip* GameResourceManager::GetAudioClip(const std::string& fileName) {
    return Lookup(m_AudioResource, fileName);
}
const eng::Template* GameResourceManager::GetBGPrefab(const std::string& fileName) {
    return Lookup(m_BGResource, fileName);
}
const eng::Template* GameResourceManager::GetModelPrefab(const std::string& fileName) {
    return Lookup(m_ModelPrefabResource, fileName);
}

void GameResourceManager::DelUISprite(const std::string& fileName) { m_UISpriteResource.DelResource(fileName); }
void GameResourceManager::DelUIPrefab(const std::string& fileName) { m_UIPrefabResource.DelResource(fileName); }
void GameResourceManager::DelEffectPrefab(const std::string& fileName) { m_EffectResource.DelResource(fileName); }
void GameResourceManager::DelAudioClip(const std::string& fileName) { m_AudioResource.DelResource(fileName); }
void GameResourceManager::DelModelPrefab(const std::string& fileName) { m_ModelPrefabResource.DelResource(fileName); }

// The record for a refused name is new on each call and stays out of the cache, so GetAIInfoList
// doesn't include it.
std::shared_ptr<AIInfo> GameResourceManager::GetAIInfo(const std::string& name) {
    // A refused name reads nothing; its caller still gets a record, as for a missing file.
    if (!IsSafeResourceName(name)) return std::make_shared<AIInfo>();
    return m_dicAIInfo.Get(name);
}

std::shared_ptr<BulletAttackInfo> GameResourceManager::GetBulletAttackInfo(const std::string& name) {
    if (!IsSafeResourceName(name)) return std::make_shared<BulletAttackInfo>();
    return m_dicBulletAttackInfo.Get(name);
}

std::shared_ptr<PathInfo> GameResourceManager::GetPathInfo(const std::string& name, float halfWidth, float halfHeight) {
    // Unlike the two getters above, this one gives null for a refused name, so the caller must
    // test the result.
    if (!IsSafeResourceName(name)) return nullptr;
    return m_dicPathInfo.GetReady(name, halfWidth, halfHeight);
}

void GameResourceManager::LoadPathInfo(const std::string& name) {
    // A refused name ends here with only the log entry; the caller gets no result to test.
    if (IsSafeResourceName(name)) m_dicPathInfo.Load(name);
}
