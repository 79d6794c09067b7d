#pragma once
// Widget<T> is how a screen reaches the parts of its layout: the component T on an object, or on
// the child at a path below a root, or null when the object, the child or the component is missing
// (a layout without the part leaves the screen's field empty rather than failing). Every screen,
// list item and stand-in overlay uses it in FindWidgets/Init/Awake.

#include <string_view>

#include "platform/scene/GameObject.h"

template <class T>
T* Widget(GameObject* g) {
    return g ? g->GetComponent<T>() : nullptr;
}

template <class T>
T* Widget(GameObject* root, std::string_view path) {
    return root ? Widget<T>(root->Find(path)) : nullptr;
}
