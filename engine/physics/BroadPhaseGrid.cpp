// The broad phase's uniform grid: cell ranges of bounds, insertion and removal of ids.
#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Check.h"

namespace engine {
namespace {
// Cell indices stay far inside int32 so that ranges and counts never overflow.
constexpr float MAX_CELL_INDEX = 1.0e8f;
}  // namespace

BroadPhaseGrid::BroadPhaseGrid(float cellSize) {
    Reset(cellSize);
}

void BroadPhaseGrid::Reset(float cellSize) {
    UA_CHECK(cellSize > 0.0f, "give the broad phase a positive cell size");
    _cellSize = cellSize;
    _inverseCellSize = 1.0f / cellSize;
    _cells.clear();
}

BroadPhaseGrid::CellRange BroadPhaseGrid::RangeOf(const Bounds& bounds, bool& valid) const {
    const Vector3 lo = bounds.min() * _inverseCellSize;
    const Vector3 hi = bounds.max() * _inverseCellSize;
    const float values[4] = {lo.x, lo.z, hi.x, hi.z};
    valid = true;
    for (float v : values) {
        if (!std::isfinite(v) || std::fabs(v) > MAX_CELL_INDEX) valid = false;
    }
    if (!valid) return {};
    return CellRange{static_cast<int32_t>(std::floor(lo.x)), static_cast<int32_t>(std::floor(lo.z)),
                     static_cast<int32_t>(std::floor(hi.x)),
                     static_cast<int32_t>(std::floor(hi.z))};
}

void BroadPhaseGrid::Insert(uint32_t id, const CellRange& range) {
    for (int32_t x = range.x0; x <= range.x1; ++x) {
        for (int32_t z = range.z0; z <= range.z1; ++z) _cells[Key(x, z)].push_back(id);
    }
}

void BroadPhaseGrid::Remove(uint32_t id, const CellRange& range) {
    for (int32_t x = range.x0; x <= range.x1; ++x) {
        for (int32_t z = range.z0; z <= range.z1; ++z) {
            auto it = _cells.find(Key(x, z));
            if (it == _cells.end()) continue;
            auto& ids = it->second;
            auto found = std::find(ids.begin(), ids.end(), id);
            if (found != ids.end()) {
                *found = ids.back();
                ids.pop_back();
            }
            // The street keeps moving on; cells it left behind must not pile up.
            if (ids.empty()) _cells.erase(it);
        }
    }
}

}  // namespace engine
