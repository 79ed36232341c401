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
    _table.assign(64, Cell{});
    _live = 0;
    _spares.reserve(64);
}

void BroadPhaseGrid::Reserve(size_t cells) {
    while (cells * 2 > _table.size()) Grow();
    _spares.reserve(cells);
    while (_live + _spares.size() < cells) {
        _spares.emplace_back();
        _spares.back().reserve(CELL_ROOM);
    }
}

size_t BroadPhaseGrid::Find(uint64_t key) const {
    const size_t mask = _table.size() - 1;
    for (size_t at = Home(key);; at = (at + 1) & mask) {
        const Cell& cell = _table[at];
        if (!cell.used) return NONE;
        if (cell.key == key) return at;
    }
}

std::vector<uint32_t>& BroadPhaseGrid::Obtain(uint64_t key) {
    if (const size_t found = Find(key); found != NONE) return _table[found].ids;
    if ((_live + 1) * 2 > _table.size()) Grow();
    const size_t mask = _table.size() - 1;
    size_t at = Home(key);
    while (_table[at].used) at = (at + 1) & mask;
    Cell& cell = _table[at];
    cell.key = key;
    cell.used = true;
    if (!_spares.empty()) {
        cell.ids = std::move(_spares.back());
        _spares.pop_back();
    } else {
        // Most cells hold a few colliders and a crowded one a few dozen: room for that from the
        // start, as cells pass between places in the street and a regrowth would come mid-play.
        cell.ids.reserve(CELL_ROOM);
    }
    ++_live;
    return cell.ids;
}

void BroadPhaseGrid::Erase(size_t at) {
    _spares.push_back(std::move(_table[at].ids));
    _spares.back().clear();
    _table[at].ids = {};
    _table[at].used = false;
    --_live;
    // Shift back the cells after it that would no longer be found past the hole.
    const size_t mask = _table.size() - 1;
    size_t hole = at;
    for (size_t next = (hole + 1) & mask; _table[next].used; next = (next + 1) & mask) {
        const size_t home = Home(_table[next].key);
        const bool reachable =
            hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (reachable) continue;
        _table[hole] = std::move(_table[next]);
        _table[next].ids = {};
        _table[next].used = false;
        hole = next;
    }
}

void BroadPhaseGrid::Grow() {
    std::vector<Cell> old(_table.size() * 2);
    old.swap(_table);
    const size_t mask = _table.size() - 1;
    for (Cell& cell : old) {
        if (!cell.used) continue;
        size_t at = Home(cell.key);
        while (_table[at].used) at = (at + 1) & mask;
        _table[at] = std::move(cell);
    }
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
        for (int32_t z = range.z0; z <= range.z1; ++z) Obtain(Key(x, z)).push_back(id);
    }
}

void BroadPhaseGrid::Remove(uint32_t id, const CellRange& range) {
    for (int32_t x = range.x0; x <= range.x1; ++x) {
        for (int32_t z = range.z0; z <= range.z1; ++z) {
            const size_t at = Find(Key(x, z));
            if (at == NONE) continue;
            auto& ids = _table[at].ids;
            auto found = std::find(ids.begin(), ids.end(), id);
            if (found != ids.end()) {
                *found = ids.back();
                ids.pop_back();
            }
            // The street keeps moving on; cells it left behind must not pile up.
            if (ids.empty()) Erase(at);
        }
    }
}

}  // namespace engine
