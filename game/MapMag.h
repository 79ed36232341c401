// The map editor's grid and palette. Kept so saved levels keep their shape; a run never uses it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ProgramStatic.h"
#include "engine/render/RenderFrame.h"

namespace engine {
// Only pointers to these two types are stored here, so declarations are enough; code that
// dereferences one needs its full header.
class GameObject;
class Transform;
}  // namespace engine

class MapMag : public engine::ComponentOf<MapMag> {
  public:
    // Width and height start at 10, but nothing here sizes tileList from them: it begins with no
    // rows.
    int currentWidth = 10;
    int currentHeight = 10;
    float tileSize = 0.0f;
    float mapSizeX = 0.0f;
    float mapSizeZ = 0.0f;
    float tilePosY = 0.0f;
    float prefabPosX = 0.0f;
    float prefabPosY = 0.0f;
    float prefabPosZ = 0.0f;
    float prefabRotX = 0.0f;
    float prefabRotY = 0.0f;
    float prefabRotZ = 0.0f;
    float mapPosX = 0.0f;
    float mapPosZ = 0.0f;
    float randomprefabRotXMinValue = 0.0f;
    float randomprefabRotXMaxValue = 0.0f;
    float randomprefabRotYMinValue = 0.0f;
    float randomprefabRotYMaxValue = 0.0f;
    float randomprefabRotZMinValue = 0.0f;
    float randomprefabRotZMaxValue = 0.0f;
    std::map<std::string, engine::GameObject*> CreateObjectDic;
    std::map<std::string, std::string> prefabInfo;
    std::map<std::string, std::string> savePrefabDATAInfo;
    engine::TextureId textureTest = engine::NO_TEXTURE;
    engine::TextureId titleTexture = engine::NO_TEXTURE;
    engine::TextureId earserTexture = engine::NO_TEXTURE;
    engine::TextureId randomTexture = engine::NO_TEXTURE;
    engine::GameObject* tile = nullptr;
    engine::GameObject* eraserObj = nullptr;
    // Static, so every MapMag shares one selection; inline lets the header hold the definition.
    static inline engine::ProgramStatic<engine::GameObject*> selectPrefab;
    // ArrResrt nulls the slots but keeps the length: three prefabs become three nulls, not an
    // empty list, so test each slot before use. The objects themselves are not destroyed.
    std::vector<engine::GameObject*> PREFABS;
    std::array<engine::TextureId, 5> texture{};
    // ArrResrt empties this map outright, while texture and TEXTURES keep their contents. After
    // it, use find for lookups, since operator[] would insert an entry for a missing index.
    std::map<int, engine::TextureId> dicTexture;
    std::vector<engine::GameObject*> RANDOMPrefabs;
    std::vector<engine::TextureId> TEXTURES;
    engine::Transform* myTR = nullptr;
    static inline engine::ProgramStatic<std::string> teeeeee;
    std::vector<std::vector<engine::GameObject*>> tileList;

    // Clears the palette: every PREFABS slot to none, and no textures by index.
    void ArrResrt();
};
