#include "Script/Game/UI/UIHUDManager.h"

#include "framework/core/Tamrel.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/WarmObject.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Template.h"

UIHUDManager* UIHUDManager::Instance() {
    if (UIHUDManager* alive = s_Instance.Get(); alive && !alive->IsDestroyPending()) return alive;
    s_Instance = eng::Engine::Get().FindObjectOfType<UIHUDManager>();
    return s_Instance.Get();
}

void UIHUDManager::OnDestroy() {
    // Pooled monsters outlive the scene: none may keep a gauge of this one.
    for (const auto& made : m_listMade[Slot(HUDType::HDUT_EnemyHpGage)])
        if (auto* gauge = static_cast<UIHUDEnemyHpGauge*>(made.Get()))
            if (Unit* unit = gauge->GetUnit()) unit->SetUIHUDEnemyHpGauge(nullptr);
    if (IUnitHud::Get() == this) IUnitHud::Install(nullptr);
}

const char* UIHUDManager::GetHUDResourceName(HUDType kind) {
    switch (kind) {
        case HUDType::HUDT_Damage: return "UI_HUD_Normal";
        case HUDType::HUDT_DamageCritical: return "UI_HUD_Critical";
        case HUDType::HUDT_DamageAP: return "UI_HUD_APshot";
        case HUDType::HUDT_Heal: return "UI_HUD_Heal";
        case HUDType::HDUT_EnemyHpGage: return "UI_HUD_EnemyHP";
        case HUDType::HDUT_Miss: return "UI_HUD_Miss";
    }
    return "";
}

eng::Transform* UIHUDManager::GetTransformGrid(HUDType kind) const {
    switch (kind) {
        case HUDType::HUDT_Damage:
        case HUDType::HUDT_Heal: return m_tranHUDDamageGrid.Get();
        case HUDType::HUDT_DamageCritical: return m_tranHUDCriticalGrid.Get();
        case HUDType::HUDT_DamageAP: return m_tranHUDAPGrid.Get();
        case HUDType::HDUT_EnemyHpGage:
        case HUDType::HDUT_Miss: return m_tranHUDHPGrid.Get();
    }
    return nullptr;
}

UIHUD* UIHUDManager::Make(HUDType kind) {
    const char* name = GetHUDResourceName(kind);
    const eng::Template* prefab = Tamrel::g_res && *name ? Tamrel::g_res->GetUIPrefab(name) : nullptr;
    eng::SceneObject* object = prefab ? TamrelFunction::CreateObject(prefab, GetTransformGrid(kind)) : nullptr;
    UIHUD* item = object ? object->GetComponent<UIHUD>() : nullptr;
    if (!item) {
        if (object) eng::Engine::Get().Destroy(object);
        bool& logged = m_bMissingLogged[Slot(kind)];
        if (!logged) eng::Log::Error(std::string("HUD template missing or without its item: ") + name);
        logged = true;
        return nullptr;
    }
    // Drawn by the camera that draws its grid.
    if (eng::Transform* grid = GetTransformGrid(kind))
        TamrelFunction::ChangeLayers(object, grid->sceneObject()->layer());
    eng::Ref<UIHUDManager> self(this);
    item->SetEvent([self](UIHUD* done) {
        if (UIHUDManager* manager = self.Get()) manager->HideHUD(done);
    });
    item->SetInfo(m_CameraGame.Get(), m_CameraUI.Get(), m_follow);
    auto& made = m_listMade[Slot(kind)];
    if (kind == HUDType::HDUT_EnemyHpGage) m_gaugeSlots.Set(item, made.size());
    made.emplace_back(item);
    return item;
}

UIHUD* UIHUDManager::GetHUD(HUDType kind) {
    if (Slot(kind) >= kHUDTypeCount) return nullptr;
    auto& stack = m_dicHUDPool[Slot(kind)];
    while (!stack.empty()) {
        UIHUD* item = stack.back().item.Get();
        stack.pop_back();
        if (!item) continue;
        // Numbers come in bursts (a beam's hits): the next take gives the top of the idle stack,
        // asked of memory now, every line at once from its note (no read of the parked item).
        if (!stack.empty()) stack.back().lines.Ask();
        return item;
    }
    return Make(kind);
}

void UIHUDManager::Reserve(HUDType kind, size_t count) {
    if (Slot(kind) >= kHUDTypeCount) return;
    auto& made = m_listMade[Slot(kind)];
    const size_t first = made.size();
    if (kind == HUDType::HDUT_EnemyHpGage) m_gaugeSlots.Reserve(count);
    while (made.size() < count)
        if (!Make(kind)) break;
    m_dicHUDPool[Slot(kind)].reserve(made.size());
    // The earliest made on top of the idle stack.
    for (size_t i = made.size(); i-- > first;) HideHUD(made[i].Get());
}

void UIHUDManager::HideHUD(UIHUD* item) {
    if (!item) return;
    item->sceneObject()->SetActive(false);
    const size_t slot = Slot(item->GetHUDType());
    if (slot >= kHUDTypeCount) return;
    IdleHUD& idle = m_dicHUDPool[slot].emplace_back();
    idle.item = item;
    // The hide has just read each of these lines: noting them reads nothing cold. The item's
    // fields first (as many bytes as a number has), then its objects'.
    idle.lines.NoteBytes(item, sizeof(UIHUDDamage));
    idle.lines.Note(item->sceneObject());
}

void UIHUDManager::ShowNumber(HUDType kind, Unit& unit, int number, const char* prefix) {
    auto* item = dynamic_cast<UIHUDDamage*>(GetHUD(kind));
    if (!item) return;
    if (item->OnShow(unit, number, prefix)) return;
    bool& logged = m_bMissingLogged[Slot(kind)];
    if (!logged)
        eng::Log::Error(std::string("HUD clip missing: ") + GetHUDResourceName(kind) + " has no \"" +
                        item->m_strAniName + "\"");
    logged = true;
}

void UIHUDManager::OnShowDamage(Unit& unit, int damage, bool critical, bool armorPiercing) {
    const HUDType kind = critical        ? HUDType::HUDT_DamageCritical
                         : armorPiercing ? HUDType::HUDT_DamageAP
                                         : HUDType::HUDT_Damage;
    ShowNumber(kind, unit, damage, "");
}

void UIHUDManager::OnShowHeal(Unit& unit, int amount) { ShowNumber(HUDType::HUDT_Heal, unit, amount, "+"); }

void UIHUDManager::OnShowHPGauge(Unit& unit) {
    if (auto* gauge = dynamic_cast<UIHUDEnemyHpGauge*>(GetHUD(HUDType::HDUT_EnemyHpGage))) gauge->OnShow(unit);
}

void UIHUDManager::OnShowMiss(Unit& unit) {
    if (auto* miss = dynamic_cast<UIHUDMiss*>(GetHUD(HUDType::HDUT_Miss))) miss->OnShow(unit);
}

void UIHUDManager::OnReleaseHPGauge(Unit& unit, UIHUDEnemyHpGauge* gauge) {
    // Only a gauge this manager made, and still alive, is ended: the pointer
    // may date from an earlier scene (and its address be another object's now).
    const size_t* slot = m_gaugeSlots.Find(gauge);
    const auto& made = m_listMade[Slot(HUDType::HDUT_EnemyHpGage)];
    if (slot && *slot < made.size() && made[*slot].Get() == gauge) gauge->Inactive();
}

size_t UIHUDManager::IdleCount(HUDType kind) const { return m_dicHUDPool[Slot(kind)].size(); }
size_t UIHUDManager::MadeCount(HUDType kind) const { return m_listMade[Slot(kind)].size(); }
