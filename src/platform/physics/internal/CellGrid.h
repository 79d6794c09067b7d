#pragma once
// Private to the physics facility. CellGrid is a throw-away uniform grid of boxes, rebuilt every
// step in which a trigger was moved by code: the trigger sweep looks up the dynamic bodies near a
// bullet's path here instead of in Box2D's tree, which also holds every fixed gem and every other
// bullet. Items are small integers; a query reports each item once.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

class CellGrid {
public:
    explicit CellGrid(float cell_size = 2.0f) : inverse_cell_(1.0f / cell_size) { heads_.assign(kBuckets, -1); }

    void Clear() {
        if (!entries_.empty()) heads_.assign(kBuckets, -1);
        entries_.clear();
        stamps_.clear();
    }

    void Insert(const b2AABB& box, int item) {
        if (item >= static_cast<int>(stamps_.size())) stamps_.resize(item + 1, 0);
        int x0 = Cell(box.lowerBound.x), x1 = Cell(box.upperBound.x);
        int y0 = Cell(box.lowerBound.y), y1 = Cell(box.upperBound.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uint32_t b = Bucket(x, y);
                entries_.push_back({x, y, item, heads_[b]});
                heads_[b] = static_cast<int>(entries_.size()) - 1;
            }
    }

    template <class Fn>
    void Query(const b2AABB& box, Fn&& fn) {
        if (entries_.empty()) return;
        ++stamp_;
        int x0 = Cell(box.lowerBound.x), x1 = Cell(box.upperBound.x);
        int y0 = Cell(box.lowerBound.y), y1 = Cell(box.upperBound.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int e = heads_[Bucket(x, y)]; e >= 0; e = entries_[e].next) {
                    const Entry& en = entries_[e];
                    if (en.x != x || en.y != y || stamps_[en.item] == stamp_) continue;
                    stamps_[en.item] = stamp_;
                    fn(en.item);
                }
    }

private:
    static constexpr uint32_t kBuckets = 4096;
    struct Entry {
        int x, y, item, next;
    };
    int Cell(float v) const { return static_cast<int>(std::floor(v * inverse_cell_)); }
    static uint32_t Bucket(int x, int y) {
        return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) & (kBuckets - 1);
    }

    float inverse_cell_;
    std::vector<int> heads_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
};
