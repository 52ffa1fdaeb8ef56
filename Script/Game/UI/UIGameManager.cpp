/*
 * Forwards battle events to whichever UI pieces the scene has set, and turns a lobby tap into a
 * surrender request. Each forward tests its reference first, so a root without a given piece
 * ignores the call. Awake of a mode's root runs the base setup and then narrows the shared top bar
 * to the mode's own bar type, which the mode's forwards and its surrender go through. On a lobby
 * tap, OpenPause has wired the popup back to OnGoToLobby, which calls the virtual SendSurrender
 * and raises EventGoToLobby from its success callback. SetEvent and SetUnitPlayer have to come
 * before the pause popup is opened, since it takes the pause event and the craft's skills at that
 * moment.
 */
#include "Script/Game/UI/UIGameManager.h"

#include <cmath>
#include <memory>

#include "Script/Common/GamePopupManager.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"
#include "Script/Game/Skill/Skill.h"
#include "Script/Game/UI/UIAlert.h"
#include "Script/Game/UI/UIGamePause.h"
#include "Script/Game/UI/UIHUDManager.h"
#include "Script/Game/UI/UIVirtualStick.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "Script/Network/WebNetworkGame.h"

namespace {

// One skill of the craft as the battle requests report it.
struct SkillReport final : IActiveSkillInfo {
    // Copies the three values out at construction, so the report no longer depends on the Skill
    // afterwards.
    explicit SkillReport(const Skill& skill)
        : index(skill.GetSkillIndex()), level(skill.GetSkillLevel()), category(skill.GetSkillCategory()) {}
    int32_t index, level;
    tamrelData::CommDefine::SkillCategory category;
    int32_t GetSkillIndex() const override { return index; }
    int32_t GetSkillLevel() const override { return level; }
    tamrelData::CommDefine::SkillCategory GetSkillCategory() const override { return category; }
};

// The list holds pointers into the given vector, so that vector must outlive the list and must not
// grow or be moved from while the list is in use.
ActiveSkillList ToList(const std::vector<SkillReport>& skills) {
    ActiveSkillList list;
    for (const SkillReport& skill : skills) list.push_back(&skill);
    return list;
}

// Reports the craft's skills in their own order, skipping null entries; with no craft the result
// is empty and the surrender can still be sent.
std::vector<SkillReport> ReportSkills(const UnitPlayer* craft) {
    std::vector<SkillReport> list;
    if (!craft) return list;
    for (const auto& skill : craft->GetSkillList())
        if (skill) list.emplace_back(*skill);
    return list;
}

// The run's figures every surrender reports.
struct SurrenderFigures {
    int32_t zone = 0, level = 0, pendingExp = 0, exp = 0, hp = 0;
};

// Hit points are cut to whole numbers toward zero, so 57.9 is reported as 57 and 0.6 as 0. Without
// a craft they are 0, while the other figures still come from the record.
SurrenderFigures ReadFigures(const GamePlayInfo& record, const UnitPlayer* craft) {
    return {record.GetZoneIndex(), record.GetLevel(), record.GetGetExp(), record.GetExp(),
            craft ? static_cast<int32_t>(std::trunc(craft->GetHp())) : 0};
}

}  // namespace

// ---- base ----------------------------------------------------------------------------------

void UIGameManager::Awake() {
    if (UIHUDManager* hud = m_UIHUDManager.Get()) IUnitHud::Install(hud);
    SetLocalize();
    if (AnimationEvent* alert = m_anievtBossAlert.Get()) alert->sceneObject()->SetActive(false);
}

void UIGameManager::OnDestroy() {
    // The HUD is uninstalled only while it is still this root's own. If another root has installed
    // its HUD in the meantime, that one stays in place.
    if (UIHUDManager* hud = m_UIHUDManager.Get(); hud && IUnitHud::Get() == hud) IUnitHud::Install(nullptr);
}

void UIGameManager::SetLocalize() {
    if (UIGamePlayInfo* bar = m_UIGamePlayInfo.Get()) bar->SetLocalize();
}

void UIGameManager::SetEvent(PauseEvent pause, std::function<void()> goToLobby) {
    EventPause = std::move(pause);
    EventGoToLobby = std::move(goToLobby);
}

// The gauge, the alert layer and the HUD each get both the game camera and the UI camera, so a
// change of game camera has to reach all three from here.
void UIGameManager::SetInfo(GamePlayInfo* record, eng::Camera* gameCamera) {
    if (UIGamePlayInfo* bar = m_UIGamePlayInfo.Get()) {
        if (UIGamePlayerGauge* gauge = bar->m_UIGamePlayerGauge.Get()) gauge->SetCameras(gameCamera, m_cameraUI.Get());
        bar->SetInfo(record);
    }
    if (UIAlert* alert = m_UIAlert.Get()) alert->SetInfo(gameCamera, m_cameraUI.Get());
    if (UIHUDManager* hud = m_UIHUDManager.Get()) {
        hud->m_CameraGame = gameCamera;
        hud->m_CameraUI = m_cameraUI;
    }
}

// The pointer is kept without ownership and read again when the pause popup opens and when a
// surrender is sent, so it must stay valid until replaced or set to null.
void UIGameManager::SetUnitPlayer(UnitPlayer* craft) {
    m_UnitPlayer = craft;
    if (UIGamePlayInfo* bar = m_UIGamePlayInfo.Get()) bar->InitHP(craft);
}

void UIGameManager::SetVirtualControlEvent(MoveEvent move, std::function<void()> stop) {
    if (UIVirtualStick* stick = m_UIVirtualStick.Get()) stick->SetEvent(std::move(move), std::move(stop));
}

void UIGameManager::ReserveAlerts(size_t cautions, size_t redLines) {
    if (UIAlert* alert = m_UIAlert.Get()) {
        alert->Reserve(AlertType::AT_Caution, cautions);
        alert->Reserve(AlertType::AT_RedLine, redLines);
    }
}

void UIGameManager::OnShowAlert(AlertType type, const eng::Vector3& worldPosition, const eng::Vector3& direction) {
    if (UIAlert* alert = m_UIAlert.Get()) alert->OnShowAlert(type, worldPosition, direction);
}

void UIGameManager::OnBossAlert(bool shown) {
    if (AnimationEvent* alert = m_anievtBossAlert.Get()) alert->sceneObject()->SetActive(shown);
}

void UIGameManager::AddBossAlertEvent(const std::string& name, std::function<void()> callback) {
    if (AnimationEvent* alert = m_anievtBossAlert.Get()) alert->AddEvent(name, AniCallback(std::move(callback)));
}

void UIGameManager::AddGaugeEvent(const std::string& name, std::function<void()> callback) {
    ToBar(&UIGamePlayInfo::AddGaugeEvent, name, std::move(callback));
}

void UIGameManager::OnActiveUIGamePlayerInfo(bool shown) {
    UIGamePlayInfo* bar = m_UIGamePlayInfo.Get();
    if (!bar) return;
    bar->sceneObject()->SetActive(shown);
    // The opening runs after the bar's object has been activated, and hiding the bar skips it.
    if (shown) bar->OnShowUI();
}

void UIGameManager::OnGoToLobby() {
    if (EventGoToLobby) EventGoToLobby();
}

// ---- stage ---------------------------------------------------------------------------------

void UIStageGameManager::Awake() {
    UIGameManager::Awake();
    // Awake of the base comes first. A bar of another type makes the cast null, and then the zone
    // and gold forwards do nothing and SendSurrender returns false.
    m_UIStageGamePlayInfo = dynamic_cast<UIStageGamePlayInfo*>(m_UIGamePlayInfo.Get());
}

void UIStageGameManager::OnChangeZone(int32_t current, int32_t max) {
    if (UIStageGamePlayInfo* bar = m_UIStageGamePlayInfo.Get()) bar->OnChangeZone(current, max);
}

void UIStageGameManager::OnUpdateGoldCount() {
    if (UIStageGamePlayInfo* bar = m_UIStageGamePlayInfo.Get()) bar->OnUpdateGoldCount();
}

void UIStageGameManager::OnClickPause() { OpenPause(PopupId(GAME_UI_ID::UI_GAME_PAUSE)); }

// Shared by the stage and trials roots, which differ only in the popup id they pass. If the popup
// can't be opened or isn't a UIGamePause, nothing happens and the run is not paused.
void UIStageGameManager::OpenPause(int popupId) {
    auto* pause = dynamic_cast<UIGamePause*>(GamePopupManager::Instance()->OpenPopup(popupId));
    if (!pause) return;
    eng::Ref<UIStageGameManager> self(this);
    // The events go in before SetInfo because SetInfo itself raises the pause event; in the other
    // order the run would not be paused on opening. The callback holds a Ref and checks it, since
    // the root may be gone by the time the button is tapped.
    pause->SetEvent(EventPause, [self] {
        if (UIStageGameManager* root = self.Get()) root->OnGoToLobby();
    });
    // Stands in for the craft's skill list when no craft is set, so the popup still opens, with no
    // icons.
    static const UIGamePause::SkillList kNoSkills;
    pause->SetInfo(m_UIStageGamePlayInfo.Get(), m_UnitPlayer ? m_UnitPlayer->GetSkillList() : kNoSkills);
}

void UIStageGameManager::OnGoToLobby() {
    eng::Ref<UIStageGameManager> self(this);
    auto success = [self] {
        // The qualified call matters: a plain OnGoToLobby() would dispatch back to this override
        // and send another surrender instead of raising EventGoToLobby.
        if (UIStageGameManager* root = self.Get()) root->UIGameManager::OnGoToLobby();
    };
    // The loading popup only for an accepted send; it closes however the request ends,
    // so a failed surrender leaves the pause popup usable for another tap.
    if (SendSurrender(success, [] { GamePopupManager::HideLoading(); })) GamePopupManager::ShowLoading(false);
}

// Passes the zone, level, experience and hit points with the skills in one request. Success is
// wrapped to drop the server's JSON answer, and done is handed on as the request's last callback.
bool UIStageGameManager::SendSurrender(std::function<void()> success, std::function<void()> done) {
    UIStageGamePlayInfo* bar = m_UIStageGamePlayInfo.Get();
    const StageGamePlayInfo* record = bar ? bar->GetStageGamePlayInfo() : nullptr;
    // Without a record nothing is sent and neither callback runs, so the caller must not show the
    // loading popup on false.
    if (!record) return false;
    const SurrenderFigures f = ReadFigures(*record, m_UnitPlayer);
    // Kept in a named local because ToList takes pointers into it; they have to stay valid for the
    // whole send call.
    const std::vector<SkillReport> skills = ReportSkills(m_UnitPlayer);
    return WebNetworkGame::Instance()->sendGameStageSurrender(
        record->GetStageNumber(), f.zone, tamrelData::CommDefine::GameResultType::GRT_Surrender, f.level, f.pendingExp,
        f.exp, f.hp, ToList(skills), [success = std::move(success)](const JsonPtr&) { success(); }, {},
        std::move(done));
}

// ---- trials --------------------------------------------------------------------------------

void UITrialsMainGameManager::Awake() {
    UIStageGameManager::Awake();
    // The stage Awake has already done its own cast of the same bar; this second reference gives
    // access to the trials record.
    m_UITrialsMainGamePlayInfo = dynamic_cast<UITrialsMainGamePlayInfo*>(m_UIGamePlayInfo.Get());
}

void UITrialsMainGameManager::OnClickPause() { OpenPause(PopupId(GAME_UI_ID::UI_GAME_TRIALS_PAUSE)); }

// Mirrors the stage surrender, but identifies the run by the trials stage index from the trials
// record instead of the stage number. OnGoToLobby is inherited, so the loading popup and the way
// to the lobby are the same for both.
bool UITrialsMainGameManager::SendSurrender(std::function<void()> success, std::function<void()> done) {
    UITrialsMainGamePlayInfo* bar = m_UITrialsMainGamePlayInfo.Get();
    const TrialsMainGamePlayInfo* record = bar ? bar->GetTrialsMainGamePlayInfo() : nullptr;
    if (!record) return false;
    const SurrenderFigures f = ReadFigures(*record, m_UnitPlayer);
    const std::vector<SkillReport> skills = ReportSkills(m_UnitPlayer);
    return WebNetworkGame::Instance()->sendTrialgMainStageSurrender(
        record->GetTrialsMainStageIndex(), f.zone, tamrelData::CommDefine::GameResultType::GRT_Surrender, f.level,
        f.pendingExp, f.exp, f.hp, ToList(skills), [success = std::move(success)](const JsonPtr&) { success(); }, {},
        std::move(done));
}

// ---- league --------------------------------------------------------------------------------

void UIChampionLeagueGameManager::Awake() {
    UIGameManager::Awake();
    m_UIChampionLeagueGamePlayInfo = dynamic_cast<UIChampionLeagueGamePlayInfo*>(m_UIGamePlayInfo.Get());
    // Starts hidden; OnShowLastBlack turns it on, and no method of this class hides it again.
    if (eng::SceneObject* black = m_objLastBlack.Get()) black->SetActive(false);
}

void UIChampionLeagueGameManager::Update() {
    if (UIChampionLeagueGamePlayInfo* bar = m_UIChampionLeagueGamePlayInfo.Get()) bar->OnUpdatePlayTime();
}

void UIChampionLeagueGameManager::OnUpdateScoreCount() {
    if (UIChampionLeagueGamePlayInfo* bar = m_UIChampionLeagueGamePlayInfo.Get()) bar->OnUpdateScoreCount();
}

void UIChampionLeagueGameManager::OnChangeHPUpGauge() {
    if (UIChampionLeagueGamePlayInfo* bar = m_UIChampionLeagueGamePlayInfo.Get()) bar->OnChangeHPUpGauge();
}

void UIChampionLeagueGameManager::OnShowLastBlack() {
    if (eng::SceneObject* black = m_objLastBlack.Get()) black->SetActive(true);
}
