/*
 * Shows the notices as a list of fold-out slots under a header with a title and an image.
 * UINotice::SetInfo fills the slots from the last one backwards, measures their text and closes
 * them all. A slot does not open itself: it reports the click to the panel, whose
 * OnOpenCloseNotice opens at most one slot, stacks the active ones anew and updates the header.
 * Text heights are estimates from code point counts, not measured glyphs.
 */
#include "Script/Lobby/Notice/UINotice.h"

#include <cmath>

#include "Script/Data/CommDefine.h"
#include "Script/Data/TamrelDataManager.h"
#include "Script/Info/GDUserInfo.h"
#include "Script/Info/PlayerGameInfo.h"
#include "framework/ui/IUITools.h"
#include "platform/Sprite.h"
#include "platform/UI.h"
#include "platform/UIRect.h"

using tamrelData::CommDefine::NoticeType;

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points.
// In the pair C3 A9, C3 counts and A9 does not, which makes one character.
bool IsLeadByte(unsigned char c) { return (c & 0xC0) != 0x80; }

float HeightOf(const eng::UIRect* rect) { return rect ? rect->size().y : 0; }

}  // namespace

std::string UINoticeListItem::Preview(const std::string& text) {
    size_t points = 0, end = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsLeadByte(static_cast<unsigned char>(text[i]))) continue;
        // Tested before counting, so `end` is the byte where the first surplus character starts
        // and no character is split. With a limit of 3, "abcde" stops at byte 3 and becomes
        // "abc...", while "ab" is returned unchanged.
        if (points == kPreviewCodePoints) {
            end = i;
            break;
        }
        ++points;
    }
    return points >= kPreviewCodePoints ? text.substr(0, end) + "..." : text;
}

// Example: width 400 at font size 20 gives 400 / 11 = 36.4, so 36 code points per line. A
// paragraph of 80 then takes 3 lines, and the height is 3 * 1.25 * 20 = 75.
float UINoticeListItem::TextHeight(const std::string& text, float width, int fontSize) {
    // Plain text wraps at about 0.55 of the font size per code point; a line is 1.25 font sizes.
    const float perLine = std::max(1.0f, std::floor(width / (0.55f * static_cast<float>(fontSize))));
    float lines = 0;
    size_t points = 0;
    auto flush = [&] {
        // An empty line still takes one line of height: "a", a blank line and "b" make 3.
        lines += std::max(1.0f, std::ceil(static_cast<float>(points) / perLine));
        points = 0;
    };
    for (char c : text) {
        if (c == '\n') {
            flush();
            continue;
        }
        if (IsLeadByte(static_cast<unsigned char>(c))) ++points;
    }
    // The last line has no newline to close it; for an empty text this still counts one line.
    flush();
    return lines * 1.25f * static_cast<float>(fontSize);
}

void UINoticeListItem::SetInfo(std::shared_ptr<GDNoticeInfo> infoNotice) {
    m_info = std::move(infoNotice);
    if (!m_info) return;
    for (auto& label : m_arrTextVersion) IUITools::SetLabelText(label, m_info->m_strAppVersion);
    for (auto& label : m_arrTextTitle) IUITools::SetLabelText(label, m_info->m_strTitle);
    IUITools::SetLabelText(m_textContents, m_info->m_strContents);
    IUITools::SetLabelText(m_textPreviewContents, Preview(m_info->m_strContents));
    eng::Transform* first = m_arrTextTitle.empty() || !m_arrTextTitle[0] ? nullptr : m_arrTextTitle[0]->transform();
    // These values stand for a notice type handled by neither branch below, so such a notice keeps
    // its titles' x. The y of the first title is applied to all the titles.
    float titleX = first ? first->localPosition().x : 0;
    const float titleY = first ? first->localPosition().y : 0;
    // Each branch sets both the version labels and the backgrounds, so a slot that changes between
    // these two types keeps nothing of the former.
    if (m_info->m_eNoticeType == NoticeType::NT_Maintain) {
        IUITools::SetActive(m_arrTextVersion, false);
        for (auto& bg : m_arrTitleBG) IUITools::SetSpriteAtlas(bg, "bg_notice_event");
        titleX = 253;
    } else if (m_info->m_eNoticeType == NoticeType::NT_Update) {
        IUITools::SetActive(m_arrTextVersion, true);
        for (auto& bg : m_arrTitleBG) IUITools::SetSpriteAtlas(bg, "bg_notice_basic");
        titleX = 321;
    }
    // The titles are placed from the slot's left edge (the design's x).
    for (auto& label : m_arrTextTitle)
        if (label) eng::UIRect::Of(label->sceneObject())->SetAnchoredPosition({titleX, titleY});
}

// Needs the contents label already filled, so it runs after SetInfo. The text's height comes
// first, because the content's height is derived from it: a text of 75 gives a content of 85,
// which scrolls in a view of 80 but not in one of 90.
void UINoticeListItem::OnCalRectSize() {
    eng::UIRect* content = m_rectTranRect.Get();
    const eng::UIRect* text = m_rectTranContents.Get();
    if (!content || !text) return;
    eng::UIRect* textRect = m_rectTranContents.Get();
    if (const eng::TextLabel* label = m_textContents.Get())
        textRect->SetSize({text->size().x, TextHeight(label->text(), text->size().x, label->fontSize())});
    content->SetSize({content->size().x, textRect->size().y + 10});
    m_bScrollEnabled = content->size().y > HeightOf(m_rectScroll.Get());
}

// Switches this slot's two faces and no more; the panel must place the slots again afterwards,
// since the faces can differ in height.
void UINoticeListItem::OnOpenCloseNotice(bool bOpen) {
    m_bOpen = bOpen;
    IUITools::SetActive(m_rectTranOpenNotice, bOpen);
    IUITools::SetActive(m_rectTranCloseNotice, !bOpen);
}

void UINoticeListItem::OpenCloseNotice(bool bOpen) {
    if (EventOpenCloseNotice) EventOpenCloseNotice(this, bOpen);
}

void UINoticeListItem::SetLocalPosition(const eng::Vector3& v) {
    transform()->SetLocalPosition(v);
    // Depends on m_bOpen, so OnOpenCloseNotice has to run on this slot first. The result is the
    // top of the next slot: from y 0, a face 100 high puts it at -(100 + kSlotGap).
    const float shown = HeightOf(m_bOpen ? m_rectTranOpenNotice.Get() : m_rectTranCloseNotice.Get());
    m_vLastPos = {v.x, v.y - (shown + kSlotGap), v.z};
}

std::string UINoticeListItem::GetNoticeTitle() const { return m_info ? m_info->m_strTitle : std::string(); }

const eng::Texture* UINoticeListItem::GetNoticeTexture() const {
    return m_info && m_info->m_texTitle ? m_info->m_texTitle.get() : nullptr;
}

void UINotice::SetLocalize() {
    if (!m_textLocalize.empty())
        IUITools::SetLabelText(m_textLocalize[0], TamrelDataManager::ToLocalize("$strKey_UI_Notice"));
}

void UINotice::SetEvent() {
    // The slots' callbacks hold the panel through a Ref, so a click after the panel is gone does
    // nothing.
    eng::Ref<UINotice> self(this);
    for (auto& slot : m_arrUINoticeListItem)
        if (UINoticeListItem* s = slot.Get())
            s->SetEvent([self](UINoticeListItem* item, bool open) {
                if (UINotice* n = self.Get()) n->OnOpenCloseNotice(item, open);
            });
}

void UINotice::SetInfo() {
    const PlayerGameInfo* player = PlayerGameInfo::Instance();
    const auto* list = player ? player->GetNoticeInfoList() : nullptr;
    // With nothing to show, the slots and the header stay as they are.
    if (!list || list->empty() || m_arrUINoticeListItem.empty()) return;
    const size_t slots = m_arrUINoticeListItem.size();
    // Filled from the end: with 5 slots and 3 notices, notice 0 goes to slot 4, notice 1 to slot 3
    // and notice 2 to slot 2, which the header then shows. Notices beyond the number of slots are
    // left out.
    for (size_t i = 0; i < list->size() && i < slots; ++i)
        if (UINoticeListItem* slot = m_arrUINoticeListItem[slots - 1 - i].Get()) {
            slot->SetInfo((*list)[i]);
            slot->sceneObject()->SetActive(true);
        }
    UINoticeListItem* first = nullptr;
    for (auto& slot : m_arrUINoticeListItem)
        if (UINoticeListItem* s = slot.Get()) {
            // Sizes are set before the layout pass at the end of this method.
            s->OnCalRectSize();
            if (!first && s->m_info) first = s;
        }
    // Fewer notices than slots leave the first slots empty: the header shows the first one held.
    OnOpenCloseNotice(first, false);
}

// Called with false, it closes every slot yet still puts uiItem's title and image in the header,
// which is how SetInfo sets the first view. A null uiItem closes and stacks the slots but leaves
// the header alone.
void UINotice::OnOpenCloseNotice(UINoticeListItem* uiItem, bool bOpen) {
    eng::Vector3 at{};
    for (auto& slot : m_arrUINoticeListItem) {
        UINoticeListItem* s = slot.Get();
        if (!s) continue;
        // Run on each slot, so opening one closes the one open before. It has to come before
        // SetLocalPosition, which measures the face now shown.
        s->OnOpenCloseNotice(s == uiItem && bOpen);
        // A slot without a notice takes no room in the list.
        if (!s->sceneObject()->activeSelf()) continue;
        s->SetLocalPosition(at);
        // Each slot starts where the one before it ended, so the slots below an opened one move
        // down.
        at = s->GetLastPosition();
    }
    if (!uiItem || !uiItem->m_info) return;
    IUITools::SetLabelText(m_textNoticeTitle, uiItem->GetNoticeTitle());
    // A notice without its image keeps the image shown before.
    if (const eng::Texture* texture = uiItem->GetNoticeTexture())
        if (eng::Image* image = m_imgNoticeImage.Get()) {
            image->SetSprite(eng::Sprite::Create(
                *texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                {0.5f, 0.5f}));
        }
}
