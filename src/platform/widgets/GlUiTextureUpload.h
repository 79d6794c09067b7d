#pragma once
// GlUiTextureUpload sends an interface picture's pixels to the bound GL texture, for the two
// renderers that draw from them (GlUiRenderer for the interface, GlRenderer for world quads). A
// picture whose texels are all white with a coverage (the interface's glyph pages) goes up as one
// byte a texel, and one whose texels are all grey (the world texts' pages: fill share and coverage)
// as two, each read back as RGBA through the texture's swizzle, so the shaders see what they saw;
// the rest as RGBA. Then the picture is told it is uploaded (it may let its pixels go).

class UiTexture;

// `fresh`: the texture was just generated (its storage and sampling are set up).
void UploadUiTexture(const UiTexture& texture, bool fresh);
