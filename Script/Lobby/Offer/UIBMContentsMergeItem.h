#pragma once
// A source slot of an offer's merge preview: an equipment tile with a tick
// for a copy the player already owns.

#include "Script/Common/UIItem.h"

class UIBMContentsMergeItem : public UIItemEquip {
public:
    eng::Ref<eng::SceneObject> m_objCheck;

    // The tile shows the row; the tick is hidden until asked for.
    void SetData(const qlData::rtDataItem* item) override;
    void SetCheck(bool on);
};
