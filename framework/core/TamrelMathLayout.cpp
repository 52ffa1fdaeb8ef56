/*
 * Computes positions for centred rows, grids and UI elements that follow world objects, plus two
 * small scaling helpers. The follow methods go through viewport coordinates, the space shared by
 * the game and UI cameras. Nothing is stored between calls.
 */
#include "framework/core/TamrelMath.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Tamrel.h"
#include "platform/Camera.h"
#include "platform/Object.h"

using eng::Vector3;

// ---- Layout ---------------------------------------------------------------------

float TamrelMath::GetPosForCenterSortStart(int _nFullCount, int, float _fGap) {
    const int half = _nFullCount / 2;
    // An even count has no middle item, so the row starts half a gap further in: 4 items at gap 10
    // start at -15, while 5 items start at -20.
    if (_nFullCount % 2 == 0) return -(_fGap * 0.5f + static_cast<float>(half - 1) * _fGap);
    return -(static_cast<float>(half) * _fGap);
}

float TamrelMath::GetPosForCenterSort(int _nFullCount, int _nIndex, float _fGap) {
    return static_cast<float>(_nIndex) * _fGap + GetPosForCenterSortStart(_nFullCount, _nIndex, _fGap);
}

Vector3 TamrelMath::CalcFollowPosition(const eng::Camera* gameCamera, const eng::Camera* uiCamera,
                                       const eng::Transform* target) {
    if (!target) return Vector3::zero();
    return CalcFollowPosition(gameCamera, uiCamera, target->position());
}

Vector3 TamrelMath::CalcFollowPosition(const eng::Camera* gameCamera, const eng::Camera* uiCamera,
                                       const Vector3& target, Vector3* viewport) {
    const Vector3 seen = gameCamera ? gameCamera->WorldToViewportPoint(target) : Vector3::zero();
    // Written before the camera check, so the caller gets a value even when the method returns
    // zero.
    if (viewport) *viewport = seen;
    if (!gameCamera || !uiCamera) return Vector3::zero();
    Vector3 p = uiCamera->ViewportToWorldPoint(seen);
    p.z = 0;
    return p;
}

Vector3 TamrelMath::GetLocalPositionFromWorldPosition(const eng::Camera& camera, const Vector3& world) {
    const Vector3 v = camera.WorldToViewportPoint(world);
    const float w = Tamrel::GetResolutionScreenWidth();
    const float h = Tamrel::GetResolutionScreenHeight();
    // Moves the origin from the corner to the centre of the screen: 0.75 across a width of 1000
    // gives 750 - 500 = 250. The depth passes through in z.
    return {v.x * w - w * 0.5f, v.y * h - h * 0.5f, v.z};
}

Vector3 TamrelMath::GetCenterPosition(std::span<eng::Transform* const> _trans) {
    Vector3 sum;
    for (eng::Transform* t : _trans) sum += t->position();
    // An empty span returns the sum as it is and avoids dividing by zero.
    return _trans.empty() ? sum : sum / static_cast<float>(_trans.size());
}

Vector3 TamrelMath::GetCenterLocalPosition(std::span<eng::Transform* const> _trans) {
    Vector3 sum;
    for (eng::Transform* t : _trans) sum += t->localPosition();
    return _trans.empty() ? sum : sum / static_cast<float>(_trans.size());
}

void TamrelMath::GetRowColumnIndex(int _nFullCount, int _nCurCount, int _nRowCount, int& _nRow, int& _nCurRow,
                                   int& _nColumn, int& _nCurColumn) {
    // Items count from 1 and fill a column before the next one starts; the indices count from 0.
    // With 7 items and 3 per column, item 6 is in column 1, row 2, of 3 columns.
    _nCurColumn = (_nCurCount - 1) / _nRowCount;
    _nCurRow = (_nCurCount - 1) - _nCurColumn * _nRowCount;
    _nColumn = (_nFullCount - 1) / _nRowCount + 1;
    // Gives the number of items in the current column: 3 for item 6, but 7 % 3 = 1 for item 7 in
    // the last column.
    _nRow = _nFullCount - (_nCurColumn + 1) * _nRowCount >= 0 ? _nRowCount : _nFullCount % _nRowCount;
}

float TamrelMath::LengthScale(float _fCur, float _fFullLength, float _fMax) {
    // A zero amount returns early, so an empty bar works even with a maximum of 0.
    if (_fCur == 0) return 0;
    return _fCur * _fFullLength / _fMax;
}

uint32_t TamrelMath::RoundUpToNextPowerOfTwo(uint32_t x) {
    // Subtracting first keeps exact powers unchanged. The shifts then fill every bit below the
    // highest: 5 becomes 4, then 7, and returns 8. Zero wraps round and returns 0, as does
    // anything above 2^31.
    x -= 1;
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return x + 1;
}
