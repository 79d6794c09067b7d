// The floor texture wraps: ground tiles are laid edge to edge, so the step from the last column to
// the first (and the last row to the first) must look like any other step between neighbours.

#include <gtest/gtest.h>

#include <cstdlib>

#include <stb_image.h>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    int At(int x, int y, int k) const { return px[(size_t(y) * w + x) * 4 + k]; }
};

Picture Load(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
    if (data) {
        p.px.assign(data, data + size_t(p.w) * p.h * 4);
        stbi_image_free(data);
    }
    return p;
}

// Mean colour step between column a and column b (or rows, when `rows` is set).
double Step(const Picture& p, int a, int b, bool rows) {
    double sum = 0;
    int n = rows ? p.w : p.h;
    for (int i = 0; i < n; i++)
        for (int k = 0; k < 3; k++)
            sum += std::abs(rows ? p.At(i, a, k) - p.At(i, b, k) : p.At(a, i, k) - p.At(b, i, k));
    return sum / (n * 3);
}

TEST(GroundTexture, IsOpaqueAndWrapsWithoutASeam) {
    Picture p = Load(std::string(GAME_ART_DIR) + "/Texture/ground.png");
    ASSERT_GT(p.w, 0) << "Texture/ground.png missing or unreadable";
    ASSERT_EQ(p.w, p.h);
    for (size_t i = 3; i < p.px.size(); i += 4) ASSERT_EQ(p.px[i], 255) << "the floor has holes";
    for (bool rows : {false, true}) {
        double inner = 0;
        for (int a = 0; a + 1 < p.w; a++) inner += Step(p, a, a + 1, rows);
        inner /= (p.w - 1);
        double seam = Step(p, p.w - 1, 0, rows);
        EXPECT_LT(seam, inner * 2 + 1) << (rows ? "rows" : "columns") << " show a seam where tiles meet";
        // and the test would notice a picture that does not wrap: the far halves differ far more
        EXPECT_GT(Step(p, 0, p.w / 2, rows), inner) << "the floor is (nearly) flat";
    }
}

}  // namespace
