#pragma once
// The merge success popup (130): the items that went into the merge, then
// the start, idle and end clips of the machine, and the result: the main
// item's before and after (one merge) or the list of resulting items revealed
// one by one (merge-all). Closing is refused while the clips play; after
// closing, the refund popup lists the currency and chips that came back.

#include <memory>
#include <vector>

#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIListBase.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Routine.h"

class ItemInfo;
class ItemEquipInfo;
class UIItemEquip;
class UIItemMaterial;
namespace eng {
class Animation;
class RichTextLabel;
class TextLabel;
}  // namespace eng
namespace qlData {
class rtDataItemEquip;
}

class UIEquipMergeSuccessMergeItem : public eng::Component {
public:
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<UIItemMaterial> m_UIItemMaterial;

    void SetInfo(const std::shared_ptr<ItemInfo>& item);
};

class UIEquipMergeSuccessAllListItem : public UIListItemBase {
public:
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<eng::Animation> m_ani;

    void SetInfo(const std::shared_ptr<ItemEquipInfo>& item);
};

class UIEquipMergeSucessAllList : public UIListBase {
public:
    // Each slot of the result list appears this long after the one before.
    static constexpr float kRevealSeconds = 0.12f;

    std::vector<std::shared_ptr<ItemEquipInfo>> m_listItemEquipInfo;
    std::function<void()> EventDone;

    int GetDataCount() override { return static_cast<int>(m_listItemEquipInfo.size()); }
    void UpdateDragList(int& counter, int startIndex, float& x, float& y) override;

    // The player's equipment named by the changes, grade descending, type
    // ascending, level descending, template index ascending; then the reveal.
    void SetInfo(const std::vector<ChangeItemInfo>& changes);
    void Clear();
    static void SortResult(std::vector<std::shared_ptr<ItemEquipInfo>>& list);

private:
    eng::Routine coPlayAniCraftingResultItem();
};

class UIEquipMergeSuccess;

// Sits beside the machine's clips and hands the end clip's event to the popup.
class UIEquipMergeSuccessAniEvent : public eng::Component {
public:
    eng::Ref<UIEquipMergeSuccess> m_popup;
    void OnMergeSuccessEndAniEvent();
};

class UIEquipMergeSuccess : public UIPopup {
public:
    eng::Ref<UIItemEquip> m_UIItemMain;
    std::vector<eng::Ref<UIEquipMergeSuccessMergeItem>> m_arrUIItemMergeSub;
    eng::Ref<eng::SceneObject> m_objMergeResult;
    eng::Ref<eng::TextLabel> m_textResultItemName;
    eng::Ref<eng::RichTextLabel> m_textItemMaxLevel;
    eng::Ref<eng::RichTextLabel> m_textResultItemMaxLevel;
    eng::Ref<eng::TextLabel> m_textStateType;
    eng::Ref<eng::RichTextLabel> m_textItemStatusValue;
    eng::Ref<eng::RichTextLabel> m_textResultItemStatusValue;
    eng::Ref<UIEquipMergeSucessAllList> m_UIEquipMergeSucessAllList;
    eng::Ref<eng::Animation> m_aniMerge;
    eng::Ref<eng::Animation> m_aniResultItem;
    std::vector<ChangeItemInfo> m_listResultItem;
    std::vector<ChangeItemInfo> m_listRefundItem;
    const qlData::rtDataItemEquip* m_dataEquipResult = nullptr;
    int32_t m_nResultLevel = 0;
    bool m_bMergeAll = false;
    bool m_bPlayingAnimation = false;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_EQUIP_MERGE_SUCCESS); }
    void Awake() override;
    void SetLocalize() override;
    void OnUpdateUI() override {}
    // Refused while the clips play (the back key comes here too).
    void Close() override;
    void CloseAnimationComplete() override;

    // Called right after opening, while the player still holds the pre-merge items.
    void SetInfo(const std::shared_ptr<ItemEquipInfo>& main, const std::vector<std::shared_ptr<ItemInfo>>& subs,
                 bool all);
    void OnStartMergeEffect(const std::vector<ChangeItemInfo>& changes);
    // Closes at once, whatever plays: the merge it shows did not happen.
    void Abandon();

    void OnEndMergeSuccessStart();
    void OnEndMergeSuccessIdle();
    void OnMergeSuccessEndAniEvent();
    void OnEndMergeSuccessEnd();
    void OnEndMergeSuccessEnd01();

private:
    void DevideChangeItemInfo(const std::vector<ChangeItemInfo>& changes);
    void OnClipEnd(const std::string& clip);
};
