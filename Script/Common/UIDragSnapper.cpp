/*
 * Snaps a scroll view to whole pages after a drag or on request. SetInfo must come first, since
 * the page count and page width behind all the positions come from it. OnBeginDrag records the
 * start position, OnDrag reports the distance from it through EventMoving, and OnEndDrag starts
 * SnapRect, which glides over several frames and ends with EventMoveDone and the page reached.
 */
#include "Script/Common/UIDragSnapper.h"

#include <algorithm>
#include <cmath>

#include "framework/core/TextFormat.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UIRect.h"

namespace {
std::string Shown(float value) { return textformat::Format("{0}", value); }
}  // namespace

void UIDragSnapper::SetEvent(std::function<void(float)> moving, std::function<void(int)> moveDone) {
    EventMoving = std::move(moving);
    EventMoveDone = std::move(moveDone);
}

void UIDragSnapper::SetInfo(int itemCount, int widthSize) {
    m_nItemCount = itemCount;
    m_nWidthSize = widthSize;
    eng::ScrollView* scroll = m_scrollRect.Get();
    // For example, 5 items of width 600 give 600 * 4 + 750 = 3150.
    if (eng::UIRect* content = scroll ? scroll->content() : nullptr)
        content->SetSize({static_cast<float>(widthSize * (itemCount - 1) + 750), content->size().y});
}

void UIDragSnapper::OnMoveScroll(int scrollIndex) {
    eng::ScrollView* scroll = m_scrollRect.Get();
    // The content moves left as the page grows: page 2 at width 600 puts it at x = -1200.
    if (eng::UIRect* content = scroll ? scroll->content() : nullptr)
        content->SetAnchoredPosition({static_cast<float>(-scrollIndex * m_nWidthSize), 0});
}

float UIDragSnapper::GetNormalizedPosition() const {
    const eng::ScrollView* scroll = m_scrollRect.Get();
    if (!scroll) return 0;
    return m_eDirection == SnapDirection::Vertical ? scroll->verticalNormalizedPosition()
                                                   : scroll->horizontalNormalizedPosition();
}

float UIDragSnapper::GetMoveDirection() const {
    // Positive towards the last page: from a start of 0.25 to 0.40 gives 0.15. The clamp keeps a
    // pull past either end from counting as further movement.
    return std::clamp(GetNormalizedPosition(), 0.0f, 1.0f) - m_fStartNormalizedPosition;
}

int UIDragSnapper::GetCurrentitemCount() const {
    const eng::ScrollView* scroll = m_scrollRect.Get();
    const float step = Step();
    if (!scroll || step <= 0) return 0;
    // With 5 items the step is 0.25, so position 0.6 is 2.4 steps and counts as page 2.
    const float page = std::nearbyint(scroll->horizontalNormalizedPosition() / step);
    return static_cast<int>(std::clamp(page, 0.0f, static_cast<float>(m_nItemCount - 1)));
}

// Two thirds of a step is past the halfway point, so the rounding in SnapRect picks the
// neighbouring page. With 5 items, 0.25 + 0.167 = 0.417 is 1.67 steps and rounds to page 2, at
// 0.5.
void UIDragSnapper::NextSnap() { StartRoutine(SnapRect(GetNormalizedPosition() + Step() / 1.5f)); }
void UIDragSnapper::PreviousSnap() { StartRoutine(SnapRect(GetNormalizedPosition() - Step() / 1.5f)); }

void UIDragSnapper::OnBeginDrag(eng::PointerEventData&) {
    m_fStartNormalizedPosition = GetNormalizedPosition();
    eng::Log::Info("Begin : " + Shown(m_fStartNormalizedPosition));
    // The glide left from the last release must end before the finger moves the content, or both
    // would write the position. A glide stopped here raises no EventMoveDone.
    StopRoutine(m_co);
    m_co = {};
}

void UIDragSnapper::OnDrag(eng::PointerEventData&) {
    eng::Log::Info("Move : " + Shown(GetNormalizedPosition()));
    NotifyMoving();
}

void UIDragSnapper::OnEndDrag(eng::PointerEventData&) {
    const float position = GetNormalizedPosition();
    eng::Log::Info("End : " + Shown(position));
    // Exactly 0 and 1 still count as inside, so a release right at an end goes through SnapRect as
    // well.
    if (position < 0 || position > 1) return;
    m_co = StartRoutine(SnapRect(position));
}

void UIDragSnapper::SetNormalizedPosition(float position) {
    eng::ScrollView* scroll = m_scrollRect.Get();
    if (!scroll) return;
    if (m_eDirection == SnapDirection::Vertical)
        scroll->SetVerticalNormalizedPosition(position);
    else
        scroll->SetHorizontalNormalizedPosition(position);
}

void UIDragSnapper::NotifyMoving() {
    if (EventMoving) EventMoving(GetMoveDirection());
}

eng::Routine UIDragSnapper::SnapRect(float start) {
    if (!m_scrollRect) {
        eng::Log::Error("Scroll Rect can not be null");
        co_return;
    }
    if (m_nItemCount == 0) {
        eng::Log::Error("Item count can not be zero");
        co_return;
    }
    const float step = Step();
    // The nearest multiple of the step; a single item has step 0 and goes to position 0.
    const float end = step > 0 ? step * std::nearbyint(start / step) : 0.0f;
    // Seconds for the distance left: 0.1 at speed 0.5 takes 0.2 s. A duration of 0, from no
    // distance or no speed, finishes in a single pass.
    const float duration = m_fSpeed > 0 ? std::fabs(end - start) / m_fSpeed : 0.0f;
    float timer = 0;
    while (true) {
        // The timer is a fraction of the glide, not seconds. Capping it at 1 ends a long frame on
        // the end of the curve instead of past it.
        timer = duration > 0 ? std::min(timer + eng::Time().deltaTime / duration, 1.0f) : 1.0f;
        // A curve that overshoots is cut off here, so the content stays between start and end.
        const float eased = std::clamp(m_aniCurve ? m_aniCurve(timer) : timer, 0.0f, 1.0f);
        SetNormalizedPosition(start + (end - start) * eased);
        eng::Log::Info("Auto : " + Shown(GetNormalizedPosition()));
        NotifyMoving();
        // The wait comes before the exit test, so the final position is in place for a frame
        // before EventMoveDone reports the page.
        co_await eng::EndOfFrame{};
        if (timer >= 1.0f) break;
    }
    if (EventMoveDone) EventMoveDone(GetCurrentitemCount());
}
