#pragma once
// Base of the slot components of a scroll list (UIListBase). A slot is
// reused for other data rows as the list scrolls: it knows its slot index,
// the data index it shows and whether it is the selected row.

#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/UI.h"

class UIListItemBase : public eng::Component {
public:
    // Set by the slot's template.
    std::vector<eng::Ref<eng::RichTextLabel>> m_tmpLocalize;
    std::vector<eng::Ref<eng::TextLabel>> m_textLocalize;

    // The creation hook: caches the rectangle, writes the texts, unselected.
    void Awake() override;
    virtual void SetLocalize() {}
    void Update() override {}
    virtual void OnUpdateItem() {}
    virtual void OnLanguageChange() { SetLocalize(); }
    // Stores the flag; a subclass also shows its mark.
    virtual void OnSelected(bool selected) { m_bSelected = selected; }
    // The anchored position takes x and y.
    virtual void SetLocalPosition(const eng::Vector3& position);
    // Bound to the slot's button: the click callback with this slot (its answer is not used).
    virtual void OnClick();

    void SetInfo(int index, std::function<bool(UIListItemBase*)> click);
    void OnUpdateSelect(int selectedDataIndex) { OnSelected(selectedDataIndex == m_nDataIndex); }
    void SetDataIndex(int index) { m_nDataIndex = index; }
    int GetDataIndex() const { return m_nDataIndex; }
    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    // The world position of the rectangle.
    eng::Vector3 GetPosition() const;
    // The anchored position, z 0.
    eng::Vector3 GetLocalPosition() const;
    bool IsSelectItem() const { return m_bSelected; }

protected:
    eng::UIRect* Rect();

    eng::Ref<eng::UIRect> m_rectTran;
    int m_nIndex = 0;
    int m_nDataIndex = 0;
    bool m_bSelected = false;
    std::function<bool(UIListItemBase*)> EventClick;
};
