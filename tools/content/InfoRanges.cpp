/*
 * Checks the numbers of bullet, path and AI descriptions against the limits in InfoRanges and
 * reports each one outside them through the fail callback. The three public functions walk their
 * file's lists with Items and pass single members to CheckNumber, building up a location text such
 * as "bullet 2, path node 3" on the way. Nothing is changed or returned, and checking continues
 * after a fault.
 */
#include "tools/content/InfoRanges.h"

#include "Script/Data/InfoRanges.h"

namespace content {

namespace {

// A missing or non-list member yields the shared empty list, so callers can loop without testing.
// It is static because a reference is returned.
const Json& Items(const Json& object, const char* key) {
    static const Json none = Json::array();
    if (!object.is_object()) return none;
    auto found = object.find(key);
    return found != object.end() && found->is_array() ? *found : none;
}

// A number member outside 0..high (or, with `positive`, not above 0) is a fault; a missing or
// non-number member is left to the reader's own checks.
void CheckNumber(const Json& object, const char* key, double high, bool positive, const std::string& where,
                 const InfoFault& fail) {
    if (!object.is_object()) return;
    auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return;
    const double value = found->get<double>();
    // The comparisons are negated so that a NaN fails them as well. A value of 0 is low only with
    // `positive`: !(0 > 0) is true, !(0 >= 0) is false. The upper bound itself is allowed.
    const bool low = positive ? !(value > 0) : !(value >= 0);
    if (low || !(value <= high))
        fail(where + ": \"" + key + "\" " + found->dump() + " is outside " + (positive ? "(0" : "[0") + ", " +
             Json(high).dump() + "]");
}

// Shared by bullet paths and path files, which name the wait member differently, hence waitKey.
// The text in `where` must end ready for "node 1" to follow; nodes are counted from 1.
void CheckPathNodes(const Json& nodes, const std::string& where, const char* waitKey, const InfoFault& fail) {
    int at = 0;
    for (const Json& node : nodes) {
        const std::string here = where + "node " + std::to_string(++at);
        CheckNumber(node, "speed", InfoRanges::kMaxSpeed, false, here, fail);
        CheckNumber(node, "fadeTime", InfoRanges::kMaxTime, false, here, fail);
        CheckNumber(node, waitKey, InfoRanges::kMaxTime, false, here, fail);
    }
}

}  // namespace

void CheckBulletRanges(const std::string& shown, const Json& file, const InfoFault& fail) {
    int at = 0;
    for (const Json& bullet : Items(file, "bullet")) {
        const std::string where = shown + ": bullet " + std::to_string(++at);
        CheckNumber(bullet, "startTime", InfoRanges::kMaxStartTime, false, where, fail);
        CheckNumber(bullet, "ranStartMaxTime", InfoRanges::kMaxStartTime, false, where, fail);
        CheckNumber(bullet, "ranMinSpeed", InfoRanges::kMaxSpeed, false, where, fail);
        CheckNumber(bullet, "ranMaxSpeed", InfoRanges::kMaxSpeed, false, where, fail);
        // A scale of 0 is refused, unlike the other numbers here.
        CheckNumber(bullet, "scale", InfoRanges::kMaxScale, true, where, fail);
        CheckNumber(bullet, "ten_index", InfoRanges::kMaxTenIndex, false, where, fail);
        CheckPathNodes(Items(bullet, "path"), where + ", path ", "waitTime", fail);
    }
}

void CheckPathRanges(const std::string& shown, const Json& file, const InfoFault& fail) {
    const Json& nodes = Items(file, "path");
    // Also reached when "path" is missing or is no list, since Items then returns the empty list.
    if (nodes.empty()) fail(shown + ": the path has no nodes");
    CheckPathNodes(nodes, shown + ": ", "wait", fail);
}

void CheckAIRanges(const std::string& shown, const Json& file, const InfoFault& fail) {
    int phaseAt = 0;
    for (const Json& phase : Items(file, "phase")) {
        const std::string where = shown + ": phase " + std::to_string(++phaseAt);
        // The phase's own times are still checked after this fault.
        if (Items(phase, "acts").empty()) fail(where + ": has no acts (it would end at once)");
        int actAt = 0;
        for (const Json& act : Items(phase, "acts")) {
            const std::string here = where + ", act " + std::to_string(++actAt);
            CheckNumber(act, "waitTime", InfoRanges::kMaxTime, false, here, fail);
            CheckNumber(act, "bulletLoopWaitTime", InfoRanges::kMaxTime, false, here, fail);
        }
        CheckNumber(phase, "minRadomTime", InfoRanges::kMaxTime, false, where, fail);
        CheckNumber(phase, "maxRadomTime", InfoRanges::kMaxTime, false, where, fail);
    }
}

}  // namespace content
