#pragma once
// Preview builds the contact sheet the artist checks the atlases on: every sprite of every sheet on
// a dark and on a light ground, at 1x (labelled) and at 0.5x, then a band of pictures composed as
// the screens show them (an icon fitted onto its background and outline) at phone size, and the
// stretchable frames nine-sliced to a few sizes.
// Written by main.cpp beside the resources, never shipped.

#include <string>
#include <vector>

#include "AtlasPacker.h"

// One picture of the composed band: sprites by name, drawn in order, each fitted (longer side) to
// its size and centred in the cell.
struct PreviewLayer {
    std::string name;
    int size;
};
using PreviewCell = std::vector<PreviewLayer>;

bool WritePreview(const std::vector<std::vector<PackedInput>>& sheets, const std::vector<PreviewCell>& composed,
                  const std::string& path);
