#pragma once
// The library's static helpers used by every part of the game.
// TamrelFunctionScene.cpp: scene-object creation, parenting with a fixed
// reset of the local placement, destroying, layers, sibling order and
// searches below a transform.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/Template.h"

namespace eng {
class UIRect;
}

class TamrelFunction {
public:
    // ---- Scene objects and hierarchy -----------------------------------------
    // "The reset": the object is re-parented keeping its world placement, then
    // a UI rectangle's anchored position becomes (0, 0) (its local z kept), any
    // other object's local position (0, 0, 0); local scale one, rotation identity.

    // A new empty object under the parent (at the root when none), with the reset.
    static eng::SceneObject* CreateObject(eng::Transform* _parent);
    static eng::SceneObject* CreateObject(eng::Transform* _parent, const std::string& _strName);
    // An instance of the template under the parent, with the reset; null, logged, for no template.
    static eng::SceneObject* CreateObject(const eng::Template* _template, eng::Transform* _parent);
    // An instance at the root at local position zero, scale one, rotation identity.
    static eng::SceneObject* CreateObject(const eng::Template* _template);

    // Re-parents keeping the world placement; with _bInit, the reset follows.
    static void AttachParentObject(eng::Transform* _child, eng::Transform* _parent, bool _bInit = true);
    static void AttachParentObject(eng::UIRect* _child, eng::Transform* _parent, bool _bInit = true);

    // Destroys at the end of the frame; nothing for none.
    static void DeleteObject(eng::Transform* _tran);
    static void DeleteObject(eng::SceneObject* _obj);
    // Every direct child, from the last to the first.
    static void DeleteObjectChilds(eng::Transform* _tran);
    static void DeleteObjectChilds(eng::SceneObject* _obj);
    // Every direct child, from the first to the last.
    static void ClearChild(eng::SceneObject* _go);
    static void ClearChild(eng::Transform* _tran);

    // The object and all its descendants on the layer; an unknown name is layer -1.
    static void ChangeLayers(eng::SceneObject* _go, std::string_view _strLayerName);
    static void ChangeLayers(eng::Transform* _tran, std::string_view _strLayerName);
    static void ChangeLayers(eng::SceneObject* _go, int _nLayer);
    static void ChangeLayers(eng::Transform* _tran, int _nLayer);

    // Sibling order of the component's transform; nothing (or -1) for none.
    static void SetAsFirstSibling(const eng::Component* _m);
    static void SetAsLastSibling(const eng::Component* _m);
    static void SetSiblingIndex(const eng::Component* _m, int _nIndex);
    static int GetSiblingIndex(const eng::Component* _m);

    // Searches below the parent, inactive objects included, in child order.
    // The first descendant of exactly that name: the direct children first, then each child's subtree.
    static eng::Transform* FindChildTransform(eng::Transform* _tranParent, std::string_view _strChildName);
    // The first descendant (pre-order) whose name contains the text, ignoring
    // case; an empty text finds nothing.
    static eng::Transform* FindChildTransformIncludeName(eng::Transform* _tranParent,
                                                         std::string_view _strChildIncludeName);
    // Appends every descendant of exactly that name (pre-order); the list is not cleared.
    static void FindChildsTransform(eng::Transform* _tranParent, std::string_view _strChildName,
                                    std::vector<eng::Transform*>& _listChilds);
    // Appends every descendant whose name contains the text, ignoring case;
    // true when anything was appended.
    static bool FindChildsTransformIncludeName(eng::Transform* _tranParent, std::string_view _strChildIncludeName,
                                               std::vector<eng::Transform*>& _listChilds);

    // The first T on a direct child (not the transform itself, not deeper).
    template <class T>
    static T* GetComponentInChildren(eng::Transform* _tran) {
        if (!_tran) return nullptr;
        for (eng::Transform* child : _tran->children())
            if (T* c = child->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // The first T on an ancestor, starting at the parent.
    template <class T>
    static T* GetComponentInParent(eng::Transform* _tran) {
        for (eng::Transform* t = _tran ? _tran->parent() : nullptr; t; t = t->parent())
            if (T* c = t->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }

private:
    static void ResetLocalPlacement(eng::Transform* _child);
};
