/*
 * Writes the battle bar's labels, fills and clips from the run record and the player craft it
 * holds. SetInfo binds a record; after that, event calls push single values into the widgets,
 * while Update refreshes the ultimate gauge per frame during its use. Lock, ultimate and zone-look
 * changes are also passed to the gauge that follows the craft, so both displays agree. Each widget
 * reference is tested before use, so a bar laid out without some widget skips that part and keeps
 * working.
 */
#include "Script/Game/UI/UIGamePlayInfo.h"

#include <cmath>

#include "Script/Data/TamrelDataManager.h"
#include "Script/Game/Info/ChampionLeagueGamePlayInfo.h"
#include "Script/Game/Info/StageGamePlayInfo.h"
#include "Script/Game/Info/TrialsMainGamePlayInfo.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "framework/core/TamrelFunction.h"
#include "framework/core/TextFormat.h"

namespace {

// Run time handed to each counter and to the HP gauge, so exp, gold, score and HP move at the same
// pace.
constexpr float kCountSeconds = 0.7f;
// The boss timer's text: tenths of a second.
constexpr const char* kBossTimeFormat = "{0:0.0}";

void FillAll(const std::vector<eng::Ref<eng::Image>>& images, float amount) {
    for (const auto& image : images)
        if (eng::Image* i = image.Get()) i->SetFillAmount(amount);
}

void SetText(const eng::Ref<eng::TextLabel>& label, std::string text) {
    if (eng::TextLabel* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

// ---- every bar -----------------------------------------------------------------------------

void UIGamePlayInfo::Init() {
    SetUltimateLock(false);
    // A virtual call: the league bar starts with its own closed clip here.
    AniIdlePlayGauge();
    FillAll(m_arrImgGaugeUltimate, 0);
}

void UIGamePlayInfo::PlayClip(const char* name) {
    if (eng::Animation* ani = m_aniGauge.Get()) ani->Play(name);
}

// An index past the end is ignored, so a bar may carry fewer labels than its SetLocalize names.
void UIGamePlayInfo::SetLocalizeText(size_t index, const std::string& key) {
    if (index < m_textLocalize.size()) SetText(m_textLocalize[index], TamrelDataManager::ToLocalize(key));
}

void UIGamePlayInfo::SetInfo(GamePlayInfo* record) {
    m_GamePlayInfo = record;
    // The timer's number format is parsed and kept at its first use: now, not in the boss battle.
    (void)textformat::Format(kBossTimeFormat, 0.0f);
    if (UICountAnimation* exp = m_UICountAnimationExp.Get())
        exp->SetInfo(int64_t{0}, CountAniType::CAT_Down, kCountSeconds, CreditType::NONE);
    if (UIGamePlayerGauge* gauge = m_UIGamePlayerGauge.Get()) {
        // The record goes in before the look is chosen. Starting in the normal-zone look also
        // drops a boss look left by an earlier run.
        gauge->SetInfo(record);
        gauge->OnActiveZonePlay();
    }
}

// Outside of use, the ultimate gauge moves only when OnUpdateUltimate is called from elsewhere.
void UIGamePlayInfo::Update() {
    if (m_bUltimateUse && m_GamePlayInfo && m_GamePlayInfo->GetUnitPlayer()) OnUpdateUltimate();
}

// The count text is cleared on unlocking too, and stays blank until the next OnUpdateUltimate
// writes a percentage.
void UIGamePlayInfo::SetUltimateLock(bool locked) {
    m_bUltimateLock = locked;
    if (eng::SceneObject* lock = m_objUltimateLock.Get()) lock->SetActive(locked);
    SetText(m_textUltimateCount, "");
    if (UIGamePlayerGauge* gauge = m_UIGamePlayerGauge.Get()) gauge->SetUltimateLock(locked);
}

void UIGamePlayInfo::OnUpdateUltimate() {
    if (m_bUltimateLock) return;
    const UnitPlayer* craft = m_GamePlayInfo ? m_GamePlayInfo->GetUnitPlayer() : nullptr;
    if (!craft) return;
    ShowUltimateRate(m_arrImgGaugeUltimate, m_textUltimateCount.Get(), static_cast<float>(craft->GetUltimateRate()),
                     m_strUltimateText);
    if (UIGamePlayerGauge* gauge = m_UIGamePlayerGauge.Get()) gauge->OnUpdateUltimate();
}

void UIGamePlayInfo::OnUpdateExpCount() {
    if (UICountAnimation* exp = m_UICountAnimationExp.Get(); exp && m_GamePlayInfo)
        exp->OnUpdateCount(static_cast<double>(m_GamePlayInfo->GetGetExp()), nullptr);
}

// The fill follows each call, and a total of zero or less gives an empty image instead of a
// division. With 12.34 of 60 seconds left the fill is about 0.206 and the text "12.3"; a next call
// with 12.31 also rounds to 123 tenths, so the text is left alone.
void UIGamePlayInfo::SetBossBattleTime(float remaining, float total) {
    if (eng::Image* image = m_imgGaugeBossBattleTime.Get()) image->SetFillAmount(total > 0 ? remaining / total : 0);
    // The text shows tenths of a second: written again only when they change, not every frame.
    const auto tenths = static_cast<int64_t>(std::lround(remaining * 10));
    if (tenths == m_nShownBossTimeTenths) return;
    m_nShownBossTimeTenths = tenths;
    SetText(m_textBossBattleRemainTime, textformat::Format(kBossTimeFormat, remaining));
}

void UIGamePlayInfo::OnBossHit(const Unit* boss) {
    if (!boss) return;
    FillAll(m_arrImgGaugeBossHP, static_cast<float>(boss->GetHpRate()));
    SetText(m_textBossHPCount, std::to_string(static_cast<int64_t>(std::trunc(boss->GetHp()))));
}

// The bar's own clip player is required: without it, or while locked, the use flag keeps its value
// and the following gauge is not told.
void UIGamePlayInfo::OnUseUltimateAni(bool on) {
    eng::Animation* ani = m_aniUltimate.Get();
    if (m_bUltimateLock || !ani) return;
    if (on)
        ani->Play();
    else
        ani->Stop();
    m_bUltimateUse = on;
    if (UIGamePlayerGauge* gauge = m_UIGamePlayerGauge.Get()) gauge->OnUseUltimateAni(on);
}

void UIGamePlayInfo::OnShowBossGauge() {
    AniOpenBossGauge();
    // A boss battle opens with full bars and no numbers; the first OnBossHit writes the HP text.
    FillAll(m_arrImgGaugeBossHP, 1);
    if (eng::Image* image = m_imgGaugeBossBattleTime.Get()) image->SetFillAmount(1);
    SetText(m_textBossHPCount, "");
    SetText(m_textBossBattleRemainTime, "");
    if (UIGamePlayerGauge* gauge = m_UIGamePlayerGauge.Get()) gauge->OnActiveZoneBoss();
}

// Boss fills and texts keep their last values here; the next OnShowBossGauge resets them.
void UIGamePlayInfo::OnHideBossGauge() {
    AniCloseBossGauge();
    if (UIGamePlayerGauge* gauge = m_UIGamePlayerGauge.Get()) gauge->OnActiveZonePlay();
}

// Without an event relay the callback is dropped and never runs, so no required step should depend
// on it alone.
void UIGamePlayInfo::AddGaugeEvent(const std::string& name, std::function<void()> callback) {
    if (AnimationEvent* relay = m_anievtGauge.Get()) relay->AddEvent(name, AniCallback(std::move(callback)));
}

// ---- stage bar -----------------------------------------------------------------------------

void UIStageGamePlayInfo::Init() {
    UIGamePlayInfo::Init();
    if (UIGaugeAnimation* hp = m_UIHPAnimation.Get()) hp->Init();
}

void UIStageGamePlayInfo::SetLocalize() { SetLocalizeText(0, "$strKey_UI_Ingame_Top_Info_Zone"); }

void UIStageGamePlayInfo::SetInfo(GamePlayInfo* record) {
    UIGamePlayInfo::SetInfo(record);
    // Null when the record is of another kind. Gold and HP still work then, because they read the
    // base pointer.
    m_StageGamePlayInfo = dynamic_cast<StageGamePlayInfo*>(record);
    m_nZoneIndex = 1;
    m_nMaxZoneIndex = 1;
    // Blank until the first OnChangeZone, although the getters already report zone 1 of 1.
    SetText(m_textZoneCount, "");
    if (UICountAnimation* gold = m_UICountAnimationGold.Get())
        gold->SetInfo(int64_t{0}, CountAniType::CAT_Up, kCountSeconds, CreditType::MONEY);
}

// Gives the HP gauge its starting value, the craft's HP as a whole number. It is apart from
// SetInfo because it needs a craft; with null the gauge is left as it was.
void UIStageGamePlayInfo::InitHP(UnitPlayer* craft) {
    if (UIGaugeAnimation* hp = m_UIHPAnimation.Get(); hp && craft)
        hp->SetInfo(static_cast<int64_t>(craft->GetHp()), CountAniType::CAT_Up, kCountSeconds, CreditType::NONE);
}

void UIStageGamePlayInfo::OnUpdateGoldCount() {
    if (UICountAnimation* gold = m_UICountAnimationGold.Get(); gold && m_GamePlayInfo)
        gold->OnUpdateCount(static_cast<double>(m_GamePlayInfo->GetGoldCount()), nullptr);
}

// OnChangeZone(3, 10) shows "3/10".
void UIStageGamePlayInfo::OnChangeZone(int32_t current, int32_t max) {
    m_nZoneIndex = current;
    m_nMaxZoneIndex = max;
    SetText(m_textZoneCount, std::to_string(current) + "/" + std::to_string(max));
}

// HP is shown twice: in the bar's animated gauge and in the gauge at the craft. The second is told
// even if the bar has no HP gauge of its own.
void UIStageGamePlayInfo::OnUpdatePlayerHp() {
    const UnitPlayer* craft = m_GamePlayInfo ? m_GamePlayInfo->GetUnitPlayer() : nullptr;
    if (UIGaugeAnimation* hp = m_UIHPAnimation.Get(); hp && craft)
        hp->OnUpdateCount(craft->GetMaxHp(), craft->GetHp(), nullptr);
    if (UIGamePlayerGauge* gauge = m_UIGamePlayerGauge.Get()) gauge->OnUpdatePlayerHp();
}

void UIStageGamePlayInfo::OnPlayerHit() {
    // New values go in first, so the hit clip and the gauge that pops up at the craft already show
    // the HP after the hit.
    OnUpdatePlayerHp();
    if (eng::Animation* ani = m_aniHP.Get()) ani->Play();
    if (UIGamePlayerGauge* gauge = m_UIGamePlayerGauge.Get()) gauge->OnShowPlayerHp();
}

// ---- trials bar ----------------------------------------------------------------------------

void UITrialsMainGamePlayInfo::SetInfo(GamePlayInfo* record) {
    UIStageGamePlayInfo::SetInfo(record);
    m_TrialsMainGamePlayInfo = dynamic_cast<TrialsMainGamePlayInfo*>(record);
}

// ---- league bar ----------------------------------------------------------------------------

void UIChampionLeagueGamePlayInfo::SetLocalize() {
    SetLocalizeText(0, "$strKey_UI_Ingame_Champion_League_Score");
    SetLocalizeText(1, "$strKey_UI_Ingame_Champion_League_Time");
}

void UIChampionLeagueGamePlayInfo::SetInfo(GamePlayInfo* record) {
    // Goes straight to the base, since this bar has no zone counter or gold to reset.
    UIGamePlayInfo::SetInfo(record);
    m_ChampionLeagueGamePlayInfo = dynamic_cast<ChampionLeagueGamePlayInfo*>(record);
    if (UICountAnimation* score = m_UICountAnimationScore.Get())
        score->SetInfo(int64_t{0}, CountAniType::CAT_Up, kCountSeconds, CreditType::NONE);
}

void UIChampionLeagueGamePlayInfo::OnUpdatePlayTime() {
    // Time and score need the league's own record type; with another kind of record the cast gave
    // null and both stay untouched.
    if (!m_ChampionLeagueGamePlayInfo) return;
    SetText(m_textPlayTime,
            TamrelFunction::FormatRemainTime(static_cast<double>(m_ChampionLeagueGamePlayInfo->GetLiefTime()), true,
                                             true, true, true, true, false, false, false, false, true, true));
}

void UIChampionLeagueGamePlayInfo::OnUpdateScoreCount() {
    if (UICountAnimation* score = m_UICountAnimationScore.Get(); score && m_ChampionLeagueGamePlayInfo)
        score->OnUpdateCount(static_cast<double>(m_ChampionLeagueGamePlayInfo->GetTotalPoint()), nullptr);
}

// HP events use the league gauge reference, while lock, ultimate and zone looks go through the
// base's m_UIGamePlayerGauge. A league bar therefore needs both references set.
void UIChampionLeagueGamePlayInfo::OnUpdatePlayerHp() {
    if (UIGamePlayerGaugeChampion* gauge = m_UIGamePlayerGaugeChampion.Get()) gauge->OnUpdatePlayerHp();
}

// Unlike the stage bar, a hit does not refresh the life images; OnUpdatePlayerHp has to be called
// for that.
void UIChampionLeagueGamePlayInfo::OnPlayerHit() {
    if (UIGamePlayerGaugeChampion* gauge = m_UIGamePlayerGaugeChampion.Get()) gauge->OnPlayerHit();
}

void UIChampionLeagueGamePlayInfo::OnChangeHPUpGauge() {
    if (UIGamePlayerGaugeChampion* gauge = m_UIGamePlayerGaugeChampion.Get()) gauge->OnChangeHPUpGauge();
}
