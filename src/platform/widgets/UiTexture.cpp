#include "platform/widgets/UiTexture.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

const Image& UiTexture::pixels() const {
    if (!in_memory_) ReadNow();
    if (compact() && pixels_.empty()) pixels_ = Expand();
    return pixels_;
}

const uint8_t* UiTexture::coverage() const {
    if (!in_memory_) ReadNow();
    return coverage_.data();
}

uint8_t* UiTexture::MutableCoverage() {
    if (!in_memory_) ReadNow();
    source_ = nullptr;
    release_after_upload_ = false;
    white_.clear();
    pixels_ = Image();  // made again from the coverage when asked
    ++version_;
    return coverage_.data();
}

void UiTexture::SetChannels(Channels channels) {
    if (channels == channels_) return;
    if (in_memory_ && compact()) pixels();  // RGBA again from the coverage
    channels_ = channels;
    if (in_memory_ && compact()) {
        Compact(pixels_);
        pixels_ = Image();
    } else {
        coverage_ = {};
    }
    white_.clear();
    ++version_;
}

Image UiTexture::Expand() const {
    Image img(width_, height_);
    uint8_t* p = img.data();
    for (size_t i = 0; i < coverage_.size(); ++i, p += 4) p[0] = p[1] = p[2] = 255, p[3] = coverage_[i];
    return img;
}

void UiTexture::Compact(const Image& img) const {
    coverage_.resize(static_cast<size_t>(width_) * height_);
    const uint8_t* p = img.data();
    for (size_t i = 0; i < coverage_.size(); ++i, p += 4) coverage_[i] = p[3];
}

void UiTexture::Edit(std::function<void(Image&)> edit) {
    ++version_;
    if (in_memory_ && compact()) {
        Image img = Expand();
        edit(img);
        Compact(img);
        pixels_ = Image();
        if (!release_after_upload_) source_ = nullptr;
    } else if (in_memory_) {
        edit(pixels_);
        // Kept in memory for good, the picture is never read again.
        if (!release_after_upload_) source_ = nullptr;
    }
    if (!source_) return;
    // Read later or again, the picture must come back with this change in it.
    white_.clear();
    source_ = [read = std::move(source_), edit = std::move(edit)]() {
        std::optional<Image> img = read();
        if (img) edit(*img);
        return img;
    };
}

void UiTexture::ReadNow() const {
    std::optional<Image> img = source_ ? source_() : std::nullopt;
    pixels_ = img && img->width() == width_ && img->height() == height_ ? std::move(*img) : Image(width_, height_);
    if (compact()) {
        Compact(pixels_);
        pixels_ = Image();
    }
    in_memory_ = true;
    white_.clear();
}

void UiTexture::Uploaded() const {
    if (!release_after_upload_ || !source_ || !in_memory_) return;
    const size_t texels = static_cast<size_t>(width_) * height_;
    white_.assign((texels + 63) / 64, 0);
    for (size_t i = 0; i < texels; ++i)
        if (OpaqueWhiteTexel(i)) white_[i / 64] |= uint64_t{1} << (i % 64);
    pixels_ = Image();
    coverage_ = {};
    in_memory_ = false;
#if defined(__GLIBC__)
    // The picture's megabytes and the decoder's went back to the allocator between smaller blocks;
    // hand the whole free pages among them back to the system, or they stay resident.
    malloc_trim(0);
#endif
}

bool UiTexture::OpaqueWhiteTexel(size_t i) const {
    if (compact()) return coverage_[i] == 0xFF;
    const uint8_t* p = pixels_.data() + i * 4;
    return (p[0] & p[1] & p[2] & p[3]) == 0xFF;
}

bool UiTexture::OpaqueWhite(int x0, int y0, int x1, int y1) const {
    if (x0 < 0 || y0 < 0 || x1 > width_ || y1 > height_ || x1 <= x0 || y1 <= y0) return false;
    if (!in_memory_ && white_.empty()) ReadNow();  // not read yet, or an edit since its release
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            if (in_memory_) {
                if (!OpaqueWhiteTexel(i)) return false;
            } else if (!(white_[i / 64] >> (i % 64) & 1)) {
                return false;
            }
        }
    return true;
}
