/*
 * Draws one box in its closed, open, glowing and dimmed states. SetInfo gives the plain closed
 * look, and the other calls change it from there. The dimming sits on one of two overlays, chosen
 * by whether the lid is showing, so the lid has to be set before the box is darkened. Update
 * carries a running fade to the overlay and both labels.
 */
#include "Script/Lobby/StagePrize/UIStagePrizeBoxItem.h"

#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Lobby/StagePrize/StagePrizeRules.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/UI.h"

namespace {
// Splits the number into red, green and blue bytes: 0xfee30a gives 254, 227 and 10, each divided
// by 255, with full alpha.
eng::Color Hex(uint32_t rgb) {
    return eng::Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                      static_cast<float>(rgb & 0xff) / 255.0f, 1);
}
void SetGraphicAlpha(eng::Graphic* g, float a) {
    if (!g) return;
    eng::Color c = g->color();
    c.a = a;
    g->SetColor(c);
}
}  // namespace

void UIStagePrizeBoxItem::Awake() {
    // The static initialiser runs once however many boxes wake, so the clip event's method is
    // registered a single time.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIStagePrizeBoxItem>("OnBoxOpenDone", &UIStagePrizeBoxItem::OnBoxOpenDone);
        return true;
    }();
    (void)registered;
    iTweenUIObject::Awake();
    m_colorZoneNumActive = Hex(0xfee30a);
    m_colorZoneNumInactive = Hex(0x9c7126);
}

void UIStagePrizeBoxItem::SetInfo(const qlData::rtDataStagePrize& row) {
    // Drops a callback left from an earlier opening, so it cannot fire for the new row.
    m_EventBoxOpenDone = nullptr;
    const qlData::rtDataStage* stage = row.linkStage.GetData();
    IUITools::SetLabelText(m_textStageNum,
                           TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_StagePrize_Stage_Num"),
                                                  stage ? stage->m_nStageNum : 0));
    IUITools::SetLabelText(m_textZoneNum, stageprize::ZoneLabel(row));
    // Both overlays are cleared, as either may become the current one when the lid changes.
    SetGraphicAlpha(m_graphicItemBlackBox.Get(), 0);
    SetGraphicAlpha(m_graphicItemBlackBody.Get(), 0);
    if (eng::TextLabel* t = m_textStageNum.Get()) t->SetColor(eng::Color(1, 1, 1, 1));
    if (eng::TextLabel* t = m_textZoneNum.Get()) t->SetColor(m_colorZoneNumActive);
    for (auto& g : m_arrGraphicBoxLid) SetGraphicAlpha(g.Get(), 1);
    SetLidAndEffect(true, false);
}

void UIStagePrizeBoxItem::SetLidAndEffect(bool lid, bool effect) {
    IUITools::SetActive(m_arrObjBoxLid, lid);
    IUITools::SetActive(m_arrObjRewardableEffect, effect);
    // The open body shows through once the lid is off.
    IUITools::SetActive(m_graphicItemBlackBox, lid);
    IUITools::SetActive(m_graphicItemBlackBody, !lid);
}

void UIStagePrizeBoxItem::PlayIdle() {
    if (eng::Animation* ani = m_ani.Get()) ani->Play("StagePrize_Box_Idle");
}

eng::Image* UIStagePrizeBoxItem::CurrentOverlay() const {
    // The first lid object stands for all of them; an empty list or a missing first object counts
    // as open.
    const bool closed = !m_arrObjBoxLid.empty() && m_arrObjBoxLid[0].Get() && m_arrObjBoxLid[0]->activeSelf();
    return closed ? m_graphicItemBlackBox.Get() : m_graphicItemBlackBody.Get();
}

void UIStagePrizeBoxItem::OnBlack() {
    SetGraphicAlpha(CurrentOverlay(), kDarkAlpha);
    if (eng::TextLabel* t = m_textStageNum.Get()) t->SetColor(eng::Color(0.5f, 0.5f, 0.5f, 1));
    if (eng::TextLabel* t = m_textZoneNum.Get()) t->SetColor(m_colorZoneNumInactive);
}

void UIStagePrizeBoxItem::OnBlackAnimation(float target) {
    eng::Image* overlay = CurrentOverlay();
    // Starting from the present alpha avoids a jump: a dimmed box brightens from 0.5 to 0, a
    // bright one darkens from 0.
    const float from = overlay ? overlay->color().a : 0;
    m_faderBlack.Start(from, target, 0.4f, EaseType::easeOutCubic, nullptr);
}

// Label colours are scaled by 1 - a: at 0.5 the stage number is the same mid grey OnBlack gives
// it, at 0 it is white again.
void UIStagePrizeBoxItem::ApplyDark(float a) {
    SetGraphicAlpha(CurrentOverlay(), a);
    if (eng::TextLabel* t = m_textStageNum.Get()) t->SetColor(eng::Color(1 - a, 1 - a, 1 - a, 1));
    const eng::Color& c = m_colorZoneNumActive;
    if (eng::TextLabel* t = m_textZoneNum.Get())
        t->SetColor(eng::Color(c.r * (1 - a), c.g * (1 - a), c.b * (1 - a), 1));
}

void UIStagePrizeBoxItem::Update() {
    iTweenUIObject::Update();
    // With no fade running the colours are left alone, so a look set by OnBlack stays.
    if (!m_faderBlack.IsDoing()) return;
    m_faderBlack.Update(eng::Time().deltaTime);
    ApplyDark(m_faderBlack.GetCurValue());
}

void UIStagePrizeBoxItem::OnOpenPrizeBox(std::function<void()> done) {
    m_EventBoxOpenDone = std::move(done);
    eng::Animation* ani = m_ani.Get();
    // Without an animation, or if the clip does not start, no clip event would come, so completion
    // is reported at once and the waiting claim goes on.
    if (!ani || !ani->Play("StagePrize_Box_Open")) OnBoxOpenDone();
}

void UIStagePrizeBoxItem::OnBoxOpenDone() {
    // The callback is taken out before it is called, so a second event does nothing and the
    // callback may itself set a new one.
    auto done = std::move(m_EventBoxOpenDone);
    m_EventBoxOpenDone = nullptr;
    if (done) done();
}
