/*
 * Holds RGBA pictures as tightly packed bytes, width * height * 4 of them with the top row first,
 * and moves them to and from PNG through the stb libraries. Both decoding paths copy stb's buffer
 * into a new Image and free it at once, so the caller never owns stb memory. Loading a resource
 * only resolves its path and then takes the file path's route. Failure comes back as an empty
 * optional or false, with the reason written only if the caller passed a string for it.
 */
#include "platform/render/Image.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/res/Resources.h"

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Widening y to size_t keeps the product from overflowing int. In a picture 4 wide, pixel (1,
    // 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Image::FlipRows() {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Stops halfway, since going on would swap the rows back. With height 5, rows 0 and 4 trade
    // places, then 1 and 3, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[static_cast<size_t>(y) * row];
        uint8_t* b = &pixels_[static_cast<size_t>(height_ - 1 - y) * row];
        std::copy(a, a + row, tmp.begin());
        std::copy(b, b + row, a);
        std::copy(tmp.begin(), tmp.end(), b);
    }
}

std::optional<Image> Image::LoadPngFile(const std::string& file, std::string* error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return std::nullopt;
    }
    Image img(w, h);
    // The 4 passed to stbi_load forces four channels even for a grey or RGB file, so this length
    // matches what the constructor allocated.
    std::copy(data, data + static_cast<size_t>(w) * h * 4, img.pixels_.begin());
    stbi_image_free(data);
    return img;
}

std::optional<Image> Image::DecodePng(std::string_view bytes, const std::string& name, std::string* error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = name + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return std::nullopt;
    }
    Image img(w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4, img.pixels_.begin());
    stbi_image_free(data);
    return img;
}

bool Image::ReadPngSize(const std::string& file, int& width, int& height, std::string* error) {
    int channels = 0;
    if (!stbi_info(file.c_str(), &width, &height, &channels) || width <= 0 || height <= 0) {
        if (error) *error = file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPngResource(std::string_view resource_path, std::string* error) {
    auto file = Resources::Locate(resource_path);
    if (!file) {
        if (error) *error = "resource not found: " + std::string(resource_path);
        return std::nullopt;
    }
    return LoadPngFile(*file, error);
}

bool Image::SavePng(const std::string& file, std::string* error) const {
    if (empty()) {
        if (error) *error = "empty picture";
        return false;
    }
    // Written beside the target and renamed over it, so a reader never sees half a file.
    std::string tmp = file + ".part";
    if (!stbi_write_png(tmp.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
        std::remove(tmp.c_str());
        if (error) *error = "cannot write " + file;
        return false;
    }
    std::error_code ec;
    // The error_code overload reports failure without throwing, so the temporary file can still be
    // removed.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::remove(tmp.c_str());
        if (error) *error = "cannot write " + file + ": " + ec.message();
        return false;
    }
    return true;
}
