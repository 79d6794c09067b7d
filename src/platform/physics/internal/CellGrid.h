#pragma once
// Private to the physics facility. CellGrid is a throw-away uniform grid of circles, rebuilt every
// step in which a trigger was moved by code: the trigger sweep looks up the dynamic bodies near a
// bullet's path here instead of in Box2D's tree, which also holds every fixed gem and every other
// bullet. A circle is filed once, under the cell of its centre, and the grid is packed by cell so
// a lookup reads a few short runs of memory; circles wider than a cell are kept apart and offered
// to every lookup. Items are small integers; a query offers each item at most once.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

class CellGrid {
public:
    static constexpr float kCell = 1.0f;

    void Clear() {
        pending_.clear();
        big_.clear();
        reach_ = 0;
        built_ = false;
    }

    void Insert(const b2Vec2& center, float radius, int item) {
        if (radius > kCell) {
            big_.push_back(item);
            return;
        }
        if (radius > reach_) reach_ = radius;
        int x = Cell(center.x), y = Cell(center.y);
        pending_.push_back({x, y, item, Bucket(x, y)});
    }

    // Offers every item whose circle may overlap `box` (and some that do not).
    template <class Fn>
    void Query(const b2AABB& box, Fn&& fn) {
        if (!built_) Build();
        for (int item : big_) fn(item);
        if (cells_.empty()) return;
        // A small circle reaches no further than the widest one filed from the cell of its centre.
        int x0 = Cell(box.lowerBound.x - reach_), x1 = Cell(box.upperBound.x + reach_);
        int y0 = Cell(box.lowerBound.y - reach_), y1 = Cell(box.upperBound.y + reach_);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                uint32_t b = Bucket(x, y);
                for (uint32_t i = starts_[b], end = starts_[b + 1]; i < end; ++i)
                    if (cells_[i].x == x && cells_[i].y == y) fn(cells_[i].item);
            }
    }

private:
    static constexpr uint32_t kBuckets = 4096;
    struct Entry {
        int x, y, item;
        uint32_t bucket;
    };

    void Build() {
        starts_.assign(kBuckets + 1, 0);
        for (const Entry& e : pending_) ++starts_[e.bucket + 1];
        for (uint32_t b = 0; b < kBuckets; ++b) starts_[b + 1] += starts_[b];
        cells_.resize(pending_.size());
        fill_.assign(starts_.begin(), starts_.end() - 1);
        for (const Entry& e : pending_) cells_[fill_[e.bucket]++] = e;
        built_ = true;
    }
    static int Cell(float v) { return static_cast<int>(std::floor(v * (1.0f / kCell))); }
    static uint32_t Bucket(int x, int y) {
        return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) & (kBuckets - 1);
    }

    std::vector<Entry> pending_;
    std::vector<Entry> cells_;
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> fill_;
    std::vector<int> big_;
    float reach_ = 0;  // widest small circle filed
    bool built_ = false;
};
