#include "platform/DrawOrder.h"

#include "platform/Camera.h"
#include "platform/UI.h"

namespace eng {

CanvasPlacement PlacementOf(const SceneObject* object) {
    CanvasPlacement info;
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        Canvas* c = t->sceneObject()->GetComponent<Canvas>();
        if (!c) continue;
        if (!info.canvas) info.canvas = c;
        if (c->worldCamera()) {
            info.camera = c->worldCamera();
            info.drawn = info.camera->isActiveAndEnabled();
            return info;
        }
    }
    info.drawn = info.canvas != nullptr;
    return info;
}

DrawKey WidgetDrawKey(const CanvasPlacement& placement, int order) {
    float depth = placement.camera ? placement.camera->depth() : kScreenCanvasDepth;
    int sortOrder = placement.canvas ? placement.canvas->sortOrder() : 0;
    return {depth, sortOrder, order};
}

}  // namespace eng
