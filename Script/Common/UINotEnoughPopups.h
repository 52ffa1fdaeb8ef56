#pragma once
// The two "not enough" prompts the game popup manager opens: a missing item
// (popup 136) and missing energy (popup 137). They show what is missing and
// offer a shortcut to where it can be had; the shortcut's routing is the
// lobby's, which hands it in as the callback.

#include <cstdint>
#include <functional>
#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Data/UnderMenuType.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

namespace qlData {
class rtDataItem;
}

using ShortCutCallback = std::function<void(UnderMenuType, tamrelData::CommDefine::ShopCategoryType,
                                            tamrelData::CommDefine::UpgradeType, int32_t)>;

class UISimpleItem;

// What a missing item's prompt says and where its go button leads, by the
// item's currency kind: rubies (free or paid) to the shop's ruby category,
// gold to the gold category, mithril to the trials tab; energy has texts but
// no destination; any other item, or one that is not a currency, neither.
struct NotEnoughRoute {
    const char* needKey = "";
    const char* buyKey = "";
    UnderMenuType tab = UnderMenuType::UMT_None;
    tamrelData::CommDefine::ShopCategoryType category = tamrelData::CommDefine::ShopCategoryType::SCT_None;
};
NotEnoughRoute NotEnoughRouteOf(const qlData::rtDataItem* item);

class UINotEnoughItem : public UIPopup {
public:
    eng::Ref<UISimpleItem> m_UISimpleItem;
    eng::Ref<eng::TextLabel> m_textTitle;
    eng::Ref<eng::TextLabel> m_textNeedDescription;
    eng::Ref<eng::TextLabel> m_textBuyDescription;
    ShortCutCallback EventShortCut;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(ShortCutCallback evtShortCut) { EventShortCut = std::move(evtShortCut); }
    // The item of that row index (none when the table has no such row).
    void SetInfo(int32_t itemIndex, int64_t count);
    // Without a row the texts keep what they showed.
    void SetInfo(const qlData::rtDataItem* item, int64_t count);
    // The go button: the item's destination through the shortcut, or nothing.
    void OnClickGoTo();
    const qlData::rtDataItem* GetItem() const { return m_dataItem; }
    int32_t GetItemIndex() const { return m_nItemIndex; }
    int64_t GetCount() const { return m_lCount; }

private:
    const qlData::rtDataItem* m_dataItem = nullptr;
    int32_t m_nItemIndex = 0;
    int64_t m_lCount = 0;
};

class UINotEnoughEnergy : public UIPopup {
public:
    eng::Ref<eng::TextLabel> m_textDescription;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ENERGY); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent(std::function<void()> updateUI, ShortCutCallback shortCut);
    void SetInfo(int32_t count);
    // Closes every popup at once and opens the energy purchase (through the lobby's route to it).
    void OnClickGoBuyEnergy();
    int32_t GetCount() const { return m_nCount; }

private:
    int32_t m_nCount = 0;
};
