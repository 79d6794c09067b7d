#pragma once
// UiTexture is a picture the interface draws from: a sprite atlas, a picture sheet, a page of the
// glyph atlas or the built-in shapes. It keeps the pixels in memory and a version that moves on when
// they change (the glyph atlas grows), so the GL interface renderer knows when to upload again.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

class UiTexture {
public:
    UiTexture(std::string name, Image pixels) : name_(std::move(name)), pixels_(std::move(pixels)) {}

    const std::string& name() const { return name_; }
    const Image& pixels() const { return pixels_; }
    Image& MutablePixels() { ++version_; return pixels_; }
    void Touch() { ++version_; }
    uint64_t version() const { return version_; }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    // A number no other texture of this process has, for the renderer's cache.
    uint64_t id() const { return id_; }

private:
    static inline uint64_t next_id_ = 1;
    std::string name_;
    Image pixels_;
    uint64_t version_ = 1;
    uint64_t id_ = next_id_++;
};
