#pragma once
// UiTexture is a picture the interface draws from: a sprite atlas, a picture sheet, a page of the
// glyph atlas or the built-in shapes. It keeps the pixels in memory and a version that moves on when
// they change (the glyph atlas grows), so the GL interface renderer knows when to upload again.
//
// An atlas's picture is read only when its pixels are first asked for (the renderer's first upload):
// its size comes from the file's header at once, so sprites and layout need nothing more, and a
// headless run, which draws nothing, never decodes the megabytes of a large atlas (nor fills a
// glyph page). A picture that cannot be read then, or turns out another size, is clear pixels of
// the promised size.
//
// A picture made to be released after upload (the atlases read from files) lets its pixels go once
// a renderer holds its copy: what stays is a map of its opaque white texels, one bit each, which is
// all the interface renderer's plan asks of a drawn frame (OpaqueWhite). Asked for its pixels again
// (a second renderer, a test), it reads them again from where they came from. Pictures that change
// in place (the interface's glyph pages) and pictures made from pixels in memory keep them.
//
// Its owner may say what the texels hold (Channels): a WhiteAlpha picture (the interface's glyph
// page) keeps only its coverage, one byte a texel, and the renderers send fewer bytes a texel of
// WhiteAlpha and GreyAlpha pictures to the GPU (GlUiTextureUpload).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"

class UiTexture {
public:
    using Reader = std::function<std::optional<Image>()>;
    // What the texels hold, so a renderer may keep fewer bytes of each: any colour, white with a
    // coverage (only alpha matters), or grey with a coverage (red and alpha matter).
    enum class Channels { Rgba, WhiteAlpha, GreyAlpha };

    UiTexture(std::string name, Image pixels)
        : name_(std::move(name)), pixels_(std::move(pixels)), width_(pixels_.width()), height_(pixels_.height()),
          in_memory_(true) {}
    // A picture of that size whose pixels `read` gives when first needed (and again after release).
    UiTexture(std::string name, int width, int height, Reader read)
        : name_(std::move(name)), width_(width), height_(height), source_(std::move(read)) {}

    const std::string& name() const { return name_; }
    // The RGBA pixels. A WhiteAlpha picture keeps only its coverage and makes them when asked (for
    // tests and tools; the renderers read coverage()).
    const Image& pixels() const;
    // The pixels to change in place: kept in memory from now on (such a change cannot be read again).
    // Not for a WhiteAlpha picture, which is changed through MutableCoverage.
    Image& MutablePixels() {
        if (!in_memory_) ReadNow();
        source_ = nullptr;
        release_after_upload_ = false;
        white_.clear();
        ++version_;
        return pixels_;
    }
    // A WhiteAlpha picture's coverage, one byte a texel, rows from the top.
    const uint8_t* coverage() const;
    // The same to change in place, as MutablePixels.
    uint8_t* MutableCoverage();
    // Changes the pixels: at once when they are in memory, and as part of reading them from now on.
    void Edit(std::function<void(Image&)> edit);
    // Whether the pixels are in memory now.
    bool pixelsRead() const { return in_memory_; }
    void Touch() { ++version_; }
    uint64_t version() const { return version_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // A number no other texture of this process has, for the renderer's cache.
    uint64_t id() const { return id_; }

    Channels channels() const { return channels_; }
    // Said by the picture's owner, which keeps its texels so, before its pixels are first read.
    void SetChannels(Channels channels);

    // Marks the picture as one a renderer's copy stands for once uploaded (see Uploaded).
    void SetReleaseAfterUpload(bool on) { release_after_upload_ = on; }
    // Told by a renderer that has just copied the pixels: a picture marked so, which can be read
    // again, lets them go and keeps its white-texel map.
    void Uploaded() const;
    // Whether every texel of columns [x0, x1) and rows [y0, y1) is opaque white (inside the picture).
    bool OpaqueWhite(int x0, int y0, int x1, int y1) const;

private:
    void ReadNow() const;
    bool compact() const { return channels_ == Channels::WhiteAlpha; }
    bool OpaqueWhiteTexel(size_t i) const;  // the pixels in memory
    // A WhiteAlpha picture's RGBA pixels from its coverage, and back.
    Image Expand() const;
    void Compact(const Image& img) const;

    static inline uint64_t next_id_ = 1;
    std::string name_;
    mutable Image pixels_;
    mutable std::vector<uint8_t> coverage_;  // a WhiteAlpha picture's texels, in place of pixels_
    int width_ = 0, height_ = 0;
    mutable bool in_memory_ = false;
    Reader source_;
    bool release_after_upload_ = false;
    Channels channels_ = Channels::Rgba;
    // One bit a texel, rows from the top, while the pixels are released.
    mutable std::vector<uint64_t> white_;
    uint64_t version_ = 1;
    uint64_t id_ = next_id_++;
};
