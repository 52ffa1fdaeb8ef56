#pragma once
// A stage card: thumbnail, "Stage n", name, the player's zone record on it,
// and whether it is open, locked or cleared. The stage list's rows and the
// home window's selector cards derive it.

#include <functional>
#include <vector>

#include "framework/ui/UIListItemBase.h"

namespace qlData {
class rtDataStage;
}
class GDUserGameStageInfo;

class UIStageItem : public UIListItemBase {
public:
    const qlData::rtDataStage* m_dataStage = nullptr;
    const GDUserGameStageInfo* m_infoStage = nullptr;
    std::vector<eng::Ref<eng::Image>> m_arrImgBG;
    std::vector<eng::Ref<eng::TextLabel>> m_arrTextStageNum;
    eng::Ref<eng::TextLabel> m_textStageName;
    eng::Ref<eng::TextLabel> m_textRecord;
    eng::Ref<eng::SceneObject> m_objOpen;
    eng::Ref<eng::SceneObject> m_objLock;
    eng::Ref<eng::SceneObject> m_objClear;
    std::function<void(const qlData::rtDataStage*)> EventClickStage;

    virtual void SetEvent(std::function<void(const qlData::rtDataStage*)> evtClickStage);
    // The stage alone: the record label is emptied. No stage empties the card (logged).
    virtual void SetInfo(const qlData::rtDataStage* dataStage);
    // The stage with the player's record: record text and the open, lock and clear markers.
    virtual void SetInfo(const qlData::rtDataStage* dataStage, const GDUserGameStageInfo* infoStage);
    virtual void OnClickStage();
    void OnLanguageChange() override;
    // Bound to the locked card's button: a centred toast.
    void OnClickUnlockStage();
    const qlData::rtDataStage* GetDataStage() const { return m_dataStage; }
};
