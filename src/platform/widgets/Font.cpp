/*
 * Loads a font face and measures and draws its glyphs through stb_truetype. LoadFile maps or reads
 * the bytes, sets up the parser over them and stores the line metrics for an em of 1; Advance and
 * Kerning use the same unit, and Rasterise scales it to pixels. Default loads one shared face,
 * from the file set or the one fontconfig finds. The parser keeps pointing into the bytes, so they
 * have to live, unmoved, as long as the Impl.
 */
#include "platform/widgets/Font.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include <fstream>
#include <unordered_map>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/log/Log.h"

struct Font::Impl {
    // The file mapped into memory where the system can (only the pages of the glyphs drawn become
    // resident, a few hundred kilobytes of a CJK face's megabytes), else read whole.
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    void* mapped = nullptr;
    std::vector<unsigned char> data;
    Impl() = default;
    // A copy would unmap the same memory twice, and its bytes would still point into the first
    // one's data.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
#if defined(__unix__)
        if (mapped) munmap(mapped, size);
#endif
    }
    // On failure the fields stay as they were, so LoadFile can fall back to reading the file into
    // data.
    bool Map(const std::string& file) {
#if defined(__unix__)
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0) {
            void* m = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                // Glyph outlines are read here and there: no read-ahead of their neighbours.
                madvise(m, static_cast<size_t>(st.st_size), MADV_RANDOM);
                mapped = m;
                size = static_cast<size_t>(st.st_size);
                bytes = static_cast<const unsigned char*>(m);
            }
        }
        // The mapping outlives the descriptor, which is needed only to create it.
        close(fd);
        return mapped != nullptr;
#else
        (void)file;
        return false;
#endif
    }
    stbtt_fontinfo info{};
    float em_scale = 1;  // font units → a 1-unit em
    // Filled by Index from const methods. Glyph 0, the answer for a character the face lacks, is
    // kept too, so a missing character is searched for only once.
    mutable std::unordered_map<uint32_t, int> glyph_index;
    int Index(uint32_t cp) const {
        auto it = glyph_index.find(cp);
        if (it != glyph_index.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        glyph_index.emplace(cp, g);
        return g;
    }
};

namespace {
std::string& DefaultFileSetting() {
    static std::string file;
    return file;
}
}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& file, std::string* error) {
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    Impl& impl = *font->impl_;
    if (!impl.Map(file)) {
        // The CJK face is megabytes: read in one go, never a character at a time through a stream.
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        // The stream opens at its end, so the position is the file's size; a failed open or tellg
        // gives -1.
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size < 0) {
            if (error) *error = "cannot read " + file;
            return nullptr;
        }
        impl.data.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(impl.data.data()), size)) {
            if (error) *error = "cannot read " + file;
            return nullptr;
        }
        impl.bytes = impl.data.data();
        impl.size = impl.data.size();
    }
    font->file_ = file;
    const unsigned char* d = impl.bytes;
    // The length is checked here because stb_truetype is not told it. Index 0 takes the first face
    // of a collection, and data it does not recognise gives a negative offset.
    int offset = impl.size > 12 ? stbtt_GetFontOffsetForIndex(d, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, d, offset)) {
        if (error) *error = file + " is not a TrueType font";
        return nullptr;
    }
    auto& info = font->impl_->info;
    font->impl_->em_scale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float k = font->impl_->em_scale;
    // With 2048 units to the em, an ascent of 1536 becomes 0.75 and a descent of -512 becomes
    // -0.25; the sign is kept.
    font->metrics_ = {ascent * k, descent * k, gap * k};
    return font;
}

// Gives the closest face fontconfig has, which may be of another family, or an empty string when
// there is none.
std::string Font::FindFile(const std::string& family) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    // Ask for Chinese coverage so a machine without the family still gets a face that has the glyphs.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied before the pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // The path is all the game needs; fontconfig's caches go again at once.
    FcFini();
    return file;
}

std::string Font::FindDefaultFile() { return FindFile("WenQuanYi Micro Hei"); }

// Has to come before the first call of Default, which reads the setting once and then keeps its
// font.
void Font::SetDefaultFile(std::string file) { DefaultFileSetting() = std::move(file); }

std::shared_ptr<Font> Font::Default() {
    // A null result is kept as well: the error is logged once, nothing is tried again, and callers
    // have to expect null.
    static std::shared_ptr<Font> font = [] {
        std::string file = DefaultFileSetting();
        if (file.empty()) file = FindDefaultFile();
        std::string error;
        std::shared_ptr<Font> f = file.empty() ? nullptr : LoadFile(file, &error);
        if (!f) Log::Error("no interface font: " + (file.empty() ? std::string("fontconfig found none") : error));
        return f;
    }();
    return font;
}

bool Font::HasGlyph(uint32_t cp) const { return impl_->Index(cp) != 0; }

float Font::Advance(uint32_t cp) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, impl_->Index(cp), &advance, &lsb);
    return advance * impl_->em_scale;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Index(a), impl_->Index(b)) * impl_->em_scale;
}

Font::Bitmap Font::Rasterise(uint32_t cp, int pixels) const {
    Bitmap bm;
    // At 32 pixels and 2048 units to the em the scale is 1/64, so an outline 1024 units wide
    // covers about 16 pixels.
    const float scale = impl_->em_scale * static_cast<float>(pixels);
    int x0, y0, x1, y1;
    const int g = impl_->Index(cp);
    stbtt_GetGlyphBitmapBox(&impl_->info, g, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph without an outline, such as a space, has an empty box: the bitmap stays 0 by 0 with
    // no coverage, and drawing is skipped.
    bm.width = std::max(0, x1 - x0);
    bm.height = std::max(0, y1 - y0);
    bm.x_offset = x0;
    bm.y_offset = y0;
    // One byte per pixel in rows of exactly width bytes, which is also the stride passed below.
    bm.coverage.resize(static_cast<size_t>(bm.width) * bm.height);
    if (bm.width > 0 && bm.height > 0)
        stbtt_MakeGlyphBitmap(&impl_->info, bm.coverage.data(), bm.width, bm.height, bm.width, scale, scale, g);
    return bm;
}
