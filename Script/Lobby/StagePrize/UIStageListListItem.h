#pragma once
// A row of the stage list: the stage card, with the marker of the selected stage.

#include <vector>

#include "Script/Lobby/UIStageItem.h"

class UIStageListListItem : public UIStageItem {
public:
    std::vector<eng::Ref<eng::SceneObject>> m_arrObjAniDisable;

    void SetSelected(bool selected);
};
