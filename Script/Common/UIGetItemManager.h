#pragma once
// The get-item flight: when the player gains gold, rubies, energy, experience
// or mission points, a burst of small icons springs from the middle of the
// screen and flies, one after the other, to the counter of that amount. Each
// icon that lands adds its share to what the counter shows; once the last one
// has landed the screen that started the flight gets its update callback and
// refreshes from the player model.
//
// UIGetItemManager is the layer the icons fly on: popup 105, always open,
// kept above every other game popup, made on first use, never closed by the
// player. Counters (IGetItemTarget) register per target type; the first live
// registration of a type wins. UIGetItem is one flying icon: a 0.3 s burst to
// a random point of the start circle, a wait of its index times the delay
// step, then the flight with a side arc and a scale from start to end.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "framework/ui/Fader.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/iObject.h"

namespace eng {
class Image;
class Template;
}  // namespace eng

// What flies; selects the arrival sound.
enum class GetItemType : int32_t {
    GIT_Exp = 0,
    GIT_Item = 1,
    GIT_Gold = 2,
    GIT_Ruby = 3,
    GIT_Energy = 4,
    GIT_MissionDailyPoint = 5,
    GIT_MissionWeeklyPoint = 6,
};

// Where it flies. For gold, ruby, energy and the two mission kinds the target
// is the kind's value minus 1.
enum class GetItemTargetType : int32_t {
    GITT_LobbyTopInfoExp = 0,
    GITT_LobbyTopInfoGold = 1,
    GITT_LobbyTopInfoRuby = 2,
    GITT_LobbyTopInfoEnergy = 3,
    GITT_MissionDailyPoint = 4,
    GITT_MissionWeeklyPoint = 5,
};

enum class GetItemStateType : int32_t { GIST_None = 0, GIST_Get = 1, GIST_Fly = 2 };

// A counter icons land on. Implementers are components (the lobby's counters).
class IGetItemTarget {
public:
    virtual ~IGetItemTarget() = default;
    virtual void Register() = 0;
    // Show this new total.
    virtual void SetCount(int64_t count) = 0;
    // The total shown or being counted toward.
    virtual int64_t GetCount() = 0;
    // World position the icons fly to.
    virtual eng::Vector3 GetTargetPos() = 0;
};

class UIGetItem : public iObject {
public:
    eng::Ref<eng::Image> m_imgIcon;

    void Awake() override;
    void SetEvent(std::function<void(int64_t)> setCount, std::function<int64_t()> getCount);
    // startDir is not used.
    void SetInfo(const std::string& iconName, int64_t count, const std::string& arriveEffect,
                 const std::string& arriveSound, const eng::Vector3& startDir, const eng::Vector3& targetPos,
                 float delayTime, float startRadius, float flyTime, float startScale, float endScale, float angleRate);
    bool IsActive() const { return m_bActive; }
    void OnUpdate() {}
    void Update() override;

    GetItemStateType GetState() const { return m_eStateType; }
    int64_t GetItemCount() const { return m_lItemCount; }
    const std::string& GetArriveEffect() const { return m_strArriveEffect; }
    const std::string& GetArriveSound() const { return m_strArriveSound; }

private:
    void OnArrive();

    eng::Transform* m_tranIcon = nullptr;
    int64_t m_lItemCount = 0;
    eng::Vector3 m_vTargetPos;
    eng::Vector3 m_vStartFlyPos;
    FaderVector3 m_fader;
    std::string m_strArriveEffect;
    std::string m_strArriveSound;
    int m_nFireType = 0;
    float m_fFlyTime = 0;
    float m_fStartScale = 1;
    float m_fEndScale = 1;
    float m_fAngleRate = 0;
    float m_fFlyFullLen = 0;
    float m_fDelayTime = 0;
    GetItemStateType m_eStateType = GetItemStateType::GIST_None;
    bool m_bActive = false;
    std::function<void(int64_t)> EventSetItemCount;
    std::function<int64_t()> EventGetItemCount;
};

class UIGetItemManager : public UIPopup {
public:
    // The live layer; made from the template of popup 105 when there is none
    // (null when that template is missing).
    static UIGetItemManager* Instance();
    // Only the first live registration of a type is kept.
    void OnRegisterGetItemTarget(GetItemTargetType type, IGetItemTarget* target);
    // The number of icons started. A call that starts none (no counter of the
    // type, a count that splits into no icon) runs its update callback at once
    // and leaves an earlier pending one waiting for its own icons.
    int OnShowGetItems(GetItemType type, GetItemTargetType target, const std::string& iconName, int64_t count,
                       std::function<void()> updateUI, const eng::Vector3& parentPos, double splitCount,
                       float startRadius, float flyDelay, float flyTime, float startScale, float endScale,
                       float angleRate);
    bool IsShowGetItems() const { return !m_linkedGetItem.empty(); }

    // How many icons a count splits into (0 for a split that gives no finite count).
    static int GetIconCount(int64_t count, double splitCount);
    // The amount each of those icons carries.
    static std::vector<int64_t> GetIconAmounts(int64_t count, double splitCount);

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_GET_ITEM_MANAGER); }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    const std::list<eng::Ref<UIGetItem>>& GetFlyingItems() const { return m_linkedGetItem; }

private:
    struct Target {
        IGetItemTarget* target = nullptr;
        eng::Ref<eng::Component> life;
        bool Alive() const { return target && life; }
    };

    bool LoadIconTemplate();
    eng::Transform* IconParent() const;
    bool ShowGetItem(int index, GetItemType type, const Target& target, const std::string& iconName, int64_t count,
                     const eng::Vector3& parentPos, float delay, float startRadius, float flyTime, float startScale,
                     float endScale, float angleRate);
    void Recycle(UIGetItem* item);

    static inline eng::Ref<UIGetItemManager> m_Instance;
    std::map<GetItemTargetType, Target> m_dicGetItemTarget;
    std::list<eng::Ref<UIGetItem>> m_linkedGetItem;
    std::vector<eng::Ref<UIGetItem>> m_stackGetItem;
    const eng::Template* m_iconTemplate = nullptr;
    std::function<void()> EventUpdateUI;
};

// The older scene-placed manager; only its query is still used, and since it
// never starts icons it answers false.
class UIGetItemManager_old : public eng::Component {
public:
    static bool IsShowGetItems() { return false; }
};
