#pragma once
// The stage list (popup 148): every stage as a card, with the popup's own
// copy of the lobby's top bar. Choosing a stage hands it to the home window
// and closes the list; the bar's shortcuts go on to the lobby and close it too.

#include <functional>
#include <vector>

#include "Script/Common/UINotEnoughPopups.h"
#include "framework/ui/UIPopup.h"

namespace qlData {
class rtDataStage;
}
class UILobbyTopInfo;
class UIStageListList;

class UIStageList : public UIPopup {
public:
    eng::Ref<UILobbyTopInfo> m_UILobbyTopInfo;
    eng::Ref<UIStageListList> m_UIStageListList;
    std::function<void(const qlData::rtDataStage*, bool)> EventClickStage;
    ShortCutCallback EventShortCut;

    int GetPopupID() override;
    void SetLocalize() override;
    void OnUpdateUI() override;
    void OnLanguageChange() override;
    void SetEvent(std::function<void(const qlData::rtDataStage*, bool)> evtClickStage,
                  std::function<void()> evtUpdateUI, std::function<void()> evtChangeLanguage,
                  ShortCutCallback evtShortCut);
    void SetInfo();
    void OnSelectStage(const qlData::rtDataStage* row);
    void OnShortCut(UnderMenuType menu, tamrelData::CommDefine::ShopCategoryType category,
                    tamrelData::CommDefine::UpgradeType upgrade, int32_t popupId);
};
