/*
 * Drives one merge from the first pick to the result. A tap in the list reaches UIEquipMerge,
 * which hands the item to the info panel as the main item while the main slot is empty and as a
 * sub item after that; the result panel, the list and the merge button follow in the callback run
 * once the item has landed. OnMergeEquip sends the filled slots, and EquipMergeSuccess applies the
 * reply to the player. The panels are joined by callbacks, so SetEvent has to run before SetInfo.
 * Callbacks hold eng::Ref handles and test them, because a landing or a reply can come after its
 * target is gone.
 */
#include "Script/Equip/UIEquipMerge.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Common/UIMessageBoxGame.h"
#include "Script/Data/EquipMergeRule.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Equip/UIEquipMergeSlotInfo.h"
#include "Script/Equip/UIEquipMergeSuccess.h"
#include "Script/Info/ItemInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "Script/Network/NetworkPacketDataType.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::EquipGrade;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::MergeUseSetIdType;

namespace {
// The failure's data as the default error box takes it.
std::string ErrorText(const JsonPtr& data) { return data ? SerializerJson::GetJsonTextOfData(*data) : std::string(); }
}  // namespace

// ---- info panel ----

std::string UIEquipMergeInfo::RequirementText(const qlData::rtDataEquipMerge& rule, const ItemEquipInfo& main) {
    const int grade = static_cast<int>(rule.m_eSubEquipGrade);
    // Only the MUST_Use rule names an item. Under the other rules, or when the main item has no
    // table data, the name stays empty but is still passed, so the format gets its four arguments
    // either way.
    const std::string name = rule.m_eUseSetId == MergeUseSetIdType::MUST_Use && main.GetItemData()
                                 ? TamrelDataManager::ToLocalize(main.GetItemData()->m_strViewName)
                                 : std::string();
    return TamrelFunction::Format(TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Condition_Description"),
                                  rule.m_nSubEquipCount, UIFunction::GetEquipGradeColorString(grade),
                                  TamrelDataManager::ToLocalize(UIFunction::GetEquipGradeStringKey(grade)), name);
}

// Puts the panel back to the state before a main item is chosen. The requirement and the merge
// button stay hidden until items land or are picked again.
void UIEquipMergeInfo::SetInfo() {
    IUITools::SetActive(m_textRequireMatInfo, false);
    IUITools::SetActive(m_objMergeButton, false);
    // Exactly one of the two merge-all buttons shows. A callback that is not set counts as nothing
    // to merge, so the "off" button appears. EG_Rare is the same limit GetMergeAllItemInfo applies
    // to the items it shows.
    const bool any = EventIsExistMergeableEquip && EventIsExistMergeableEquip(EquipGrade::EG_Rare);
    IUITools::SetActive(m_objMergeAllButtonOn, any);
    IUITools::SetActive(m_objMergeAllButtonOff, !any);
    if (UIEquipMergeResultInfo* result = m_UIEquipMergeResultInfo.Get()) result->SetInfo();
    if (UIEquipMergeSlotInfo* slots = m_UIEquipMergeSlotInfo.Get()) slots->SetInfo();
}

// The rule is checked before anything on the panel changes, so an item without a usable rule
// leaves the slots and the texts as they were, and landed is not called.
void UIEquipMergeInfo::OnAddMainMergeItem(const eng::Vector3& position, const std::shared_ptr<ItemEquipInfo>& item,
                                          std::function<void()> landed) {
    if (!item) return;
    const qlData::rtDataEquipMerge* rule = QLDataManager::GetDataEquipMerge(item->GetDataItemEquip());
    // A missing rule returns silently; a rule that exists but asks for more subs than there are
    // slots is also logged, since that points at the table data.
    if (!rule || !qlData::IsMergeRuleUsable(*rule)) {
        if (rule)
            eng::Log::Warning("[Equip] the merge rule of item " + std::to_string(item->GetItemIndex()) +
                              " needs more sub items than the two slots");
        return;
    }
    IUITools::SetActive(m_textRequireMatInfo, true);
    // Under MUST_NoUse the sub items are described by equipment type, so the type icon is shown
    // beside the text. Other rules hide the icon.
    const bool material = rule->m_eUseSetId == MergeUseSetIdType::MUST_NoUse;
    IUITools::SetActive(m_imgRequireMatType, material);
    if (material) IUITools::SetSpriteAtlas(m_imgRequireMatType, UIFunction::GetEqiupTypeIconName(item->GetEquipType()));
    IUITools::SetLabelText(m_textRequireMatInfo, RequirementText(*rule, *item));
    // The text moves 11 units left when the icon is shown and back to 0 when it is not. Both cases
    // are set, as the label keeps its position from the item picked before; y is left alone.
    if (eng::UIRect* rect = m_textRequireMatInfo.Get() ? eng::UIRect::Of(m_textRequireMatInfo->sceneObject()) : nullptr)
        rect->SetAnchoredPosition({material ? -11.0f : 0.0f, rect->anchoredPosition().y});
    eng::Ref<UIEquipMergeInfo> self(this);
    // Runs when the item has landed in the main slot. The result panel is filled and the list told
    // that the slots are not full before landed runs, which makes the list sort and filter around
    // the new main item. The captured shared pointer keeps the item alive during the flight.
    auto done = [self, item, landed = std::move(landed)] {
        UIEquipMergeInfo* s = self.Get();
        if (!s) return;
        if (UIEquipMergeResultInfo* result = s->m_UIEquipMergeResultInfo.Get()) result->OnAddResultItemInfo(*item);
        if (s->EventAllMergeItemSelected) s->EventAllMergeItemSelected(false);
        if (landed) landed();
    };
    if (UIEquipMergeSlotInfo* slots = m_UIEquipMergeSlotInfo.Get())
        slots->OnAddMergeItemMainSlot(position, item, std::move(done));
}

// The slots are counted on landing, not on the tap. With a rule of two subs, the first landing
// gives all = false and leaves the merge button hidden; the second gives true, shows the button
// and starts the effect on the result panel.
void UIEquipMergeInfo::OnAddSubMergeItem(const eng::Vector3& position, int order, std::shared_ptr<ItemInfo> item) {
    UIEquipMergeSlotInfo* slots = m_UIEquipMergeSlotInfo.Get();
    if (!slots) return;
    eng::Ref<UIEquipMergeInfo> self(this);
    slots->OnAddMergeItemSubSlot(position, order, std::move(item), [self] {
        UIEquipMergeInfo* s = self.Get();
        UIEquipMergeSlotInfo* panel = s ? s->m_UIEquipMergeSlotInfo.Get() : nullptr;
        if (!panel) return;
        const bool all = panel->IsAllMergeItemSelected();
        if (all) {
            IUITools::SetActive(s->m_objMergeButton, true);
            if (UIEquipMergeResultInfo* result = s->m_UIEquipMergeResultInfo.Get())
                result->OnPlayAllSlotEquipedEffect();
        }
        // Sent for a partial fill too, so the list redraws its marks after a sub item lands; with
        // true it also locks the entries that are not selected.
        if (s->EventAllMergeItemSelected) s->EventAllMergeItemSelected(all);
    });
}

// Undoes what a full set of slots switched on: the button goes and the effect stops before the
// slot is emptied, and the list is then told that its entries may be picked again.
void UIEquipMergeInfo::OnRemoveSubMergeItem(UIEquipMergeSlot* slot) {
    if (!slot) return;
    IUITools::SetActive(m_objMergeButton, false);
    IUITools::SetActive(m_textRequireMatInfo, false);
    if (UIEquipMergeResultInfo* result = m_UIEquipMergeResultInfo.Get()) result->OnStopAllSlotEquipedEffect();
    if (UIEquipMergeSlotInfo* slots = m_UIEquipMergeSlotInfo.Get())
        slots->OnRemoveMergeItemSubSlot(slot->m_eMergeSlotType);
    if (EventAllMergeItemSelected) EventAllMergeItemSelected(false);
}

// ---- filter menu ----

namespace {
// Only the "all" filter has a text. The type filters are shown by an icon, so their label is
// empty.
std::string FilterLabel(MergeListShowType type) {
    return type == MergeListShowType::MLST_ALL ? TamrelDataManager::ToLocalize("$strKey_UI_All") : std::string();
}
}  // namespace

// The text and the icon exclude each other. The filter's number is used directly as the equipment
// type number for the icon, which works because UIEquipMergeList matches filters 1 to 6 to the
// types with the same numbers.
void UIEquipMergeSortButton::SetInfo(MergeListShowType current) {
    IUITools::SetActive(m_objOn, m_eShowType == current);
    const bool all = m_eShowType == MergeListShowType::MLST_ALL;
    IUITools::SetActive(m_textSortType, all);
    IUITools::SetActive(m_imgSortType, !all);
    IUITools::SetLabelText(m_textSortType, FilterLabel(m_eShowType));
    if (!all) IUITools::SetSpriteAtlas(m_imgSortType, UIFunction::GetEquipTypeIconName(static_cast<int>(m_eShowType)));
}

void UIEquipMergeSortButton::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_ui_button_common");
    if (EventChangeShowMergeList) EventChangeShowMergeList(m_eShowType);
}

// Toggles the menu. The block object follows the same flag, so the two are shown and hidden
// together.
void UIEquipMergeSortMenu::OnClickSortMenu() {
    m_bOpened = !m_bOpened;
    IUITools::SetActive(m_objMenu, m_bOpened);
    IUITools::SetActive(m_objBlock, m_bOpened);
}

// Also closes the menu, so choosing another filter needs no separate close. The flag is reset with
// the objects; otherwise the next OnClickSortMenu would toggle the wrong way.
void UIEquipMergeSortMenu::SetInfo(MergeListShowType current) {
    m_bOpened = false;
    IUITools::SetActive(m_objMenu, false);
    IUITools::SetActive(m_objBlock, false);
    const bool all = current == MergeListShowType::MLST_ALL;
    IUITools::SetActive(m_textCurSortType, all);
    IUITools::SetActive(m_imgCurSortType, !all);
    IUITools::SetLabelText(m_textCurSortType, FilterLabel(current));
    if (!all) IUITools::SetSpriteAtlas(m_imgCurSortType, UIFunction::GetEquipTypeIconName(static_cast<int>(current)));
    for (const auto& button : m_arrUIEquipMergeSortButton)
        if (UIEquipMergeSortButton* b = button.Get()) b->SetInfo(current);
}

// ---- popup ----

void UIEquipMerge::SetEvent(std::function<void()> evtUpdateUI,
                            std::function<bool(const ItemEquipInfo&)> evtIsEquipMergeable,
                            std::function<bool(EquipGrade)> evtIsExistMergeableEquip) {
    // Both are kept in the popup: EventUpdateUI runs after a merge reply, and the mergeable test
    // is needed again by OnMergeEquipAll.
    EventUpdateUI = std::move(evtUpdateUI);
    EventIsEquipMergeable = std::move(evtIsEquipMergeable);
    eng::Ref<UIEquipMerge> self(this);
    UIEquipMergeInfo* info = m_UIEquipMergeInfo.Get();
    UIEquipMergeList* list = m_UIEquipMergeList.Get();
    if (info) {
        if (UIEquipMergeSlotInfo* slots = info->m_UIEquipMergeSlotInfo.Get())
            slots->SetEvent([self](UIEquipMergeSlot* slot) {
                if (UIEquipMerge* s = self.Get()) s->OnUnSelectMergeItem(slot);
            });
        eng::Ref<UIEquipMergeList> listRef(list);
        // Links the info panel to the list without either knowing the other: a full set of slots
        // locks the rest of the list, and an incomplete one frees it.
        info->EventAllMergeItemSelected = [listRef](bool all) {
            if (UIEquipMergeList* l = listRef.Get()) l->OnAllMergeItemSelected(all);
        };
        info->EventIsExistMergeableEquip = std::move(evtIsExistMergeableEquip);
    }
    if (UIEquipMergeSortMenu* menu = m_UIEquipMergeSortMenu.Get())
        for (const auto& button : menu->m_arrUIEquipMergeSortButton)
            if (UIEquipMergeSortButton* b = button.Get())
                b->EventChangeShowMergeList = [self](MergeListShowType type) {
                    if (UIEquipMerge* s = self.Get()) s->OnChangeShowMergeList(type);
                };
    if (list) {
        // The list copies this callback into an entry slot when the slot is created, so it must be
        // in place before the list is first filled. Setting it later would not reach slots that
        // already exist.
        list->EventSelectMergeItem = [self](const eng::Vector3& at, int order, std::shared_ptr<ItemInfo> item) {
            if (UIEquipMerge* s = self.Get()) s->OnSelectMergeItem(at, order, std::move(item));
        };
        // The list asks this for the entries it draws. The order number goes along with the item
        // because several units of one material stack share the same ItemInfo and differ only by
        // that number. Without slots the answer is "not selected".
        list->EventCheckSelectedMergeItem = [self](int order, const ItemInfo& item) {
            UIEquipMerge* s = self.Get();
            UIEquipMergeInfo* i = s ? s->m_UIEquipMergeInfo.Get() : nullptr;
            UIEquipMergeSlotInfo* slots = i ? i->m_UIEquipMergeSlotInfo.Get() : nullptr;
            return slots && slots->OnCheckSelectedMergeItem(order, item);
        };
        // Copied rather than moved, as the popup goes on using its own.
        list->EventIsEquipMergeable = EventIsEquipMergeable;
    }
}

// Opens with the filter back on "all", while OnUpdateUI alone keeps the filter the player chose.
void UIEquipMerge::SetInfo() {
    SetDisableAndroidBackKey(false);
    m_eSortType = MergeListShowType::MLST_ALL;
    OnUpdateUI();
}

// A full reset that drops the main item too. The info panel comes before the list, because the
// list asks the merge slots which entries are selected while it fills itself.
void UIEquipMerge::OnUpdateUI() {
    IUITools::SetActive(m_UIEquipMergeSortMenu, true);
    if (UIEquipMergeInfo* info = m_UIEquipMergeInfo.Get()) info->SetInfo();
    if (UIEquipMergeList* list = m_UIEquipMergeList.Get()) list->SetInfo(m_eSortType);
    if (UIEquipMergeSortMenu* menu = m_UIEquipMergeSortMenu.Get()) menu->SetInfo(m_eSortType);
}

// Decides from the main slot what a tap means. Taps are ignored while an item is still flying,
// because the slots have not settled yet, and once they are full.
void UIEquipMerge::OnSelectMergeItem(const eng::Vector3& position, int order, std::shared_ptr<ItemInfo> item) {
    UIEquipMergeInfo* info = m_UIEquipMergeInfo.Get();
    UIEquipMergeSlotInfo* slots = info ? info->m_UIEquipMergeSlotInfo.Get() : nullptr;
    if (!slots || !item) return;
    if (slots->IsAllMergeItemSelected() || slots->IsMovingItemEffect()) return;
    if (!slots->IsMainSlotEmpty()) {
        info->OnAddSubMergeItem(position, order, std::move(item));
        return;
    }
    // A material cannot be the main item; the cast gives null for it and the tap does nothing.
    auto main = std::dynamic_pointer_cast<ItemEquipInfo>(item);
    if (!main) return;
    // While a main item is set the list is filtered by that item's type, so the menu is hidden.
    // OnUpdateUI brings it back.
    IUITools::SetActive(m_UIEquipMergeSortMenu, false);
    eng::Ref<UIEquipMergeList> list(m_UIEquipMergeList.Get());
    info->OnAddMainMergeItem(position, main, [list, main] {
        if (UIEquipMergeList* l = list.Get()) l->OnSelectedMainMergeEquipItem(main);
    });
}

void UIEquipMerge::OnUnSelectMergeItem(UIEquipMergeSlot* slot) {
    UIEquipMergeInfo* info = m_UIEquipMergeInfo.Get();
    UIEquipMergeSlotInfo* slots = info ? info->m_UIEquipMergeSlotInfo.Get() : nullptr;
    if (!slot || !slots || slots->IsMovingItemEffect()) return;
    // The sub items were chosen for this main item's rule, so taking it out resets the whole popup
    // instead of one slot. The list then returns to m_eSortType, which choosing a main item did
    // not change.
    if (slot->m_eMergeSlotType == MergeSlotType::MST_Main) {
        OnUpdateUI();
        return;
    }
    info->OnRemoveSubMergeItem(slot);
    if (UIEquipMergeList* list = m_UIEquipMergeList.Get()) list->OnAllMergeItemSelected(false);
}

// m_eSortType is the player's own choice and outlives the choice of a main item. The menu's
// SetInfo updates the buttons and closes it.
void UIEquipMerge::OnChangeShowMergeList(MergeListShowType type) {
    if (type == m_eSortType) return;
    m_eSortType = type;
    if (UIEquipMergeSortMenu* menu = m_UIEquipMergeSortMenu.Get()) menu->SetInfo(type);
    if (UIEquipMergeList* list = m_UIEquipMergeList.Get()) list->OnChangeShowMergeList(type);
}

// Splits the subs by kind, because equipment is named by uid while materials are named by template
// index and a count. For example, equipment with uid 40 and one unit of material 7 give subIds
// {40}, materialIndex 7, materialCount 1; two units of material 7 give no ids, index 7 and count
// 2. Null entries are skipped.
UIEquipMerge::MergeRequest UIEquipMerge::BuildMergeRequest(const std::vector<std::shared_ptr<ItemInfo>>& subs) {
    MergeRequest request;
    for (const auto& sub : subs) {
        if (!sub) continue;
        if (sub->GetItemType() == ItemType::IT_Material) {
            ++request.materialCount;
            request.materialIndex = sub->GetItemIndex();
        } else {
            request.subIds.push_back(sub->GetItemUID());
        }
    }
    return request;
}

// Does nothing while an earlier merge request is still running, so a second tap cannot send the
// same items twice, and nothing unless the main item and the subs are complete.
void UIEquipMerge::OnMergeEquip() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    UIEquipMergeInfo* info = m_UIEquipMergeInfo.Get();
    UIEquipMergeSlotInfo* slots = info ? info->m_UIEquipMergeSlotInfo.Get() : nullptr;
    if (!client || !slots || client->IsDoingNetworkDataPacket(static_cast<int>(NPDT::NPDT_EquipMerge))) return;
    std::shared_ptr<ItemEquipInfo> main = slots->GetMainMergeEquipInfo();
    if (!main || !slots->IsAllMergeItemSelected()) return;
    std::vector<std::shared_ptr<ItemInfo>> subs = slots->GetListSubMergeItemInfo();
    const MergeRequest request = BuildMergeRequest(subs);
    eng::Ref<UIEquipMerge> self(this);
    client->sendEquipMerge(
        main->GetItemUID(), request.subIds, request.materialIndex, request.materialCount,
        [self, main, subs](const JsonPtr& data) {
            if (UIEquipMerge* s = self.Get()) s->EquipMergeSuccess(data, main, subs, false);
        },
        [self](int code, const JsonPtr& data) {
            // The success popup is dropped before the error is reported. The error still goes out
            // when this popup is gone, as it needs only the network client.
            if (UIEquipMerge* s = self.Get()) s->OnMergeFailed();
            if (WebNetworkGame* c = WebNetworkGame::Instance()) c->OnErrorMessage(code, ErrorText(data));
        },
        [] { GamePopupManager::HideLoading(); });
    GamePopupManager::ShowLoading(false);
}

// Picks items for display only. With nine qualifying items in the list, the first becomes main,
// the next six become subs and the last two are not shown. Without a test function nothing
// qualifies, and main comes back null.
std::pair<std::shared_ptr<ItemEquipInfo>, std::vector<std::shared_ptr<ItemInfo>>> UIEquipMerge::GetMergeAllItemInfo(
    const UIEquipMergeList::EquipList& list, const std::function<bool(const ItemEquipInfo&)>& mergeable) {
    std::shared_ptr<ItemEquipInfo> main;
    std::vector<std::shared_ptr<ItemInfo>> subs;
    for (const auto& item : list) {
        if (!item || item->GetEquipGrade() > EquipGrade::EG_Rare || !mergeable || !mergeable(*item)) continue;
        if (!main) {
            main = item;
            continue;
        }
        subs.push_back(item);
        if (subs.size() >= kMergeAllShownSubs) break;
    }
    return {main, subs};
}

// The request carries no item ids; the server picks what to merge. The items gathered here are
// only for the success popup, and the request is sent even if none were found. They come from the
// list's full equipment list, not just the rows the filter lets through.
void UIEquipMerge::OnMergeEquipAll() {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!client || client->IsDoingNetworkDataPacket(static_cast<int>(NPDT::NPDT_EquipMergeAll))) return;
    const UIEquipMergeList* list = m_UIEquipMergeList.Get();
    auto [main, subs] =
        GetMergeAllItemInfo(list ? list->m_listItemEquipInfo : UIEquipMergeList::EquipList{}, EventIsEquipMergeable);
    eng::Ref<UIEquipMerge> self(this);
    client->sendEquipMergeAll(
        [self, main = main, subs = subs](const JsonPtr& data) {
            if (UIEquipMerge* s = self.Get()) s->EquipMergeSuccess(data, main, subs, true);
        },
        [self](int code, const JsonPtr& data) {
            if (UIEquipMerge* s = self.Get()) s->OnMergeFailed();
            if (WebNetworkGame* c = WebNetworkGame::Instance()) c->OnErrorMessage(code, ErrorText(data));
        },
        [] { GamePopupManager::HideLoading(); });
    GamePopupManager::ShowLoading(false);
}

// Answers a tap with a message and sends nothing.
void UIEquipMerge::OnMergeEquipAllOff() {
    GamePopupManager::OnToastMessage(TamrelDataManager::ToLocalize("$strKey_Equip_Merge_No_Equip_To_Merging"),
                                     ToastMessageType::TMT_Center);
}

// The handle is cleared as well, so a popup that was given up cannot have its effect started
// later. With no success popup open this only clears the handle.
void UIEquipMerge::OnMergeFailed() {
    // Nothing may stay shown as merged that the server did not merge.
    if (auto* success = dynamic_cast<UIEquipMergeSuccess*>(m_successOpened.Get())) success->Abandon();
    m_successOpened = nullptr;
}

void UIEquipMerge::EquipMergeSuccess(const JsonPtr& data, const std::shared_ptr<ItemEquipInfo>& main,
                                     const std::vector<std::shared_ptr<ItemInfo>>& subs, bool all) {
    GamePopupManager* popups = GamePopupManager::Instance();
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!popups || !player) return;
    // Opened and filled before the reply is applied, so that it can show the items as they were
    // before the merge.
    auto* success = dynamic_cast<UIEquipMergeSuccess*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_EQUIP_MERGE_SUCCESS)));
    m_successOpened = success;
    if (success) success->SetInfo(main, subs, all);
    // Read before UpdateGameInfo, so the comparison below still has the old values if the update
    // changes this same item object. Merge-all may have no main item, hence the zeros.
    const uint64_t mainIdBefore = main ? main->GetItemUID() : 0;
    const int32_t mainIndexBefore = main ? main->GetItemIndex() : 0;
    const std::vector<ChangeItemInfo> changes = player->UpdateGameInfo(data);
    player->DelGameInfo(data);
    player->UpdateEquipedItemInfo(data);
    // A single merge the reply does not show (the main item at the next grade) did not happen here.
    bool merged = all;
    // A main item with uid 5 and index 101 counts as merged when a change carries uid 5 with index
    // 102. The same uid with index 101 does not, nor does a change to another item. Merge-all
    // starts as merged and skips this test.
    for (const ChangeItemInfo& change : changes)
        if (!all && change.eItemType == ItemType::IT_Equip && change.ulId == mainIdBefore &&
            change.nIndex != mainIndexBefore)
            merged = true;
    // Comes before the check on merged, because the reply has already been written into the
    // player's data and the rest of the UI has to follow it either way.
    if (EventUpdateUI) EventUpdateUI();
    if (!merged) {
        eng::Log::Error("[Equip] the merge reply does not carry the merged item; nothing is shown as merged");
        OnMergeFailed();
        return;
    }
    // The popup is fetched again through the handle, because EventUpdateUI has run since it was
    // opened.
    if (auto* shown = dynamic_cast<UIEquipMergeSuccess*>(m_successOpened.Get())) shown->OnStartMergeEffect(changes);
    m_successOpened = nullptr;
}

void UIEquipMerge::SetLocalize() {
    // The keys are matched to the labels by position, so their order must follow m_textLocalize;
    // labels 1 and 2 share one text. The loop stops at the shorter of the two.
    const char* keys[] = {"$strKey_Equip_Merge_My_Equipment", "$strKey_Equip_Merge_All",
                          "$strKey_Equip_Merge_All",          "$strKey_Equip_Merge_Merge",
                          "$strKey_Equip_Merge_Filter",       "$strKey_Equip_Merge_Max_Level"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}
