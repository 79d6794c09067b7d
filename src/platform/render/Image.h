#pragma once
// Image is an RGBA picture in memory, rows from the top: textures are read into one from PNG
// resources and screenshots are written from one to a PNG file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    // Pixel (x, y) counted from the top-left corner; outside the picture reads as transparent black.
    Color GetPixel(int x, int y) const;
    // Turns the rows upside down (GL reads the bottom row first).
    void FlipRows();

    // Reads a PNG file, as RGBA; nothing if it is missing or not a picture (reason in `error`).
    static std::optional<Image> LoadPngFile(const std::string& file, std::string* error = nullptr);
    // Decodes a PNG file's bytes, as RGBA; `name` says where they came from in `error`. Safe on any
    // thread.
    static std::optional<Image> DecodePng(std::string_view bytes, const std::string& name, std::string* error = nullptr);
    // Reads a PNG resource ("Texture/ground").
    static std::optional<Image> LoadPngResource(std::string_view resource_path, std::string* error = nullptr);
    // The size of a PNG file's picture from its header alone; false (reason in `error`) when it is
    // missing or not a picture.
    static bool ReadPngSize(const std::string& file, int& width, int& height, std::string* error = nullptr);
    // Writes the picture as a PNG file; false (reason in `error`) when it cannot be written.
    bool SavePng(const std::string& file, std::string* error = nullptr) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};
