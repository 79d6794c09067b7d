#pragma once
// WidgetPath names a widget the way the automation protocol does, so that a recorded tap can find
// its widget again when the session is replayed: the type name of the nearest registered panel
// above it, then the child names down to it ("UpgradePanel/card/select_btn"). A widget under no
// registered panel (the stand-in advert's own canvas, a dropdown's open list) is named from its
// root object with a leading slash ("/AdStandIn/reward/close_btn"). Among siblings of the same name
// the second and later are "name#1", "name#2"...; a name holding '/' or '#' (or an empty one) is
// written as "#<index>" among all its siblings. Only the scene is searched: a path never reaches
// anything outside the game's objects.

#include <string>

class GameObject;
class World;

class WidgetPath {
public:
    static std::string Of(const GameObject* object);
    // The object a path names in `world`, or null with the reason in `error`.
    static GameObject* Resolve(const std::string& path, const World& world, std::string* error);
};
