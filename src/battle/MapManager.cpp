/*
 * Keeps a three by three block of ground tiles under a moving object by reusing tiles instead of
 * destroying them. FixedUpdate watches the distance from the last centre and calls LayOut, which
 * moves tiles between three holders: the loaded block, the tiles waiting out a delay, and the
 * spare stack. A tile is keyed by its rounded position, and LayOut takes it out of one holder
 * before putting it in another. CreateMap must have measured map_size first, because the spacing,
 * the building spots and the follow test all depend on it.
 */
#include "battle/MapManager.h"

#include "battle/SeeThrough.h"

#include <cmath>

#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Templates.h"
#include "platform/scene/GameObject.h"

REGISTER_COMPONENT(MapManager);

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

void MapManager::Load(const JsonValue& fields) {
    ground = fields.Get("ground").AsString(ground);
    const JsonValue list = fields.Get("build_list");
    for (size_t i = 0; i < list.Size(); ++i) build_list.push_back(list[i].AsString());
    build_num = fields.Get("build_num").AsInt(build_num);
    width_offset = fields.Get("width_offset").AsInt(width_offset);
    height_offset = fields.Get("height_offset").AsInt(height_offset);
    const JsonValue clear = fields.Get("start_clear");
    if (clear.IsArray() && clear.Size() == 2) start_clear = Vector2(clear[0].AsFloat(), clear[1].AsFloat());
    tall_height = fields.Get("tall_height").AsFloat(tall_height);
}

// Both limits are inclusive: with start_clear (20, 15) and the start at the origin, a tall
// building at x 20, z -15 is still cleared.
bool MapManager::ClearsAtStart(const Vector3& at, float height) const {
    if (height < tall_height || start_clear.x <= 0 || start_clear.y <= 0) return false;
    return std::abs(at.x - start_point_.x) <= start_clear.x && std::abs(at.z - start_point_.z) <= start_clear.y;
}

void MapManager::ClearStart(GameObject* tile) {
    if (!tile) return;
    for (GameObject* child : tile->children()) {
        const SeeThrough* see = child->GetComponent<SeeThrough>();
        if (!see) continue;
        const float height = see->height * child->transform()->lossyScale().y;
        // Sets the state both ways, so a building hidden on an earlier spot shows again once its
        // tile is reused elsewhere.
        child->SetActive(!ClearsAtStart(child->transform()->position(), height));
    }
}

void MapManager::Start() {
    instance = this;
    CreateMap();
}

void MapManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* MapManager::MakeTile() {
    GameObject* tile = Templates::Instantiate(ground, gameObject());
    if (!tile) Log::Error("ground tile template \"" + ground + "\" is missing");
    return tile;
}

void MapManager::CreateMap() {
    // The tile size is what the template renders; one clone is measured and becomes the first spare.
    GameObject* first = MakeTile();
    if (!first) return;
    if (auto* renderer = first->GetComponent<MeshRenderer>()) map_size = renderer->bounds().size;
    if (map_size.x <= 0 || map_size.z <= 0) {
        Log::Error("ground tile template \"" + ground + "\" renders nothing to measure");
        return;
    }
    // Tiles on the spare stack are taken as already decorated, so this one gets its buildings
    // before it is stacked.
    CreateBuild(first);
    first->SetActive(false);
    _terrainPool.push_back(first);
    LayOut(0, 0, false);
}

GameObject* MapManager::GetMap() {
    // A spare's reference may have gone empty, so such entries are dropped until a live tile turns
    // up.
    while (!_terrainPool.empty()) {
        GameObject* tile = _terrainPool.back().Get();
        _terrainPool.pop_back();
        if (tile) return tile;
    }
    GameObject* tile = MakeTile();
    if (tile) CreateBuild(tile);
    return tile;
}

void MapManager::RecycleMap(GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    _terrainPool.push_back(go);
}

void MapManager::LayOut(int cx, int cz, bool release_old) {
    _dictTemp.clear();
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            const float x = cx + (a - 1) * map_size.x;
            const float z = cz + (b - 1) * map_size.z;
            const TileKey key{Round(x), Round(z)};
            GameObject* tile = nullptr;
            if (auto loaded = _terrainLoaded.find(key); loaded != _terrainLoaded.end()) {
                tile = loaded->second.Get();
                // Claimed tiles leave the old block here, so whatever remains after the loops is
                // what has to be released.
                _terrainLoaded.erase(loaded);
            } else if (auto waiting = _unloadTerrCountDown.find(key); waiting != _unloadTerrCountDown.end()) {
                // Without stopping the delay, its routine would stay scheduled for a key that is
                // in use again.
                StopRoutine(waiting->second.delay);
                tile = waiting->second.tile.Get();
                _unloadTerrCountDown.erase(waiting);
            }
            if (!tile) tile = GetMap();
            if (!tile) continue;
            _dictTemp[key] = tile;
            tile->transform()->SetPosition(Vector3(x, 0, z));
            tile->SetActive(true);
            // Must follow SetPosition, since the start-area test uses the buildings' world
            // positions.
            ClearStart(tile);
        }
    }
    if (release_old) {
        for (auto& [key, tile] : _terrainLoaded) {
            // A key can wait only once; a tile already waiting there keeps its delay.
            if (_unloadTerrCountDown.count(key)) {
                RecycleMap(tile.Get());
                continue;
            }
            _unloadTerrCountDown[key] = Waiting{tile, StartRoutine(RemoveMapDelay(key))};
        }
        _terrainLoaded.clear();
    }
    // The new block becomes the loaded one; the old map is kept as scratch and cleared at the next
    // layout.
    std::swap(_terrainLoaded, _dictTemp);
}

Routine MapManager::RemoveMapDelay(TileKey pos) {
    co_await WaitForSeconds(3);
    // Looks the tile up again after the wait, because LayOut may have claimed it meanwhile; a
    // missing entry means there is nothing to hide.
    auto waiting = _unloadTerrCountDown.find(pos);
    if (waiting == _unloadTerrCountDown.end()) co_return;
    GameObject* tile = waiting->second.tile.Get();
    _unloadTerrCountDown.erase(waiting);
    RecycleMap(tile);
}

void MapManager::FixedUpdate() {
    GameObject* target = player.Get();
    if (!target || map_size.x <= 0) return;
    const Vector3 p = target->transform()->position();
    if (seen_player_.Get() != target) {
        // A new run (a new hero): its start area is where it stands now.
        seen_player_ = target;
        start_point_ = p;
        // Tiles already lying there were tested against the previous start point, and a new hero
        // near the old centre triggers no layout, so they are tested again here.
        for (auto& [key, tile] : _terrainLoaded) ClearStart(tile.Get());
    }
    // With 100-unit tiles and the centre at 0, x = 100 changes nothing, while x = 101.4 recentres
    // on 101 and puts the columns at 1, 101 and 201.
    if (std::abs(p.x - _lastPos.first) <= map_size.x && std::abs(p.z - _lastPos.second) <= map_size.z) return;
    const TileKey centre{Round(p.x), Round(p.z)};
    if (centre == _lastPos) return;
    _lastPos = centre;
    LayOut(centre.first, centre.second, true);
}

void MapManager::CreateBuild(GameObject* map) {
    if (!map || build_list.empty()) return;
    const int W = static_cast<int>(map_size.x);
    const int H = static_cast<int>(map_size.z);
    std::vector<Vector3> spots;
    // Spots form a grid around the origin, 20 units in from the tile's edges, so a tile must be
    // decorated before LayOut moves it. A 100 by 100 tile with offsets of 10 gives -30 to 20 on
    // each axis, 36 spots. Both offsets must be positive for the loops to end.
    for (int x = 20 - W / 2; x < W / 2 - 20; x += width_offset)
        for (int z = 20 - H / 2; z < H / 2 - 20; z += height_offset) spots.emplace_back(x, 0, z);
    const Vector3 tile_scale = map->transform()->localScale();
    for (int i = 0; i < build_num && !spots.empty(); ++i) {
        const int at = Random::Range(0, static_cast<int>(spots.size()));
        const Vector3 spot = spots[at];
        // Removing the spot keeps two buildings of a tile off the same place; a missing template
        // still uses up its spot and its turn.
        spots.erase(spots.begin() + at);
        const std::string& path = build_list[Random::Range(0, static_cast<int>(build_list.size()))];
        GameObject* building = Templates::Instantiate(path, map);
        if (!building) continue;
        building->transform()->SetPosition(spot);
        // Shown at the tile's scale over 100: a 100-unit tile carries buildings at their own size.
        const float k = tile_scale.x / 100.0f;
        // Dividing by each axis cancels the parent's uneven scale: a tile scaled (200, 1, 200)
        // gives k = 2 and a local scale of (0.01, 2, 0.01), which shows as 2 on every axis.
        building->transform()->SetLocalScale(Vector3(k / tile_scale.x, k / tile_scale.y, k / tile_scale.z));
    }
}
