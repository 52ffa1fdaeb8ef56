#pragma once
// Popup 142: the account levels gained, one at a time. Each level shows its
// number and then its reward tiles one after another (0.1 s apart, the row
// centred), and waits for a tap; a tap while the tiles still appear counts
// for that level. The tap after the last level closes the popup, and the
// close callback runs once its close animation has completed.

#include <functional>
#include <vector>

#include "Script/Info/GDUserInfo.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupID.h"
#include "platform/Routine.h"

namespace eng {
class TextLabel;
class Transform;
}  // namespace eng
class UIAccountLevelupListItem;

class UIAccountLevelup : public UIPopup {
public:
    static constexpr float kTileSeconds = 0.1f;

    std::vector<GDUserAccountLevelUpInfo> m_listAccountLevelUpInfo;
    // The reward tiles made so far, reused.
    std::vector<eng::Ref<UIAccountLevelupListItem>> m_listLevelUpRewardItem;
    std::string m_strTilePrefab = "UI_AccountLevelupListItem";
    eng::Ref<eng::Transform> m_tranGrid;
    float m_fGap = 160;
    eng::Ref<eng::TextLabel> m_textAccountLevel;
    bool m_bEffect = false;
    bool m_bUserClick = false;
    std::function<void()> EventCloseComplete;

    int GetPopupID() override { return PopupId(GAME_UI_ID::UI_ACCOUNT_LEVEL_UP); }
    void SetLocalize() override;
    void OnUpdateUI() override {}
    void Close() override;
    void CloseAnimationComplete() override;

    void SetEvent(std::function<void()> evtCloseComplete) { EventCloseComplete = std::move(evtCloseComplete); }
    void SetInfo(const std::vector<GDUserAccountLevelUpInfo>& list);
    // The level shown now (0 before the first).
    int32_t GetShownLevel() const { return m_nShownLevel; }
    // Tiles shown at the moment.
    int GetShownTileCount() const;

private:
    eng::Routine coLevelUpEffect();
    UIAccountLevelupListItem* Tile(size_t j);
    void HideTiles();
    int32_t m_nShownLevel = 0;
};
