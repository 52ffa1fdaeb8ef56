// Device, vector and directory helpers of TamrelFunction.

#include <cmath>

#include "framework/core/TamrelFunction.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

void TamrelFunction::PlayVibrate() { eng::Engine::Get().Vibrate(); }

int TamrelFunction::GetInternetReachability() {
    return static_cast<int>(eng::Engine::Get().device().internetReachability);
}

std::string TamrelFunction::GetMyIP() {
    const eng::DeviceInfo& device = eng::Engine::Get().device();
    std::vector<eng::HostAddress> addresses;
    std::string error;
    const bool resolved =
        device.hostResolver ? device.hostResolver(addresses, error) : eng::ResolveOwnHost(addresses, error);
    if (!resolved) {
        eng::Log::Error("GetMyIP: " + error);
        return "";
    }
    for (const eng::HostAddress& a : addresses)
        if (a.family == eng::HostAddress::Family::IPv4) return a.text;
    return "";
}

namespace {
// Divides the two kept components by their length (zero at 1e-5 or less).
eng::Vector3 NormalizeKept(float a, float b, int dropped) {
    const float len = std::sqrt(a * a + b * b);
    if (len <= eng::mathf::kNormalizeEpsilon) return eng::Vector3::zero();
    a /= len;
    b /= len;
    switch (dropped) {
        case 0: return {0, a, b};
        case 1: return {a, 0, b};
        default: return {a, b, 0};
    }
}
}  // namespace

eng::Vector3 TamrelFunction::NomalizeZeroX(const eng::Vector3& _v) { return NormalizeKept(_v.y, _v.z, 0); }
eng::Vector3 TamrelFunction::NomalizeZeroY(const eng::Vector3& _v) { return NormalizeKept(_v.x, _v.z, 1); }
eng::Vector3 TamrelFunction::NomalizeZeroZ(const eng::Vector3& _v) { return NormalizeKept(_v.x, _v.y, 2); }

bool TamrelFunction::IsFrontDirection(const eng::Vector3& _vDir, const eng::Vector3& _vTarDir) {
    return eng::Vector3::Dot(_vDir, _vTarDir) > 0;
}

bool TamrelFunction::IsDirectoryExistAbsolute(const std::string& _str) { return eng::DirectoryExists(_str); }

bool TamrelFunction::IsDirectoryExistRelative(const std::string& _str) {
    return eng::DirectoryExists(eng::CurrentDirectory() + _str);
}

void TamrelFunction::CreateDirectoryAbsolute(const std::string& _str) {
    std::string error;
    if (!eng::CreateDirectories(_str, error))
        eng::Log::Error("CreateDirectory: cannot create \"" + _str + "\": " + error);
}

void TamrelFunction::CreateDirectoryRelative(const std::string& _str) {
    CreateDirectoryAbsolute(eng::CurrentDirectory() + _str);
}
