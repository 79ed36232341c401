// The map editor's saved data assets. They travel with the game so saved levels keep their shape;
// no part of a run reads or writes them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {
class GameObject;
}

struct Datas {
    std::string MAPDATA;
    std::vector<std::string> PREFABDATA;
    std::vector<engine::GameObject*> PrefabSources;
    std::map<std::string, engine::GameObject*> PREFABSOURCE;
};

struct PrefabDatas {
    std::map<std::string, std::string> savePrefabDATAInfoDic;
    std::vector<std::string> savePrefabDATAInfoListName;
    std::vector<std::string> savePrefabDATAInfoListValue;
    std::vector<engine::TextureId> saveTextureData;
};
