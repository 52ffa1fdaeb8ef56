// Random positions and directions of TamrelFunction; the picks are templates
// in TamrelFunctionRandom.inl.

#include <cmath>

#include "framework/core/TamrelFunction.h"
#include "platform/Engine.h"

int TamrelFunction::SharedDraw::operator()(int a, int b) const { return eng::Random().Range(a, b); }

eng::Vector3 TamrelFunction::Horizontal(int angle) {
    const float r = static_cast<float>(angle) * eng::mathf::kDeg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

eng::Vector3 TamrelFunction::Planar(int angle) {
    const float r = static_cast<float>(angle) * eng::mathf::kDeg2Rad;
    return {-std::sin(r), std::cos(r), 0.0f};
}

// The distance of a point inside a circle always comes from the shared source.
float TamrelFunction::CircleDistance(float radius) { return eng::Random().Range(0.0f, radius); }

// ---- Horizontal circles -----------------------------------------------------------

eng::Vector3 TamrelFunction::GetRandomRoundPosition3D(int _nRandomAngle, const eng::Vector3& _vCenter, float _fRadius,
                                                      int, int) {
    return _vCenter + Horizontal(_nRandomAngle) * _fRadius;
}
eng::Vector3 TamrelFunction::GetRandomRoundPosition3D(const eng::Vector3& _vCenter, float _fRadius) {
    return GetRandomRoundPosition3D(_vCenter, _fRadius, 0, 360);
}
eng::Vector3 TamrelFunction::GetRandomRoundPosition3D(const eng::Vector3& _vCenter, float _fRadius, int _nMinAngle,
                                                      int _nMaxAngle) {
    return GetRandomRoundPosition3D(SharedDraw{}(_nMinAngle, _nMaxAngle), _vCenter, _fRadius);
}
eng::Vector3 TamrelFunction::GetRandomRoundPosition3D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius) {
    return GetRandomRoundPosition3D(_iRandom, _vCenter, _fRadius, 0, 360);
}
eng::Vector3 TamrelFunction::GetRandomRoundPosition3D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius,
                                                      int _nMinAngle, int _nMaxAngle) {
    return GetRandomRoundPosition3D(_iRandom.GetRandom(_nMinAngle, _nMaxAngle), _vCenter, _fRadius);
}

eng::Vector3 TamrelFunction::GetRandomCirclePosition3D(int _nRandomAngle, const eng::Vector3& _vCenter, float _fRadius,
                                                       int, int) {
    return _vCenter + Horizontal(_nRandomAngle) * CircleDistance(_fRadius);
}
eng::Vector3 TamrelFunction::GetRandomCirclePosition3D(const eng::Vector3& _vCenter, float _fRadius) {
    return GetRandomCirclePosition3D(_vCenter, _fRadius, 0, 360);
}
eng::Vector3 TamrelFunction::GetRandomCirclePosition3D(const eng::Vector3& _vCenter, float _fRadius, int _nMinAngle,
                                                       int _nMaxAngle) {
    return GetRandomCirclePosition3D(SharedDraw{}(_nMinAngle, _nMaxAngle), _vCenter, _fRadius);
}
eng::Vector3 TamrelFunction::GetRandomCirclePosition3D(iRandom& _iRandom, const eng::Vector3& _vCenter,
                                                       float _fRadius) {
    return GetRandomCirclePosition3D(_iRandom, _vCenter, _fRadius, 0, 360);
}
eng::Vector3 TamrelFunction::GetRandomCirclePosition3D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius,
                                                       int _nMinAngle, int _nMaxAngle) {
    return GetRandomCirclePosition3D(_iRandom.GetRandom(_nMinAngle, _nMaxAngle), _vCenter, _fRadius);
}

// ---- Circles in the x-y plane -----------------------------------------------------

eng::Vector3 TamrelFunction::GetRandomRoundPosition2D(int _nRandomAngle, const eng::Vector3& _vCenter, float _fRadius,
                                                      int, int) {
    return _vCenter + Planar(_nRandomAngle) * _fRadius;
}
eng::Vector3 TamrelFunction::GetRandomRoundPosition2D(const eng::Vector3& _vCenter, float _fRadius) {
    return GetRandomRoundPosition2D(_vCenter, _fRadius, 0, 360);
}
eng::Vector3 TamrelFunction::GetRandomRoundPosition2D(const eng::Vector3& _vCenter, float _fRadius, int _nMinAngle,
                                                      int _nMaxAngle) {
    return GetRandomRoundPosition2D(SharedDraw{}(_nMinAngle, _nMaxAngle), _vCenter, _fRadius);
}
eng::Vector3 TamrelFunction::GetRandomRoundPosition2D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius) {
    return GetRandomRoundPosition2D(_iRandom, _vCenter, _fRadius, 0, 360);
}
eng::Vector3 TamrelFunction::GetRandomRoundPosition2D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius,
                                                      int _nMinAngle, int _nMaxAngle) {
    return GetRandomRoundPosition2D(_iRandom.GetRandom(_nMinAngle, _nMaxAngle), _vCenter, _fRadius);
}

eng::Vector3 TamrelFunction::GetRandomCirclePosition2D(int _nRandomAngle, const eng::Vector3& _vCenter, float _fRadius,
                                                       int, int) {
    return _vCenter + Planar(_nRandomAngle) * CircleDistance(_fRadius);
}
eng::Vector3 TamrelFunction::GetRandomCirclePosition2D(const eng::Vector3& _vCenter, float _fRadius) {
    return GetRandomCirclePosition2D(_vCenter, _fRadius, 0, 360);
}
eng::Vector3 TamrelFunction::GetRandomCirclePosition2D(const eng::Vector3& _vCenter, float _fRadius, int _nMinAngle,
                                                       int _nMaxAngle) {
    return GetRandomCirclePosition2D(SharedDraw{}(_nMinAngle, _nMaxAngle), _vCenter, _fRadius);
}
eng::Vector3 TamrelFunction::GetRandomCirclePosition2D(iRandom& _iRandom, const eng::Vector3& _vCenter,
                                                       float _fRadius) {
    return GetRandomCirclePosition2D(_iRandom, _vCenter, _fRadius, 0, 360);
}
eng::Vector3 TamrelFunction::GetRandomCirclePosition2D(iRandom& _iRandom, const eng::Vector3& _vCenter, float _fRadius,
                                                       int _nMinAngle, int _nMaxAngle) {
    return GetRandomCirclePosition2D(_iRandom.GetRandom(_nMinAngle, _nMaxAngle), _vCenter, _fRadius);
}

// ---- Directions and boxes ---------------------------------------------------------

eng::Vector3 TamrelFunction::GetRandomRoundDirection2D(int _nRandomAngle) { return Planar(_nRandomAngle); }
eng::Vector3 TamrelFunction::GetRandomRoundDirection2D(int _nMinAngle, int _nMaxAngle) {
    return Planar(SharedDraw{}(_nMinAngle, _nMaxAngle));
}
eng::Vector3 TamrelFunction::GetRandomRoundDirection2D(iRandom& _iRandom, int _nMinAngle, int _nMaxAngle) {
    return Planar(_iRandom.GetRandom(_nMinAngle, _nMaxAngle));
}

eng::Vector3 TamrelFunction::GetRandomBoxPosition2D(const eng::Vector3& _vCenter, float _fX, float _fY) {
    const float x = eng::Random().Range(_vCenter.x - _fX, _vCenter.x + _fX);
    const float y = eng::Random().Range(_vCenter.y - _fY, _vCenter.y + _fY);
    return {x, y, _vCenter.z};
}

eng::Vector3 TamrelFunction::GetRoundDirection(int _nIndex, int _nFullCount, const eng::Vector3& _vBaseDir) {
    const float theta = 360.0f / static_cast<float>(_nFullCount) * static_cast<float>(_nIndex);
    const float r = theta * eng::mathf::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {_vBaseDir.x * c + _vBaseDir.z * s, _vBaseDir.y, -_vBaseDir.x * s + _vBaseDir.z * c};
}
