#pragma once
// CrowdSettings says who keeps a crowd's solid bodies apart. With kBox2D, Box2D's contact solver
// pushes every pair, as for everything else. With kGrid, the solid circles of `layer` (the
// monsters) do not meet each other in Box2D at all; after each step PhysicsWorld separates the
// overlapping pairs itself over a uniform grid, a few relaxation passes per step, while Box2D keeps
// the crowd's meetings with everything else (the hero, bullets, scenery) and the queries. A crowd
// of hundreds then costs Box2D no contact solving, and nothing reports contacts between two of its
// members. The setting is data, the "crowd" object of "Physics/layers":
//     "crowd": { "solver": "grid", "layer": "Monster", "passes": 16 }
// PhysicsWorld reads it when it starts; benchmarks and tests switch it with PhysicsWorld::SetCrowd.

#include <string>

#include "platform/json/JsonValue.h"

struct CrowdSettings {
    enum class Solver { kBox2D, kGrid };

    Solver solver = Solver::kBox2D;
    int layer = -1;   // the crowd's layer; -1 is no crowd
    int passes = 16;  // relaxation passes per step with kGrid

    bool grid() const { return solver == Solver::kGrid && layer >= 0; }

    // Reads the "crowd" object of "Physics/layers". A file without one is Box2D for everything.
    // False (with the reason in `error`, and `out` left Box2D) when the object names an unknown
    // solver or layer or a pass count outside 1..64.
    static bool Load(CrowdSettings& out, std::string* error = nullptr);
    static bool Parse(const JsonValue& root, CrowdSettings& out, std::string* error = nullptr);
};
