/*
 * Runs the equipment tab: it works out which owned items can be merged, refreshes the worn-item
 * panel and the equipment, chip and material lists, and sends equip requests. SetInfo and
 * OnUpdateUI rebuild the merge index first, because the merge badge and the merge popup's
 * callbacks answer from it. Child views call back through handlers that hold a Ref and do nothing
 * once the tab is gone. After the lists are filled, the content blocks are stacked and the scroll
 * area is sized to fit.
 */
#include "Script/Equip/UIEquip.h"

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIFunction.h"
#include "Script/Data/EquipMergeRule.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataEquip.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Equip/UIEquipLists.h"
#include "Script/Equip/UIEquipMerge.h"
#include "Script/Equip/UIMyEquipInfo.h"
#include "Script/Network/WebNetworkGame.h"
#include "framework/core/Tamrel.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UI.h"

using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::MergeUseSetIdType;

UIEquip::MergeIndex UIEquip::BuildMergePossibilityIndex(const PlayerGameInfo::List<ItemEquipInfo>& list,
                                                        const std::function<int64_t(int32_t)>& materialCount) {
    MergeIndex index;
    for (size_t i = 0; i < list.size(); ++i) {
        const ItemEquipInfo* item = list[i].get();
        // Copies with the same item index share one verdict, worked out from the first copy.
        if (!item || index.contains(item->GetItemIndex())) continue;
        const qlData::rtDataEquipMerge* rule = QLDataManager::GetDataEquipMerge(item->GetDataItemEquip());
        if (!rule) {
            // An item without a rule is stored as false, so its further copies skip the lookup.
            // Readers treat false and a missing entry alike.
            index[item->GetItemIndex()] = false;
            continue;
        }
        int64_t count = 0;
        // Counts the possible sub items and leaves out the item itself, which takes the main slot.
        // With a rule asking for 2 of the same grade, three copies give a count of 2 and pass,
        // while two copies give 1 and fail.
        for (size_t j = 0; j < list.size(); ++j) {
            const ItemEquipInfo* other = list[j].get();
            if (j == i || !other || other->GetEquipType() != item->GetEquipType() ||
                other->GetEquipGrade() != rule->m_eSubEquipGrade)
                continue;
            if (rule->m_eUseSetId == MergeUseSetIdType::MUST_Use && other->GetEquipGroupId() != item->GetEquipGroupId())
                continue;
            ++count;
        }
        // Materials can replace sub items only under MUST_NoUse. One matching item and one
        // material then satisfy a rule asking for 2.
        if (rule->m_eUseSetId == MergeUseSetIdType::MUST_NoUse && materialCount)
            count += materialCount(rule->m_IndexItemMaterial);
        // The machine has two sub slots: a rule asking for more is never offered.
        if (rule->m_nSubEquipCount > qlData::kMergeSubSlotCount)
            eng::Log::Warning("[Equip] the merge rule of item " + std::to_string(item->GetItemIndex()) + " asks for " +
                              std::to_string(rule->m_nSubEquipCount) + " sub items; it is shown as not mergeable");
        index[item->GetItemIndex()] = qlData::IsMergeRuleUsable(*rule) && count >= rule->m_nSubEquipCount;
    }
    return index;
}

namespace {
bool Mergeable(const UIEquip::MergeIndex& index, const ItemEquipInfo* item) {
    if (!item) return false;
    const auto it = index.find(item->GetItemIndex());
    return it != index.end() && it->second;
}
}  // namespace

// The grade is an inclusive upper limit: a mergeable item above it does not count.
bool UIEquip::ExistMergeable(const PlayerGameInfo::List<ItemEquipInfo>& list, const MergeIndex& index,
                             EquipGrade grade) {
    for (const auto& item : list)
        if (item && item->GetEquipGrade() <= grade && Mergeable(index, item.get())) return true;
    return false;
}

bool UIEquip::IsEquipMergeable(const ItemEquipInfo* item) const { return Mergeable(m_dicMergePossibilityIndex, item); }

bool UIEquip::IsExistMergeableEquip(EquipGrade grade) const {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && ExistMergeable(player->GetItemEquipInfoList(), m_dicMergePossibilityIndex, grade);
}

bool UIEquip::IsNotiEquip() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    return player && player->IsEquipNoti();
}

void UIEquip::InitMergePossibilityIndex() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // Cleared before the player check, so without a player nothing is reported as mergeable from
    // an earlier state.
    m_dicMergePossibilityIndex.clear();
    if (!player) return;
    m_dicMergePossibilityIndex = BuildMergePossibilityIndex(player->GetItemEquipInfoList(), [player](int32_t material) {
        return player->GetItemCount(ItemType::IT_Material, material);
    });
}

void UIEquip::UpdateMergeNoti() { IUITools::SetActive(m_imgMergeNoti, IsExistMergeableEquip(EquipGrade::EG_Epic3)); }

void UIEquip::UpdateLevelUpAble() {
    PlayerGameInfo* player = PlayerGameInfo::Instance();
    if (!player) return;
    // The item info is refreshed before the flag is read, so that the flag reflects the current
    // state.
    player->UpdateEquipItemInfo();
    m_bLevelUpAble = player->IsEquipedItemLevelUpAble();
}

void UIEquip::SetEvent(std::function<void()> evtUpdateUI) {
    // Stored as well as passed on, because OnClickOpenEquipMerge later hands it to the popup.
    // SetEvent therefore has to run before that popup is opened.
    EventUpdateUI = std::move(evtUpdateUI);
    eng::Ref<UIEquip> self(this);
    if (UIMyEquipInfo* mine = m_UIMyEquipInfo.Get()) mine->SetEvent(EventUpdateUI);
    if (UIEquipListEquip* grid = m_UIListEquip.Get())
        grid->SetEvent(EventUpdateUI, [self](const std::shared_ptr<ItemEquipInfo>& item) {
            if (UIEquip* s = self.Get()) s->OnEquipItem(item);
        });
    auto tooltip = [self](const qlData::rtDataItem* row, const eng::Vector3& at) {
        if (UIEquip* s = self.Get()) s->OnOpenItemDescription(row, at);
    };
    if (UIEquipLIstChip* grid = m_UIListChip.Get()) grid->SetEvent(tooltip);
    if (UIEquipListMaterial* grid = m_UIListMaterial.Get()) grid->SetEvent(tooltip);
}

void UIEquip::SetInfo() {
    InitMergePossibilityIndex();
    UpdateMergeNoti();
    UpdateLevelUpAble();
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    // The worn plane stands in the model area by its name; no plane leaves the area empty.
    const auto flight = player ? player->GetItemEquipedFlightInfo() : nullptr;
    IUITools::SetLabelText(m_textMyFlight, flight && flight->GetItemData()
                                               ? TamrelDataManager::ToLocalize(flight->GetItemData()->m_strViewName)
                                               : std::string());
    if (UIMyEquipInfo* mine = m_UIMyEquipInfo.Get()) mine->SetInfo();
    // The grid gets the address of the player's own worn-item data, or null without a player, and
    // needs it before SetInfo below fills the tiles.
    if (UIEquipListEquip* grid = m_UIListEquip.Get())
        grid->m_dicEquipedItemEquipInfo = player ? &player->GetEquipedItemEquipInfo() : nullptr;
    if (UIEquipListEquip* grid = m_UIListEquip.Get()) grid->SetInfo(m_Scroll.Get());
    if (UIEquipLIstChip* grid = m_UIListChip.Get()) grid->SetInfo(m_Scroll.Get());
    if (UIEquipListMaterial* grid = m_UIListMaterial.Get()) grid->SetInfo(m_Scroll.Get());
    ScrollToTop();
    UpdateContentPosition();
}

void UIEquip::OnUpdateUI() {
    InitMergePossibilityIndex();
    UpdateLevelUpAble();
    UpdateMergeNoti();
    if (UIMyEquipInfo* mine = m_UIMyEquipInfo.Get()) mine->OnUpdateUI(GetActive());
    if (UIEquipListEquip* grid = m_UIListEquip.Get()) grid->OnUpdateUI();
    if (UIEquipLIstChip* grid = m_UIListChip.Get()) grid->OnUpdateUI();
    if (UIEquipListMaterial* grid = m_UIListMaterial.Get()) grid->OnUpdateUI();
    ScrollToTop();
    UpdateContentPosition();
}

void UIEquip::UpdateContentPosition() {
    eng::Vector3 at{0, 0, 0};
    const UIEquipContent* last = nullptr;
    // Each block starts where the previous one ends, so the array order is the order on screen.
    // Null blocks are skipped without leaving a gap.
    for (const auto& block : m_arrUIEquipContent) {
        UIEquipContent* b = block.Get();
        if (!b) continue;
        b->SetLocalPosition(at);
        at = b->GetLastPosition();
        last = b;
    }
    eng::UIRect* content = m_Rect.Get();
    if (!content || !last) return;
    const float margin = m_Grid.Get() ? std::fabs(m_Grid->anchoredPosition().y) : 0.0f;
    // Positions run downwards into negative y, so subtracting the end gives a height: a margin of
    // 20 and an end at -900 make 920.
    content->SetSize({Tamrel::GetResolutionScreen().x, margin - last->GetLastPosition().y});
}

void UIEquip::ScrollToTop() {
    if (eng::UIRect* content = m_Rect.Get()) content->SetAnchoredPosition({0, 0});
}

void UIEquip::OnDragValueChanged(eng::Vector2) {
    eng::UIRect* content = m_Rect.Get();
    if (UIEquipListEquip* grid = m_UIListEquip.Get(); grid && content)
        grid->OnDragValueChanged(content->anchoredPosition(), false);
}

void UIEquip::SetActive(bool bActive) {
    UIMenuWindow::SetActive(bActive);
    // The lists are reset on hiding as well as on showing.
    if (UIEquipListEquip* grid = m_UIListEquip.Get()) grid->OnResetListView();
    if (UIEquipLIstChip* grid = m_UIListChip.Get()) grid->OnResetListView();
    if (UIEquipListMaterial* grid = m_UIListMaterial.Get()) grid->OnResetListView();
    ScrollToTop();
}

void UIEquip::SetLocalize() {
    // Keys and labels are matched by position, so the order must follow m_textLocalize. The loop
    // stops at the shorter of the two.
    const char* keys[] = {"$strKey_Equip_MyEquipment",     "$strKey_Equip_Sort",
                          "$strKey_Equip_Merge",           "$strKey_Equip_Chips",
                          "$strKey_Equip_CommonMaterials", "$strKey_Equip_Merge_Status_Atk",
                          "$strKey_Equip_Merge_Status_Hp"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIEquip::OnLanguageChange() {
    UIMenuWindow::OnLanguageChange();
    if (UIEquipListEquip* grid = m_UIListEquip.Get()) grid->OnLanguageChange();
}

void UIEquip::OnEquipItem(const std::shared_ptr<ItemEquipInfo>& item) {
    WebNetworkGame* client = WebNetworkGame::Instance();
    if (!item || !client) return;
    eng::Ref<UIEquip> self(this);
    const auto type = item->GetEquipType();
    const bool sent = client->sendEquipItemEquip(
        item->GetItemUID(),
        [self, type](const JsonPtr& data) {
            // The player data is updated even if the tab has been destroyed before the reply
            // arrives; only the panel refresh depends on the tab.
            if (PlayerGameInfo* p = PlayerGameInfo::Instance()) {
                p->UpdateGameInfo(data);
                p->UpdateEquipedItemInfo(data);
            }
            UIEquip* s = self.Get();
            if (UIMyEquipInfo* mine = s ? s->m_UIMyEquipInfo.Get() : nullptr) mine->OnUnEquipItem(type);
        },
        nullptr, [] { GamePopupManager::HideLoading(); });
    // The loading screen appears only for a request that was sent, since the request's last
    // callback is what hides it.
    if (sent) GamePopupManager::ShowLoading(false);
}

void UIEquip::OnClickOpenEquipMerge() {
    GamePopupManager* popups = GamePopupManager::Instance();
    auto* merge =
        popups ? dynamic_cast<UIEquipMerge*>(popups->OpenPopup(PopupId(GAME_UI_ID::UI_EQUIP_MERGE))) : nullptr;
    if (!merge) return;
    eng::Ref<UIEquip> self(this);
    // The callbacks ask this tab at call time, so the popup sees the index as last rebuilt. Once
    // the tab is gone they answer false.
    merge->SetEvent(
        EventUpdateUI, [self](const ItemEquipInfo& item) { return self.Get() && self->IsEquipMergeable(&item); },
        [self](EquipGrade grade) { return self.Get() && self->IsExistMergeableEquip(grade); });
    merge->SetInfo();
}

void UIEquip::OnOpenItemDescription(const qlData::rtDataItem* row, const eng::Vector3& position) {
    if (UIItemDescription* tooltip = UIFunction::GetUIItemDescription())
        tooltip->SetInfo(m_rectTran.Get() ? m_rectTran->sceneObject()->transform() : nullptr, row, 0, position, false);
}

UIEquipListItem* UIEquip::GetUIEquipItemForTutorial() const {
    return m_UIListEquip.Get() ? m_UIListEquip->GetUIItem(0) : nullptr;
}
