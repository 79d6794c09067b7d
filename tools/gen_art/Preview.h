#pragma once
// Preview builds the contact sheet the artist checks the atlases on: every sprite of every sheet on
// a dark and on a light ground, at 1x and at 0.5x (the size a phone shows most icons at).
// Written by main.cpp beside the resources, never shipped.

#include <string>
#include <vector>

#include "AtlasPacker.h"

bool WritePreview(const std::vector<std::vector<PackedInput>>& sheets, const std::string& path);
