#pragma once
// MapManager makes the battlefield floor endless: it keeps a block of three by three ground tiles
// around the object it follows (the hero). When that object has gone more than a tile's size from
// the block's centre along x or z, the block is laid out again around it: tiles on the same spots
// stay, missing ones come from a stack of spares or are made new (and decorated once with a few
// buildings), and the tiles left over are hidden and stacked three seconds later unless the block
// claims them back first. Tiles are never destroyed; the ground persists across runs.
//
// A run begins in the open: tall buildings (those that fade, `SeeThrough`, at least `tall_height`
// high) standing within `start_clear` (half-width along x, half-depth along z) of the spot where the
// followed object was first seen are hidden while their tile lies there, so the first screen of a
// stage shows the hero and the first wave, not a tower's roof.
//
// Scene fields: "ground" (tile template path), "build_list" (building template paths), "build_num",
// "width_offset", "height_offset", "start_clear" ([x, z], [0, 0] clears nothing), "tall_height" (5).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class GameObject;

class MapManager : public Behaviour {
public:
    using TileKey = std::pair<int, int>;

    static MapManager* Instance() { return instance; }

    // Measures the tile size and lays out the first block around (0, 0).
    void CreateMap();
    // A spare tile, or a new decorated clone of the ground template.
    GameObject* GetMap();
    void RecycleMap(GameObject* go);
    void CreateBuild(GameObject* map);

    // The object the ground follows; with none the ground stays as it is.
    Ref<GameObject> player;

    std::string ground;
    std::vector<std::string> build_list;
    int build_num = 5;
    int width_offset = 10;
    int height_offset = 10;
    Vector3 map_size{0};
    Vector2 start_clear{0, 0};
    float tall_height = 5;

    // Where the followed object stood when the ground first saw it (the run's start).
    const Vector3& startPoint() const { return start_point_; }
    // Whether a building at that world position and of that height is kept out of the start area.
    bool ClearsAtStart(const Vector3& at, float height) const;

    const std::map<TileKey, Ref<GameObject>>& terrainLoaded() const { return _terrainLoaded; }
    size_t waitingCount() const { return _unloadTerrCountDown.size(); }
    size_t spareCount() const { return _terrainPool.size(); }
    TileKey lastPos() const { return _lastPos; }

    void Load(const JsonValue& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    struct Waiting {
        Ref<GameObject> tile;
        RoutineId delay;
    };

    void LayOut(int cx, int cz, bool release_old);
    Routine RemoveMapDelay(TileKey pos);
    GameObject* MakeTile();
    // Shows the tile's buildings, but the tall ones inside the start area.
    void ClearStart(GameObject* tile);

    std::map<TileKey, Ref<GameObject>> _terrainLoaded;
    std::map<TileKey, Ref<GameObject>> _dictTemp;
    std::map<TileKey, Waiting> _unloadTerrCountDown;
    std::vector<Ref<GameObject>> _terrainPool;
    TileKey _lastPos{0, 0};
    Ref<GameObject> seen_player_;
    Vector3 start_point_{0};

    static inline MapManager* instance = nullptr;
};
