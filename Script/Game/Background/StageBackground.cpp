/*
 * Swaps the stage's background and passes the battle's events on to the current one. SetInfo moves
 * the old background to m_EndStageBG to fade out, or deletes it at once, then builds the new one
 * from the mode's template. Player moves, pauses and speed changes go to m_StageBG alone, and do
 * nothing while it is empty.
 */
#include "Script/Game/Background/StageBackground.h"

#include "Script/Data/rtDataMode.h"
#include "Script/Game/Background/StageBG.h"
#include "Script/Resource/GameResourceManager.h"
#include "framework/core/TamrelFunction.h"
#include "platform/Engine.h"
#include "platform/Log.h"

void StageBackground::Awake() { m_tran = transform(); }

void StageBackground::Delete(StageBG* background) {
    // Null is accepted, so callers can pass what a reference yields without checking whether its
    // background still exists.
    if (!background) return;
    eng::SceneObject* object = background->sceneObject();
    // Gone from the picture now; freed at the end of the frame.
    object->SetActive(false);
    object->engine().Destroy(object);
}

void StageBackground::ReserveDelete() const {
    StageBG* current = m_StageBG.Get();
    if (!current) return;
    eng::SceneObject* object = current->sceneObject();
    // Objects are counted by their transforms: 40 transforms under the background reserve room for
    // 80 objects.
    const size_t objects = object->GetComponentsInChildren<eng::Transform>(true).size();
    const size_t components = object->GetComponentsInChildren<eng::Component>(true).size();
    object->engine().ReserveDestroy(2 * objects, 2 * components);
}

bool StageBackground::SetInfo(const qlData::rtDataMode* mode, bool fade) {
    // SetInfo may be called before Awake has run, and the new background needs this transform as
    // its parent.
    if (!m_tran) m_tran = transform();
    if (StageBG* current = m_StageBG.Get()) {
        if (fade) {
            Delete(m_EndStageBG.Get());
            m_EndStageBG = current;
            // The callback runs half a second or more later, when this component or the fading
            // background may be gone. References turn null in that case, where plain pointers
            // would dangle.
            eng::Ref<StageBackground> self(this);
            eng::Ref<StageBG> ending(current);
            current->OnHide([self, ending] {
                Delete(ending.Get());
                // The slot is emptied only if it still holds the background that has just ended; a
                // later change may have put another one there.
                if (StageBackground* owner = self.Get(); owner && owner->m_EndStageBG.Get() == ending.Get())
                    owner->m_EndStageBG = nullptr;
            });
        } else {
            Delete(current);
        }
        // Emptied before the new template is looked up: if that fails there is no current
        // background, and later events are dropped instead of reaching the old one.
        m_StageBG = nullptr;
    }

    const std::string name = mode ? mode->m_strBackPrefab : std::string();
    GameResourceManager* resources = GameResourceManager::Instance();
    // Without a mode, or with an empty prefab name, no template is looked up and the call ends in
    // the error branch below.
    const eng::Template* tpl = resources && !name.empty() ? resources->GetBGPrefab(name) : nullptr;
    eng::SceneObject* object = tpl ? TamrelFunction::CreateObject(tpl, m_tran) : nullptr;
    StageBG* background = object ? object->GetComponent<StageBG>() : nullptr;
    if (!background) {
        eng::Log::Error("[StageBackground] the background template \"" + name + "\" is " +
                        (object ? "no stage background" : "not found"));
        if (object) object->engine().Destroy(object);
    } else {
        // The fade-in does not depend on an old background: with fade set, the first one shown
        // also starts at alpha 0.
        background->Init(m_camera, fade);
        m_StageBG = background;
    }
    // The fading background draws over the new one while it fades out.
    if (fade)
        if (StageBG* ending = m_EndStageBG.Get()) ending->transform()->SetAsLastSibling();
    // False does not mean that the old background stayed: by now it is deleted or fading out.
    return background != nullptr;
}

bool StageBackground::SetInfoForInGame(GameCameraControl* cameraControl, const qlData::rtDataMode* mode, bool fade) {
    const bool shown = SetInfo(mode, fade);
    // StageBG ignores player moves until it has this control, so a background shown through
    // SetInfo alone does not react to them. The control must be given again after each change, as
    // it belongs to the background and not to this component.
    if (StageBG* background = m_StageBG.Get()) background->SetGameCameraControl(cameraControl);
    return shown;
}

void StageBackground::OnPlayerMove(const eng::Vector3& move, const eng::Vector3& position) {
    if (StageBG* background = m_StageBG.Get()) background->OnPlayerMove(move, position);
}

void StageBackground::OnPause(bool pause) {
    if (StageBG* background = m_StageBG.Get()) background->OnPause(pause);
}

void StageBackground::OnStageSpeed(float multiplier, float fadeTime) {
    if (StageBG* background = m_StageBG.Get()) background->OnStageSpeed(multiplier, fadeTime);
}

eng::Vector2 StageBackground::GetLightDirection() const {
    const StageBG* background = m_StageBG.Get();
    return background ? background->GetLightDirection() : eng::Vector2();
}
