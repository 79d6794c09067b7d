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

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Image.h"

class UiTexture {
public:
    using Reader = std::function<std::optional<Image>()>;

    UiTexture(std::string name, Image pixels)
        : name_(std::move(name)), pixels_(std::move(pixels)), width_(pixels_.width()), height_(pixels_.height()) {}
    // A picture of that size whose pixels `read` gives when first needed.
    UiTexture(std::string name, int width, int height, Reader read)
        : name_(std::move(name)), width_(width), height_(height), read_(std::move(read)) {}

    const std::string& name() const { return name_; }
    const Image& pixels() const {
        if (read_) ReadNow();
        return pixels_;
    }
    Image& MutablePixels() {
        if (read_) ReadNow();
        ++version_;
        return pixels_;
    }
    // Changes the pixels: at once when they are in memory, otherwise as part of reading them.
    void Edit(std::function<void(Image&)> edit) {
        ++version_;
        if (!read_) {
            edit(pixels_);
            return;
        }
        read_ = [read = std::move(read_), edit = std::move(edit)]() {
            std::optional<Image> img = read();
            if (img) edit(*img);
            return img;
        };
    }
    // Whether the pixels are in memory yet.
    bool pixelsRead() const { return !read_; }
    void Touch() { ++version_; }
    uint64_t version() const { return version_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // A number no other texture of this process has, for the renderer's cache.
    uint64_t id() const { return id_; }

private:
    void ReadNow() const {
        Reader read = std::move(read_);
        read_ = nullptr;
        std::optional<Image> img = read();
        pixels_ = img && img->width() == width_ && img->height() == height_ ? std::move(*img) : Image(width_, height_);
    }

    static inline uint64_t next_id_ = 1;
    std::string name_;
    mutable Image pixels_;
    int width_ = 0, height_ = 0;
    mutable Reader read_;
    uint64_t version_ = 1;
    uint64_t id_ = next_id_++;
};
