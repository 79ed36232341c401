// The game's screens as data: assets/ui_layout.json turned into canvases, UI objects and the
// UIManager.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class World;
}  // namespace engine

class UIManager;

namespace content {

// The file holds a palette of named colours, the looks of the animation states, and a tree of
// elements per canvas. An element has a name, optional "ref" (the UIManager, reward panel or
// share panel field it fills), its rect ("anchor" or "anchorMin"/"anchorMax", "pivot", "pos",
// "size"), and what it shows and does: "image", "rawImage", "text", "label" (a centred text
// child), "button" (UIManager operations by name), "animator" (states from "animations"),
// "group", "hover", "active", "children".
//
// A file that cannot be read or parsed gives a "UI: ..." warning and the built-in layout. Any
// value that does not fit gives a warning and is left out, and every reference the game needs
// still exists afterwards, as an empty stand-in when the file has none, so the game runs without
// that part.
class UiLayout {
  public:
    static constexpr const char* FILE_NAME = "ui_layout.json";

    // assets/ui_layout.json.
    static std::filesystem::path DefaultFile();
    static UiLayout Load(const std::filesystem::path& file);
    // The same from text already read; `origin` names it in warnings.
    static UiLayout Parse(const std::string& text, const std::string& origin);
    // The shipped file as it was when the game was built: what a file that cannot be read or
    // parsed is replaced by.
    static UiLayout BuiltIn();

    // Builds the root object "UIManager", which holds the UIManager and the canvases, in the
    // world being loaded, and hands the manager its references. The file's problems are
    // reported by the first build only, since every scene load builds the same layout.
    UIManager* Build(engine::World& world) const;

  private:
    std::shared_ptr<const nlohmann::json> _document;
    std::string _origin;
    std::shared_ptr<bool> _reported = std::make_shared<bool>(false);
};

}  // namespace content
