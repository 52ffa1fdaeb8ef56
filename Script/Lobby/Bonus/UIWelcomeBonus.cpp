/*
 * Runs the welcome bonus popup and its scrolling list of day rows. The popup wires its tooltip and
 * screen-block handlers into the list, which stores them and passes them on to each row, whether
 * already there or made later. SetInfo loads the day rows once, sizes the list and fills the slots
 * through UpdateDragList, which also hides rows that do not fit the view. Each frame the popup
 * recounts the time left from the player's record and closes itself when none remains.
 */
#include "Script/Lobby/Bonus/UIWelcomeBonus.h"

#include "Script/Common/UIFunction.h"
#include "Script/Data/QLDataManager.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataProgress.h"
#include "Script/Info/GDRecord.h"
#include "Script/Info/GDShopInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/IUITools.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

// ---- list ----

void UIWelcomeBonusList::SetEvent(std::function<void()> evtUpdateUI, ItemDescriptionOpener evtOpenItemDescription,
                                  std::function<void(bool)> evtScreenBlock) {
    EventUpdateUI = std::move(evtUpdateUI);
    EventOpenItemDescription = std::move(evtOpenItemDescription);
    EventScreenBlock = std::move(evtScreenBlock);
    // Slots that already exist are wired here; those made later get the same stored callbacks in
    // UpdateDragList. Both places are needed, or some rows would have dead buttons.
    for (auto& slot : m_listItem)
        if (auto* row = dynamic_cast<UIWelcomeBonusListItem*>(slot.Get()))
            row->SetEvent(EventUpdateUI, EventOpenItemDescription, EventScreenBlock);
}

void UIWelcomeBonusList::InitData() {
    // The rows are collected once and kept as borrowed table pointers in the table's order. If the
    // table is not there yet the list stays empty, so the next SetInfo tries again.
    if (!m_listDataWelcomeBonus.empty()) return;
    const auto* method = QLDataManager::GetMethod();
    const auto* table = method ? method->GetTable(tamrelData::rtDataEnum::TABLE::WelcomeBonus) : nullptr;
    if (!table) return;
    for (const auto& [index, row] : *table)
        if (const auto* day = dynamic_cast<const qlData::rtDataWelcomeBonus*>(row))
            m_listDataWelcomeBonus.push_back(day);
}

void UIWelcomeBonusList::SetInfo() {
    // Rows come first because the later steps fill slots by index into this list.
    InitData();
    CalScrollSize();
    CalRectScroll();
    InitScrollView();
    OnRefreshList();
}

void UIWelcomeBonusList::UpdateDragList(int& counter, int startIndex, float& x, float& y) {
    // Stops at whichever comes first, the end of the data or a full set of slots. The counter
    // belongs to the caller and goes on from its present value.
    for (int i = startIndex; i < GetDataCount() && counter < GetShowFullCount(); ++i) {
        bool made = false;
        UIListItemBase* slot = TakeSlot(counter, x, y, made);
        if (!slot) break;
        // Only a newly made slot needs its callbacks; a reused one already has them and just
        // receives a new day.
        if (auto* row = dynamic_cast<UIWelcomeBonusListItem*>(slot); row && made)
            row->SetEvent(EventUpdateUI, EventOpenItemDescription, EventScreenBlock);
        slot->SetDataIndex(i);
        if (auto* row = dynamic_cast<UIWelcomeBonusListItem*>(slot))
            row->SetInfo(m_listDataWelcomeBonus[static_cast<size_t>(i)]);
        ++counter;
    }
    ShowInsideView();
}

// Shows only rows that lie wholly inside the viewport, so none is cut off at an edge. It runs at
// the end of each UpdateDragList, when slot positions and data indices are up to date.
void UIWelcomeBonusList::ShowInsideView() {
    const eng::UIRect* content = m_Rect.Get();
    const eng::ScrollView* view = m_ScrollRect.Get();
    const eng::UIRect* viewport = view ? view->viewport() : nullptr;
    if (!content || !viewport) return;
    // Slots hang down from the content's top; the content moves up as the list scrolls.
    const float scrolled = content->anchoredPosition().y;
    const float height = viewport->size().y;
    for (auto& slot : m_listItem) {
        UIListItemBase* s = slot.Get();
        // A slot whose index lies past the data has no day to show and is left as it is.
        if (!s || s->GetDataIndex() >= GetDataCount()) continue;
        // Turns the slot's downward offset into a distance below the viewport's top. With rows 100
        // high, a view of 300 and a scroll of 50, the slot at y 0 gives -50 and is hidden, while
        // the one at y -100 gives 50, ends at 150 and is shown. The half unit of slack keeps
        // rounding from hiding a row that sits exactly on an edge.
        const float top = -s->GetLocalPosition().y - scrolled;
        const bool inside = top >= -0.5f && top + static_cast<float>(m_nItemHeight) <= height + 0.5f;
        IUITools::SetActive(s, inside);
    }
}

// Every slot receives the day, and each row decides for itself whether it is meant.
void UIWelcomeBonusList::OnPlayAniRewardOpen(int32_t day) {
    for (auto& slot : m_listItem)
        if (auto* row = dynamic_cast<UIWelcomeBonusListItem*>(slot.Get())) row->OnPlayAniRewardOpen(day);
}

void UIWelcomeBonusList::OnLanguageChange() {
    UIListBase::OnLanguageChange();
    for (auto& slot : m_listItem)
        if (UIListItemBase* s = slot.Get()) s->OnLanguageChange();
}

// ---- popup ----

void UIWelcomeBonus::SetLocalize() {
    const char* keys[] = {"$strKey_Welcome_Bonus", "$strKey_Welcome_Bonus_Description"};
    for (size_t i = 0; i < m_textLocalize.size() && i < std::size(keys); ++i)
        IUITools::SetLabelText(m_textLocalize[i], TamrelDataManager::ToLocalize(keys[i]));
}

void UIWelcomeBonus::OnLanguageChange() {
    SetLocalize();
    if (UIWelcomeBonusList* list = m_UIWelcomeBonusList.Get()) list->OnLanguageChange();
}

void UIWelcomeBonus::SetEvent(std::function<void()> evtUpdateUI) {
    eng::Ref<UIWelcomeBonus> self(this);
    UIWelcomeBonusList* list = m_UIWelcomeBonusList.Get();
    // Without a list there is nothing to wire, and the update callback is dropped.
    if (!list) return;
    list->SetEvent(
        std::move(evtUpdateUI),
        [self](int32_t item, int32_t count, const eng::Vector3& at, bool image) {
            if (UIWelcomeBonus* p = self.Get()) p->OnOpenItemDescription(item, count, at, image);
        },
        [self](bool block) {
            if (UIWelcomeBonus* p = self.Get()) p->SetScreenBlock(block);
        });
}

void UIWelcomeBonus::SetInfo() {
    SetLocalize();
    if (UIWelcomeBonusList* list = m_UIWelcomeBonusList.Get()) list->SetInfo();
    // Sets the remaining time at once instead of a frame later, provided the popup already counts
    // as opened; otherwise the first Update after opening does it.
    Update();
}

void UIWelcomeBonus::Update() {
    UIPopup::Update();
    // Without this check the popup would ask to close again on each frame of its closing.
    if (!IsOpened() || IsClosing()) return;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDUserWelcomeBonusInfo* info = player ? player->GetUserWelcomeBonusInfo() : nullptr;
    // A missing player or record counts as no time left, so the popup closes instead of showing an
    // empty countdown.
    const double left = info ? (info->m_dateEndAt - ServerUtcNow()).TotalSeconds() : 0;
    if (left <= 0) {
        eng::Log::Info("[UIWelcomeBonus] the welcome period has ended, closing");
        Close();
        return;
    }
    IUITools::SetLabelText(m_textRemainTime,
                           textformat::Format(TamrelDataManager::ToLocalize("$strKey_Welcome_Bonus_RemainTime"),
                                              UIFunction::FormatRemainTimeDefault(left)));
    IUITools::SetActive(m_textRemainTime, true);
}

// Takes the day from the player's record, so that record must be up to date before this is called;
// without one no row is animated.
void UIWelcomeBonus::OnPlayAniRewardOpen() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDUserWelcomeBonusInfo* info = player ? player->GetUserWelcomeBonusInfo() : nullptr;
    if (UIWelcomeBonusList* list = m_UIWelcomeBonusList.Get(); list && info)
        list->OnPlayAniRewardOpen(info->m_nRewardDay);
}

void UIWelcomeBonus::OnOpenItemDescription(int32_t itemIndex, int32_t count, const eng::Vector3& position,
                                           bool imageAndText) {
    UIFunction::OnOpenItemDescription(itemIndex, count, transform(), position, imageAndText);
}
