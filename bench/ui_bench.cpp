// One interface frame through the GL interface renderer at 540 × 960, against an empty frame
// measured in the same run: a screen with a title bar, a scroll view holding a 60-cell grid (each
// cell a nine-slice frame, an icon, a name and a level label) and a row of buttons, laid out, built
// into the mesh and drawn over a cleared frame, then waited for (glFinish). The grid scrolls a little
// every frame, so the layout is recomputed each time. Counters: the interface's draw calls and
// quads, the glyphs rasterised during the timed frames (0: every glyph was cached in warm-up), and
// where the pixels go: screens_blended (drawn textured and blended) and screens_flat (painted as
// flat fills, unblended and untextured; a backdrop over the whole drawable is a clear, not counted).
// The goal is at most 2 ms per frame on Mesa's llvmpipe. The CPU's share (BM_GridScreenLayoutAndMesh,
// BM_GridScreenFlatFillPlan) is small; on llvmpipe the frame is bounded by its fill, above all the
// blended, linearly filtered kind (about 3 to 4 ms a screen on one rasteriser thread, against
// under 1 ms for a flat fill), so screens should not stack more full-screen translucent layers than
// they need. llvmpipe rasterises on as many threads as the machine has cores (LP_NUM_THREADS
// overrides): compare figures at the same count.
//
// The benchmark starts its own Xvfb (or uses $DISPLAY); with neither, every case ends with an error
// message instead of a figure and the program still exits 0. UI_BENCH_SHOT=file.png saves a frame.

#include <benchmark/benchmark.h>

#include "BenchGpu.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/json/JsonValue.h"
#include "platform/render/FrameDrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screen.h"
#include "platform/res/Resources.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/widgets/GlUiRenderer.h"
#include "platform/widgets/GlyphAtlas.h"
#include "platform/widgets/UiFlatFills.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/UiSystem.h"

namespace {
// The interface renderer beside the shared GPU set-up; null (with the reason) when either failed.
GlUiRenderer* UiRenderer(std::string& error) {
    static std::unique_ptr<GlUiRenderer> ui;
    static std::string ui_error;
    static bool tried = false;
    BenchGpu& gpu = BenchGpu::Get();
    if (!tried) {
        tried = true;
        if (gpu.renderer) ui = GlUiRenderer::Create(&ui_error);
    }
    error = gpu.renderer ? ui_error : gpu.error;
    return ui.get();
}

std::string GridScreen() {
    const char* names[] = {"烈焰手枪", "寒冰护甲", "雷霆之靴", "暗影头盔", "疾风手套", "守护戒指"};
    std::string cells;
    for (int i = 0; i < 60; ++i) {
        if (i) cells += ",";
        cells += R"({"name":"cell)" + std::to_string(i) + R"(","components":[{"type":"RectTransform","size":[150,190]},
            {"type":"Image","atlas":"builtin","sprite":"round","imageType":"sliced","borderScale":0.4,"color":"#2B3A63"},
            {"type":"Button"}],"children":[
            {"name":"icon","components":[{"type":"RectTransform","anchor":[0.5,1],"pivot":[0.5,1],"size":[96,96],"pos":[0,-14]},
              {"type":"Image","atlas":"builtin","sprite":"circle","color":"#F2A23A","raycastTarget":false}]},
            {"name":"name","components":[{"type":"RectTransform","anchor":[0.5,0],"pivot":[0.5,0],"size":[150,36],"pos":[0,34]},
              {"type":"Text","text":")" + std::string(names[i % 6]) + R"(","fontSize":24,"align":"middleCenter","wrap":false,"raycastTarget":false}]},
            {"name":"lv","components":[{"type":"RectTransform","anchor":[0.5,0],"pivot":[0.5,0],"size":[150,30],"pos":[0,6]},
              {"type":"Text","text":"<color=#8FD3FF>Lv.</color>)" + std::to_string(i % 30 + 1) + R"(","fontSize":22,"align":"middleCenter","wrap":false,"raycastTarget":false}]}]})";
    }
    return R"({"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[
      {"name":"bg","components":[{"type":"RectTransform","stretch":true},{"type":"Image","color":"#141B2E"}]},
      {"name":"title","components":[{"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,110]},
        {"type":"Image","color":"#0B1020"}],"children":[
        {"name":"Text","components":[{"type":"RectTransform","stretch":true},
          {"type":"Text","text":"装备背包","fontSize":40,"align":"middleCenter","raycastTarget":false}]}]},
      {"name":"view","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"size":[-40,-340],"pos":[0,-5]},
        {"type":"Image","color":"#00000040"},{"type":"Mask"},{"type":"ScrollRect","content":"content"}],"children":[
        {"name":"content","components":[{"type":"RectTransform","anchor":[0,1],"pivot":[0,1],"size":[680,0]},
          {"type":"GridLayoutGroup","cellSize":[150,190],"spacing":[16,16],"padding":[10,10,10,10],"columns":4,"fit":"height"}],
          "children":[)" + cells + R"(]}]},
      {"name":"bar","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.5,0],"size":[0,200]},
        {"type":"HorizontalLayoutGroup","spacing":20,"padding":[40,40,50,50],"childAlignment":"middleCenter"}],"children":[
        {"name":"a","components":[{"type":"RectTransform","size":[190,100]},{"type":"Image","atlas":"builtin","sprite":"round","imageType":"sliced","borderScale":0.5,"color":"#3E5BA9"}]},
        {"name":"b","components":[{"type":"RectTransform","size":[190,100]},{"type":"Image","atlas":"builtin","sprite":"round","imageType":"sliced","borderScale":0.5,"color":"#F2A23A"}]},
        {"name":"c","components":[{"type":"RectTransform","size":[190,100]},{"type":"Image","atlas":"builtin","sprite":"round","imageType":"sliced","borderScale":0.5,"color":"#3E5BA9"}]}]}]})";
}

// The pixels drawn textured and blended, in screens (the fill a software rasteriser pays most for),
// and those painted as flat fills without blending (a backdrop over the whole drawable is a clear
// and not counted). Boxes of the kept triangles inside their clip rectangles.
double ScreensBlended(const UiFlatFills& plan, int w, int h) {
    const auto& v = plan.vertices();
    double area = 0;
    for (const UiDrawCommand& c : plan.commands()) {
        UiRect bounds = c.clipped ? c.clip.Intersect({0, 0, float(w), float(h)}) : UiRect{0, 0, float(w), float(h)};
        for (int i = c.first; i + 2 < c.first + c.count; i += 3) {
            float x0 = std::min({v[i].x, v[i + 1].x, v[i + 2].x}), x1 = std::max({v[i].x, v[i + 1].x, v[i + 2].x});
            float y0 = std::min({v[i].y, v[i + 1].y, v[i + 2].y}), y1 = std::max({v[i].y, v[i + 1].y, v[i + 2].y});
            UiRect box = UiRect{x0, y0, x1 - x0, y1 - y0}.Intersect(bounds);
            area += 0.5 * box.w * box.h;  // quads come as two triangles of their rectangle
        }
    }
    return area / (static_cast<double>(w) * h);
}
double ScreensFlat(const UiFlatFills& plan, int w, int h) {
    double area = 0;
    for (size_t i = plan.firstFillsScreen() ? 1 : 0; i < plan.fills().size(); ++i)
        area += static_cast<double>(plan.fills()[i].rect.w) * plan.fills()[i].rect.h;
    return area / (static_cast<double>(w) * h);
}

void BM_GridScreenFrame(benchmark::State& state) {
    BenchGpu& gpu = BenchGpu::Get();
    std::string error;
    GlUiRenderer* ui_renderer = UiRenderer(error);
    if (!ui_renderer) {
        state.SkipWithError(("no GL display: " + error).c_str());
        return;
    }
    Screen::SetSize(gpu.window->drawableWidth(), gpu.window->drawableHeight());
    World world;
    UiSystem ui(world, ui_renderer);
    auto doc = JsonDocument::Parse(GridScreen());
    GameObject* canvas = Templates::Build(doc, doc->Root(), nullptr, "bench");
    auto* scroll = canvas->Find("view")->GetComponent<ScrollRect>();
    FrameDrawList empty;
    const int w = Screen::width(), h = Screen::height();
    auto frame = [&](int i) {
        scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i % 100) / 100.0f);
        gpu.renderer->Draw(empty, w, h);
        ui.Render();
        gpu.renderer->Finish();
    };
    // Warm-up: every glyph and texture goes up once.
    for (int i = 0; i < 100; ++i) frame(i);
    if (const char* shot = std::getenv("UI_BENCH_SHOT")) {
        frame(0);
        Image img;
        if (gpu.renderer->ReadBackBuffer(img)) img.SavePng(shot);
    }
    GlyphAtlas* atlas = GlyphAtlas::Default();
    const long raster_before = atlas ? atlas->rasterisations() : 0;
    const int uploads_before = ui_renderer->uploads();
    int i = 0;
    for (auto _ : state) frame(i++);
    state.counters["texture_uploads_in_run"] = ui_renderer->uploads() - uploads_before;
    state.counters["draw_calls"] = ui_renderer->drawCalls();
    state.counters["quads"] = static_cast<double>(ui.lastMesh().quadCount());
    state.counters["screens_blended"] = ScreensBlended(ui_renderer->plan(), w, h);
    state.counters["screens_flat"] = ScreensFlat(ui_renderer->plan(), w, h);
    state.counters["flat_fills"] = static_cast<double>(ui_renderer->plan().fills().size());
    state.counters["rasterised_in_run"] = static_cast<double>((atlas ? atlas->rasterisations() : 0) - raster_before);
    state.counters["glyphs_total"] = static_cast<double>(atlas ? atlas->rasterisations() : 0);
}
BENCHMARK(BM_GridScreenFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The baseline: the same cleared frame with no interface.
void BM_EmptyFrame(benchmark::State& state) {
    BenchGpu& gpu = BenchGpu::Get();
    if (!gpu.renderer) {
        state.SkipWithError(("no GL display: " + gpu.error).c_str());
        return;
    }
    FrameDrawList empty;
    const int w = gpu.window->drawableWidth(), h = gpu.window->drawableHeight();
    for (auto _ : state) {
        gpu.renderer->Draw(empty, w, h);
        gpu.renderer->Finish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Layout and mesh building alone, without a GPU: what the interface costs the CPU each frame.
void BM_GridScreenLayoutAndMesh(benchmark::State& state) {
    Screen::SetSize(540, 960);
    World world;
    UiSystem ui(world);
    auto doc = JsonDocument::Parse(GridScreen());
    GameObject* canvas = Templates::Build(doc, doc->Root(), nullptr, "bench");
    auto* scroll = canvas->Find("view")->GetComponent<ScrollRect>();
    UiMesh mesh;
    ui.BuildMesh(mesh);
    int i = 0;
    for (auto _ : state) {
        scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i++ % 100) / 100.0f);
        ui.BuildMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(mesh.quadCount());
}
BENCHMARK(BM_GridScreenLayoutAndMesh)->Unit(benchmark::kMicrosecond);

// The renderer's planning of the flat fills on that mesh, on the CPU each frame before drawing.
void BM_GridScreenFlatFillPlan(benchmark::State& state) {
    Screen::SetSize(540, 960);
    World world;
    UiSystem ui(world);
    auto doc = JsonDocument::Parse(GridScreen());
    GameObject* canvas = Templates::Build(doc, doc->Root(), nullptr, "bench");
    auto* scroll = canvas->Find("view")->GetComponent<ScrollRect>();
    UiMesh mesh;
    UiFlatFills plan;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i++ % 100) / 100.0f);
        ui.BuildMesh(mesh);
        state.ResumeTiming();
        plan.Plan(mesh, 540, 960);
        benchmark::DoNotOptimize(plan.fills().data());
    }
    state.counters["flat_fills"] = static_cast<double>(plan.fills().size());
}
BENCHMARK(BM_GridScreenFlatFillPlan)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
