#include "framework/core/TamrelFunction.h"
#include "framework/core/UnicodeText.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UIRect.h"

namespace {

std::string LowerName(std::string_view text) { return utext::ToLower(text); }

eng::Transform* FindIncludeName(eng::Transform* parent, const std::string& lowerText) {
    for (eng::Transform* child : parent->children()) {
        if (!lowerText.empty() && LowerName(child->name()).find(lowerText) != std::string::npos) return child;
        if (eng::Transform* found = FindIncludeName(child, lowerText)) return found;
    }
    return nullptr;
}

bool CollectIncludeName(eng::Transform* parent, const std::string& lowerText, std::vector<eng::Transform*>& out) {
    if (!parent || parent->childCount() == 0) return false;
    bool added = false;
    for (eng::Transform* child : parent->children()) {
        if (!lowerText.empty() && LowerName(child->name()).find(lowerText) != std::string::npos) {
            out.push_back(child);
            added = true;
        }
        added = CollectIncludeName(child, lowerText, out) || added;
    }
    return added;
}

}  // namespace

void TamrelFunction::ResetLocalPlacement(eng::Transform* _child) {
    if (auto* rect = _child->sceneObject()->GetComponent<eng::UIRect>())
        rect->SetAnchoredPosition({0, 0});
    else
        _child->SetLocalPosition(eng::Vector3::zero());
    _child->SetLocalScale(eng::Vector3::one());
    _child->SetLocalRotation(eng::Quaternion::identity());
}

eng::SceneObject* TamrelFunction::CreateObject(eng::Transform* _parent) {
    eng::SceneObject* object = eng::Engine::Get().CreateObject("New Game Object");
    AttachParentObject(object->transform(), _parent, true);
    return object;
}

eng::SceneObject* TamrelFunction::CreateObject(eng::Transform* _parent, const std::string& _strName) {
    eng::SceneObject* object = CreateObject(_parent);
    object->SetName(_strName);
    return object;
}

eng::SceneObject* TamrelFunction::CreateObject(const eng::Template* _template, eng::Transform* _parent) {
    if (!_template) {
        eng::Log::Error("TamrelFunction.CreateObject: no template given");
        return nullptr;
    }
    eng::SceneObject* object = _template->Instantiate();
    if (object) AttachParentObject(object->transform(), _parent, true);
    return object;
}

eng::SceneObject* TamrelFunction::CreateObject(const eng::Template* _template) {
    if (!_template) {
        eng::Log::Error("TamrelFunction.CreateObject: no template given");
        return nullptr;
    }
    eng::SceneObject* object = _template->Instantiate();
    if (!object) return nullptr;
    eng::Transform* t = object->transform();
    t->SetLocalPosition(eng::Vector3::zero());
    t->SetLocalScale(eng::Vector3::one());
    t->SetLocalRotation(eng::Quaternion::identity());
    return object;
}

void TamrelFunction::AttachParentObject(eng::Transform* _child, eng::Transform* _parent, bool _bInit) {
    if (!_child) return;
    _child->SetParent(_parent, true);
    if (_bInit) ResetLocalPlacement(_child);
}

void TamrelFunction::AttachParentObject(eng::UIRect* _child, eng::Transform* _parent, bool _bInit) {
    if (_child) AttachParentObject(_child->transform(), _parent, _bInit);
}

void TamrelFunction::DeleteObject(eng::Transform* _tran) {
    if (_tran) DeleteObject(_tran->sceneObject());
}

void TamrelFunction::DeleteObject(eng::SceneObject* _obj) {
    if (_obj) _obj->engine().Destroy(_obj);
}

void TamrelFunction::DeleteObjectChilds(eng::Transform* _tran) {
    if (!_tran) return;
    for (int i = _tran->childCount() - 1; i >= 0; --i) DeleteObject(_tran->GetChild(i));
}

void TamrelFunction::DeleteObjectChilds(eng::SceneObject* _obj) {
    if (_obj) DeleteObjectChilds(_obj->transform());
}

void TamrelFunction::ClearChild(eng::SceneObject* _go) {
    if (_go) ClearChild(_go->transform());
}

void TamrelFunction::ClearChild(eng::Transform* _tran) {
    if (!_tran) return;
    // Destroying waits for the end of the frame, so the count stays put during the walk.
    for (int i = 0; i < _tran->childCount(); ++i) DeleteObject(_tran->GetChild(i));
}

void TamrelFunction::ChangeLayers(eng::SceneObject* _go, std::string_view _strLayerName) {
    if (_go) ChangeLayers(_go->transform(), _strLayerName);
}

void TamrelFunction::ChangeLayers(eng::Transform* _tran, std::string_view _strLayerName) {
    if (!_tran) return;
    ChangeLayers(_tran, _tran->sceneObject()->engine().layers().NameToLayer(_strLayerName));
}

void TamrelFunction::ChangeLayers(eng::SceneObject* _go, int _nLayer) {
    if (_go) ChangeLayers(_go->transform(), _nLayer);
}

void TamrelFunction::ChangeLayers(eng::Transform* _tran, int _nLayer) {
    if (!_tran) return;
    _tran->sceneObject()->SetLayer(_nLayer);
    for (eng::Transform* child : _tran->children()) {
        child->sceneObject()->SetLayer(_nLayer);
        ChangeLayers(child, _nLayer);
    }
}

void TamrelFunction::SetAsFirstSibling(const eng::Component* _m) {
    if (_m && _m->transform()) _m->transform()->SetAsFirstSibling();
}

void TamrelFunction::SetAsLastSibling(const eng::Component* _m) {
    if (_m && _m->transform()) _m->transform()->SetAsLastSibling();
}

void TamrelFunction::SetSiblingIndex(const eng::Component* _m, int _nIndex) {
    if (_m && _m->transform()) _m->transform()->SetSiblingIndex(_nIndex);
}

int TamrelFunction::GetSiblingIndex(const eng::Component* _m) {
    return _m && _m->transform() ? _m->transform()->GetSiblingIndex() : -1;
}

eng::Transform* TamrelFunction::FindChildTransform(eng::Transform* _tranParent, std::string_view _strChildName) {
    if (!_tranParent) return nullptr;
    for (eng::Transform* child : _tranParent->children())
        if (child->name() == _strChildName) return child;
    for (eng::Transform* child : _tranParent->children())
        if (eng::Transform* found = FindChildTransform(child, _strChildName)) return found;
    return nullptr;
}

eng::Transform* TamrelFunction::FindChildTransformIncludeName(eng::Transform* _tranParent,
                                                              std::string_view _strChildIncludeName) {
    if (!_tranParent) return nullptr;
    return FindIncludeName(_tranParent, LowerName(_strChildIncludeName));
}

void TamrelFunction::FindChildsTransform(eng::Transform* _tranParent, std::string_view _strChildName,
                                         std::vector<eng::Transform*>& _listChilds) {
    if (!_tranParent) return;
    for (eng::Transform* child : _tranParent->children()) {
        if (child->name() == _strChildName) _listChilds.push_back(child);
        FindChildsTransform(child, _strChildName, _listChilds);
    }
}

bool TamrelFunction::FindChildsTransformIncludeName(eng::Transform* _tranParent, std::string_view _strChildIncludeName,
                                                    std::vector<eng::Transform*>& _listChilds) {
    return CollectIncludeName(_tranParent, LowerName(_strChildIncludeName), _listChilds);
}
