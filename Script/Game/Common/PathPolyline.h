#pragma once
// What the monster paths and the bullet paths share: one stretch between two
// nodes as a polyline with its length, and the smoothing of runs of curved
// nodes. A run of non-straight nodes plus the straight node that closes it
// (when there is one) is sampled as one Catmull-Rom curve; the line that
// starts at the run's first point and the lines after it take the curve's
// segments in order, the line leading into the run stays straight.

#include <cstddef>
#include <vector>

#include "platform/Math.h"

class PathPolyline {
public:
    // Two points: the stretch's ends.
    void SetLine(eng::Vector2 start, eng::Vector2 end);
    // One point only (a stretch that ends nowhere).
    void SetPoint(eng::Vector2 point);
    // The points replaced by the samples' x and y; the length follows them.
    void AddPathPos(const std::vector<eng::Vector3>& samples);
    // Room for that many points (and their pieces), so setting them allocates nothing.
    void ReservePoints(size_t count) {
        m_listPathPos.reserve(count);
        m_listPiece.reserve(count ? count - 1 : 0);
    }

    const std::vector<eng::Vector2>& GetPathPos() const { return m_listPathPos; }
    float GetPathLen() const { return m_fPathLen; }

    // Walks the pieces from the first point: on the first piece at least as
    // long as what remains of the distance, the point and the piece's unit
    // direction (zero for a piece of 0.00001 or shorter), and true. False
    // when the distance runs past the last point (position and direction
    // untouched); then `remaining` holds the excess.
    // Defined here: a bullet on its path walks once a frame, and the call cost more than a short walk.
    bool Walk(float distance, eng::Vector2& position, eng::Vector2& direction, float& remaining) const {
        remaining = distance;
        for (size_t i = 0; i < m_listPiece.size(); ++i) {
            const Piece& piece = m_listPiece[i];
            if (piece.length >= remaining) {
                direction = piece.direction;
                position = m_listPathPos[i] + direction * remaining;
                return true;
            }
            remaining -= piece.length;
        }
        return false;
    }
    // For a line of one piece that reaches the distance, what Walk gives (the point and the
    // direction) and true; false, touching nothing, for any other line or distance.
    bool OnePiecePoint(float distance, eng::Vector2& position, eng::Vector2& direction) const {
        if (m_listPiece.size() != 1 || !(m_listPiece[0].length >= distance)) return false;
        direction = m_listPiece[0].direction;
        position = m_listPathPos[0] + direction * distance;
        return true;
    }
    // The last piece's unit direction (zero for a short piece or fewer than two points).
    eng::Vector2 LastDirection() const;

protected:
    // One piece between two points: its length and its unit direction, worked
    // out once when the points are set (a walk is made every frame).
    struct Piece {
        float length = 0;
        eng::Vector2 direction;
    };
    std::vector<eng::Vector2> m_listPathPos;
    std::vector<Piece> m_listPiece;
    float m_fPathLen = 0;

private:
    void MakePieces();
};

namespace path_stretch {

// Squared distance under which a line's start lies on a run's first point.
inline constexpr float kSamePointSqr = 9.9999994e-11f;
inline constexpr int kSamplesPerPoint = 20;

// The runs of curved nodes, each as its points, for `count` nodes.
template <class IsStraight, class PositionOf>
std::vector<std::vector<eng::Vector3>> CollectRuns(size_t count, IsStraight isStraight, PositionOf positionOf) {
    std::vector<std::vector<eng::Vector3>> runs;
    bool open = false;
    for (size_t i = 0; i < count; ++i) {
        if (!isStraight(i)) {
            if (!open) runs.emplace_back();
            open = true;
            runs.back().push_back(positionOf(i));
        } else if (open) {
            runs.back().push_back(positionOf(i));
            open = false;
        }
    }
    return runs;
}

// The curve's segments through the run's points, each beginning with the last sample before it.
std::vector<std::vector<eng::Vector3>> SampleRun(const std::vector<eng::Vector3>& run);

// Smooths every run of more than one point into the lines.
template <class Line, class StartOf>
void ApplyRuns(const std::vector<std::vector<eng::Vector3>>& runs, std::vector<Line>& lines, StartOf startOf) {
    for (const auto& run : runs) {
        if (run.size() < 2) continue;
        const std::vector<std::vector<eng::Vector3>> parts = SampleRun(run);
        const eng::Vector2 first = run.front().xy();
        size_t at = 0;
        while (at < lines.size() && (startOf(lines[at]) - first).sqrMagnitude() >= kSamePointSqr) ++at;
        for (size_t k = 0; k < parts.size() && at + k < lines.size(); ++k) lines[at + k].AddPathPos(parts[k]);
    }
}

}  // namespace path_stretch
