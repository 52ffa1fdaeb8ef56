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

class UINotEnoughItem : public UIPopup {
public:
    eng::Ref<eng::TextLabel> m_textItemName;
    eng::Ref<eng::TextLabel> m_textCount;
    ShortCutCallback EventShortCut;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ITEM); }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    // The item of that row index (none when the table has no such row).
    void SetInfo(int32_t itemIndex, int64_t count);
    void SetInfo(const qlData::rtDataItem* item, int64_t count);
    const qlData::rtDataItem* GetItem() const { return m_item; }
    int32_t GetItemIndex() const { return m_nItemIndex; }
    int64_t GetCount() const { return m_lCount; }

private:
    const qlData::rtDataItem* m_item = nullptr;
    int32_t m_nItemIndex = 0;
    int64_t m_lCount = 0;
};

class UINotEnoughEnergy : public UIPopup {
public:
    eng::Ref<eng::TextLabel> m_textCount;
    std::function<void()> EventUpdateUI;
    ShortCutCallback EventShortCut;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_NOT_ENOUGH_ENERGY); }
    void SetLocalize() override {}
    void OnUpdateUI() override {}
    void SetEvent(std::function<void()> updateUI, ShortCutCallback shortCut);
    void SetInfo(int32_t count);
    int32_t GetCount() const { return m_nCount; }

private:
    int32_t m_nCount = 0;
};
