#pragma once
// An entry of a challenge list: its challenge, its off look and the open
// callback. Each challenge kind's entry shows and opens its own challenge.

#include <functional>

#include "framework/ui/UIListItemBase.h"

class GDChallengeInfo;

class UIChallengeListItem : public UIListItemBase {
public:
    const GDChallengeInfo* m_infoChallenge = nullptr;
    eng::Ref<eng::SceneObject> m_objOff;
    std::function<void(const GDChallengeInfo*)> EventOpen;

    void SetEvent(std::function<void(const GDChallengeInfo*)> evtOpen) { EventOpen = std::move(evtOpen); }
    using UIListItemBase::SetInfo;
    virtual void SetInfo(const GDChallengeInfo* challenge) { m_infoChallenge = challenge; }
    // Bound to the entry's information button.
    virtual void OnClickOpenInfo() = 0;
    // Bound to the entry: opens its challenge.
    virtual void OnClickEventOpen();
};
