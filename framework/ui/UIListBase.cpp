/*
 * Shows a scrolling list through slot objects that are reused as it moves. A ListScrollMovement,
 * vertical or horizontal, does the position arithmetic, while this class creates, places, hides
 * and selects the slots. A scroll event leads to DrageValueChanged, which asks the movement for
 * the start index and position, has UpdateDragList fill slots and lets UpdateRemainList deal with
 * the rest. Slots have an index of their own and a data index; selection goes by the data index.
 * Without a movement most scroll calls do nothing or return defaults.
 */
#include "framework/ui/UIListBase.h"

#include "framework/ui/IUITools.h"
#include "platform/Log.h"

void UIListBase::MakeScrollMovement() {
    eng::ScrollView* view = m_ScrollRect.Get();
    if (view) m_rectTrans = eng::UIRect::Of(view->sceneObject());
    // The movement is built once, and the setup fields are read only then, so they must be set
    // before the first call.
    if (!m_ScrollMovement && view) {
        ListScrollMovement::Setup s;
        s.viewport = m_rectTrans.Get();
        s.scrollRect = view;
        s.content = m_Rect.Get();
        s.grid = m_Grid.Get();
        s.horizontalCount = m_nHorizontalCount;
        s.verticalCount = m_nVerticalCount;
        s.startOffset = m_nStartOffset;
        s.rectSizeOffset = m_nRectSizeOffset;
        s.reverse = m_bReverse;
        s.showEmptySlotCount = m_bShowEmptySlotCount;
        // Vertical wins when the view scrolls both ways. A view that scrolls neither way gets no
        // movement.
        if (view->vertical()) {
            s.itemSize = m_nItemHeight;
            m_ScrollMovement = std::make_unique<ListScrollMovementVertical>(s);
        } else if (view->horizontal()) {
            s.itemSize = m_nItemWidth;
            m_ScrollMovement = std::make_unique<ListScrollMovementHorizontal>(s);
        }
    }
    if (view) {
        // Cleared first, so that repeated calls do not stack listeners; this also drops listeners
        // added by others. The listener holds a Ref and checks it, since the event may come after
        // the list is gone.
        view->onValueChanged().RemoveAllListeners();
        eng::Ref<UIListBase> self = this;
        view->onValueChanged().AddListener([self](eng::Vector2 p) {
            if (UIListBase* list = self.Get()) list->OnDrageValueChanged(p);
        });
    }
}

void UIListBase::Awake() { MakeScrollMovement(); }

void UIListBase::InitScrollView() {
    // Builds the movement here if Awake has not done so yet.
    if (!m_ScrollMovement) MakeScrollMovement();
    if (!m_ScrollRect || !m_ScrollMovement) return;
    m_ScrollMovement->InitScrollView();
    DrageValueChanged(false);
}

void UIListBase::CalScrollSize() {
    if (!m_ScrollMovement) MakeScrollMovement();
    if (m_ScrollMovement) m_ScrollMovement->CalScrollSize();
}

void UIListBase::CalRectScroll() {
    if (!m_ScrollMovement) MakeScrollMovement();
    if (m_ScrollMovement) m_ScrollMovement->CalRectScroll(GetDataCount());
}

void UIListBase::CalNextItemPosition(float& x, float& y, float width, float height) {
    if (m_ScrollMovement) m_ScrollMovement->CalNextItemPosition(x, y, width, height);
}

void UIListBase::DrageValueChanged(bool force) {
    if (!m_ScrollMovement) return;
    int start = 0;
    float x = 0, y = 0;
    bool changed = m_ScrollMovement->CalDrageValue(start, x, y);
    // Without force, a scroll that the movement reports as unchanged touches no slot. Force is for
    // when the data changed but the position did not.
    if (!changed && !force) return;
    int counter = 0;
    UpdateDragList(counter, start, x, y);
    UpdateRemainList(counter, start, x, y);
}

void UIListBase::UpdateRemainList(int counter, int startIndex, float x, float y) {
    if (m_bShowEmptySlotCount) {
        // A copy goes to CreateEmptyItem, so the loop bound rests on i alone. With counter 3 and a
        // full count of 8 it is called five times.
        int running = counter;
        for (int i = counter; i < GetShowFullCount(); ++i) CreateEmptyItem(running, startIndex, x, y);
        return;
    }
    // The clamp matters because a negative counter cast to size_t would become huge and leave
    // every slot showing.
    for (size_t i = static_cast<size_t>(std::max(counter, 0)); i < m_listItem.size(); ++i)
        IUITools::SetActive(m_listItem[i].Get(), false);
}

UIListItemBase* UIListBase::CreateItem(int index, float& x, float& y) {
    return CreateItem(m_ItemPrefab.Get(), index, x, y, m_nItemWidth, m_nItemHeight);
}

// On failure this returns null before the slot is stored or x and y are advanced, so the next slot
// takes the same place. On success x and y come back as the place for the next slot.
UIListItemBase* UIListBase::CreateItem(const eng::Template* itemTemplate, int index, float& x, float& y, int width,
                                       int height) {
    if (!itemTemplate) {
        eng::Log::Error("[UIListBase] " + name() + " has no slot template");
        return nullptr;
    }
    eng::SceneObject* o = itemTemplate->Instantiate(m_Grid ? m_Grid->transform() : transform());
    if (!o) return nullptr;
    o->transform()->SetLocalScale(eng::Vector3::one());
    UIListItemBase* item = o->GetComponent<UIListItemBase>();
    if (!item) {
        eng::Log::Error("[UIListBase] slot template '" + itemTemplate->name() + "' has no UIListItemBase");
        // Destroyed here because the instance is already in the scene and nothing else in the list
        // refers to it.
        o->engine().Destroy(o);
        return nullptr;
    }
    item->SetLocalPosition({x, y, 0});
    eng::Ref<UIListBase> self = this;
    // The slot may outlive the list, so the callback checks its Ref and answers false when the
    // list is gone.
    item->SetInfo(index, [self](UIListItemBase* slot) {
        UIListBase* list = self.Get();
        return list && list->OnSelectItemByDataIndex(slot);
    });
    item->OnSelected(false);
    m_listItem.push_back(item);
    CalRectScroll();
    CalNextItemPosition(x, y, static_cast<float>(width), static_cast<float>(height));
    return item;
}

void UIListBase::Reposition(UIListItemBase* item, float& x, float& y) {
    if (!item) return;
    item->SetLocalPosition({x, y, 0});
    CalNextItemPosition(x, y, static_cast<float>(m_nItemWidth), static_cast<float>(m_nItemHeight));
}

// The counter is a slot index, not a data index. A found slot is shown again and moved; otherwise
// one is created. Note that made is true even when creation fails and null is returned.
UIListItemBase* UIListBase::TakeSlot(int counter, float& x, float& y, bool& made) {
    UIListItemBase* slot = GetItem(counter);
    made = !slot;
    if (made) return CreateItem(counter, x, y);
    IUITools::SetActive(slot, true);
    Reposition(slot, x, y);
    return slot;
}

void UIListBase::Reposition() {
    float x = 0, y = 0;
    for (size_t i = 0; i < m_listItem.size(); ++i) {
        UIListItemBase* item = m_listItem[i].Get();
        // A dead entry takes no place but still uses up an index: with entry 1 gone, entry 2 keeps
        // index 2 and moves into the second place.
        if (!item) continue;
        item->SetIndex(static_cast<int>(i));
        Reposition(item, x, y);
    }
}

void UIListBase::Update() {
    if (m_ScrollMovement) m_ScrollMovement->OnUpdate();
}

void UIListBase::OnUpdateItem() {
    for (auto& item : m_listItem)
        if (UIListItemBase* i = item.Get()) i->OnUpdateItem();
}

void UIListBase::OnLanguageChange() {
    for (auto& item : m_listItem)
        if (UIListItemBase* i = item.Get()) i->OnLanguageChange();
}

void UIListBase::MoveScroll(int index, ScrollMoveType type, bool animate, float seconds,
                            std::function<void()> callback) {
    if (!m_ScrollMovement) return;
    // An animated scroll calls the callback when it arrives; otherwise it is called at once.
    std::function<void()> atOnce;
    // The swap leaves callback empty, so MoveScroll cannot call it as well. It runs last, after
    // the slots have been refreshed for the new position.
    if (!animate) atOnce.swap(callback);
    m_ScrollMovement->MoveScroll(index, type, animate, seconds, std::move(callback));
    DrageValueChanged(false);
    if (atOnce) atOnce();
}

ScrollMovement UIListBase::GetScrollViewMovement() const {
    if (!m_ScrollRect || !m_ScrollMovement) return ScrollMovement::Custom;
    return m_ScrollMovement->GetScrollViewMovement();
}

bool UIListBase::OnSelectItemByDataIndex(UIListItemBase* item) {
    // Every slot is deselected first, so at most one stays highlighted. A null item therefore
    // clears the selection, with -1 for none.
    InitSelectItem();
    if (!item) {
        m_nSelectItemDataIndex = -1;
        return false;
    }
    m_nSelectItemDataIndex = item->GetDataIndex();
    item->OnSelected(true);
    return true;
}

// Clears only the slots' look; the stored data index stays.
void UIListBase::InitSelectItem() {
    for (auto& item : m_listItem)
        if (UIListItemBase* i = item.Get()) i->OnSelected(false);
}

UIListItemBase* UIListBase::GetItem(int index) const {
    for (auto& item : m_listItem)
        if (UIListItemBase* i = item.Get(); i && i->GetIndex() == index) return i;
    return nullptr;
}

UIListItemBase* UIListBase::GetItemByDataIndex(int dataIndex) const {
    for (auto& item : m_listItem)
        if (UIListItemBase* i = item.Get(); i && i->GetDataIndex() == dataIndex) return i;
    return nullptr;
}

int UIListBase::GetShowFullCount() const { return m_ScrollMovement ? m_ScrollMovement->GetShowFullCount() : 0; }

void UIListBase::SetShowFullCount(int n) {
    if (m_ScrollMovement) m_ScrollMovement->SetShowFullCount(n);
}

void UIListBase::AllDelItem() {
    // Destroys the slot objects before clear drops the references to them. The selected data index
    // is not reset here.
    for (auto& item : m_listItem)
        if (UIListItemBase* i = item.Get()) i->sceneObject()->engine().Destroy(i->sceneObject());
    m_listItem.clear();
}

void UIListBase::SetScrollActive(bool active) {
    eng::ScrollView* view = m_ScrollRect.Get();
    if (!view) return;
    // Stopped before the view is disabled, so that it is not left in motion.
    if (!active) view->StopMovement();
    view->SetEnabled(active);
}

bool UIListBase::IsScrollActive() const { return m_ScrollRect && m_ScrollRect->enabled(); }

void UIListBase::SetRectPosition(float x, float y) {
    if (m_Rect) m_Rect->SetAnchoredPosition({x, y});
}

eng::Vector2 UIListBase::GetScrollSize() const {
    return m_ScrollMovement ? m_ScrollMovement->GetScrollSize() : eng::Vector2();
}

eng::Vector2 UIListBase::GetRectPosition() const {
    return m_ScrollMovement ? m_ScrollMovement->GetRectPosition() : eng::Vector2();
}
