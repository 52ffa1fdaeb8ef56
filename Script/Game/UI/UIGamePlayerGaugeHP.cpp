/*
 * Draws the craft's HP, lives and ultimate charge on small gauges, reading the craft through the
 * run record at each call instead of keeping a copy. The owning set decides when to update or show
 * them; the timed HP gauge also hides itself from its own Update. If the record or craft is
 * missing, plain HP and ultimate gauges keep their last display, while the lives display counts
 * zero.
 */
#include "Script/Game/UI/UIGamePlayerGaugeHP.h"

#include <charconv>
#include <cmath>

#include "Script/Game/Info/GamePlayInfo.h"
#include "Script/Game/Unit/UnitPlayer.h"
#include "platform/Engine.h"

void ShowUltimateRate(const std::vector<eng::Ref<eng::Image>>& images, eng::TextLabel* text, float rate,
                      std::string& buffer) {
    // A rate of 0.256 fills the images to 0.256 and gives the text "25%", since the cast drops the
    // fraction.
    for (const auto& image : images)
        if (eng::Image* i = image.Get()) i->SetFillAmount(rate);
    if (!text) return;
    // Sixteen characters are enough for any 32-bit int with its sign. No terminator is written, so
    // the returned end pointer marks the length.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), static_cast<int>(rate * 100.0f)).ptr;
    buffer.assign(digits, end);
    buffer += '%';
    text->SetText(buffer);
}

// ---- HP gauges -----------------------------------------------------------------------------

UnitPlayer* UIGamePlayerGaugeHP::GetUnitPlayer() const {
    return m_GamePlayInfo ? m_GamePlayInfo->GetUnitPlayer() : nullptr;
}

void UIGamePlayerGaugeHP::OnShowPlayerHp() {
    if (eng::Animation* ani = m_aniHP.Get()) ani->Play();
}

void UIGamePlayerGaugeHP::OnUpdatePlayerHp() {
    const UnitPlayer* craft = GetUnitPlayer();
    if (eng::TextLabel* text = m_textHPCount.Get(); text && craft)
        text->SetText(std::to_string(static_cast<int64_t>(std::trunc(craft->GetHp()))));
}

void UIGamePlayerGaugeHPDefault::Init() {
    for (const auto& image : m_arrImgGaugeHP)
        if (eng::Image* i = image.Get()) i->SetFillAmount(1);
}

void UIGamePlayerGaugeHPDefault::OnUpdatePlayerHp() {
    // The base writes the number; this kind adds the fill.
    UIGamePlayerGaugeHP::OnUpdatePlayerHp();
    const UnitPlayer* craft = GetUnitPlayer();
    if (!craft) return;
    for (const auto& image : m_arrImgGaugeHP)
        if (eng::Image* i = image.Get()) i->SetFillAmount(static_cast<float>(craft->GetHpRate()));
}

void UIGmaePlayerGaugeHPForPlay::OnShowPlayerHp() {
    UIGamePlayerGaugeHPDefault::OnShowPlayerHp();
    // The normal-zone look hides HP gauges, so this one has to activate itself. A new show during
    // the countdown starts the full time again: with 1 second left, it goes back to 3.
    sceneObject()->SetActive(true);
    m_fTime = m_fShowTime;
}

void UIGmaePlayerGaugeHPForPlay::Update() {
    if (m_fTime <= 0) return;
    m_fTime -= eng::Time().deltaTime;
    // The hide runs once, in the frame where the time reaches zero or below; after that the first
    // test returns early.
    if (m_fTime > 0) return;
    m_fTime = 0;
    sceneObject()->SetActive(false);
}

void UIGamePlayerGaugeHPChampionItem::OnLife(bool alive) {
    for (const auto& image : m_arrImgGaugeHP)
        if (eng::Image* i = image.Get()) i->SetFillAmount(alive ? 1.0f : 0.0f);
}

void UIGamePlayerGaugeHPChampionItem::OnHit() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play();
}

void UIGamePlayerGaugeHPChampion::Init() {
    for (const auto& item : m_arrHPItem)
        if (UIGamePlayerGaugeHPChampionItem* i = item.Get()) i->OnLife(true);
}

// In the league the craft's HP is the number of lives, with any fraction cut.
int UIGamePlayerGaugeHPChampion::GetLives() const {
    const UnitPlayer* craft = GetUnitPlayer();
    return craft ? static_cast<int>(craft->GetHp()) : 0;
}

void UIGamePlayerGaugeHPChampion::ShowLives(int lives) {
    if (eng::TextLabel* text = m_textHPCount.Get()) text->SetText("x" + std::to_string(lives));
}

void UIGamePlayerGaugeHPChampion::OnUpdatePlayerHp() {
    const int lives = GetLives();
    ShowLives(lives);
    // With 2 lives and 3 items, items 0 and 1 are full and item 2 is empty.
    for (size_t i = 0; i < m_arrHPItem.size(); ++i)
        if (UIGamePlayerGaugeHPChampionItem* item = m_arrHPItem[i].Get()) item->OnLife(static_cast<int>(i) < lives);
}

// Expects the HP to be lowered already: after a drop from 3 lives to 2, the first index not below
// 2 is item 2, and that one plays. If lives still cover all items, none plays. The fills are left
// to OnUpdatePlayerHp.
void UIGamePlayerGaugeHPChampion::OnPlayerHit() {
    const int lives = GetLives();
    ShowLives(lives);
    for (size_t i = 0; i < m_arrHPItem.size(); ++i) {
        if (static_cast<int>(i) < lives) continue;
        if (UIGamePlayerGaugeHPChampionItem* item = m_arrHPItem[i].Get()) item->OnHit();
        return;
    }
}

// ---- ultimate gauge ------------------------------------------------------------------------

void UIGamePlayerGaugeSP::OnUpdateUltimate() {
    if (m_bUltimateLock || !m_GamePlayInfo || !m_GamePlayInfo->GetUnitPlayer()) return;
    ShowUltimateRate(m_arrImgGaugeUltimate, m_textUltimateCount.Get(),
                     static_cast<float>(m_GamePlayInfo->GetUnitPlayer()->GetUltimateRate()), m_strText);
}

void UIGamePlayerGaugeSP::OnUseUltimateAni(bool on) {
    eng::Animation* ani = m_aniUltimate.Get();
    if (m_bUltimateLock || !ani) return;
    if (on)
        ani->Play();
    else
        ani->Stop();
}

// The text is cleared on unlock too and returns at the next OnUpdateUltimate; hiding the gauge is
// the owning set's work.
void UIGamePlayerGaugeSP::SetUltimateLock(bool locked) {
    m_bUltimateLock = locked;
    if (eng::TextLabel* text = m_textUltimateCount.Get()) text->SetText("");
}
