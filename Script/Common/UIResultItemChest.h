#pragma once
// The crate opening (popup 104), shown after a crate is bought: the crate's
// opening clip (a special one when the crate gave what it promises), then its
// idle loop; a tap on the crate opens the reward list of its contents, and
// closing that list closes the crate.
//
// Special opening: a supply or special chest gave equipment of at least its
// guaranteed grade; an event chest gave equipment of at least its first
// grade, or its featured item. The equipment is looked up among the owned
// items by id. The back key does nothing here.
//
// The title reads the crate's name and the line under the crate asks for the
// tap; the crate's body and lid take the colour of its grade.

#include <string>
#include <vector>

#include "Script/Info/GDItemInfo.h"
#include "framework/ui/UIPopup.h"

namespace qlData {
class rtDataItemRandomBox;
class rtDataShop;
}  // namespace qlData

class UIResultItemChest : public UIPopup {
public:
    eng::Ref<eng::TextLabel> m_textTitleName;
    std::string m_strOpenAni;
    eng::Ref<eng::Image> m_imgBox;
    eng::Ref<eng::Image> m_imgCover;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_RESULT_ITEM_CHEST); }
    // The crate's name and the tap hint in the current language.
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void Awake() override;
    void SetInfo(const qlData::rtDataShop* shop, const std::vector<ChangeItemInfo>& items);
    // The crate's clip replaces the popup's own open animation.
    void OpenAnimation() override {}
    // The end of the opening clip: the idle loop and its sound.
    void OpenAnimationComplete() override;
    void OnOpenRandomBox();
    void CloseAnimation() override;

    // Opens the crate popup for a bought crate row and what it gave; null when no popup opens.
    static UIResultItemChest* Show(const qlData::rtDataShop* shop, const std::vector<ChangeItemInfo>& items);
    // Whether the gained items make the crate's opening special.
    static bool IsSpecialOpen(const qlData::rtDataShop* shop, const std::vector<ChangeItemInfo>& items);
    const qlData::rtDataItemRandomBox* GetRandomBox() const { return m_dataItemRandomBox; }
    const std::vector<ChangeItemInfo>& GetItems() const { return m_listResultItemInfo; }

private:
    // The crate's name and its "tap to open" hint, shown until the crate is tapped.
    void ShowPrompt(bool show);

    const qlData::rtDataItemRandomBox* m_dataItemRandomBox = nullptr;
    std::vector<ChangeItemInfo> m_listResultItemInfo;
};
