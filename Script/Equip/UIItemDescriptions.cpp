/*
 * Fills, places and closes two kinds of item tooltip. Each SetInfo moves the info rect to a world
 * position, writes the texts and icons, shifts the frame back inside the screen and plays the open
 * clip. Closing starts in OnClickClose, waits in coClose for the close clip and ends in the
 * virtual CloseAnimationComplete, where the single-item tooltip is also handed back and its
 * listener told. The m_bClosing flag ties these steps together, so both SetInfo paths reset it.
 */
#include "Script/Equip/UIItemDescriptions.h"

#include <algorithm>

#include "Script/Common/GlobalFunction.h"
#include "Script/Common/UIItem.h"
#include "Script/Common/UISimpleItem.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Data/rtDataItem.h"
#include "Script/Data/rtDataMode.h"
#include "Script/Info/AbilityInfo.h"
#include "Script/Info/GDStageInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/core/Tamrel.h"
#include "framework/core/TamrelMath.h"
#include "framework/core/TextFormat.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/IUITools.h"
#include "platform/Animation.h"
#include "platform/UI.h"

using tamrelData::CommDefine::ItemType;
using tamrelData::CommDefine::MembershipAbilityType;

namespace {
constexpr const char* kOpenClip = "Item_Description_Open";
constexpr const char* kCloseClip = "Item_Description_Close";
}  // namespace

// ---- shared ----

float UIDescription::FrameShift(float x, float width, float halfWidth) {
    // With a half width of 360, a frame 400 wide at x 200 has its right edge at 400 and moves by
    // -40. At x 300 the edge is at 500, and the overshoot of 140 is cut to -85. The left edge is
    // tested first, so a frame that sticks out on both sides moves right.
    const float left = x - width / 2, right = x + width / 2;
    if (left < -halfWidth) return std::min(-halfWidth - left, kMaxShift);
    if (right > halfWidth) return -std::min(right - halfWidth, kMaxShift);
    return 0;
}

// Needs the info rect already placed and the frame at its final size, since it reads both. Only
// the frame is offset; the info rect stays where it was put.
void UIDescription::CalDescriptionFramePos(eng::UIRect* frame) const {
    if (!frame) return;
    frame->SetAnchoredPosition({0, 0});
    const float x = m_rectTranInfo.Get() ? m_rectTranInfo->anchoredPosition().x : 0.0f;
    frame->SetAnchoredPosition({FrameShift(x, frame->size().x, Tamrel::GetResolutionScreenHalfWidth()), 0});
}

void UIDescription::SetDescriptionPosition(const eng::Vector3& world) const {
    if (eng::UIRect* info = m_rectTranInfo.Get()) info->sceneObject()->transform()->SetPosition(world);
}

void UIDescription::SetTitles(const std::string& text) const {
    for (const auto& title : m_arrTextTitle) IUITools::SetLabelText(title, text);
}

void UIDescription::OnClickClose(eng::Component& owner) {
    // A second tap while closing is ignored.
    if (m_bClosing || (m_aniInfo.Get() && m_aniInfo->IsPlaying(kCloseClip))) return;
    // Set before the routine starts, so it also holds when there is no close clip to test for.
    m_bClosing = true;
    owner.StartRoutine(coClose());
}

// Polls the clip once a frame and looks the animation up again each time, since it may be gone
// after a wait. Without an animation the loop ends at once and closing completes directly.
eng::Routine UIDescription::coClose() {
    if (AudioManager* audio = AudioManager::Instance(); audio && !m_strCloseSound.empty())
        audio->SoundPlayOneShot(m_strCloseSound);
    if (eng::Animation* ani = m_aniInfo.Get()) ani->Play(kCloseClip);
    while (m_aniInfo.Get() && m_aniInfo->IsPlaying(kCloseClip)) co_await eng::NextFrame{};
    // Cleared before the completion call, so a listener that reopens the tooltip does not have its
    // new state overwritten.
    m_bClosing = false;
    CloseAnimationComplete();
}

// ---- one item ----

std::string UIItemDescriptionTooltip::DescriptionText(const qlData::rtDataItem& item, int32_t count) {
    std::string format = TamrelDataManager::ToLocalize(item.m_strDescription);
    // Other item types return their localized text as it is, without filling in placeholders.
    if (item.m_eItemType != ItemType::IT_PatrolGold) return format;
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const GDUserGameStageInfo* stage = player ? player->GetUserGameStageInfo() : nullptr;
    // Stage 0 stands in when there is no player, stage info or stage row.
    const int32_t stageNum = stage && stage->GetDataStage() ? stage->GetDataStage()->m_nStageNum : 0;
    const int32_t gold = GlobalFunction::GetPatrolGoldCount(stageNum, count);
    std::string goldText = UIFunction::GetNumberUnitString(gold);
    // The membership bonus is appended in its own colour and cut to a whole number; it is not
    // added into the gold figure.
    const int32_t bonus = player ? player->GetMembershipAbility(MembershipAbilityType::MAT_PatrolGoldAndExp) : 0;
    if (bonus > 0)
        goldText += " + <color=#87e81c>" +
                    std::to_string(static_cast<int64_t>(AbilityInfo::CalAbilityPer(gold, bonus))) + "</color>";
    // The division drops the remainder: a count of 150 minutes is passed as 2 hours.
    return textformat::Format(format, count / 60, goldText);
}

void UIItemDescriptionTooltip::SetInfo(eng::Transform* parent, const qlData::rtDataItem* item, int32_t count,
                                       const eng::Vector3& position, bool imageAndText) {
    if (!item) return;
    eng::Transform* self = sceneObject()->transform();
    if (parent) self->SetParent(parent, false);
    self->SetLocalScale({1, 1, 1});
    self->SetLocalPosition({0, 0, 0});
    sceneObject()->SetActive(true);
    // If an earlier close never ran to its end, the flag would still be set and OnClickClose would
    // ignore every tap.
    m_bClosing = false;
    SetDescriptionPosition(position);
    IUITools::SetActive(m_rectTranImageTextDescription, imageAndText);
    IUITools::SetActive(m_rectTranTextDescription, !imageAndText);
    SetTitles(TamrelDataManager::ToLocalize(item->m_strViewName));
    const std::string text = DescriptionText(*item, count);
    for (const auto& label : m_arrTextDescription) IUITools::SetLabelText(label, text);
    if (UISimpleItem* icon = m_UISimpleItem.Get()) icon->SetInfo(item, count);
    // Remembers whichever of the two frames was just made visible, so that the shift is applied to
    // that one.
    m_rectTranCurDescriptionFrame = imageAndText ? m_rectTranImageTextDescription : m_rectTranTextDescription;
    CalDescriptionFramePos(m_rectTranCurDescriptionFrame.Get());
    if (eng::Animation* ani = m_aniInfo.Get()) ani->Play(kOpenClip);
}

// The listener is called last, when the tooltip has already been handed back and hidden.
void UIItemDescriptionTooltip::CloseAnimationComplete() {
    UIFunction::SubUIItemDescription(this);
    sceneObject()->SetActive(false);
    if (EventCloseAniDone) EventCloseAniDone();
}

// ---- reward icons ----

void UIItemIconDescription::SetInfo(const std::vector<int32_t>& indexes, const std::vector<int64_t>& counts,
                                    const eng::Vector3& position) {
    std::vector<const qlData::rtDataItem*> rows;
    rows.reserve(indexes.size());
    // A failed lookup is kept as a null row, so that rows and counts still match by position.
    for (int32_t index : indexes) rows.push_back(FindItemRow(index));
    SetInfo(rows, counts, position);
}

void UIItemIconDescription::SetInfo(const std::vector<const qlData::rtDataItem*>& rows,
                                    const std::vector<int64_t>& counts, const eng::Vector3& position) {
    SetDescriptionPosition(position);
    // Hides what a previous, longer list may have left visible.
    for (const auto& icon : m_arrUIRewardItem) IUITools::SetActive(icon, false);
    SetTitles(TamrelDataManager::ToLocalize("$strKey_UI_REWARD"));
    std::vector<UISimpleItem*> shown;
    for (size_t i = 0; i < rows.size() && i < m_arrUIRewardItem.size() && shown.size() < m_arrUIRewardItem.size();
         ++i) {
        if (!rows[i]) continue;
        UISimpleItem* icon = m_arrUIRewardItem[shown.size()].Get();
        if (!icon) continue;
        icon->sceneObject()->SetActive(true);
        // The count is taken by row and the icon by how many are shown: rows A, null, B with
        // counts 5, 7, 9 fill the first two icons with 5 and 9. A row without a count gets 0.
        icon->SetInfo(rows[i], i < counts.size() ? static_cast<int32_t>(counts[i]) : 0);
        shown.push_back(icon);
    }
    sceneObject()->SetActive(true);
    m_bClosing = false;
    const int n = static_cast<int>(shown.size());
    // Three icons give a width of 330. This must come before the frame is positioned, as the shift
    // depends on the width.
    if (eng::UIRect* frame = m_rectTranFrame.Get()) frame->SetSize({FrameWidth(n), frame->size().y});
    for (int i = 0; i < n; ++i)
        shown[static_cast<size_t>(i)]->sceneObject()->transform()->SetLocalPosition(
            {TamrelMath::GetPosForCenterSort(n, i, kIconGap), 0, 0});
    CalDescriptionFramePos(m_rectTranFrame.Get());
    if (eng::Animation* ani = m_aniInfo.Get()) ani->Play(kOpenClip);
}
