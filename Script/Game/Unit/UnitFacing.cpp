/*
 * Turns a transform to a direction, but skips the work while direction and rotation are unchanged
 * since the last call.
 */
#include "Script/Game/Unit/UnitFacing.h"

#include <bit>

#include "Script/Common/GlobalFunction.h"

namespace {
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }
}  // namespace

void UnitFacing::Face(eng::Transform& transform, const eng::Vector3& direction) {
    const bool movers = transform.AncestorsOnlyMove();
    // The rotation is compared too, so a turn made elsewhere is noticed and put right.
    if (m_bKept && movers && Bits(direction.x) == m_dir[0] && Bits(direction.y) == m_dir[1] &&
        Bits(direction.z) == m_dir[2] && eng::SameBits(transform.localRotation(), m_qFaced))
        return;
    transform.SetEulerAngles(GlobalFunction::ConvertDirection2D(direction));
    m_bKept = movers;
    m_dir[0] = Bits(direction.x);
    m_dir[1] = Bits(direction.y);
    m_dir[2] = Bits(direction.z);
    m_qFaced = transform.localRotation();
}
