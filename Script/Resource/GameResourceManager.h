#pragma once
// The game's one resource provider: where each kind of asset lies among the
// read-only resources (folder lists in search order), the framework's
// resource interface over them, and the caches of battle definition files.
//
// Names that reach the provider from replies and data files are checked
// first: one holding "..", a leading "/" or "\", or a NUL byte could leave the
// resource root, and is refused with an error log (the getter gives nothing).
//
// Main thread only.

#include <memory>
#include <string>

#include "Script/Resource/InfoFileCache.h"
#include "framework/core/GameResource.h"
#include "framework/core/IResourceManager.h"
#include "framework/ui/UIPopup.h"

class AIInfo;
class BulletAttackInfo;
class PathInfo;
namespace eng {
class AudioClip;
class Sprite;
class SpriteAtlas;
class Template;
}  // namespace eng

class GameResourceManager : public ResourceManager<GameResourceManager>, public IResourceManager {
public:
    GameResourceManager();
    ~GameResourceManager() override;

    // Whether a name may be looked up; a refused one is logged.
    static bool IsSafeResourceName(const std::string& name);

    // The title scene's set-up: Init, registration with the registry, and the
    // template loaders of the object, effect and canvas-object pools.
    void InitAndRegister();

    // IResourceManager.
    void Init() override;
    void InitUIPopup() override;
    void InitSpriteAtlas() override;
    void InitAudioClip() override;
    const eng::Template* GetUIPrefab(const std::string& fileName) override;
    const eng::Template* GetUIPopupPrefab(int popupId) override;
    const eng::Sprite* GetUISprite(const std::string& fileName) override;
    const eng::Sprite* GetUISpriteAtlas(const std::string& spriteName) override;
    const eng::Template* GetEffectPrefab(const std::string& fileName) override;
    const eng::AudioClip* GetAudioClip(const std::string& fileName) override;
    void DelUISprite(const std::string& fileName) override;
    void DelUIPrefab(const std::string& fileName) override;
    void DelEffectPrefab(const std::string& fileName) override;
    void DelAudioClip(const std::string& fileName) override;

    const eng::Template* GetBGPrefab(const std::string& fileName);
    const eng::Template* GetModelPrefab(const std::string& fileName);
    void DelModelPrefab(const std::string& fileName);

    // Battle definition files, read once between two visits of the lobby and
    // shared by every user; a missing file gives (and caches) an empty record.
    std::shared_ptr<AIInfo> GetAIInfo(const std::string& name);
    // Every cached AI record, in the order of first load.
    std::vector<std::shared_ptr<AIInfo>> GetAIInfoList() const { return m_dicAIInfo.GetList(); }
    void ReleaseAIInfo() { m_dicAIInfo.Release(); }
    std::shared_ptr<BulletAttackInfo> GetBulletAttackInfo(const std::string& name);
    void ReleaseBulletAttackInfo() { m_dicBulletAttackInfo.Release(); }
    // Null for an empty name; made ready once, with the first caller's camera half sizes.
    std::shared_ptr<PathInfo> GetPathInfo(const std::string& name, float halfWidth, float halfHeight);
    // Read and cached without being made ready.
    void LoadPathInfo(const std::string& name);
    void ReleasePathInfo() { m_dicPathInfo.Release(); }

    InfoFileCache<AIInfo> m_dicAIInfo{"Info/AI/"};
    InfoFileCache<BulletAttackInfo> m_dicBulletAttackInfo{"Info/Bullet/"};

    GameResourceUIPopup<UIPopup> m_UIPopupResource{"UI/Popup", "prefab"};
    GameResource<eng::Template> m_UIPrefabResource{"UI/Prefab, UI/Map", "prefab"};
    GameResource<eng::Sprite> m_UISpriteResource{"UI/Sprite", ""};
    GameResourceSpriteAtlas m_UISpriteAtlasResource{"UI/SpriteAtlas", ""};
    GameResource<eng::Template> m_BGResource{
        "Stage, Stage/Prop, Stage/B/01, Stage/B/02, Stage/B/03, Stage/C/01, Stage/C/02, Stage/C/03, Stage/D/01, "
        "Stage/D/02, Stage/D/03",
        ""};
    GameResource<eng::Template> m_EffectResource{
        "Effect, Effect/Damage, Effect/Explotion, Effect/Shot, Effect/Skill, Effect/Skill/Concentration, "
        "Effect/Skill/Deathbomb, Effect/Skill/Heal, Effect/Skill/LessDamage, Effect/Skill/Rage, "
        "Effect/Skill/Resurrection, Effect/UI",
        ""};
    GameResource<eng::AudioClip> m_AudioResource{"Sound, Sound/BGM, Sound/Effect", "ogg, wav"};
    GameResource<eng::Template> m_ModelPrefabResource{
        "Model/Player, Model/Monster/Boss, Model/Monster/Elite, Model/Monster/Normal, Model/Drone, "
        "Model/Bullet/Enemy, Model/Bullet/Player, Model/Bullet/Player/Item, Model/Bullet/Player/Skill, "
        "Model/Bullet/Player/Special, Model/Shadow/Enemy_Elite, Model/Shadow/Enemy_Normal, Model/Shadow/Player, "
        "Model/GameItem, Model/Bullet/Old",
        ""};
    InfoFileCache<PathInfo> m_dicPathInfo{"Info/Path/"};

protected:
    void OnDestroyed() override;

private:
    template <class T>
    static const T* Lookup(GameResource<T>& group, const std::string& name) {
        return IsSafeResourceName(name) ? group.GetResource(name) : nullptr;
    }
};
