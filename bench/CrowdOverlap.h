#pragma once
// How deep a crowd's members stand in each other: over every pair of the crowd's circles that
// overlap at all, the median and the largest depth (sum of radii less the distance between
// centres), in world units. The crowd benchmarks sample it after their timed steps, for the
// grid's parting and for Box2D's, to show what each costs in looks as well as in time.

#include <algorithm>
#include <cmath>
#include <vector>

namespace crowd_overlap {

struct Circle {
    float x, y, r;
};

struct Depths {
    std::vector<float> all;  // every overlapping pair of every sample

    void Sample(const std::vector<Circle>& circles) {
        for (size_t i = 0; i < circles.size(); ++i)
            for (size_t j = i + 1; j < circles.size(); ++j) {
                const float dx = circles[j].x - circles[i].x, dy = circles[j].y - circles[i].y;
                const float depth = circles[i].r + circles[j].r - std::sqrt(dx * dx + dy * dy);
                if (depth > 0) all.push_back(depth);
            }
    }
    float Median() {
        if (all.empty()) return 0;
        auto mid = all.begin() + static_cast<long>(all.size() / 2);
        std::nth_element(all.begin(), mid, all.end());
        return *mid;
    }
    float Max() const { return all.empty() ? 0 : *std::max_element(all.begin(), all.end()); }
};

}  // namespace crowd_overlap
