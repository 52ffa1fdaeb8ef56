/*
 * Gives a reusable list slot its cached rectangle, its position and its click callback, which
 * SetInfo stores together with the slot index.
 */
#include "framework/ui/UIListItemBase.h"

void UIListItemBase::Awake() {
    m_rectTran = eng::UIRect::Of(sceneObject());
    SetLocalize();
    OnSelected(false);
}

eng::UIRect* UIListItemBase::Rect() {
    // Also looked up here, so that a slot can be moved before Awake has run.
    if (!m_rectTran) m_rectTran = eng::UIRect::Of(sceneObject());
    return m_rectTran.Get();
}

void UIListItemBase::SetLocalPosition(const eng::Vector3& position) { Rect()->SetAnchoredPosition(position.xy()); }

void UIListItemBase::OnClick() {
    if (EventClick) EventClick(this);
}

void UIListItemBase::SetInfo(int index, std::function<bool(UIListItemBase*)> click) {
    m_nIndex = index;
    EventClick = std::move(click);
}

eng::Vector3 UIListItemBase::GetPosition() const { return transform()->position(); }

eng::Vector3 UIListItemBase::GetLocalPosition() const {
    const eng::UIRect* r = m_rectTran.Get();
    // A const method cannot fill the cache as Rect does, so it falls back on the transform.
    eng::Vector2 p = r ? r->anchoredPosition() : transform()->localPosition().xy();
    return {p.x, p.y, 0};
}
