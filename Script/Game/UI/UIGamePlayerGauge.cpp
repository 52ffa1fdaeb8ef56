/*
 * Keeps a set of HP and ultimate gauges at the craft's place on screen and decides which of them
 * are visible. SetInfo hands the run record to the small gauges, Update moves the whole set, and
 * the two OnActiveZone calls switch between the normal and boss looks. The lock flag is stored
 * here as well as in the gauges, because each switch of look sets visibility anew. The league kind
 * overrides the HP calls to reach one chosen life gauge instead of the full list.
 */
#include "Script/Game/UI/UIGamePlayerGauge.h"

#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "framework/core/TamrelMath.h"

namespace {

void Show(const eng::Ref<eng::SceneObject>& object, bool shown) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(shown);
}

template <class Gauge>
void ShowComponent(const eng::Ref<Gauge>& gauge, bool shown) {
    if (Gauge* g = gauge.Get()) g->sceneObject()->SetActive(shown);
}

}  // namespace

void UIGamePlayerGauge::Init() {
    iUIObject::Init();
    // Both looks end hidden; one appears when OnActiveZonePlay or OnActiveZoneBoss is called.
    for (const auto* look : {&m_objZonePlay, &m_objZoneBoss}) {
        Show(*look, true);
        Show(*look, false);
    }
}

void UIGamePlayerGauge::Update() {
    const UnitPlayer* craft = m_GamePlayerInfo ? m_GamePlayerInfo->GetUnitPlayer() : nullptr;
    // Without a record or craft the set stays where it last was.
    if (!craft) return;
    SetPosition(TamrelMath::CalcFollowPosition(m_cameraGame.Get(), m_cameraUI.Get(), craft->GetPosition()));
}

void UIGamePlayerGauge::SetCameras(eng::Camera* gameCamera, eng::Camera* uiCamera) {
    m_cameraGame = gameCamera;
    m_cameraUI = uiCamera;
}

void UIGamePlayerGauge::SetInfo(GamePlayInfo* record) {
    m_GamePlayerInfo = record;
    for (const auto& hp : m_arrUIPlayerGaugeHP)
        if (UIGamePlayerGaugeHP* g = hp.Get()) g->m_GamePlayInfo = record;
    for (const auto& sp : m_arrUIPlayerGaugeSP)
        if (UIGamePlayerGaugeSP* g = sp.Get()) g->SetInfo(record);
}

void UIGamePlayerGauge::OnShowPlayerHp() {
    for (const auto& hp : m_arrUIPlayerGaugeHP)
        if (UIGamePlayerGaugeHP* g = hp.Get()) g->OnShowPlayerHp();
}

void UIGamePlayerGauge::OnUpdatePlayerHp() {
    for (const auto& hp : m_arrUIPlayerGaugeHP)
        if (UIGamePlayerGaugeHP* g = hp.Get()) g->OnUpdatePlayerHp();
}

void UIGamePlayerGauge::ActivePlayerGaugeHP() {
    for (const auto& hp : m_arrUIPlayerGaugeHP) ShowComponent(hp, true);
}

void UIGamePlayerGauge::OnUpdateUltimate() {
    for (const auto& sp : m_arrUIPlayerGaugeSP)
        if (UIGamePlayerGaugeSP* g = sp.Get()) g->OnUpdateUltimate();
}

void UIGamePlayerGauge::OnUseUltimateAni(bool on) {
    for (const auto& sp : m_arrUIPlayerGaugeSP)
        if (UIGamePlayerGaugeSP* g = sp.Get()) g->OnUseUltimateAni(on);
}

void UIGamePlayerGauge::SetUltimateLock(bool locked) {
    m_bUltimateLock = locked;
    for (const auto& sp : m_arrUIPlayerGaugeSP) {
        if (UIGamePlayerGaugeSP* g = sp.Get()) g->SetUltimateLock(locked);
        // Locked gauges are hidden as a whole, not just emptied.
        ShowComponent(sp, !locked);
    }
}

void UIGamePlayerGauge::OnActiveZonePlay() {
    Show(m_objZonePlay, true);
    Show(m_objZoneBoss, false);
    // HP gauges start hidden in a normal zone. A kind that activates itself in OnShowPlayerHp can
    // still appear there after a hit.
    for (const auto& hp : m_arrUIPlayerGaugeHP) ShowComponent(hp, false);
    for (const auto& sp : m_arrUIPlayerGaugeSP) ShowComponent(sp, !m_bUltimateLock);
}

void UIGamePlayerGauge::OnActiveZoneBoss() {
    Show(m_objZonePlay, false);
    Show(m_objZoneBoss, true);
    // Virtual: the base shows all HP gauges, the league kind its current life gauge alone.
    ActivePlayerGaugeHP();
    for (const auto& sp : m_arrUIPlayerGaugeSP) ShowComponent(sp, !m_bUltimateLock);
    // Comes after the activation above, so the show clips and timers start on gauges that are
    // already visible.
    OnShowPlayerHp();
    OnUpdateUltimate();
}

// ---- league kind ---------------------------------------------------------------------------

void UIGamePlayerGaugeChampion::Init() {
    UIGamePlayerGauge::Init();
    for (const auto& hp : m_arrUIPlayerGaugeHP) ShowComponent(hp, false);
    if (m_arrUIPlayerGaugeHP.empty()) return;
    // Null if the first gauge is missing or of another kind; the league's HP calls then do
    // nothing.
    m_UIPlayerGaugeHPChampion = dynamic_cast<UIGamePlayerGaugeHPChampion*>(m_arrUIPlayerGaugeHP.front().Get());
    ShowComponent(m_UIPlayerGaugeHPChampion, true);
}

void UIGamePlayerGaugeChampion::OnShowPlayerHp() {
    if (UIGamePlayerGaugeHPChampion* life = GetLifeGauge()) life->OnShowPlayerHp();
}

void UIGamePlayerGaugeChampion::OnUpdatePlayerHp() {
    if (UIGamePlayerGaugeHPChampion* life = GetLifeGauge()) life->OnUpdatePlayerHp();
}

void UIGamePlayerGaugeChampion::ActivePlayerGaugeHP() { ShowComponent(m_UIPlayerGaugeHPChampion, true); }

void UIGamePlayerGaugeChampion::OnPlayerHit() {
    if (UIGamePlayerGaugeHPChampion* life = GetLifeGauge()) life->OnPlayerHit();
}

// Index 1 is the larger gauge. With fewer than two gauges the life gauge stays the same one,
// though hidden like the rest.
void UIGamePlayerGaugeChampion::OnChangeHPUpGauge() {
    for (const auto& hp : m_arrUIPlayerGaugeHP) ShowComponent(hp, false);
    if (m_arrUIPlayerGaugeHP.size() > 1)
        m_UIPlayerGaugeHPChampion = dynamic_cast<UIGamePlayerGaugeHPChampion*>(m_arrUIPlayerGaugeHP[1].Get());
}
