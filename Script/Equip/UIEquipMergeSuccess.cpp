/*
 * Plays the merge success popup as a chain of animation clips, where the end of one clip starts
 * the next. SetInfo must come first, as it chooses between a single merge and a merge-all;
 * OnStartMergeEffect then sorts the changes into results and refunds and starts the chain. A
 * single merge swaps the main tile for its next grade during the last clip, while a merge-all
 * opens a list that reveals its results one by one. The popup refuses to close while
 * m_bPlayingAnimation is set, and the refunds are shown through CloseAnimationComplete.
 */
#include "Script/Equip/UIEquipMergeSuccess.h"

#include <algorithm>

#include "Script/Common/GamePopupManager.h"
#include "Script/Common/UIItem.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Info/ItemEquipInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/TamrelFunction.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/Engine.h"

using tamrelData::CommDefine::AbilityType;
using tamrelData::CommDefine::ItemType;

namespace {
// One shared name, because starting, stopping and the playing check must all refer to the same
// sound.
constexpr const char* kSparkSound = "sfx_ui_craftingSpark";
}

// ---- tiles ----

void UIEquipMergeSuccessMergeItem::SetInfo(const std::shared_ptr<ItemInfo>& item) {
    // Whatever is not equipment goes to the material tile, with a count of 1 for the single unit
    // used. Without an item the whole entry is hidden.
    const bool equip = item && item->GetItemType() == ItemType::IT_Equip;
    IUITools::SetActive(m_UIItemEquip, equip);
    IUITools::SetActive(m_UIItemMaterial, item && !equip);
    if (equip) {
        if (UIItemEquip* tile = m_UIItemEquip.Get()) tile->SetInfo(item);
    } else if (item) {
        if (UIItemMaterial* tile = m_UIItemMaterial.Get()) tile->SetData(item->GetItemData(), 1);
    }
    sceneObject()->SetActive(static_cast<bool>(item));
}

// Switches the inner tile only; the entry's own object is left to the reveal routine, which hides
// and shows it.
void UIEquipMergeSuccessAllListItem::SetInfo(const std::shared_ptr<ItemEquipInfo>& item) {
    IUITools::SetActive(m_UIItemEquip, static_cast<bool>(item));
    if (UIItemEquip* tile = m_UIItemEquip.Get(); tile && item) tile->SetInfo(item);
}

// ---- merge-all result list ----

void UIEquipMergeSucessAllList::SortResult(std::vector<std::shared_ptr<ItemEquipInfo>>& list) {
    // Orders by grade from high to low, then type ascending, level from high to low and index
    // ascending. A grade 4 item at level 1 therefore comes before a grade 3 item at level 20. The
    // entries must not be null; SetInfo adds only items it has found.
    std::stable_sort(list.begin(), list.end(),
                     [](const std::shared_ptr<ItemEquipInfo>& a, const std::shared_ptr<ItemEquipInfo>& b) {
                         if (a->GetEquipGrade() != b->GetEquipGrade()) return a->GetEquipGrade() > b->GetEquipGrade();
                         if (a->GetEquipType() != b->GetEquipType()) return a->GetEquipType() < b->GetEquipType();
                         if (a->GetItemLevel() != b->GetItemLevel()) return a->GetItemLevel() > b->GetItemLevel();
                         return a->GetItemIndex() < b->GetItemIndex();
                     });
}

// The changes give only ids; the items come from the player's inventory, which must already hold
// the merge results. An id that is not found there is skipped, so the list can be shorter than the
// changes.
void UIEquipMergeSucessAllList::SetInfo(const std::vector<ChangeItemInfo>& changes) {
    m_listItemEquipInfo.clear();
    if (const PlayerGameInfo* player = PlayerGameInfo::Instance()) {
        for (const ChangeItemInfo& change : changes)
            if (auto item =
                    std::dynamic_pointer_cast<ItemEquipInfo>(player->GetItemInfo(ItemType::IT_Equip, change.ulId)))
                m_listItemEquipInfo.push_back(std::move(item));
    }
    SortResult(m_listItemEquipInfo);
    CalScrollSize();
    CalRectScroll();
    SetRectPosition(0, 0);
    OnRefreshList();
    // Started after the refresh, because the routine collects the tiles the refresh has laid out
    // and hides them.
    StartRoutine(coPlayAniCraftingResultItem());
}

void UIEquipMergeSucessAllList::Clear() {
    m_listItemEquipInfo.clear();
    for (int i = 0; i < GetItemCount(); ++i)
        if (auto* slot = dynamic_cast<UIEquipMergeSuccessAllListItem*>(GetItem(i))) slot->SetInfo(nullptr);
}

// Binds consecutive items to slots until the data or the visible slots run out. With 50 results, a
// start of 10, a counter of 0 and room for 20 tiles, it fills items 10 to 29. A negative start is
// treated as 0.
void UIEquipMergeSucessAllList::UpdateDragList(int& counter, int startIndex, float& x, float& y) {
    for (int i = std::max(startIndex, 0); i < GetDataCount() && counter < GetShowFullCount(); ++i) {
        bool made = false;
        UIListItemBase* slot = TakeSlot(counter, x, y, made);
        auto* tile = dynamic_cast<UIEquipMergeSuccessAllListItem*>(slot);
        if (!tile) break;
        tile->SetDataIndex(i);
        tile->SetInfo(m_listItemEquipInfo[static_cast<size_t>(i)]);
        ++counter;
    }
}

// Scrolling is off during the reveal, as a drag could bind the tiles to other items halfway
// through. The tiles are held as Ref and looked up again at their turn, since they may disappear
// during the waits.
eng::Routine UIEquipMergeSucessAllList::coPlayAniCraftingResultItem() {
    SetScrollActive(false);
    std::vector<eng::Ref<UIListItemBase>> slots;
    for (int i = 0; i < GetItemCount(); ++i)
        if (UIListItemBase* slot = GetItem(i)) {
            slot->sceneObject()->SetActive(false);
            slots.emplace_back(slot);
        }
    // Tiles beyond the data stay hidden: with 3 results and 12 tiles, three appear, kRevealSeconds
    // apart. With no results the loop is skipped and EventDone follows without a wait.
    for (size_t i = 0; i < slots.size() && static_cast<int>(i) < GetDataCount(); ++i) {
        auto* slot = dynamic_cast<UIEquipMergeSuccessAllListItem*>(slots[i].Get());
        if (!slot) continue;
        slot->sceneObject()->SetActive(true);
        if (eng::Animation* ani = slot->m_ani.Get()) ani->Play("CraftSuccess_Items_Result_01");
        co_await eng::WaitSeconds(kRevealSeconds);
    }
    SetScrollActive(true);
    if (EventDone) EventDone();
}

// ---- popup ----

void UIEquipMergeSuccessAniEvent::OnMergeSuccessEndAniEvent() {
    if (UIEquipMergeSuccess* popup = m_popup.Get()) popup->OnMergeSuccessEndAniEvent();
}

void UIEquipMergeSuccess::Awake() {
    // The method table is shared by all popups, so a static initialiser registers the event once
    // however many instances awake.
    static const bool registered = [] {
        eng::AnimationMethods::Register<UIEquipMergeSuccessAniEvent>(
            "OnMergeSuccessEndAniEvent", &UIEquipMergeSuccessAniEvent::OnMergeSuccessEndAniEvent);
        return true;
    }();
    (void)registered;
    UIPopup::Awake();
    // The listener holds a Ref instead of a bare pointer, so a clip end that arrives after the
    // popup is gone does nothing.
    eng::Ref<UIEquipMergeSuccess> self(this);
    if (eng::Animation* ani = m_aniMerge.Get())
        ani->onClipEnd().AddListener([self](const std::string& clip) {
            if (UIEquipMergeSuccess* s = self.Get()) s->OnClipEnd(clip);
        });
}

// Start leads to Idle, and Idle to End for a single merge or End_01 for a merge-all. The names
// must match those passed to Play, as an unknown clip ends the chain without an error and leaves
// the popup marked as playing.
void UIEquipMergeSuccess::OnClipEnd(const std::string& clip) {
    if (clip == "Crafting_Success_Start")
        OnEndMergeSuccessStart();
    else if (clip == "Crafting_Success_Idle")
        OnEndMergeSuccessIdle();
    else if (clip == "Crafting_Success_End")
        OnEndMergeSuccessEnd();
    else if (clip == "Crafting_Success_End_01")
        OnEndMergeSuccessEnd01();
}

// Clears the previous merge before checking the arguments, so a call without a main item or sub
// items leaves an empty popup. A merge-all shows the ingredients but returns before a result row
// is set.
void UIEquipMergeSuccess::SetInfo(const std::shared_ptr<ItemEquipInfo>& main,
                                  const std::vector<std::shared_ptr<ItemInfo>>& subs, bool all) {
    SetDisableAndroidBackKey(false);
    if (UIItemEquip* tile = m_UIItemMain.Get()) tile->ShowEmpty();
    m_bMergeAll = all;
    m_dataEquipResult = nullptr;
    IUITools::SetActive(m_objMergeResult, false);
    for (const auto& sub : m_arrUIItemMergeSub)
        if (UIEquipMergeSuccessMergeItem* s = sub.Get()) s->SetInfo(nullptr);
    IUITools::SetActive(m_UIEquipMergeSucessAllList, false);
    if (!main || subs.empty()) return;
    if (UIItemEquip* tile = m_UIItemMain.Get()) tile->SetInfo(main);
    for (size_t i = 0; i < m_arrUIItemMergeSub.size() && i < subs.size(); ++i)
        if (UIEquipMergeSuccessMergeItem* s = m_arrUIItemMergeSub[i].Get()) s->SetInfo(subs[i]);
    if (all) return;
    const qlData::rtDataItemEquip* row = main->GetDataItemEquip();
    m_dataEquipResult = QLDataManager::GetDataNextGradeItemEquip(row);
    // The result keeps the main item's level; OnMergeSuccessEndAniEvent uses it when it fills the
    // tile.
    m_nResultLevel = main->GetItemLevel();
    if (!row || !m_dataEquipResult) return;
    IUITools::SetActive(m_objMergeResult, true);
    IUITools::SetLabelText(m_textResultItemName, TamrelDataManager::ToLocalize(row->m_strViewName));
    const std::string before = TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Success_Status_Value");
    const std::string after = TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Success_Status_Result_Value");
    IUITools::SetLabelText(m_textItemMaxLevel, TamrelFunction::Format(before, QLDataManager::GetEquipMaxLevel(row)));
    IUITools::SetLabelText(m_textItemStatusValue, TamrelFunction::Format(before, row->GetBaseAbilityValue()));
    IUITools::SetLabelText(m_textResultItemMaxLevel,
                           TamrelFunction::Format(after, QLDataManager::GetEquipMaxLevel(m_dataEquipResult)));
    IUITools::SetLabelText(m_textResultItemStatusValue,
                           TamrelFunction::Format(after, m_dataEquipResult->GetBaseAbilityValue()));
    const AbilityType ability = m_dataEquipResult->GetEquipAbilityType();
    if (ability == AbilityType::AT_Attack)
        IUITools::SetLabelText(m_textStateType,
                               TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Success_Status_Atk"));
    else if (ability == AbilityType::AT_Hp)
        IUITools::SetLabelText(m_textStateType, TamrelDataManager::ToLocalize("$strKey_Equip_Merge_Success_Status_Hp"));
}

// Equipment becomes a result, and currency or chips count as a refund only when the amount is
// positive: a change of 300 is kept, one of 0 or -300 is not. Other item types are left out.
void UIEquipMergeSuccess::DevideChangeItemInfo(const std::vector<ChangeItemInfo>& changes) {
    m_listResultItem.clear();
    m_listRefundItem.clear();
    for (const ChangeItemInfo& change : changes) {
        if (change.eItemType == ItemType::IT_Equip)
            m_listResultItem.push_back(change);
        else if ((change.eItemType == ItemType::IT_Currency || change.eItemType == ItemType::IT_Chip) &&
                 change.lCount > 0)
            m_listRefundItem.push_back(change);
    }
}

void UIEquipMergeSuccess::OnStartMergeEffect(const std::vector<ChangeItemInfo>& changes) {
    DevideChangeItemInfo(changes);
    // Raised before the first clip so that Close is refused from the start; each ending of the
    // chain lowers it again.
    m_bPlayingAnimation = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlay(kSparkSound, true, false);
    if (eng::Animation* ani = m_aniMerge.Get()) ani->Play("Crafting_Success_Start");
}

void UIEquipMergeSuccess::OnEndMergeSuccessStart() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundPlayOneShot("sfx_ui_crafting2");
    if (eng::Animation* ani = m_aniMerge.Get()) ani->Play("Crafting_Success_Idle");
}

// A merge-all stops the spark sound here, before its list opens. A single merge goes on to its
// last clip, and Close stops the sound if it is still playing.
void UIEquipMergeSuccess::OnEndMergeSuccessIdle() {
    eng::Animation* ani = m_aniMerge.Get();
    if (m_bMergeAll) {
        if (AudioManager* audio = AudioManager::Instance()) audio->SoundStop(kSparkSound);
        if (ani) ani->Play("Crafting_Success_End_01");
        return;
    }
    if (ani) ani->Play("Crafting_Success_End");
}

// Called by an animation event and not by a clip end, so the tile can change in the middle of a
// clip. In a merge-all m_dataEquipResult is null and the main tile stays as it is.
void UIEquipMergeSuccess::OnMergeSuccessEndAniEvent() {
    if (!m_dataEquipResult) return;
    if (UIItemEquip* tile = m_UIItemMain.Get()) tile->SetData(m_dataEquipResult, m_nResultLevel);
    if (eng::Animation* ani = m_aniResultItem.Get()) ani->Play("CraftSuccess_Items_Result");
}

void UIEquipMergeSuccess::OnEndMergeSuccessEnd() { m_bPlayingAnimation = false; }

// The popup stays locked until the list has revealed its last item. Without a list nothing would
// ever lower the flag, so it is lowered at once.
void UIEquipMergeSuccess::OnEndMergeSuccessEnd01() {
    UIEquipMergeSucessAllList* list = m_UIEquipMergeSucessAllList.Get();
    if (!list) {
        m_bPlayingAnimation = false;
        return;
    }
    list->sceneObject()->SetActive(true);
    eng::Ref<UIEquipMergeSuccess> self(this);
    // Must be set before SetInfo, which starts the reveal; an empty result list reaches EventDone
    // without waiting.
    list->EventDone = [self] {
        if (UIEquipMergeSuccess* s = self.Get()) s->m_bPlayingAnimation = false;
    };
    list->SetInfo(m_listResultItem);
}

void UIEquipMergeSuccess::Close() {
    if (m_bPlayingAnimation) return;
    if (AudioManager* audio = AudioManager::Instance(); audio && audio->IsSoundPlaying(kSparkSound))
        audio->SoundStop(kSparkSound);
    if (UIEquipMergeSucessAllList* list = m_UIEquipMergeSucessAllList.Get()) list->Clear();
    UIPopup::Close();
}

// Ends the popup early. The flag has to be lowered before Close, which would otherwise return at
// once, and the refund list is emptied so that CloseAnimationComplete shows nothing.
void UIEquipMergeSuccess::Abandon() {
    if (eng::Animation* ani = m_aniMerge.Get()) ani->Stop();
    m_bPlayingAnimation = false;
    m_listRefundItem.clear();
    m_listResultItem.clear();
    Close();
}

void UIEquipMergeSuccess::CloseAnimationComplete() {
    if (m_listRefundItem.empty()) return;
    // Takes the refunds out before showing them, so a second call finds an empty list and does not
    // show them again. The explicit clear is needed because a moved-from vector has no guaranteed
    // content.
    const std::vector<ChangeItemInfo> refund = std::move(m_listRefundItem);
    m_listRefundItem.clear();
    GamePopupManager::OnRefundItem(refund, nullptr, true);
}

void UIEquipMergeSuccess::SetLocalize() {
    const char* keys[] = {"$strKey_Equip_Merge_Success", "$strKey_Equip_Merge_Success",
                          "$strKey_Equip_Merge_Success_Max_Level", "$strKey_Equip_Merge_Success_Tap_To_Close"};
    // Labels and keys are paired by position, and the shorter of the two ends the loop. The first
    // two labels share one text, so their order in m_textLocalize matters only from the third on.
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}
