#pragma once
// The base of every shortcut icon of the home window: its kind, the content
// whose unlock makes it appear, and its red dot. The icon columns lay out the
// shown icons (UIContentsSort, UIUnderContentsSort).

#include <cstdint>
#include <functional>
#include <string>

#include "Script/Data/CommDefine.h"
#include "framework/ui/iTweenObject.h"

namespace eng {
class TextLabel;
class UIRect;
}  // namespace eng

enum class LobbyIconType : int32_t {
    LIT_DailyBonus = 0,
    LIT_Mission = 1,
    LIT_Patrol = 2,
    LIT_Membership = 3,
    LIT_StagePrize = 4,
    LIT_WelcomBonus = 5,
    LIT_SevenDayChallenge = 6,
    LIT_FirstPurchase = 7,
    LIT_StarterPack = 8,
    LIT_PremiumPack = 9,
    LIT_GrowthFund = 10,
    LIT_Challenge = 11,
    LIT_MAX = 12
};

class UILobbyIcon : public iTweenUIObject {
public:
    eng::Ref<eng::SceneObject> m_objNoti;
    eng::Ref<eng::UIRect> m_rectTranIcon;
    tamrelData::CommDefine::UnlockContentsType m_eUnlockContentsType =
        tamrelData::CommDefine::UnlockContentsType::UCT_None;
    std::function<void()> EventUpdateUI;
    // The icon's name and its text key.
    eng::Ref<eng::TextLabel> m_textName;
    std::string m_strNameKey;

    virtual LobbyIconType GetLobbyIconType() const = 0;
    virtual bool IsNoti() = 0;
    // Shown exactly when its content is set and unlocked.
    virtual void OnUpdateOpen();
    // The red dot shown exactly when IsNoti().
    virtual void SetInfo();

    void SetEvent(std::function<void()> evtUpdateUI) { EventUpdateUI = std::move(evtUpdateUI); }
    eng::UIRect* GetRectTransformIcon() const { return m_rectTranIcon.Get(); }
    tamrelData::CommDefine::UnlockContentsType GetUnlockContentsType() const { return m_eUnlockContentsType; }
    bool IsShown() const;
    void SetLocalize();

protected:
    // The base rule: a content is set and unlocked for the player.
    bool IsUnlockedContent() const;
    void Show(bool shown);
};
