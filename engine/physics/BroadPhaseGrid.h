// A uniform grid over the ground plane (x, z) that buckets collider ids by the cells their bounds
// cover.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

class BroadPhaseGrid {
  public:
    // Inclusive cell indices along x and z.
    struct CellRange {
        int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
        int64_t CellCount() const {
            if (x1 < x0 || z1 < z0) return 0;
            return (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1);
        }
    };

    explicit BroadPhaseGrid(float cellSize = 16.0f);

    float cellSize() const { return _cellSize; }
    // Empties the grid; the caller re-inserts everything under the new size.
    void Reset(float cellSize);

    // The cells a box covers. Bounds that are not finite, or that reach beyond the grid's
    // coordinate range, give `valid` false: the caller keeps those outside the grid.
    CellRange RangeOf(const Bounds& bounds, bool& valid) const;

    void Insert(uint32_t id, const CellRange& range);
    void Remove(uint32_t id, const CellRange& range);

    // Calls fn(id) for every id in every cell of the range; an id in several cells comes once per
    // cell.
    template <class Fn>
    void ForEachInRange(const CellRange& range, Fn&& fn) const {
        for (int32_t x = range.x0; x <= range.x1; ++x) {
            for (int32_t z = range.z0; z <= range.z1; ++z) {
                const size_t at = Find(Key(x, z));
                if (at == NONE) continue;
                for (uint32_t id : _table[at].ids) fn(id);
            }
        }
    }

    size_t OccupiedCellCount() const { return _live; }
    // Room for this many occupied cells, each with room for a crowded cell's ids, so that the
    // street reaching new ground in the middle of play takes no memory.
    void Reserve(size_t cells);

  private:
    static uint64_t Key(int32_t x, int32_t z) {
        return (uint64_t{static_cast<uint32_t>(x)} << 32) | uint64_t{static_cast<uint32_t>(z)};
    }

    // Occupied cells in an open-addressed table: the street moves on, so cells empty and new
    // ones fill every few frames. A cell that empties leaves the table (later cells shift back,
    // so no markers pile up) and hands its list to the spares, which the next new cell takes:
    // once the table and the spares have grown to the street's size, moving allocates nothing.
    struct Cell {
        uint64_t key = 0;
        bool used = false;
        std::vector<uint32_t> ids;
    };
    static constexpr size_t NONE = SIZE_MAX;
    static constexpr size_t CELL_ROOM = 32;
    size_t Home(uint64_t key) const {
        const uint64_t h = key * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h ^ (h >> 32)) & (_table.size() - 1);
    }
    size_t Find(uint64_t key) const;
    std::vector<uint32_t>& Obtain(uint64_t key);
    void Erase(size_t at);
    void Grow();

    float _cellSize;
    float _inverseCellSize;
    std::vector<Cell> _table;  // a power of two long, at most half full
    size_t _live = 0;
    std::vector<std::vector<uint32_t>> _spares;
};

}  // namespace engine
