#pragma once
// One cell of the battle and pack result lists: it holds one tile of each
// kind (currency, chip, equipment, experience) and shows the one that fits
// the item; any other kind (materials included) shows nothing.

#include <cstdint>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class UIRect;
}
namespace qlData {
class rtDataItem;
}
struct ChangeItemInfo;
class UIItemCurrency;
class UIItemChip;
class UIItemEquip;
class UIItemExp;
struct UIItemKindTiles;

class UIResultListItem : public eng::Component {
public:
    eng::Ref<UIItemCurrency> m_UIItemCurrency;
    eng::Ref<UIItemChip> m_UIItemChip;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<UIItemExp> m_UIItemExp;

    void Awake() override;
    // Experience goes to SetExp; any other entry looks its row up.
    void SetInfo(const ChangeItemInfo* item);
    void SetExp(uint64_t exp);
    void SetInfo(const qlData::rtDataItem* item, int64_t count);
    // The battle result counts gold up this way.
    void OnChangeItemCount(int64_t count);
    void SetAnchoredPosition(const eng::Vector3& position);
    const qlData::rtDataItem* GetDataItem() const { return m_dataItem; }
    int64_t GetItemCount() const { return m_lCount; }

private:
    UIItemKindTiles Tiles() const;

    eng::Ref<eng::UIRect> m_rectTran;
    const qlData::rtDataItem* m_dataItem = nullptr;
    int64_t m_lCount = 0;
};
