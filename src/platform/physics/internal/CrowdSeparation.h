#pragma once
// Private to the physics facility. CrowdSeparation keeps a crowd's solid circles apart when
// CrowdSettings asks for the grid: after Box2D's step it files the crowd's circles and every solid
// circle that meets the crowd (the hero, scenery) in a uniform grid, lists the pairs near enough to
// touch, and then relaxes the overlapping ones for a fixed number of passes, moving each crowd body
// out of the other by its share of the overlap (by inverse mass; bodies that are not dynamic do
// not move), and holding back two crowd members' sliding past each other as Box2D's friction does. Bodies it moved are placed where it left them, so the transforms read back after the
// step see the crowd apart. Everything is visited in the order of PhysicsWorld's records and of the
// grid's cells, so the same run moves the same bodies the same way; the lists keep their memory
// from step to step.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/CellGrid.h"

class CrowdSeparation {
public:
    // Pairs further apart than their radii plus this are not listed: nothing in one step's passes
    // moves a circle that far.
    static constexpr float kMargin = 0.15f;
    // The crowd is parted from what stands in its way only to this depth, which Box2D still counts
    // as touching, and a member touching it after Box2D's step is not shoved off it by the others:
    // otherwise a monster pressed on the hero would stop touching it and begin again every few
    // steps, and the hero is hurt at every beginning.
    static constexpr float kKeepTouching = 0.008f;
    // Crowd members are left this deep in each other.
    static constexpr float kCrowdSlop = 0.0f;
    // How deep a crowd member touching an obstacle is kept in it at the least.
    static constexpr float kHold = 0.002f;
    // A pass whose deepest overlap was under this ends the parting for the step.
    static constexpr float kSettled = 1e-4f;

    void Separate(const std::vector<BodyRecord*>& records, const CollisionMatrix& matrix, int crowd_layer, int passes);

private:
    struct Body {
        BodyRecord* record;
        b2Vec2 start;        // where Box2D's step left it
        b2Vec2 before;       // where the step began
        float inverse_mass;  // 0 for a body that does not move
    };
    struct Circle {
        int body;
        b2Vec2 offset;  // from the body's position, in the world's axes
        float radius;
        float friction;  // the shape's, mixed per pair as Box2D mixes it
        bool crowd;      // the crowd's own, not an obstacle in its way
    };
    // Two circles that may touch, by their bodies: b's circle centre is b's position plus `offset`
    // away from a's circle centre at a's position; each body gives way by its share.
    struct Pair {
        int a, b;
        b2Vec2 offset;
        float touch;  // how near the centres may come: the sum of the radii, less what is left
        float share_a, share_b;
        // A crowd member touching an obstacle after Box2D's step stays touching it: drawn back
        // when the others push it further than this (0 for every other pair).
        float hold;
        // Two crowd members rub as Box2D's touching circles do: while parted by `push`, their
        // sliding past each other in this step is held back by up to friction × push. Without it
        // a crowd pours round the hero and closes on it much sooner than Box2D's does.
        float friction;
        // What `offset` plus b's place less a's was where the step began: the pair's relative
        // slide so far is the centres' difference less this.
        b2Vec2 anchor;
    };
    void Relax(const Pair& pair, float& deepest);

    std::vector<Body> bodies_;
    std::vector<b2Vec2> positions_;  // the bodies' positions as the passes move them
    std::vector<Circle> circles_;
    std::vector<Pair> pairs_;      // crowd with crowd
    std::vector<Pair> obstacles_;  // crowd with what stands in its way, relaxed after the crowd
    CellGrid grid_;
};
