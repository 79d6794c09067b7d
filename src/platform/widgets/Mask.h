#pragma once
// Mask clips what its object's children draw, and where pointers reach them, to its rectangle
// (scroll views' viewports). Masks nest: a child mask clips to both rectangles.

#include "platform/scene/Behaviour.h"

class Mask : public Behaviour {};
