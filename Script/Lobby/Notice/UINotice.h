#pragma once
// Popup 157: the server's notices as an accordion of slots (the first notice
// in the last slot), at most one open, and a detail pane with the title and
// the downloaded title image of the notice last opened or closed. Notice
// texts come from the server and are drawn as plain text (no markup).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "framework/ui/iUIObject.h"
#include "platform/Math.h"

namespace eng {
class Image;
class TextLabel;
class UIRect;
}  // namespace eng
class GDNoticeInfo;

class UINoticeListItem : public iUIObject {
public:
    // Slots stack downward this far apart.
    static constexpr float kSlotGap = 7;
    // A text of this many code points or more is cut there in the preview, with "...".
    static constexpr size_t kPreviewCodePoints = 10;

    std::shared_ptr<GDNoticeInfo> m_info;
    std::vector<eng::Ref<eng::Image>> m_arrTitleBG;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextVersion;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextTitle;
    eng::Ref<eng::TextLabel> m_textPreviewContents;
    eng::Ref<eng::TextLabel> m_textContents;
    eng::Ref<eng::UIRect> m_rectTranOpenNotice;
    eng::Ref<eng::UIRect> m_rectTranCloseNotice;
    // The open look's scroll view: its viewport, the scrolled rectangle and the text's.
    eng::Ref<eng::UIRect> m_rectScroll;
    eng::Ref<eng::UIRect> m_rectTranRect;
    eng::Ref<eng::UIRect> m_rectTranContents;
    bool m_bScrollEnabled = false;
    bool m_bOpen = false;
    eng::Vector3 m_vLastPos{};
    std::function<void(UINoticeListItem*, bool)> EventOpenCloseNotice;

    void SetEvent(std::function<void(UINoticeListItem*, bool)> evt) { EventOpenCloseNotice = std::move(evt); }
    void SetInfo(std::shared_ptr<GDNoticeInfo> infoNotice);
    void OnCalRectSize();
    void OnOpenCloseNotice(bool bOpen);
    void OnClickOpen() { OpenCloseNotice(true); }
    void OnClickClose() { OpenCloseNotice(false); }
    void OpenCloseNotice(bool bOpen);
    void SetLocalPosition(const eng::Vector3& v);
    eng::Vector3 GetLastPosition() const { return m_vLastPos; }
    std::string GetNoticeTitle() const;
    const eng::Texture* GetNoticeTexture() const;

    // The preview of a text: its first ten code points, with "..." when it has ten or more.
    static std::string Preview(const std::string& text);
    // The height a plain label of that width and font size needs for the text.
    static float TextHeight(const std::string& text, float width, int fontSize);
};

class UINotice : public UIPopup {
public:
    eng::Ref<eng::Image> m_imgNoticeImage;
    eng::Ref<eng::TextLabel> m_textNoticeTitle;
    std::vector<eng::Ref<UINoticeListItem>> m_arrUINoticeListItem;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_NOTICE); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void SetEvent();
    void SetInfo();
    void OnOpenCloseNotice(UINoticeListItem* uiItem, bool bOpen);
};
