#include "Script/Game/Unit/UnitFacing.h"

#include <bit>

#include "Script/Common/GlobalFunction.h"

namespace {
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

bool SameBits(const eng::Quaternion& a, const eng::Quaternion& b) {
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z) && Bits(a.w) == Bits(b.w);
}

// Under parents that only move, SetRotation's result is worked out from the parent's own rotation
// and the one asked for alone (without a parent, from the one asked for): two transforms whose
// parents' rotations are the same bits get the same bits for the same rotation.
bool SameParentTurn(const eng::Transform& a, const eng::Transform& b) {
    const eng::Transform* pa = a.parent();
    const eng::Transform* pb = b.parent();
    if (!pa || !pb) return !pa && !pb;
    return SameBits(pa->localRotation(), pb->localRotation());
}
}  // namespace

bool UnitFacing::Holds(const eng::Transform& transform, const eng::Vector3& direction) const {
    return m_bKept && Bits(direction.x) == m_dir[0] && Bits(direction.y) == m_dir[1] &&
           Bits(direction.z) == m_dir[2] && SameBits(transform.localRotation(), m_qFaced);
}

void UnitFacing::Keep(const eng::Transform& transform, const eng::Vector3& direction, bool movers) {
    m_bKept = movers;
    m_dir[0] = Bits(direction.x);
    m_dir[1] = Bits(direction.y);
    m_dir[2] = Bits(direction.z);
    m_qFaced = transform.localRotation();
}

void UnitFacing::Face(eng::Transform& transform, const eng::Vector3& direction) {
    const bool movers = transform.AncestorsOnlyMove();
    if (movers && Holds(transform, direction)) return;
    transform.SetEulerAngles(GlobalFunction::ConvertDirection2D(direction));
    Keep(transform, direction, movers);
}

void UnitFacing::FaceAs(eng::Transform& transform, const eng::Vector3& direction, const UnitFacing& source,
                        const eng::Transform& sourceTransform) {
    const bool movers = transform.AncestorsOnlyMove();
    if (movers && Holds(transform, direction)) return;
    // The source's kept rotation is what Face would work out for it now; under the same parent
    // rotation it is what Face would work out here.
    if (movers && source.Holds(sourceTransform, direction) && sourceTransform.AncestorsOnlyMove() &&
        SameParentTurn(transform, sourceTransform)) {
        transform.TakeLocalRotation(sourceTransform);
        Keep(transform, direction, true);
        return;
    }
    transform.SetEulerAngles(GlobalFunction::ConvertDirection2D(direction));
    Keep(transform, direction, movers);
}
