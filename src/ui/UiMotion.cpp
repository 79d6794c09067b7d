/*
 * Puts a widget at its start value and tweens it to its end value in unscaled time; with no
 * current tween system it sets the end value directly. A null argument does nothing.
 */
#include "ui/UiMotion.h"

#include "platform/scene/GameObject.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/TweenSystem.h"

void UiMotion::PopIn(GameObject* g, float from, float seconds) {
    if (!g) return;
    Tween::KillAll(g);
    if (!TweenSystem::Current()) {
        g->transform()->SetLocalScale({1, 1, 1});
        return;
    }
    g->transform()->SetLocalScale({from, from, 1});
    Tween::Scale(g, {1, 1, 1}, seconds)->SetEase(Ease::OutQuad)->SetUnscaled();
}

void UiMotion::FadeIn(Graphic* graphic, float alpha, float seconds) {
    if (!graphic) return;
    GameObject* g = graphic->gameObject();
    if (!TweenSystem::Current()) {
        graphic->color.a = alpha;
        return;
    }
    graphic->color.a = 0;
    // The tween may outlive the graphic, so the callback holds a Ref and tests it at each step.
    Ref<Graphic> target(graphic);
    Tween::Value(g, 0, alpha, seconds, [target](float a) {
        if (Graphic* gr = target.Get()) gr->color.a = a;
    })->SetEase(Ease::OutQuad)->SetUnscaled();
}
