#pragma once
// The merge machine in the upper half of the merge popup: one main slot, one
// or two sub slots, the item that flies from the tapped list entry into its
// slot, the previews of what the empty sub slots need, and the preview of the
// merge result (the main item's next grade with its maximum level and value).
// The popup decides which items may go in and when; this panel only holds
// them. A selection is known by its unit number and uid, so two units of one
// material stack are two selections.

#include <functional>
#include <memory>
#include <vector>

#include "Script/Common/UIItem.h"
#include "framework/ui/Fader.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class ItemInfo;
class ItemEquipInfo;
namespace qlData {
class rtDataEquipMerge;
class rtDataItemEquip;
}  // namespace qlData
namespace eng {
class Animation;
class Image;
class RichTextLabel;
class TextLabel;
class UIRect;
}  // namespace eng

enum class MergeSlotType : int32_t { MST_Main = 0, MST_SubOne = 1, MST_SubTwo = 2 };

class UIEquipMergeSelectedItem : public eng::Component {
public:
    std::shared_ptr<ItemInfo> m_ItemInfo;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<UIItemMaterial> m_UIItemMaterial;

    // Shows the item (a material as one unit); none clears and hides the item.
    void SetInfo(std::shared_ptr<ItemInfo> item);
};

class UIEquipMergeMovingItem : public eng::Component {
public:
    static constexpr float kFlightSeconds = 0.25f;

    eng::Ref<eng::UIRect> m_rectTran;
    eng::Ref<UIItemEquip> m_UIItemEquip;
    eng::Ref<UIItemMaterial> m_UIItemMaterial;
    FaderVector3 m_fader;
    bool m_bMove = false;

    void SetInfo(const std::shared_ptr<ItemInfo>& item);
    // A linear flight in world space from the start to the target; ignored while flying.
    eng::Routine coStartMoving(eng::Vector3 start, eng::Vector3 target);
};

class UIEquipMergeSlot : public eng::Component {
public:
    eng::Ref<eng::UIRect> m_rectTran;
    MergeSlotType m_eMergeSlotType = MergeSlotType::MST_Main;
    eng::Ref<eng::SceneObject> m_objPreviewMaterial;
    eng::Ref<eng::Image> m_imgPreviewFrame;
    eng::Ref<eng::Image> m_imgPreviewType;
    eng::Ref<UIItemEquip> m_previewEquip;
    eng::Ref<UIEquipMergeSelectedItem> m_UIEquipMergeSelectedItem;
    eng::Ref<eng::SceneObject> m_objLightEffect;
    int m_nItemOrderNum = 0;
    std::function<void(UIEquipMergeSlot*)> EventUnSelectMergeItem;

    void OnClickSlot();
    void Clear();
    void OnAddItemInfo(int order, std::shared_ptr<ItemInfo> item);
    // What an empty sub slot needs: a material frame and the type icon, or the set row of the sub grade.
    void OnInitPreviewMaterialInfo(const ItemEquipInfo& main, const qlData::rtDataEquipMerge& rule);
    bool IsEmpty() const;
    const std::shared_ptr<ItemInfo>& GetItemInfo() const;
};

class UIEquipMergeResultItem : public UIItemEquip {
public:
    eng::Ref<eng::Image> m_imgFrameAdd;
    eng::Ref<eng::Image> m_imgIconAdd;
    eng::Ref<eng::Animation> m_ani;
    std::vector<eng::Ref<eng::UIRect>> m_arrRectTransInitAni;

    using UIItemEquip::SetInfo;
    void SetInfo(const qlData::rtDataItemEquip* row, int32_t level);
    void PlayLoop();
    void StopLoop();
};

class UIEquipMergeResultInfo : public eng::Component {
public:
    // Where a stopped text animation leaves its rectangle.
    static constexpr eng::Vector2 kTextRestPosition{111, 12};

    eng::Ref<UIEquipMergeResultItem> m_UIEquipMergeResultItem;
    eng::Ref<eng::SceneObject> m_objResultTextInfo;
    eng::Ref<eng::TextLabel> m_textValueName;
    eng::Ref<eng::TextLabel> m_textMaxLevel;
    eng::Ref<eng::TextLabel> m_textResultName;
    eng::Ref<eng::RichTextLabel> m_textBeforeValue;
    eng::Ref<eng::RichTextLabel> m_textResultValue;
    eng::Ref<eng::RichTextLabel> m_textBeforeMaxlevel;
    eng::Ref<eng::RichTextLabel> m_textResultMaxlevel;
    std::vector<eng::Ref<eng::Animation>> m_arrAniText;
    std::vector<eng::Ref<eng::UIRect>> m_arrRectTransText;

    void SetInfo();
    // The next grade of the main item; none at the top grade shows nothing.
    void OnAddResultItemInfo(const ItemEquipInfo& main);
    void OnPlayAllSlotEquipedEffect();
    void OnStopAllSlotEquipedEffect();

private:
    void SetTextResultInfo(const qlData::rtDataItemEquip& main, const qlData::rtDataItemEquip& result);
};

class UIEquipMergeSlotInfo : public eng::Component {
public:
    using Done = std::function<void()>;

    const qlData::rtDataEquipMerge* m_dataEquipMerge = nullptr;
    int m_nNeedMergeItemCount = 0;
    int m_nEquipedSubSlotCount = 0;
    bool m_bMovingItemEffect = false;
    eng::Ref<UIEquipMergeSlot> m_UIEquipMergeSlotMain;
    std::vector<eng::Ref<UIEquipMergeSlot>> m_arrUIEquipMergeSlotSub;
    eng::Ref<UIEquipMergeMovingItem> m_UIEquipMergeMovingItem;
    eng::Ref<eng::SceneObject> m_objMachineDeco;
    eng::Ref<eng::SceneObject> m_objSlotSingle;
    eng::Ref<eng::SceneObject> m_objSlotDouble;
    std::vector<eng::Ref<eng::SceneObject>> m_arrLightEffect;
    eng::Ref<eng::Animation> m_aniMachineDecode;
    eng::Ref<eng::Animation> m_aniSlotSingle;
    eng::Ref<eng::Animation> m_aniSlotDouble;
    // Waited after the main item lands before the previews show.
    static constexpr float kMainSettleSeconds = 0.1f;

    void SetEvent(const std::function<void(UIEquipMergeSlot*)>& evtUnSelectMergeItem);
    void SetInfo();
    // Without a usable merge rule nothing happens and `done` is never called.
    void OnAddMergeItemMainSlot(const eng::Vector3& start, std::shared_ptr<ItemEquipInfo> item, Done done);
    void OnAddMergeItemSubSlot(const eng::Vector3& start, int order, std::shared_ptr<ItemInfo> item, Done done);
    void OnRemoveMergeItemSubSlot(MergeSlotType type);
    bool OnCheckSelectedMergeItem(int order, const ItemInfo& item) const;
    std::shared_ptr<ItemEquipInfo> GetMainMergeEquipInfo() const;
    std::vector<std::shared_ptr<ItemInfo>> GetListSubMergeItemInfo() const;
    bool IsMainSlotEmpty() const;
    bool IsAllMergeItemSelected() const;
    bool IsMovingItemEffect() const { return m_bMovingItemEffect; }

private:
    eng::Routine coAddItemToSlot(eng::Vector3 start, eng::Ref<UIEquipMergeSlot> slot, int order,
                                 std::shared_ptr<ItemInfo> item, Done done);
};
