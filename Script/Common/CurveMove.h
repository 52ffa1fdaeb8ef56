#pragma once
// Movers along a curve through control points: BezierMove along the Bezier
// curve of its points, CatmullRomMove along a Catmull-Rom spline sampled into
// a polyline (20 samples per span). Each runs a 0-to-1 fader over the given
// time with an easing curve and calls its completion when it arrives.
// FPSCounter is the frame-rate display's place in a scene; it shows nothing.

#include <functional>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "framework/core/EaseType.h"
#include "framework/ui/Fader.h"
#include "platform/Math.h"
#include "platform/Object.h"

class BezierMove : public eng::Component {
public:
    eng::Transform* m_tran = nullptr;
    std::vector<eng::Ref<eng::Transform>> m_arrPoint;
    Fader m_fader;
    std::function<void()> EventComplete;

    void Awake() override { m_tran = transform(); }
    void Update() override;
    void OnMove(float time, EaseType ease, std::function<void()> complete);
    eng::Vector3 GetCurPosition() const;
    std::vector<eng::Vector3> GetPoints() const;
    float GetMoveRate() const { return m_fader.GetCurValue(); }
    bool IsDoing() const { return m_fader.IsDoing(); }
    void SetLocalPosition(const eng::Vector3& position) { transform()->SetLocalPosition(position); }
};

class CatmullRomMove : public eng::Component {
public:
    eng::Transform* m_tran = nullptr;
    std::vector<eng::Ref<eng::Transform>> m_arrPoint;
    std::vector<eng::Vector3> m_arrMovePoint;
    float m_fFullMoveLen = 0;
    float m_fMoveLen = 0;
    int m_nMovePointIndex = 0;
    Fader m_fader;
    std::function<void()> EventComplete;

    void Awake() override { m_tran = transform(); }
    void Update() override;
    void OnMove(float time, EaseType ease, std::function<void()> complete);
    // The point at the travelled share of the polyline.
    eng::Vector3 GetCurPosition();
    std::vector<eng::Vector3> GetPoints() const;
    float GetMoveRate() const { return m_fader.GetCurValue(); }
    bool IsDoing() const { return m_fader.IsDoing(); }
};

class FPSCounter : public ComponentSingleton<FPSCounter> {
public:
    int m_nFrameCount = 0;
    float m_fAccumDeltaTime = 0;
    float m_fFPS = 0;
    float m_fUpdateRate = 5;
    bool m_bShow = false;

    void Init() {}
};
