#pragma once
// The merge popup (129): the player picks a main item, fills the one or two
// sub slots its merge rule asks for, and sends the merge; the server makes
// the main item the next grade of its grade group. Merge-all asks the server
// to merge everything it can at the low grades. The success popup (130)
// shows the result; the popup stays open beneath it.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Equip/UIEquipMergeList.h"
#include "framework/core/SerializerJson.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"

class ItemInfo;
class ItemEquipInfo;
class UIEquipMergeResultInfo;
class UIEquipMergeSlotInfo;
class UIEquipMergeSlot;
class UIEquipMergeSuccess;
namespace qlData {
class rtDataEquipMerge;
}
namespace eng {
class Image;
class RichTextLabel;
class TextLabel;
}  // namespace eng

class UIEquipMergeInfo : public eng::Component {
public:
    using EquipGrade = tamrelData::CommDefine::EquipGrade;

    eng::Ref<UIEquipMergeResultInfo> m_UIEquipMergeResultInfo;
    eng::Ref<UIEquipMergeSlotInfo> m_UIEquipMergeSlotInfo;
    eng::Ref<eng::SceneObject> m_objMergeButton;
    eng::Ref<eng::SceneObject> m_objMergeAllButtonOn;
    eng::Ref<eng::SceneObject> m_objMergeAllButtonOff;
    eng::Ref<eng::RichTextLabel> m_textRequireMatInfo;
    eng::Ref<eng::Image> m_imgRequireMatType;
    std::function<void(bool)> EventAllMergeItemSelected;
    std::function<bool(EquipGrade)> EventIsExistMergeableEquip;

    void SetInfo();
    // Shows the rule's requirement, then flies the item into the main slot.
    void OnAddMainMergeItem(const eng::Vector3& position, const std::shared_ptr<ItemEquipInfo>& item,
                            std::function<void()> landed);
    void OnAddSubMergeItem(const eng::Vector3& position, int order, std::shared_ptr<ItemInfo> item);
    void OnRemoveSubMergeItem(UIEquipMergeSlot* slot);

    // "$strKey_Equip_Merge_Condition_Description" with the rule's sub count,
    // the sub grade's colour and text, and the main item's name under the set rule.
    static std::string RequirementText(const qlData::rtDataEquipMerge& rule, const ItemEquipInfo& main);
};

class UIEquipMergeSortButton : public eng::Component {
public:
    MergeListShowType m_eShowType = MergeListShowType::MLST_ALL;
    eng::Ref<eng::SceneObject> m_objOn;
    eng::Ref<eng::Image> m_imgSortType;
    eng::Ref<eng::TextLabel> m_textSortType;
    std::function<void(MergeListShowType)> EventChangeShowMergeList;

    void SetInfo(MergeListShowType current);
    void OnClick();
};

class UIEquipMergeSortMenu : public eng::Component {
public:
    std::vector<eng::Ref<UIEquipMergeSortButton>> m_arrUIEquipMergeSortButton;
    eng::Ref<eng::SceneObject> m_objBlock;
    eng::Ref<eng::SceneObject> m_objMenu;
    eng::Ref<eng::Image> m_imgCurSortType;
    eng::Ref<eng::TextLabel> m_textCurSortType;
    bool m_bOpened = false;

    void OnClickSortMenu();
    void SetInfo(MergeListShowType current);
};

class UIEquipMerge : public UIPopup {
public:
    using EquipGrade = tamrelData::CommDefine::EquipGrade;
    // Merge-all's display takes at most this many subs.
    static constexpr size_t kMergeAllShownSubs = 6;

    eng::Ref<UIEquipMergeInfo> m_UIEquipMergeInfo;
    eng::Ref<UIEquipMergeSortMenu> m_UIEquipMergeSortMenu;
    eng::Ref<UIEquipMergeList> m_UIEquipMergeList;
    MergeListShowType m_eSortType = MergeListShowType::MLST_ALL;
    std::function<void()> EventUpdateUI;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_EQUIP_MERGE); }
    void SetLocalize() override;
    void OnUpdateUI() override;

    void SetEvent(std::function<void()> evtUpdateUI, std::function<bool(const ItemEquipInfo&)> evtIsEquipMergeable,
                  std::function<bool(EquipGrade)> evtIsExistMergeableEquip);
    void SetInfo();

    void OnMergeEquip();
    void OnMergeEquipAll();
    void OnMergeEquipAllOff();
    void OnSelectMergeItem(const eng::Vector3& position, int order, std::shared_ptr<ItemInfo> item);
    void OnUnSelectMergeItem(UIEquipMergeSlot* slot);
    void OnChangeShowMergeList(MergeListShowType type);
    // Popup 130 opens with the pre-merge items, then the reply is merged into the player, the
    // lobby refreshes, and 130's effect starts last.
    void EquipMergeSuccess(const JsonPtr& data, const std::shared_ptr<ItemEquipInfo>& main,
                           const std::vector<std::shared_ptr<ItemInfo>>& subs, bool all);

    // What merge-all's result shows: the first mergeable item of grade up to
    // rare in the list's order as main, the following ones as subs (at most 6).
    static std::pair<std::shared_ptr<ItemEquipInfo>, std::vector<std::shared_ptr<ItemInfo>>> GetMergeAllItemInfo(
        const UIEquipMergeList::EquipList& list, const std::function<bool(const ItemEquipInfo&)>& mergeable);
    // The body of a merge: sub equipment uids in slot order, the template index
    // of the last material among the subs and how many material units they are.
    struct MergeRequest {
        std::vector<uint64_t> subIds;
        int32_t materialIndex = 0;
        int32_t materialCount = 0;
    };
    static MergeRequest BuildMergeRequest(const std::vector<std::shared_ptr<ItemInfo>>& subs);

private:
    std::function<bool(const ItemEquipInfo&)> EventIsEquipMergeable;
    // The success popup opened for the request in flight, closed again should it fail.
    eng::Ref<UIEquipMergeSuccess> m_successOpened;
    void OnMergeFailed();
};
