/*
 * Moves a chosen item through the merge machine and shows what the merge would give. Adding the
 * main item looks up its merge rule, which sets how many sub slots open; a coroutine then flies
 * the item to its slot, stores it there and calls `done`. Sub items follow the same path into the
 * first free slot. The slots hold the selection itself, and the queries at the end read them
 * directly, so a main item must have landed before sub items can be added. SetInfo returns the
 * panel to its empty state.
 */
#include "Script/Equip/UIEquipMergeSlotInfo.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/EquipMergeRule.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/ItemInfo.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::MergeUseSetIdType;

namespace {

// At most one of the two tiles is shown. With no item, or one that is neither equipment nor
// material, both are hidden. A material is drawn with a count of 1 because a selection stands for
// one unit, not for the whole stack.
void ShowTiles(const std::shared_ptr<ItemInfo>& item, UIItemEquip* equip, UIItemMaterial* material) {
    const bool isEquip = item && item->GetItemType() == ItemType::IT_Equip;
    const bool isMaterial = item && item->GetItemType() == ItemType::IT_Material;
    if (equip) {
        equip->sceneObject()->SetActive(isEquip);
        if (isEquip) equip->SetInfo(item);
    }
    if (material) {
        material->sceneObject()->SetActive(isMaterial);
        if (isMaterial) material->SetData(item->GetItemData(), 1);
    }
}

void Play(const eng::Ref<eng::Animation>& ani, const char* clip) {
    if (eng::Animation* a = ani.Get()) a->Play(clip);
}

}  // namespace

// ---- selected and flying items ----

void UIEquipMergeSelectedItem::SetInfo(std::shared_ptr<ItemInfo> item) {
    // The item is stored first because UIEquipMergeSlot::IsEmpty judges the slot by this pointer,
    // not by what is visible.
    m_ItemInfo = std::move(item);
    ShowTiles(m_ItemInfo, m_UIItemEquip.Get(), m_UIItemMaterial.Get());
    sceneObject()->SetActive(static_cast<bool>(m_ItemInfo));
}

void UIEquipMergeMovingItem::SetInfo(const std::shared_ptr<ItemInfo>& item) {
    ShowTiles(item, m_UIItemEquip.Get(), m_UIItemMaterial.Get());
}

// m_bMove doubles as the busy flag that coAddItemToSlot polls to learn that the flight has ended.
// Depth is forced to 0 at both ends, so the item moves in the plane z = 0 whatever depth the entry
// and the slot have.
eng::Routine UIEquipMergeMovingItem::coStartMoving(eng::Vector3 start, eng::Vector3 target) {
    if (m_bMove) co_return;
    m_bMove = true;
    eng::Transform* t = sceneObject()->transform();
    t->SetPosition({start.x, start.y, 0});
    // With a flight of 0.25 s and frames of 0.05 s, the loop below runs for about five frames.
    m_fader.Start({start.x, start.y, 0}, {target.x, target.y, 0}, kFlightSeconds, nullptr);
    while (m_fader.IsDoing()) {
        co_await eng::NextFrame{};
        m_fader.Update(eng::Time().deltaTime);
        t->SetPosition(m_fader.GetCurValue());
    }
    // Sets the exact target, so that the end position does not depend on the fader's last value.
    t->SetPosition({target.x, target.y, 0});
    m_bMove = false;
}

// ---- slot ----

void UIEquipMergeSlot::OnClickSlot() {
    // An empty slot ignores the tap. The slot passes itself, so one handler can serve main and sub
    // slots and tell them apart by m_eMergeSlotType.
    if (!IsEmpty() && EventUnSelectMergeItem) EventUnSelectMergeItem(this);
}

// Hides the previews as well as the item, which suits a full reset. Taking back one sub item goes
// through OnRemoveMergeItemSubSlot instead, which keeps the previews. Order 0 is also a valid unit
// number, so it does not mark a slot as empty; the missing item does.
void UIEquipMergeSlot::Clear() {
    if (UIEquipMergeSelectedItem* selected = m_UIEquipMergeSelectedItem.Get()) selected->SetInfo(nullptr);
    m_nItemOrderNum = 0;
    IUITools::SetActive(m_objPreviewMaterial, false);
    IUITools::SetActive(m_previewEquip, false);
    IUITools::SetActive(m_objLightEffect, false);
}

void UIEquipMergeSlot::OnAddItemInfo(int order, std::shared_ptr<ItemInfo> item) {
    m_nItemOrderNum = order;
    IUITools::SetActive(m_objLightEffect, true);
    if (UIEquipMergeSelectedItem* selected = m_UIEquipMergeSelectedItem.Get()) selected->SetInfo(std::move(item));
}

// Two rule kinds have a preview: MUST_NoUse accepts by type, so a frame and a type icon are
// enough, while MUST_Use needs a concrete row from the main item's grade group. With another kind
// nothing is shown.
void UIEquipMergeSlot::OnInitPreviewMaterialInfo(const ItemEquipInfo& main, const qlData::rtDataEquipMerge& rule) {
    if (rule.m_eUseSetId == MergeUseSetIdType::MUST_NoUse) {
        IUITools::SetActive(m_objPreviewMaterial, true);
        IUITools::SetSpriteAtlas(m_imgPreviewFrame, UIFunction::GetEquipBackFrameNameInMergeInfoMaterial(
                                                        static_cast<int>(main.GetEquipGrade())));
        IUITools::SetSpriteAtlas(m_imgPreviewType, UIFunction::GetEqiupTypeIconName(main.GetEquipType()));
        return;
    }
    if (rule.m_eUseSetId != MergeUseSetIdType::MUST_Use) return;
    UIItemEquip* tile = m_previewEquip.Get();
    if (!tile) return;
    for (const auto* row : QLDataManager::GetDataItmEquipGradeGroup(main.GetEquipGroupId())) {
        // Picks the row whose grade is the one the rule asks of the sub item, which need not be
        // the main item's own grade. If no row matches, the tile stays hidden.
        if (!row || row->m_eEquipGrade != rule.m_eSubEquipGrade) continue;
        tile->SetData(row);
        tile->sceneObject()->SetActive(true);
    }
}

bool UIEquipMergeSlot::IsEmpty() const {
    const UIEquipMergeSelectedItem* selected = m_UIEquipMergeSelectedItem.Get();
    return !selected || !selected->m_ItemInfo;
}

// Returns a reference, so a slot without its selected item component needs an object that outlives
// the call; the static null pointer serves for that. The reference follows the slot's content, so
// copy the pointer to keep the item after the slot is emptied.
const std::shared_ptr<ItemInfo>& UIEquipMergeSlot::GetItemInfo() const {
    static const std::shared_ptr<ItemInfo> none;
    const UIEquipMergeSelectedItem* selected = m_UIEquipMergeSelectedItem.Get();
    return selected ? selected->m_ItemInfo : none;
}

// ---- result preview ----

void UIEquipMergeResultItem::SetInfo(const qlData::rtDataItemEquip* row, int32_t level) {
    // The base tile is filled even for a null row, while the overlay images need a row. StopLoop
    // runs before that check, so a loop from the previous result ends in either case.
    UIItemEquip::SetData(row, level);
    StopLoop();
    if (!row) return;
    IUITools::SetSpriteAtlas(m_imgIconAdd, row->m_strIconName);
    IUITools::SetSpriteAtlas(m_imgFrameAdd,
                             UIFunction::GetEquipBackFrameNameByEquipGrade(static_cast<int>(row->m_eEquipGrade)));
}

void UIEquipMergeResultItem::PlayLoop() {
    IUITools::SetActive(m_imgFrameAdd, true);
    IUITools::SetActive(m_imgIconAdd, true);
    Play(m_ani, "Crafting_Result_Item_Loop");
}

// Stopping a clip midway can leave the rectangles at an animated scale, so they are put back to 1.
void UIEquipMergeResultItem::StopLoop() {
    if (eng::Animation* a = m_ani.Get()) a->Stop();
    IUITools::SetActive(m_imgFrameAdd, false);
    IUITools::SetActive(m_imgIconAdd, false);
    for (const auto& rect : m_arrRectTransInitAni)
        if (eng::UIRect* r = rect.Get()) r->sceneObject()->transform()->SetLocalScale({1, 1, 1});
}

// Hides the preview and also stops the loops, since the text animations belong to this panel and
// not to the tile.
void UIEquipMergeResultInfo::SetInfo() {
    if (UIEquipMergeResultItem* tile = m_UIEquipMergeResultItem.Get()) {
        tile->ShowEmpty();
        tile->sceneObject()->SetActive(false);
    }
    IUITools::SetActive(m_objResultTextInfo, false);
    OnStopAllSlotEquipedEffect();
}

void UIEquipMergeResultInfo::OnAddResultItemInfo(const ItemEquipInfo& main) {
    const qlData::rtDataItemEquip* row = main.GetDataItemEquip();
    const qlData::rtDataItemEquip* result = QLDataManager::GetDataNextGradeItemEquip(row);
    // An item with no next grade leaves the panel as it was, so a reset through SetInfo has to
    // come first if an older result is showing.
    if (!row || !result) return;
    if (UIEquipMergeResultItem* tile = m_UIEquipMergeResultItem.Get()) {
        tile->sceneObject()->SetActive(true);
        // The result is previewed at the main item's current level: a level 12 item shows its next
        // grade at level 12.
        tile->SetInfo(result, main.GetItemLevel());
    }
    IUITools::SetActive(m_objResultTextInfo, true);
    SetTextResultInfo(*row, *result);
}

// Compares two data rows, not two owned items: the numbers are each row's maximum level and base
// value, so the main item's current level does not affect them. If the maximum rises from 20 to
// 30, the first template is filled with 20 and the second with 30.
void UIEquipMergeResultInfo::SetTextResultInfo(const qlData::rtDataItemEquip& main,
                                               const qlData::rtDataItemEquip& result) {
    const std::string before = TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Status_Value");
    const std::string after = TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Status_Result_Value");
    IUITools::SetLabelText(m_textResultName, TamrelDataManager::ToLocalize(result.m_strViewName));
    IUITools::SetLabelText(m_textMaxLevel, TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Max_Level"));
    IUITools::SetLabelText(m_textBeforeMaxlevel,
                           TamrelFunction::Format(before, QLDataManager::GetEquipMaxLevel(&main)));
    IUITools::SetLabelText(m_textResultMaxlevel,
                           TamrelFunction::Format(after, QLDataManager::GetEquipMaxLevel(&result)));
    const AbilityType ability = result.GetEquipAbilityType();
    if (ability == AbilityType::AT_Attack)
        IUITools::SetLabelText(m_textValueName, TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Status_Atk"));
    else if (ability == AbilityType::AT_Hp)
        IUITools::SetLabelText(m_textValueName, TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Status_Hp"));
    IUITools::SetLabelText(m_textBeforeValue, TamrelFunction::Format(before, main.GetBaseAbilityValue()));
    IUITools::SetLabelText(m_textResultValue, TamrelFunction::Format(after, result.GetBaseAbilityValue()));
}

void UIEquipMergeResultInfo::OnPlayAllSlotEquipedEffect() {
    if (UIEquipMergeResultItem* tile = m_UIEquipMergeResultItem.Get()) tile->PlayLoop();
    for (const auto& ani : m_arrAniText) Play(ani, "Crafting_Result_Text_Loop");
}

// Besides the scale, the position is restored too, as the text would otherwise stay wherever the
// loop was stopped.
void UIEquipMergeResultInfo::OnStopAllSlotEquipedEffect() {
    if (UIEquipMergeResultItem* tile = m_UIEquipMergeResultItem.Get()) tile->StopLoop();
    for (const auto& ani : m_arrAniText)
        if (eng::Animation* a = ani.Get()) a->Stop();
    for (const auto& rect : m_arrRectTransText) {
        eng::UIRect* r = rect.Get();
        if (!r) continue;
        r->sceneObject()->transform()->SetLocalScale({1, 1, 1});
        r->SetAnchoredPosition(kTextRestPosition);
    }
}

// ---- slot panel ----

void UIEquipMergeSlotInfo::SetEvent(const std::function<void(UIEquipMergeSlot*)>& evtUnSelectMergeItem) {
    if (UIEquipMergeSlot* main = m_UIEquipMergeSlotMain.Get()) main->EventUnSelectMergeItem = evtUnSelectMergeItem;
    for (const auto& sub : m_arrUIEquipMergeSlotSub)
        if (UIEquipMergeSlot* s = sub.Get()) s->EventUnSelectMergeItem = evtUnSelectMergeItem;
}

// Clearing the rule and the needed count makes IsAllMergeItemSelected return false and
// OnAddMergeItemSubSlot find no slot until a new main item is accepted.
void UIEquipMergeSlotInfo::SetInfo() {
    m_dataEquipMerge = nullptr;
    m_nNeedMergeItemCount = 0;
    m_nEquipedSubSlotCount = 0;
    m_bMovingItemEffect = false;
    IUITools::SetActive(m_UIEquipMergeMovingItem, false);
    IUITools::SetActive(m_objMachineDeco, false);
    IUITools::SetActive(m_objSlotSingle, false);
    IUITools::SetActive(m_objSlotDouble, false);
    for (const auto& light : m_arrLightEffect) IUITools::SetActive(light, false);
    if (UIEquipMergeSlot* main = m_UIEquipMergeSlotMain.Get()) main->Clear();
    for (const auto& sub : m_arrUIEquipMergeSlotSub)
        if (UIEquipMergeSlot* s = sub.Get()) s->Clear();
}

void UIEquipMergeSlotInfo::OnAddMergeItemMainSlot(const eng::Vector3& start, std::shared_ptr<ItemEquipInfo> item,
                                                  Done done) {
    if (!item) return;
    const qlData::rtDataEquipMerge* rule = QLDataManager::GetDataEquipMerge(item->GetDataItemEquip());
    if (!rule) return;
    if (!qlData::IsMergeRuleUsable(*rule)) {
        // The machine has two sub slots; a rule asking for more (or none) cannot be served.
        eng::Log::Warning("[Equip] the merge rule of item " + std::to_string(item->GetItemIndex()) + " asks for " +
                          std::to_string(rule->m_nSubEquipCount) + " sub items; it is not offered");
        return;
    }
    // Rule and count are set before the flight starts, because the coroutine reads both after
    // landing to fill the previews. The rejections above come earlier, so a refused item leaves
    // the panel untouched.
    m_dataEquipMerge = rule;
    m_nNeedMergeItemCount = rule->m_nSubEquipCount;
    IUITools::SetActive(m_objMachineDeco, true);
    Play(m_aniMachineDecode, "Crafting_Plus_Open");
    // A usable rule asks for one or two sub items: 2 opens the double plate, 1 the single one.
    if (m_nNeedMergeItemCount == 2) {
        IUITools::SetActive(m_objSlotDouble, true);
        Play(m_aniSlotDouble, "Crafting_Double_Open");
    } else {
        IUITools::SetActive(m_objSlotSingle, true);
        Play(m_aniSlotSingle, "Crafting_Single_Open");
    }
    // The main item gets order 0, so OnCheckSelectedMergeItem finds it under that number.
    StartRoutine(coAddItemToSlot(start, m_UIEquipMergeSlotMain, 0, std::move(item), std::move(done)));
}

void UIEquipMergeSlotInfo::OnAddMergeItemSubSlot(const eng::Vector3& start, int order, std::shared_ptr<ItemInfo> item,
                                                 Done done) {
    // Searches from the first slot and no further than the rule's count, so with a count of 1 the
    // second slot is never filled. A slot counts as empty until its item lands; a second call
    // during a flight would pick the same slot, so callers should check IsMovingItemEffect first.
    // With no free slot, `done` is not called.
    for (int i = 0; i < m_nNeedMergeItemCount && i < static_cast<int>(m_arrUIEquipMergeSlotSub.size()); ++i) {
        const eng::Ref<UIEquipMergeSlot>& slot = m_arrUIEquipMergeSlotSub[static_cast<size_t>(i)];
        if (slot.Get() && slot->IsEmpty()) {
            StartRoutine(coAddItemToSlot(start, slot, order, std::move(item), std::move(done)));
            return;
        }
    }
}

// Parameters are taken by value because the routine outlives the call that started it; references
// to the caller's position, item or callback could dangle after the first wait.
eng::Routine UIEquipMergeSlotInfo::coAddItemToSlot(eng::Vector3 start, eng::Ref<UIEquipMergeSlot> slot, int order,
                                                   std::shared_ptr<ItemInfo> item, Done done) {
    m_bMovingItemEffect = true;
    UIEquipMergeMovingItem* moving = m_UIEquipMergeMovingItem.Get();
    if (moving && slot.Get()) {
        moving->sceneObject()->SetActive(true);
        moving->SetInfo(item);
        // The wait below depends on coStartMoving having raised m_bMove by the time it is first
        // tested; otherwise the item would be stored without a visible flight.
        moving->StartRoutine(moving->coStartMoving(start, slot->sceneObject()->transform()->position()));
        while (moving->m_bMove) co_await eng::NextFrame{};
        moving->sceneObject()->SetActive(false);
    }
    // The slot is looked up again since it may have gone during the flight. In that case the busy
    // flag is released and `done` is not called.
    UIEquipMergeSlot* target = slot.Get();
    if (!target) {
        m_bMovingItemEffect = false;
        co_return;
    }
    target->OnAddItemInfo(order, item);
    if (target->m_eMergeSlotType != MergeSlotType::MST_Main) {
        // The item is stored and counted before `done`, so the callback sees the finished state:
        // with a rule for two, IsAllMergeItemSelected is already true in the second item's
        // callback. IsMovingItemEffect still returns true at that point, as it is lowered
        // afterwards.
        ++m_nEquipedSubSlotCount;
        if (done) done();
        m_bMovingItemEffect = false;
        co_return;
    }
    // The main slot goes on after a short pause: lights first, then the previews of the needed sub
    // slots, and `done` last, so the callback runs with the machine fully laid out.
    co_await eng::WaitSeconds(kMainSettleSeconds);
    for (const auto& light : m_arrLightEffect) IUITools::SetActive(light, true);
    const auto main = std::dynamic_pointer_cast<ItemEquipInfo>(item);
    for (int i = 0; i < m_nNeedMergeItemCount && i < static_cast<int>(m_arrUIEquipMergeSlotSub.size()); ++i)
        if (UIEquipMergeSlot* sub = m_arrUIEquipMergeSlotSub[static_cast<size_t>(i)].Get();
            sub && main && m_dataEquipMerge)
            sub->OnInitPreviewMaterialInfo(*main, *m_dataEquipMerge);
    if (done) done();
    m_bMovingItemEffect = false;
}

// Empties one slot without moving the other. If slot one is freed while slot two is filled, the
// next sub item goes into slot one again. The previews stay on, so the freed slot shows once more
// what it needs. The slot must hold an item when this is called, since the count drops with it.
void UIEquipMergeSlotInfo::OnRemoveMergeItemSubSlot(MergeSlotType type) {
    for (const auto& sub : m_arrUIEquipMergeSlotSub) {
        UIEquipMergeSlot* s = sub.Get();
        if (!s || s->m_eMergeSlotType != type) continue;
        if (UIEquipMergeSelectedItem* selected = s->m_UIEquipMergeSelectedItem.Get()) selected->SetInfo(nullptr);
        IUITools::SetActive(s->m_objLightEffect, false);
        --m_nEquipedSubSlotCount;
        return;
    }
}

bool UIEquipMergeSlotInfo::OnCheckSelectedMergeItem(int order, const ItemInfo& item) const {
    auto holds = [&](const UIEquipMergeSlot* slot) {
        // The empty check has to come first: it guards the item access below, and a freed sub slot
        // keeps its old order number. Order and uid must both match, so units 0 and 1 of one stack
        // are told apart although they share a uid.
        if (!slot || slot->IsEmpty() || slot->m_nItemOrderNum != order) return false;
        return slot->GetItemInfo()->GetItemUID() == item.GetItemUID();
    };
    if (holds(m_UIEquipMergeSlotMain.Get())) return true;
    for (const auto& sub : m_arrUIEquipMergeSlotSub)
        if (holds(sub.Get())) return true;
    return false;
}

std::shared_ptr<ItemEquipInfo> UIEquipMergeSlotInfo::GetMainMergeEquipInfo() const {
    const UIEquipMergeSlot* main = m_UIEquipMergeSlotMain.Get();
    return main ? std::dynamic_pointer_cast<ItemEquipInfo>(main->GetItemInfo()) : nullptr;
}

// Keeps slot order and leaves out gaps, so a list with one entry does not tell which slot it came
// from. The pointers are copies and stay valid after the slots are cleared.
std::vector<std::shared_ptr<ItemInfo>> UIEquipMergeSlotInfo::GetListSubMergeItemInfo() const {
    std::vector<std::shared_ptr<ItemInfo>> list;
    for (const auto& sub : m_arrUIEquipMergeSlotSub)
        if (const UIEquipMergeSlot* s = sub.Get(); s && !s->IsEmpty()) list.push_back(s->GetItemInfo());
    return list;
}

bool UIEquipMergeSlotInfo::IsMainSlotEmpty() const {
    const UIEquipMergeSlot* main = m_UIEquipMergeSlotMain.Get();
    return !main || main->IsEmpty();
}

bool UIEquipMergeSlotInfo::IsAllMergeItemSelected() const {
    // Before a main item is accepted the count is 0, and the loop below would pass without
    // checking anything; this keeps "nothing needed yet" from reading as "all chosen".
    if (m_nNeedMergeItemCount == 0) return false;
    for (int i = 0; i < m_nNeedMergeItemCount; ++i) {
        // A needed slot that is absent counts as unfilled, so the merge cannot appear complete.
        if (static_cast<size_t>(i) >= m_arrUIEquipMergeSlotSub.size()) return false;
        const UIEquipMergeSlot* s = m_arrUIEquipMergeSlotSub[static_cast<size_t>(i)].Get();
        if (!s || s->IsEmpty()) return false;
    }
    return true;
}
