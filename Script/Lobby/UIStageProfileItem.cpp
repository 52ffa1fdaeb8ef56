/*
 * Adds a size and a dimming overlay to the stage card. SetInfo fixes the look at rest by whether
 * the card is in the centre, and OnUpdateMoving blends from that look toward the opposite one. The
 * resting values stay untouched during a drag, so repeated updates do not add up.
 */
#include "Script/Lobby/UIStageProfileItem.h"

#include "Script/Data/rtDataMode.h"
#include "framework/ui/IUITools.h"

void UIStageProfileItem::Awake() {
    UIStageItem::Awake();
    m_fDisalbeScale = 0.75f;
    // The overlay's own alpha is the dimmed value, so it must be read here, before the first
    // SetLook overwrites it.
    if (!m_arrGraphicDisable.empty())
        if (eng::Graphic* g = m_arrGraphicDisable.front().Get()) m_fDisableAlpha = g->color().a;
}

void UIStageProfileItem::SetInfo(const qlData::rtDataStage* dataStage, const GDUserGameStageInfo* infoStage,
                                 bool bCenter) {
    UIStageItem::SetInfo(dataStage, infoStage);
    m_bDisable = !bCenter;
    m_fScale = bCenter ? 1.0f : m_fDisalbeScale;
    m_fAlpha = bCenter ? 0.0f : m_fDisableAlpha;
    SetLook(m_fScale, m_fAlpha);
}

// A side card at f 0.5 shows scale 0.75 + 0.25 * 0.5 = 0.875 and half its dimming; the centre card
// at the same f also shows 0.875, on its way down.
void UIStageProfileItem::OnUpdateMoving(float f) {
    const float targetScale = m_bDisable ? 1.0f : m_fDisalbeScale;
    const float targetAlpha = m_bDisable ? 0.0f : m_fDisableAlpha;
    SetLook(m_fScale + (targetScale - m_fScale) * f, m_fAlpha + (targetAlpha - m_fAlpha) * f);
}

void UIStageProfileItem::SetScale(float f) { transform()->SetLocalScale({f, f, f}); }

int UIStageProfileItem::GetStageNum() const { return m_dataStage ? m_dataStage->m_nStageNum : -1; }

float UIStageProfileItem::GetShownScale() const { return transform()->localScale().x; }

float UIStageProfileItem::GetShownAlpha() const {
    if (m_arrGraphicDisable.empty() || !m_arrGraphicDisable.front()) return 0;
    return m_arrGraphicDisable.front()->color().a;
}

void UIStageProfileItem::SetLook(float scale, float alpha) {
    SetScale(scale);
    IUITools::SetAlpha(m_arrGraphicDisable, alpha);
}
