#pragma once
// A headless interface for the widget tests: a World with the interface, event and tween systems, a
// 720 × 1280 screen (one pixel per canvas unit, so positions read the same in both), the log
// captured, and a helper that builds a widget tree from JSON text under a canvas.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/res/Templates.h"
#include "platform/scene/World.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TweenSystem.h"
#include "platform/widgets/UiSystem.h"
#include "platform/window/Window.h"

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(720, 1280);
        Input::Reset();
        Text::SetTextScale(1);  // a player's text size is process-wide
        Input::SetScreenSize(720, 1280);
        Log::BeginCapture();
        world_ = std::make_unique<World>();
        ui_ = std::make_unique<UiSystem>(*world_);
        events_ = std::make_unique<EventSystem>(*world_, *ui_);
        tweens_ = std::make_unique<TweenSystem>(*world_);
        canvas_ = Build(R"({"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"}]})", nullptr);
    }
    void TearDown() override {
        tweens_.reset();
        events_.reset();
        ui_.reset();
        world_.reset();
        Log::EndCapture();
    }

    // Builds a node (JSON text) under `parent` (the canvas when omitted).
    GameObject* Build(const std::string& json, GameObject* parent) {
        std::string error;
        auto doc = JsonDocument::Parse(json, &error);
        EXPECT_TRUE(doc) << error;
        if (!doc) return nullptr;
        docs_.push_back(doc);
        return Templates::Build(doc, doc->Root(), parent, "test");
    }
    GameObject* Build(const std::string& json) { return Build(json, canvas_); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick(1.0 / 60.0);
    }
    // A tap at canvas point (x, y) — y up from the bottom, as layouts place things.
    void Tap(float x, float y) {
        ui_->UpdateLayout();
        events_->Press(7, {x, 1280 - y});
        events_->Release(7, {x, 1280 - y});
    }
    // The interface drawn for real from here on: the screen takes the window's size, the interface
    // draws through the renderer (and takes no presses: the tests that draw only look).
    void DrawThrough(const Window& window, UiRenderer* renderer) {
        Screen::SetSize(window.drawableWidth(), window.drawableHeight());
        ui_.reset();
        events_.reset();
        ui_ = std::make_unique<UiSystem>(*world_, renderer);
    }
    bool Logged(const std::string& needle) const {
        for (const auto& l : Log::Captured())
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<World> world_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<TweenSystem> tweens_;
    GameObject* canvas_ = nullptr;
    std::vector<std::shared_ptr<JsonDocument>> docs_;
};

// A box node: name, size, position (from the centre of its parent) and extra components.
inline std::string Box(const std::string& name, float w, float h, float x, float y, const std::string& extra = "",
                       const std::string& children = "") {
    std::string s = R"({"name":")" + name + R"(","components":[{"type":"RectTransform","size":[)" + std::to_string(w) +
                    "," + std::to_string(h) + "],\"pos\":[" + std::to_string(x) + "," + std::to_string(y) + "]}";
    if (!extra.empty()) s += "," + extra;
    s += "]";
    if (!children.empty()) s += ",\"children\":[" + children + "]";
    return s + "}";
}
