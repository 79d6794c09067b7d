#pragma once
// Private to the physics facility. Box2D times every island it solves, for a profile we never read:
// with a few hundred monsters each on its own island that is thousands of clock reads a step. The
// program's own definitions of Box2D's timer (QuietTimer.cpp) stand in for the library's, so those
// reads cost nothing; b2World::GetProfile then reads zeros. PhysicsWorld calls QuietBox2DTimer once,
// which links the definitions in wherever it is.

// True: Box2D's timer is ours.
bool QuietBox2DTimer();
