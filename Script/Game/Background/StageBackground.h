#pragma once
// The scene component behind the battle (and the lobby's home window) that
// shows the current stage's background. A new background replaces the old
// one at once, or cross-fades: the old one fades out over the new one and is
// deleted when its fade ends; a background still fading out when another
// change comes is deleted at once.

#include "platform/Math.h"
#include "platform/Object.h"

class GameCameraControl;
class StageBG;
namespace eng {
class Camera;
}
namespace qlData {
class rtDataMode;
}

class StageBackground : public eng::Component {
public:
    void Awake() override;

    // The mode row's background template replaces the current background.
    // False, with an error log, when the template is missing or is no background.
    bool SetInfo(const qlData::rtDataMode* mode, bool fade);
    // SetInfo, then the new background gets the battle camera.
    bool SetInfoForInGame(GameCameraControl* cameraControl, const qlData::rtDataMode* mode, bool fade);
    void OnPlayerMove(const eng::Vector3& move, const eng::Vector3& position);
    void OnPause(bool pause);
    void OnStageSpeed(float multiplier, float fadeTime);
    // The current background's light direction; zero without one.
    eng::Vector2 GetLightDirection() const;

    // Room for deleting the current background in one go (a cross-fade's end
    // deletes it in a battle frame): twice what it holds now, for the props
    // that come and go under it.
    void ReserveDelete() const;

    StageBG* GetStageBG() const { return m_StageBG.Get(); }
    StageBG* GetEndStageBG() const { return m_EndStageBG.Get(); }

    // Set in the scene: the camera whose size places the props.
    eng::Camera* m_camera = nullptr;

private:
    static void Delete(StageBG* background);

    eng::Transform* m_tran = nullptr;
    eng::Ref<StageBG> m_StageBG;
    eng::Ref<StageBG> m_EndStageBG;
};
