/*
 * Runs tweens on a fader: StartFader gives it FaderAniDone as its end callback, Update steps it,
 * and UpdateAni applies the value. FaderAniDone then starts another run or ends the tween,
 * depending on the play style and loop count. The last classes write the result as alpha, colour
 * or position.
 */
#include "framework/ui/iAni.h"

#include "framework/ui/IUITools.h"
#include "framework/ui/UIObjectParts.h"
#include "platform/Engine.h"

// --- iAniBase ---

void iAniBase::StartFader(float from, float to) {
    m_faderAni.Start(from, to, m_Duration, m_AniPatternType, [this] { FaderAniDone(); });
}

void iAniBase::StartAni() {
    StartFader(0, 1);
    // Applies the starting value at once instead of leaving the old look until the next Update.
    UpdateAni();
}

void iAniBase::Update() {
    if (!m_faderAni.IsDoing()) return;
    m_faderAni.Update(eng::Time().deltaTime);
    UpdateAni();
}

// --- iAni ---

void iAni::OnEnable() {
    if (m_bAutoPlay) StartAni();
    m_nCurLoopCount = 0;
    m_nCalLoopCount = 0;
}

void iAni::FaderAniDone() {
    switch (m_PlayStyle) {
        case LoopType::LT_PingPong:
            Reverse();
            ++m_nCalLoopCount;
            // Two legs make one loop: with m_LoopCount 2, the object is switched off after the
            // fourth leg.
            m_nCurLoopCount = m_nCalLoopCount / 2;
            break;
        case LoopType::LT_Loop:
            StartFader(0, 1);
            ++m_nCurLoopCount;
            break;
        default: return;
    }
    if (m_LoopCount > 0 && m_nCurLoopCount >= m_LoopCount) IUITools::SetActive(sceneObject(), false);
}

// --- iUIAni ---

void iUIAni::Awake() {
    m_tran = transform();
    m_rectTran = GetComponent<eng::UIRect>();
}

void iUIAni::OnEnable() {
    if (m_bAutoPlay) StartAni();
}

void iUIAni::StartAni() {
    StartFader(0, 1);
    // Counted from zero at each start, whereas iAni resets its counts in OnEnable.
    m_nCurLoopCount = 0;
    m_nCalLoopCount = 0;
    UpdateAni();
}

void iUIAni::FaderAniDone() {
    switch (m_PlayStyle) {
        case LoopType::LT_PingPong:
            // Zero repeats without end and a negative count stops after one leg. With a count of
            // 1, the forward leg gives 1 / 2 = 0 and goes on, and the leg back gives 1 and ends.
            if (m_LoopCount > 0) {
                ++m_nCalLoopCount;
                m_nCurLoopCount = m_nCalLoopCount / 2;
                if (m_nCurLoopCount >= m_LoopCount) return LoopDone();
            } else if (m_LoopCount < 0) {
                return LoopDone();
            }
            Reverse();
            return;
        case LoopType::LT_Loop:
            if (m_LoopCount < 0) return LoopDone();
            if (m_LoopCount > 0 && ++m_nCurLoopCount >= m_LoopCount) return LoopDone();
            StartFader(0, 1);
            return;
        default: LoopDone();
    }
}

void iUIAni::LoopDone() {
    // Switched off before the callback, so a callback that shows the object again has the last
    // word.
    if (m_bAutoInactive) IUITools::SetActive(sceneObject(), false);
    if (EventAniDone) {
        auto callback = EventAniDone;  // it stays set; the callback may replace it
        callback();
    }
}

void iUIAniAlpha::Init(float alpha) { uiparts::SetAlpha(m_canvasGroup.Get(), m_img.Get(), alpha); }

void iUIAniColor::Init(const eng::Color& color) { IUITools::SetColor(m_graphic, color); }

void iUIAniColor::UpdateAni() {
    float v = m_faderAni.GetCurValue();
    // From 0.2 to 0.6, a fader value of 0.5 gives 0.4.
    auto at = [v](float from, float to) { return from + (to - from) * v; };
    Init({at(m_From.r, m_To.r), at(m_From.g, m_To.g), at(m_From.b, m_To.b), at(m_From.a, m_To.a)});
}

void iUIAniMove::Init(const eng::Vector3& position) {
    // Without a rectangle nothing moves; z is dropped.
    if (eng::UIRect* r = m_rectTran.Get()) r->SetAnchoredPosition({position.x, position.y});
}
