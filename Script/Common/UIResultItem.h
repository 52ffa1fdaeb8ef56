#pragma once
// The reward popup (102) and the refund popup (103): one tile per gained (or
// returned) item, shown one after the other in a centred grid.
//
// SetInfo builds one row per item whose count the popup accepts (rewards
// above 0, refunds 0 or more; the merge's list is reused, so rows copy what
// they need), sorts them and runs the appear sequence: in pass r the first r
// tiles are (re)placed and the new one plays its appear clip and the appear
// sound, then 0.2 s (Elite or better equipment) or 0.15 s pass. With fewer
// rows than columns the line grows from the middle; otherwise every tile
// takes its place in full lines at once. 0.2 s after the last tile closing is
// allowed (at once with skip).
//
// Close is ignored until closing is allowed; then the base close runs, the
// appear sequence ends, rows and tiles go back to their pools, and once the
// window has closed the close callback runs.
//
// Reward order: items before weekly, then daily mission points; currency
// first (Mithril, ruby, gold, gold key, silver key, energy, others), chips
// last, equipment in between by grade and class (higher first), type and
// index (lower first), then the other kinds; chips by index.
// Refund order: equipment (grade, type, index), materials, currency, other
// kinds, chips (by slot). Rows equal under these keys keep the reply's order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Script/Common/UIItem.h"
#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/iUIObject.h"
#include "platform/Routine.h"

namespace qlData {
class rtDataItem;
}

// One row of a result list; pooled by the popup.
class ResultItemInfo {
public:
    ResultItemType m_eResultItemType = ResultItemType::RIT_Item;
    const qlData::rtDataItem* m_dataItem = nullptr;
    int64_t m_lCount = 0;

    void Set(ResultItemType type, const qlData::rtDataItem* item, int64_t count) {
        m_eResultItemType = type;
        m_dataItem = item;
        m_lCount = count;
    }
};

// A tile of a result list: one item tile of every kind, showing the one that fits.
class UIResultItemListItem : public iUIObject {
public:
    const qlData::rtDataItem* m_dataItem = nullptr;
    int64_t m_lCount = 0;
    eng::Ref<UIItemCurrency> m_UIItemCurrency;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<UIItemChip> m_UIItemChip;
    eng::Ref<UIItemExp> m_UIItemExp;
    eng::Ref<UIItemMissionPoint> m_UIItemMissionPoint;
    eng::Ref<UIItemMaterial> m_UIItemMaterial;
    eng::Ref<eng::Animation> m_ani;

    virtual eng::Routine coPlayAppearAni(std::function<void()> done) = 0;
    virtual void SetInfo(const ResultItemInfo* row);
    virtual void SetInfo(const qlData::rtDataItem* item, int64_t count);
    virtual void SetItemInfo(const ResultItemInfo* row);
    virtual void SetItemInfo(const qlData::rtDataItem* item, int64_t count);
    virtual void OnPlayAppearAni(std::function<void()> done);
    virtual bool IsSpecialEffect() const { return false; }
    std::pair<const qlData::rtDataItem*, int64_t> GetResultItemInfo() const { return {m_dataItem, m_lCount}; }

protected:
    UIItemKindTiles Tiles() const;
    void HideAll();
    // Waits frame by frame while the tile's clip plays.
    bool IsAniPlaying() const;
};

class UIRewardItemListItem : public UIResultItemListItem {
public:
    eng::Ref<eng::TextLabel> m_textItemName;
    std::vector<eng::Ref<eng::SceneObject>> m_arrSpecialEffect;
    bool m_bSpecialEffect = false;

    UIRewardItemListItem();
    using UIResultItemListItem::SetInfo;
    // Special exactly for equipment of grade Elite or better.
    void SetInfo(const ResultItemInfo* row) override;
    eng::Routine coPlayAppearAni(std::function<void()> done) override;
    bool IsSpecialEffect() const override { return m_bSpecialEffect; }
    // The event at the end of the special clip.
    void OnEndShopListItemOpenSpecial();
};

class UIRefundItemListItem : public UIResultItemListItem {
public:
    eng::Routine coPlayAppearAni(std::function<void()> done) override;
};

// A reward tile of the account level-up popup: it appears with the
// level-down tile's clip, without the pick-up sound.
class UIAccountLevelupListItem : public UIResultItemListItem {
public:
    using UIResultItemListItem::OnPlayAppearAni;
    void OnPlayAppearAni();
    eng::Routine coPlayAppearAni(std::function<void()> done) override;
};

// The stage-prize screen's tile: no appear animation, a tap reports the tile.
class UIResultItemClickListItem : public UIResultItemListItem {
public:
    eng::Routine coPlayAppearAni(std::function<void()> done) override;
    void SetEvent(std::function<void(UIResultItemClickListItem*)> click) { EventClickItem = std::move(click); }
    void OnClickItem();

private:
    std::function<void(UIResultItemClickListItem*)> EventClickItem;
};

class UIResultItem : public UIPopup {
public:
    // Set by the template: the tile's UI template name, the grid and its spacing.
    std::string m_strListItemPrefab;
    eng::Ref<eng::Transform> m_tranGrid;
    int m_nColCount = 5;
    float m_fItemGapX = 160;
    float m_fItemGapY = 180;

    virtual void SetEvent(std::function<void()> close) { EventClose = std::move(close); }
    virtual void SetInfo(const std::vector<ChangeItemInfo>& items, bool skip);
    // Ready-made rows first (the popup takes them over), then the items.
    virtual void SetInfo(const std::vector<ChangeItemInfo>& items, std::vector<std::unique_ptr<ResultItemInfo>> rows,
                         bool skip);
    // Rows and tiles back to their pools (named apart from the object set-up Init).
    virtual void InitList();
    virtual bool UseableItemZeroCount(int64_t count) const = 0;
    virtual bool UseableSortList() const = 0;
    virtual void SortList();
    virtual eng::Routine coStartEffect();

    void OnUpdateUI() override {}
    void Close() override;
    void CloseWindow() override;

    bool IsSkip() const { return m_bSKip; }
    const std::vector<std::unique_ptr<ResultItemInfo>>& GetRows() const { return m_listResultItemInfo; }
    const std::vector<eng::Ref<UIResultItemListItem>>& GetTiles() const { return m_listUIResultItemListItem; }

    // The grid place of tile j of n rows while r tiles are shown.
    static eng::Vector3 GridPosition(int n, int r, int j, int columns, float gapX, float gapY);
    // The orders as comparisons (a before b).
    static bool RewardBefore(const ResultItemInfo& a, const ResultItemInfo& b);
    static bool RefundBefore(const ResultItemInfo& a, const ResultItemInfo& b);

protected:
    UIResultItemListItem* TakeTile();
    void AppendRow(ResultItemType type, const qlData::rtDataItem* item, int64_t count);

    std::vector<std::unique_ptr<ResultItemInfo>> m_listResultItemInfo;
    std::vector<std::unique_ptr<ResultItemInfo>> m_stackClassPool;
    std::vector<eng::Ref<UIResultItemListItem>> m_stackUIResultItemListItemPool;
    std::vector<eng::Ref<UIResultItemListItem>> m_listUIResultItemListItem;
    bool m_bSKip = false;
    std::function<void()> EventClose;
    eng::RoutineHandle m_effect;
    bool m_bCloseCalled = false;
};

class UIRewardItem : public UIResultItem {
public:
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_REWARD_ITEM); }
    void SetLocalize() override;
    using UIResultItem::SetInfo;
    void SetInfo(const std::vector<ChangeItemInfo>& items, bool skip, bool sort);
    void InitList() override;
    bool UseableItemZeroCount(int64_t count) const override { return count > 0; }
    bool UseableSortList() const override { return m_bSort; }
    bool IsSorted() const { return m_bSort; }

private:
    bool m_bSort = true;
};

class UIRefundItem : public UIResultItem {
public:
    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_REFUND_ITEM); }
    void SetLocalize() override;
    bool UseableItemZeroCount(int64_t count) const override { return count >= 0; }
    bool UseableSortList() const override { return true; }
    void SortList() override;
};
