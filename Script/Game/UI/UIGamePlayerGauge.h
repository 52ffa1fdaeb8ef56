#pragma once
// The gauges that follow the craft on screen: the normal-zone look with the
// ultimate gauges, the boss look that adds the HP gauges. Locked ultimate
// gauges stay hidden in both. The league kind shows one life gauge and can
// switch to its second, larger one.

#include <vector>

#include "Script/Game/UI/UIGamePlayerGaugeHP.h"
#include "framework/ui/iUIObject.h"
#include "platform/Camera.h"

class GamePlayInfo;

class UIGamePlayerGauge : public iUIObject {
public:
    GamePlayInfo* m_GamePlayerInfo = nullptr;
    eng::Ref<eng::Camera> m_cameraGame;
    eng::Ref<eng::Camera> m_cameraUI;
    eng::Ref<eng::SceneObject> m_objZonePlay;
    eng::Ref<eng::SceneObject> m_objZoneBoss;
    std::vector<eng::Ref<UIGamePlayerGaugeHP>> m_arrUIPlayerGaugeHP;
    std::vector<eng::Ref<UIGamePlayerGaugeSP>> m_arrUIPlayerGaugeSP;

    // The UI object's creation, then both looks shown once and hidden.
    void Init() override;
    void Update() override;
    void SetCameras(eng::Camera* gameCamera, eng::Camera* uiCamera);
    virtual void SetInfo(GamePlayInfo* record);
    virtual void OnShowPlayerHp();
    virtual void OnUpdatePlayerHp();
    virtual void ActivePlayerGaugeHP();
    virtual void OnPlayerHit() { OnShowPlayerHp(); }
    void OnUpdateUltimate();
    void OnUseUltimateAni(bool on);
    void SetUltimateLock(bool locked);
    void OnActiveZonePlay();
    void OnActiveZoneBoss();

protected:
    bool m_bUltimateLock = false;
};

class UIGamePlayerGaugeChampion : public UIGamePlayerGauge {
public:
    void Init() override;
    void OnShowPlayerHp() override;
    void OnUpdatePlayerHp() override;
    void ActivePlayerGaugeHP() override;
    void OnPlayerHit() override;
    // Every HP gauge hidden; the second becomes the life gauge (shown at the next boss look).
    void OnChangeHPUpGauge();
    UIGamePlayerGaugeHPChampion* GetLifeGauge() const { return m_UIPlayerGaugeHPChampion.Get(); }

private:
    eng::Ref<UIGamePlayerGaugeHPChampion> m_UIPlayerGaugeHPChampion;
};
