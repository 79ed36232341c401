// The screens built from assets/ui_layout.json.
#include "content/UiLayout.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/GameTypes.h"
#include "content/AssetPaths.h"
#include "engine/Animator.h"
#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/files/JsonText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AndroidBackButtonHandler.h"
#include "ui/AdScreenController.h"
#include "ui/CharacterScroller.h"
#include "ui/ConfirmDialog.h"
#include "ui/GameStateVisibility.h"
#include "ui/HitFlash.h"
#include "ui/LeaderboardUIController.h"
#include "ui/MenuFocus.h"
#include "ui/MouseOverDetector.h"
#include "ui/PauseUIController.h"
#include "ui/RewardUIController.h"
#include "ui/ShareUIController.h"
#include "ui/SteeringHint.h"
#include "ui/TextShadow.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"
#include "ui/UiAnimations.h"

namespace content {
namespace {

using nlohmann::json;

// Keys that Element understands at its top level. The set only decides which keys draw an "unknown
// key" warning and has no part in how a key is handled, so a key newly read in Element, Rect or
// Build must be added here too, or valid layouts will warn about it.
const std::set<std::string, std::less<>> ELEMENT_KEYS = {
    "name",   "ref",      "active", "anchor", "anchorMin", "anchorMax", "pivot",
    "pos",    "size",     "scale",  "image",  "rawImage",  "text",      "label",
    "button", "animator", "group",  "hover",  "canvas",    "children",  "showInStates"};

// Values accepted for a text's "align", compared exactly, case included. Text looks them up here
// and uses UpperLeft for anything else.
const std::map<std::string, engine::TextAnchor, std::less<>> ALIGNMENTS = {
    {"UpperLeft", engine::TextAnchor::UpperLeft},
    {"UpperCenter", engine::TextAnchor::UpperCenter},
    {"UpperRight", engine::TextAnchor::UpperRight},
    {"MiddleLeft", engine::TextAnchor::MiddleLeft},
    {"MiddleCenter", engine::TextAnchor::MiddleCenter},
    {"MiddleRight", engine::TextAnchor::MiddleRight},
    {"LowerLeft", engine::TextAnchor::LowerLeft},
    {"LowerCenter", engine::TextAnchor::LowerCenter},
    {"LowerRight", engine::TextAnchor::LowerRight},
};

// One build of the layout: the objects made so far by reference name, and the file's problems.
class Builder {
  public:
    // The builder keeps a reference to the document, and _animations points into it, so the
    // document must outlive the builder. With `report` false the same build runs without a single
    // warning.
    Builder(const json& document, std::string origin, bool report)
        : _document(document), _origin(std::move(origin)), _report(report) {
        // The palette is filled before any element is built, because Color looks names up while
        // elements are being made. Its values must be hex themselves: a palette entry cannot name
        // another entry.
        if (const json* palette = Member(_document, "palette", json::value_t::object, "the file")) {
            for (const auto& [name, value] : palette->items()) {
                engine::Vector4 color;
                if (ParseHex(value, color)) {
                    // A colour that does not parse never gets here, so an element that uses its
                    // name falls through to Color's warning and comes out white.
                    _palette[name] = color;
                } else {
                    Warn(fmt::format("palette colour \"{}\" is not \"#RRGGBB\" or \"#RRGGBBAA\"",
                                     name));
                }
            }
        }
        // Stays null when the file has no "animations" object. AddState then treats each state it
        // is asked for as having no look.
        _animations = Member(_document, "animations", json::value_t::object, "the file");
    }

    // Each problem the builder finds passes through here, so the one flag silences a whole build
    // and each message carries the name of the layout it came from.
    void Warn(std::string_view what) {
        if (_report) engine::Debug::LogWarning(fmt::format("UI: {}: {}", _origin, what));
    }

    // Works in two passes: first the whole tree of elements, which fills _refs, then the wiring,
    // which looks those refs up. The manager must exist before the first element, because Button
    // hands the pointer to its click handlers.
    UIManager* Build(engine::World& world) {
        engine::GameObject* root = world.CreateGameObject("UIManager");
        _manager = root->AddComponent<UIManager>();
        root->AddComponent<MenuFocus>();
        _root = root;

        // Vec2 writes its output only on success, so a malformed "referenceResolution" leaves 1080
        // by 1920 in force after its warning.
        engine::Vector2 reference{1080.0f, 1920.0f};
        if (_document.contains("referenceResolution"))
            Vec2(_document["referenceResolution"], reference, "referenceResolution");

        if (const json* canvases =
                Member(_document, "canvases", json::value_t::array, "the file")) {
            for (const json& desc : *canvases) {
                if (!desc.is_object()) {
                    Warn("a canvas must be an object; it is left out");
                    continue;
                }
                // A canvas is an ordinary element directly under the root, with a Canvas component
                // added once its children are built. It can therefore carry a "ref", a "group" or
                // any other element key as well.
                engine::GameObject* object = Element(desc, root, "canvas");
                auto* canvas = object->AddComponent<engine::Canvas>();
                canvas->referenceResolution = reference;
                // Only an integer "sortOrder" is taken; otherwise the canvas keeps the component's
                // own default.
                if (const json* options =
                        Member(desc, "canvas", json::value_t::object, object->name)) {
                    if (options->contains("sortOrder") &&
                        (*options)["sortOrder"].is_number_integer())
                        canvas->sortOrder = (*options)["sortOrder"].get<int>();
                }
            }
        }
        Wire();
        WireCarousel(world);
        return _manager;
    }

  private:
    // --- values

    const json* Member(const json& object, const char* key, json::value_t type,
                       std::string_view owner) {
        // An absent key is normal and gives null without a warning; only a value of the wrong kind
        // is reported. The test for the key must come first, because operator[] on a const json
        // object may not be used with a key it lacks.
        if (!object.is_object() || !object.contains(key)) return nullptr;
        const json& value = object[key];
        // The kinds must match exactly, with one exception: a request for number_float accepts any
        // number, because a whole number such as 3 is stored as an integer kind.
        const bool fits =
            value.type() == type || (type == json::value_t::number_float && value.is_number());
        if (!fits) {
            Warn(fmt::format("{}: \"{}\" has the wrong kind of value; it is left out", owner, key));
            return nullptr;
        }
        // The pointer leads into the document itself, not to a copy, and is valid only as long as
        // the object it was taken from.
        return &value;
    }

    // Turns "#RRGGBB" or "#RRGGBBAA" into channels from 0 to 1 and writes `out` only when the
    // whole text is good. For example "#FF8000" gives 255, 128 and 0, so 1.0, about 0.502 and 0.0,
    // with alpha left at 1.
    static bool ParseHex(const json& value, engine::Vector4& out) {
        if (!value.is_string()) return false;
        const std::string text = value.get<std::string>();
        if (text.size() != 7 && text.size() != 9) return false;
        if (text[0] != '#') return false;
        // Starting from ones is what makes a colour without the AA pair opaque: seven characters
        // fill only the first three channels.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // `i` steps over the digit pairs, not counting the '#': 0, 2, 4 for seven characters and
        // also 6 for nine. The pair's digits stand at i + 1 and i + 2, and its channel is i / 2,
        // so i = 4 reads characters 5 and 6 into the third channel.
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            unsigned byte = 0;
            for (size_t k = 1 + i; k < 3 + i; ++k) {
                const char c = text[k];
                unsigned digit = 0;
                if (c >= '0' && c <= '9') {
                    digit = static_cast<unsigned>(c - '0');
                } else if (c >= 'a' && c <= 'f') {
                    digit = static_cast<unsigned>(c - 'a' + 10);
                } else if (c >= 'A' && c <= 'F') {
                    digit = static_cast<unsigned>(c - 'A' + 10);
                } else {
                    return false;
                }
                // The first digit ends up as the high one: "A0" goes from 10 to 10 * 16 + 0 = 160.
                byte = byte * 16 + digit;
            }
            channels[i / 2] = static_cast<float>(byte) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }

    // A palette name is tried before hex, so an entry whose name happens to look like a hex colour
    // wins. The result is always usable: anything unrecognised, including a value that is not a
    // string, warns and becomes opaque white.
    engine::Vector4 Color(const json& value, std::string_view owner) {
        engine::Vector4 color{1.0f};
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            if (auto it = _palette.find(text); it != _palette.end()) return it->second;
            if (ParseHex(value, color)) return color;
        }
        Warn(fmt::format(
            "{}: colour {} is neither a palette name nor \"#RRGGBB[AA]\"; white is used", owner,
            engine::JsonText::Excerpt(value)));
        return engine::Vector4{1.0f};
    }

    // Reads [x, y] and leaves `out` untouched on failure. Callers rely on that in two ways: some
    // load `out` with a fallback and ignore the result, others use the value only when this
    // returns true.
    bool Vec2(const json& value, engine::Vector2& out, std::string_view owner) {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
            !value[1].is_number()) {
            Warn(fmt::format("{}: {} is not a pair of numbers; it is left out", owner,
                             engine::JsonText::Excerpt(value)));
            return false;
        }
        out = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }

    // A missing key takes the fallback silently, a wrong kind takes it with a warning. The range
    // is not checked here; a caller with a limit tests it itself, as AddState does for "length".
    float Number(const json& desc, const char* key, float fallback, std::string_view owner) {
        if (!desc.contains(key)) return fallback;
        if (!desc[key].is_number()) {
            Warn(fmt::format("{}: \"{}\" must be a number; {} is used", owner, key, fallback));
            return fallback;
        }
        return desc[key].get<float>();
    }

    // Accepts only true and false. A 0 or 1 in the file counts as the wrong kind and gives the
    // fallback, not a converted value.
    bool Flag(const json& desc, const char* key, bool fallback, std::string_view owner) {
        if (!desc.contains(key)) return fallback;
        if (!desc[key].is_boolean()) {
            Warn(fmt::format("{}: \"{}\" must be true or false", owner, key));
            return fallback;
        }
        return desc[key].get<bool>();
    }

    // --- elements

    engine::GameObject* Element(const json& desc, engine::GameObject* parent,
                                std::string_view fallbackName) {
        // Element builds one object and, by calling itself, its whole subtree. The order inside
        // matters: graphics come before the button that needs one, and the ref is registered and
        // the active flag applied only at the end. A "name" that is not a string falls back to the
        // caller's name, which is also the one warnings use.
        std::string name(fallbackName);
        if (desc.contains("name") && desc["name"].is_string())
            name = desc["name"].get<std::string>();
        engine::GameObject* object = parent->CreateChild(name);
        // An unknown key costs only a warning; the rest of the element is built as usual.
        for (const auto& [key, value] : desc.items()) {
            if (ELEMENT_KEYS.count(key) == 0)
                Warn(fmt::format("{}: unknown key \"{}\" is ignored", name, key));
        }

        // Each element gets a RectTransform, whatever its keys. Wire depends on this where it asks
        // an element for one without checking the answer.
        auto* rect = object->AddComponent<engine::RectTransform>();
        Rect(desc, *rect, name);
        // One number scales width and height alike; z stays 1.
        if (desc.contains("scale")) {
            const float s = Number(desc, "scale", 1.0f, name);
            object->transform()->SetLocalScale(engine::Vector3(s, s, 1.0f));
        }

        // The graphic a "button" on this element will target. An image is preferred to a raw image
        // when both are given, a text is not considered, and null makes Button supply an invisible
        // image.
        engine::Graphic* graphic = nullptr;
        if (const json* image = Member(desc, "image", json::value_t::object, name))
            graphic = Image(*image, object, name);
        if (const json* raw = Member(desc, "rawImage", json::value_t::object, name)) {
            auto* rawImage = object->AddComponent<engine::RawImage>();
            if (raw->contains("color")) rawImage->color = Color((*raw)["color"], name);
            rawImage->raycastTarget = Flag(*raw, "raycast", false, name);
            if (graphic == nullptr) graphic = rawImage;
        }
        if (const json* text = Member(desc, "text", json::value_t::object, name)) {
            // The text must be complete before Shadow runs, because Shadow takes over its colour.
            // A "copyOf" is only noted in _copies at this point: the text it names may stand later
            // in the file and have no ref yet.
            engine::Text* own = Text(*text, object, name);
            if (const json* shadow = Member(*text, "shadow", json::value_t::object, name))
                Shadow(*shadow, own, name);
            // A second view of a text the game writes, such as the best score on the game-over
            // card.
            if (const json* copyOf = Member(*text, "copyOf", json::value_t::string, name))
                _copies.emplace_back(object->AddComponent<TextShadow>(),
                                     copyOf->get<std::string>());
        }
        if (const json* group = Member(desc, "group", json::value_t::object, name)) {
            auto* canvasGroup = object->AddComponent<engine::CanvasGroup>();
            canvasGroup->alpha = Number(*group, "alpha", 1.0f, name);
            canvasGroup->interactable = Flag(*group, "interactable", true, name);
            canvasGroup->blocksRaycasts = Flag(*group, "blocksRaycasts", true, name);
        }
        // Comes after the image and raw image so that `graphic` is settled.
        if (const json* button = Member(desc, "button", json::value_t::object, name))
            Button(*button, object, graphic, name);
        if (const json* animator = Member(desc, "animator", json::value_t::object, name))
            Animator(*animator, object, name);
        if (Flag(desc, "hover", false, name)) object->AddComponent<MouseOverDetector>();
        if (const json* states = Member(desc, "showInStates", json::value_t::array, name))
            ShowInStates(*states, object, name);

        // A label becomes a child named exactly "Label" that fills the element. LabelOf finds
        // captions by that name, so the two must change together.
        if (const json* label = Member(desc, "label", json::value_t::object, name)) {
            engine::GameObject* child = object->CreateChild("Label");
            child->AddComponent<engine::RectTransform>()->Stretch();
            // The label is copied because the document is const and may be shared by other
            // layouts. The copy can then take MiddleCenter as its default alignment, where a plain
            // "text" would start from UpperLeft.
            json centred = *label;
            if (!centred.contains("align")) centred["align"] = "MiddleCenter";
            Text(centred, child, name + "/Label");
        }

        // Children are made in file order, after the element's own label. An entry that is not an
        // object is dropped alone, and its siblings are still built.
        if (const json* children = Member(desc, "children", json::value_t::array, name)) {
            for (const json& child : *children) {
                if (!child.is_object()) {
                    Warn(fmt::format("{}: a child must be an object; it is left out", name));
                    continue;
                }
                Element(child, object, "Element");
            }
        }

        // emplace does not replace an existing entry, so the first element to register a ref keeps
        // it. Children have registered by now, so if a parent and its child both use "score", the
        // child holds it and the parent gets the warning.
        if (desc.contains("ref")) {
            if (!desc["ref"].is_string()) {
                Warn(fmt::format("{}: \"ref\" must be a string", name));
            } else if (!_refs.emplace(desc["ref"].get<std::string>(), object).second) {
                Warn(fmt::format(
                    "{}: \"{}\" is already the ref of another element; the first is kept", name,
                    desc["ref"].get<std::string>()));
            }
        }
        // Applied last, when components, children and ref are all in place. An element that starts
        // inactive is therefore built in full, and Wire can still find it by its ref.
        object->SetActive(Flag(desc, "active", true, name));
        return object;
    }

    // Collects the named states into a GameStateVisibility component. Names are compared with what
    // ToString gives for each state, so renaming a state there also changes what the file must
    // say. An unknown name is left out with a warning and the others still count.
    void ShowInStates(const json& names, engine::GameObject* object, std::string_view owner) {
        auto* visibility = object->AddComponent<GameStateVisibility>();
        for (const json& name : names) {
            bool known = false;
            // Walks the enum by number from 0 up to GameOver. This holds only while the values are
            // contiguous and GameOver is the last; a state added after it would be reported as
            // unknown.
            for (int value = 0; value <= static_cast<int>(GameState::GameOver); ++value) {
                const auto state = static_cast<GameState>(value);
                if (name.is_string() && name.get<std::string>() == ToString(state)) {
                    visibility->states.push_back(state);
                    known = true;
                }
            }
            if (!known)
                Warn(fmt::format("{}: {} is not a game state", owner,
                                 engine::JsonText::Excerpt(name)));
        }
    }

    // Each property is set only if its pair is valid, so a bad one leaves the component's default.
    // "anchor" sets both corners and is read first, which lets "anchorMin" or "anchorMax" in the
    // same element override one of them.
    void Rect(const json& desc, engine::RectTransform& rect, std::string_view owner) {
        engine::Vector2 v;
        if (desc.contains("anchor") && Vec2(desc["anchor"], v, owner)) rect.SetAnchors(v, v);
        if (desc.contains("anchorMin") && Vec2(desc["anchorMin"], v, owner)) rect.anchorMin = v;
        if (desc.contains("anchorMax") && Vec2(desc["anchorMax"], v, owner)) rect.anchorMax = v;
        if (desc.contains("pivot") && Vec2(desc["pivot"], v, owner)) rect.pivot = v;
        if (desc.contains("pos") && Vec2(desc["pos"], v, owner)) rect.anchoredPosition = v;
        // Without a size an element fills its anchors, or its parent when the anchors meet.
        if (desc.contains("size")) {
            // A "size" that is present but malformed keeps the default size; it does not make the
            // element fill its parent as a missing one does.
            if (Vec2(desc["size"], v, owner)) rect.sizeDelta = v;
        } else {
            // With both anchors at (0.5, 0.5) and no size, the anchors become (0, 0) and (1, 1)
            // and the element covers its parent. With anchors (0, 0) and (1, 0.5) they stay, and
            // the zero sizeDelta makes it cover exactly that lower half. "pos" was set above and
            // still shifts the result.
            if (rect.anchorMin == rect.anchorMax) rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect.sizeDelta = engine::Vector2{0.0f};
        }
    }

    // The graphic is returned so that Element can pass it to Button, which turns the raycast flag
    // on whatever is set here. A plain panel that must stop taps needs "raycast": true in the
    // file.
    engine::Graphic* Image(const json& desc, engine::GameObject* object, std::string_view owner) {
        auto* image = object->AddComponent<engine::Image>();
        if (desc.contains("color")) image->color = Color(desc["color"], owner);
        image->cornerRadius = Number(desc, "radius", 0.0f, owner);
        // Only what the player may press, and the panels that shield it, take the pointer; the
        // rest lets a tap through to the steering.
        image->raycastTarget = Flag(desc, "raycast", false, owner);
        return image;
    }

    // The element's own text stays what the game writes to, but is not drawn: a dark copy
    // offset behind and a copy in its colour in place draw it, so it reads over any view.
    void Shadow(const json& desc, engine::Text* own, std::string_view owner) {
        // Vec2 leaves this offset standing if the file's own is malformed.
        engine::Vector2 offset{6.0f, -6.0f};
        if (desc.contains("offset")) Vec2(desc["offset"], offset, owner);
        const engine::Vector4 shadowColor = desc.contains("color")
                                                ? Color(desc["color"], owner)
                                                : engine::Vector4{0.0f, 0.0f, 0.0f, 0.55f};
        // The colour has to be saved before the next line clears its alpha; read afterwards, the
        // Face copy would be as invisible as the original.
        const engine::Vector4 faceColor = own->color;
        own->color.w = 0.0f;
        const std::pair<const char*, engine::Vector4> copies[] = {{"Shadow", shadowColor},
                                                                  {"Face", faceColor}};
        // Shadow is created before Face, so the coloured copy is the later sibling of the two.
        for (const auto& [copyName, color] : copies) {
            engine::GameObject* child = own->gameObject()->CreateChild(copyName);
            auto* rect = child->AddComponent<engine::RectTransform>();
            rect->Stretch();
            // Compared as a string_view because comparing two char pointers would compare
            // addresses, not letters. Only the shadow is moved; the face stays exactly over the
            // original.
            if (std::string_view(copyName) == "Shadow") rect->anchoredPosition = offset;
            auto* copy = child->AddComponent<engine::Text>();
            copy->color = color;
            copy->raycastTarget = false;
            // The copy is given nothing but a colour here. Its link to the original is `source`,
            // which points to the text the game writes.
            child->AddComponent<TextShadow>()->source = own;
        }
    }

    // Fills a Text from its description; used for an element's own text and for its label. Values
    // left out fall back to the component's own font size, to wrapping on and to not bold.
    engine::Text* Text(const json& desc, engine::GameObject* object, std::string_view owner) {
        auto* text = object->AddComponent<engine::Text>();
        if (desc.contains("value")) {
            if (desc["value"].is_string()) {
                text->text = desc["value"].get<std::string>();
            } else {
                Warn(fmt::format("{}: a text's \"value\" must be a string", owner));
            }
        }
        text->fontSize = Number(desc, "size", text->fontSize, owner);
        if (desc.contains("color")) text->color = Color(desc["color"], owner);
        text->bold = Flag(desc, "bold", false, owner);
        text->wrap = Flag(desc, "wrap", true, owner);
        // A text never takes the pointer, so a tap on a caption reaches the button beneath it.
        text->raycastTarget = false;
        text->alignment = engine::TextAnchor::UpperLeft;
        if (desc.contains("align")) {
            const json& align = desc["align"];
            // A value that is not a string goes straight to end(), because get<std::string>()
            // would throw on it. Both kinds of mistake then share the one warning below.
            auto it =
                align.is_string() ? ALIGNMENTS.find(align.get<std::string>()) : ALIGNMENTS.end();
            if (it == ALIGNMENTS.end()) {
                Warn(fmt::format("{}: alignment {} is unknown; UpperLeft is used", owner,
                                 engine::JsonText::Excerpt(align)));
            } else {
                text->alignment = it->second;
            }
        }
        return text;
    }

    // Makes the element pressable and connects its "onClick" list to the manager. A button without
    // a list is still made: it can be focused and pressed, but no operation is attached here.
    void Button(const json& desc, engine::GameObject* object, engine::Graphic* graphic,
                std::string_view owner) {
        if (graphic == nullptr) {
            // A button needs something under the pointer; an invisible one serves.
            auto* image = object->AddComponent<engine::Image>();
            image->color = engine::Vector4{0.0f};
            graphic = image;
        }
        // Overrides the false that Image or the raw image set by default; without it the pointer
        // would pass through the button.
        graphic->raycastTarget = true;
        auto* button = object->AddComponent<engine::Button>();
        button->targetGraphic = graphic;
        button->focusFirst = Flag(desc, "focusFirst", false, owner);
        const json* calls = Member(desc, "onClick", json::value_t::array, owner);
        if (calls == nullptr) return;
        // The handlers outlive this builder, which is gone once the layout is built. They
        // therefore capture a copy of the manager pointer and of the operation's name; capturing
        // _manager directly would capture `this` and leave it dangling.
        UIManager* manager = _manager;
        for (const json& call : *calls) {
            // Names are checked while building, so a misspelt operation shows up as a warning at
            // once and not only when the button is pressed. The valid ones in the same list are
            // still attached.
            if (!call.is_string() || !UIManager::IsOperation(call.get<std::string>())) {
                Warn(fmt::format(
                    "{}: {} is not an operation of the UI manager; the button leaves it out", owner,
                    engine::JsonText::Excerpt(call)));
                continue;
            }
            const std::string operation = call.get<std::string>();
            button->onClick.Add([manager, operation] { manager->RunOperation(operation); });
        }
    }

    // Sets up two components that belong together: the Animator holds the states and their timing,
    // UiAnimations holds the scale and alpha keys for them. AddState fills both under the same
    // state name.
    void Animator(const json& desc, engine::GameObject* object, std::string_view owner) {
        auto* animator = object->AddComponent<engine::Animator>();
        auto* looks = object->AddComponent<UiAnimations>();
        if (const json* states = Member(desc, "states", json::value_t::array, owner)) {
            for (const json& state : *states) {
                if (!state.is_string()) {
                    Warn(fmt::format("{}: an animator state must be a name", owner));
                    continue;
                }
                AddState(state.get<std::string>(), *animator, *looks, owner);
            }
        }
        if (desc.contains("default")) {
            if (desc["default"].is_string()) {
                const std::string state = desc["default"].get<std::string>();
                // The default need not be repeated in "states". If the list, or a "next" chain
                // from it, has already added it, it is not added again.
                if (!animator->HasState(state)) AddState(state, *animator, *looks, owner);
                animator->defaultState = state;
            } else {
                Warn(fmt::format("{}: the animator's \"default\" must be a state name", owner));
            }
        }
    }

    // Adds one state with its look and then any state it leads to. A state without a clip is still
    // registered with the animator, so code that plays it or hands over to it finds a state, just
    // one that changes nothing on screen.
    void AddState(const std::string& state, engine::Animator& animator, UiAnimations& looks,
                  std::string_view owner) {
        const json* clip =
            _animations && _animations->contains(state) ? &(*_animations)[state] : nullptr;
        if (clip == nullptr || !clip->is_object()) {
            Warn(fmt::format(
                "{}: the animation \"{}\" is not in \"animations\"; the state has no look", owner,
                state));
            animator.AddState(state);
            return;
        }
        const std::string where = fmt::format("animation \"{}\"", state);
        UiAnimations::Clip look;
        look.state = state;
        look.loop = Flag(*clip, "loop", false, where);
        // Empty means that no state follows; a "next" that is not a string is treated the same
        // way.
        std::string next;
        if (clip->contains("next") && (*clip)["next"].is_string())
            next = (*clip)["next"].get<std::string>();
        float length = Number(*clip, "length", 1.0f, where);
        // Catches 0 and negative lengths, which Number lets through because they are numbers.
        if (length <= 0.0f) {
            Warn(fmt::format("{}: \"length\" must be above 0; 1 is used", where));
            length = 1.0f;
        }
        // Either track may be missing or empty; a clip can animate scale alone or alpha alone.
        look.scale = Keys(*clip, "scale", where);
        look.alpha = Keys(*clip, "alpha", where);
        // The state is registered before its "next" is followed, and that ends a cycle. If A leads
        // to B and B back to A, A is added, then B, and then A is found already present.
        animator.AddState(state, length, look.loop, next);
        looks.clips.push_back(std::move(look));
        // The state a non-looping one hands over to needs its own look too.
        if (!next.empty() && !animator.HasState(next)) AddState(next, animator, looks, owner);
    }

    // Reads a track as [time, value] pairs. A malformed pair is skipped and reading goes on, but a
    // time that runs backwards ends the track.
    std::vector<UiAnimations::Key> Keys(const json& clip, const char* key, std::string_view owner) {
        std::vector<UiAnimations::Key> keys;
        const json* list = Member(clip, key, json::value_t::array, owner);
        if (list == nullptr) return keys;
        for (const json& pair : *list) {
            engine::Vector2 v;
            if (!Vec2(pair, v, owner)) continue;
            // Equal times are allowed, only a smaller one stops the loop: times 0, 0.5, 0.2, 0.8
            // keep the keys at 0 and 0.5 and drop both others.
            if (!keys.empty() && v.x < keys.back().time) {
                Warn(fmt::format("{}: \"{}\" keys must be in time order; the rest are left out",
                                 owner, key));
                break;
            }
            keys.push_back({v.x, v.y});
        }
        return keys;
    }

    // --- references

    engine::GameObject* Object(const std::string& ref) {
        // Finds an element by its ref and never returns null, which is why Wire can use the result
        // directly. An incomplete layout thus still gives a manager with its fields filled.
        if (auto it = _refs.find(ref); it != _refs.end()) return it->second;
        Warn(fmt::format("no element has the ref \"{}\"; an empty stand-in takes its place", ref));
        engine::GameObject* standIn = _root->CreateChild(ref + " (missing)");
        standIn->AddComponent<engine::RectTransform>();
        standIn->SetActive(false);
        _refs.emplace(ref, standIn);
        return standIn;
    }

    template <class T>
    T* Attached(const std::string& ref) {
        engine::GameObject* object = Object(ref);
        if (T* part = object->GetComponent<T>()) return part;
        const char* kind = std::is_same_v<T, engine::Text>     ? "text"
                           : std::is_same_v<T, engine::Button> ? "button"
                                                               : "raw image";
        Warn(fmt::format("the element with the ref \"{}\" has no {}; an empty one is added", ref,
                         kind));
        return object->AddComponent<T>();
    }

    // The caption a "label" gave the element; an element without one gets an empty stand-in.
    engine::Text* LabelOf(engine::GameObject& object) {
        if (engine::Transform* label = object.transform()->Find("Label")) {
            if (auto* text = label->gameObject()->GetComponent<engine::Text>()) return text;
        }
        Warn(
            fmt::format("{}: the element has no \"label\"; its caption is not shown", object.name));
        engine::GameObject* standIn = object.CreateChild("Label (missing)");
        standIn->AddComponent<engine::RectTransform>();
        return standIn->AddComponent<engine::Text>();
    }

    // Connects the built elements to the manager and the screen controllers. The strings are the
    // refs the layout file must define, so a ref renamed in the file has to be renamed here as
    // well. Object is used where the whole element is wanted, Attached where one of its components
    // is.
    void Wire() {
        UIManager& ui = *_manager;
        ui.mainCanvas = Object("mainCanvas");
        ui.characterSelectionUI = Object("characterSelectionUI");
        ui.instruction = Object("instruction");
        ui.header = Object("header");
        ui.title = Object("title");
        ui.score = Attached<engine::Text>("score");
        ui.bestScore = Attached<engine::Text>("bestScore");
        ui.coinText = Attached<engine::Text>("coinText");
        ui.newBestScore = Object("newBestScore");
        ui.playBtn = Object("playBtn");
        ui.characterSelectBtn = Object("characterSelectBtn");
        ui.menuButtons = Object("menuButtons");
        ui.dailyRewardBtn = Object("dailyRewardBtn");
        ui.dailyRewardBtnText = Attached<engine::Text>("dailyRewardBtnText");
        ui.limitTimeText = Attached<engine::Text>("limitTimeText");
        ui.settingsNotice = Attached<engine::Text>("settingsNotice");
        ui.rewardUI = Object("rewardUI");
        ui.settingsUI = Object("settingsUI");
        ui.soundOnBtn = Object("soundOnBtn");
        ui.soundOffBtn = Object("soundOffBtn");
        ui.musicOnBtn = Object("musicOnBtn");
        ui.musicOffBtn = Object("musicOffBtn");
        ui.vehicleMark = Object("vehicleMark");
        ui.vehiclePreviewMark = Object("vehiclePreviewMark");
        ui.leaderboardBtn = Object("leaderboardBtn");
        ui.shareUI = Object("shareUI");

        // This controller and the share one sit on their own panels, whereas the leaderboard,
        // toast, pause and ad controllers further down sit on the root.
        auto* reward = ui.rewardUI->AddComponent<RewardUIController>();
        reward->animatedGiftBox = Object("animatedGiftBox")->transform();
        reward->congratsText = Object("congratsText");
        reward->sunburst = Object("sunburst");
        reward->reward = Object("reward");
        reward->rewardText = Attached<engine::Text>("rewardText");

        auto* share = ui.shareUI->AddComponent<ShareUIController>();
        share->container = Object("shareContainer");
        share->modal = Object("shareModal");
        share->staticImage = Attached<engine::Image>("staticImage");
        share->noImageMsg = Object("noImageMsg");
        share->clipPlayer = Object("clipPlayer");
        share->noClipMsg = Object("noClipMsg");
        share->toolbar = Object("shareToolbar");
        share->statusbar = Object("shareStatusbar");
        share->gifButton = Attached<engine::Button>("gifBtn");
        share->pngButton = Attached<engine::Button>("pngBtn");
        share->giphyLogo = Object("shareClipLogo");
        share->causeText = Attached<engine::Text>("causeText");
        ui.shareUIController = share;

        auto* board = _root->AddComponent<LeaderboardUIController>();
        board->panel = Object("leaderboardUI");
        board->rankText = Attached<engine::Text>("leaderboardRank");
        // The three score columns differ only in the middle of their refs, so these are put
        // together: "leaderboard" + "Own" + "Left" gives "leaderboardOwnLeft". The pointers lead
        // into the board itself, so the loop fills its columns in place.
        for (auto [columns, name] :
             {std::pair{&board->allTime, "AllTime"}, std::pair{&board->today, "Today"},
              std::pair{&board->ownLatest, "Own"}}) {
            const std::string prefix = std::string("leaderboard") + name;
            columns->left = Attached<engine::Text>(prefix + "Left");
            columns->middle = Attached<engine::Text>(prefix + "Middle");
            columns->right = Attached<engine::Text>(prefix + "Right");
        }
        ui.leaderboardUIController = board;

        auto* toast = _root->AddComponent<Toast>();
        toast->panel = Object("toast");
        toast->message = Attached<engine::Text>("toastMessage");
        toast->bubble = Attached<engine::RectTransform>("toastBubble");

        auto* hint = _root->AddComponent<SteeringHint>();
        hint->hint = Object("steeringHint");
        hint->arrow = Attached<engine::Text>("steeringHintArrow");

        // The death's flash sits on the always-active root and drives its full-screen image.
        auto* flash = _root->AddComponent<HitFlash>();
        // GetComponent is used on purpose where Attached would add an image: an element without
        // one leaves this field null.
        flash->image = Object("hitFlash")->GetComponent<engine::Image>();
        if (flash->image == nullptr) Warn("the element with the ref \"hitFlash\" has no image");

        auto* dialog = Object("confirmDialog")->AddComponent<ConfirmDialog>();
        dialog->titleText = Attached<engine::Text>("confirmDialogTitle");
        dialog->messageText = Attached<engine::Text>("confirmDialogMessage");
        dialog->confirmBtn = Attached<engine::Button>("confirmDialogConfirmBtn");
        dialog->cancelBtn = Attached<engine::Button>("confirmDialogCancelBtn");
        // Must follow the two button lines above, since the captions are looked up on the buttons'
        // own objects. Attached guarantees that the buttons are not null.
        dialog->confirmLabel = LabelOf(*dialog->confirmBtn->gameObject());
        dialog->cancelLabel = LabelOf(*dialog->cancelBtn->gameObject());
        ui.confirmDialog = dialog;
        ui.backButtonHandler = _root->AddComponent<AndroidBackButtonHandler>();

        ui.pauseUI = Object("pauseUI");
        ui.pauseCountIn = Object("pauseCountIn");
        auto* pause = _root->AddComponent<PauseUIController>();
        // The manager and the controller hold the same two objects, so the card and count-in must
        // be resolved into `ui` first.
        pause->pauseCard = ui.pauseUI;
        pause->countIn = ui.pauseCountIn;
        pause->countInText = Attached<engine::Text>("pauseCountInText");
        ui.pauseUIController = pause;

        auto* ads = _root->AddComponent<AdScreenController>();
        ads->screen = Object("adScreen");
        ads->interstitialCard = Object("interstitialCard");
        ads->interstitialKicker = Attached<engine::Text>("interstitialKicker");
        ads->interstitialHeadline = Attached<engine::Text>("interstitialHeadline");
        ads->interstitialBody = Attached<engine::Text>("interstitialBody");
        ads->closeCountdown = Attached<engine::Text>("interstitialCloseCountdown");
        ads->closeBtn = Object("interstitialCloseBtn");
        ads->interstitialFigure =
            Object("interstitialFigure")->GetComponent<engine::RectTransform>();
        ads->videoCard = Object("videoCard");
        ads->videoTitle = Attached<engine::Text>("videoTitle");
        ads->videoCountdown = Attached<engine::Text>("videoCountdown");
        ads->skipCountdown = Attached<engine::Text>("videoSkipCountdown");
        ads->skipBtn = Object("videoSkipBtn");
        ads->videoProgress = Object("videoProgress")->GetComponent<engine::RectTransform>();
        ads->videoRunner = Object("videoRunner")->GetComponent<engine::RectTransform>();
        ads->videoZombie = Object("videoZombie")->GetComponent<engine::RectTransform>();
        ads->videoStreet = Object("videoStreet")->GetComponent<engine::RectTransform>();
        ads->videoSky = Object("videoSky")->GetComponent<engine::Image>();
        ui.adScreen = ads;

        // By now each element has been built, so a copy may refer to a text that comes later in
        // the file than itself. Here followStyle is switched off, unlike for the copies that
        // Shadow makes, which keep the component's default.
        for (const auto& [copy, ref] : _copies) {
            copy->source = Attached<engine::Text>(ref);
            copy->followStyle = false;
        }
    }

    // The carousel is a 3D object of its own, off until the character-selection screen shows;
    // the scene gives it its places, sky and camera (content/CarouselRig).
    void WireCarousel(engine::World& world) {
        // The carousel is made beside the UI root, not under it, and is already inactive when the
        // scroller is added. Its texts and buttons still come from the layout, through the same
        // refs.
        engine::GameObject* carousel = world.CreateGameObject("CharacterCarousel");
        carousel->SetActive(false);
        auto* scroller = carousel->AddComponent<CharacterScroller>();
        scroller->totalGold = Attached<engine::Text>("totalGold");
        scroller->confirmButton = Object("confirmButton");
        scroller->disabedConfirmButton = Object("disabedConfirmButton");
        scroller->humanOwnedText = Object("humanOwnedText");
        scroller->humanPriceText = Attached<engine::Text>("humanPriceText");
        // The price label's parent is the group the carousel hides; a stand-in gets a group of its
        // own rather than hiding the whole screen root.
        if (scroller->humanPriceText->transform()->parent() == _root->transform()) {
            engine::GameObject* group = _root->CreateChild("PriceGroup (missing)");
            group->AddComponent<engine::RectTransform>();
            scroller->humanPriceText->transform()->SetParent(group->transform());
        }
        scroller->humanUnlockButton = Object("humanUnlockButton");
        scroller->humanLockButton = Object("humanLockButton");
        scroller->vehicleUnlockButton = Object("vehicleUnlockButton");
        _manager->characterScroller = scroller;
    }

    // Not owned. UiLayout::Build keeps the document alive for as long as the builder exists.
    const json& _document;
    std::string _origin;
    bool _report;
    std::map<std::string, engine::Vector4, std::less<>> _palette;
    const json* _animations = nullptr;
    std::map<std::string, engine::GameObject*, std::less<>> _refs;
    // Each "copyOf" component with the ref it should follow, waiting for the end of Wire to be
    // resolved.
    std::vector<std::pair<TextShadow*, std::string>> _copies;
    // Set at the start of Build, before any element; Button and both wiring steps use it
    // unchecked.
    UIManager* _manager = nullptr;
    engine::GameObject* _root = nullptr;
};

}  // namespace

std::filesystem::path UiLayout::DefaultFile() {
    return AssetPaths::File(FILE_NAME);
}

// Reads the whole file and hands it to Parse. A file that cannot be opened gives the built-in
// layout after a warning, so the caller gets a layout that can be built either way. Later warnings
// name the file without its folder.
UiLayout UiLayout::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogWarning(
            fmt::format("UI: cannot read {}; using the built-in layout", file.string()));
        return BuiltIn();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

// Text that is not valid JSON, or whose top level is not an object, is replaced as a whole by the
// built-in layout; the two are never mixed. Mistakes further inside are not looked for here: the
// builder reports them and works around them one by one.
UiLayout UiLayout::Parse(const std::string& text, const std::string& origin) {
    engine::JsonText document = engine::JsonText::Parse(text);
    // Notes are logged before the result is judged, so they appear even when the text is then
    // rejected.
    for (const std::string& note : document.notes)
        engine::Debug::LogWarning(fmt::format("UI: {}: {}", origin, note));
    if (!document.ok() || !document.value.is_object()) {
        engine::Debug::LogWarning(
            fmt::format("UI: {} {}; using the built-in layout", origin,
                        document.ok() ? "is not a JSON object"
                                      : fmt::format("is not valid JSON ({})", document.error)));
        return BuiltIn();
    }
    UiLayout layout;
    layout._origin = origin;
    // The document is moved, not copied, into a shared pointer to const: copies of the layout
    // share it and no build can alter it.
    layout._document = std::make_shared<const json>(std::move(document.value));
    return layout;
}

UiLayout UiLayout::BuiltIn() {
    // Read once a process: every layout that falls back shares the one document, which
    // nothing changes.
    static const std::shared_ptr<const json> DOCUMENT = [] {
        static const char* const TEXT =
#include "content/BuiltInUiLayout.inc"
            ;
        engine::JsonText document = engine::JsonText::Parse(TEXT);
        // A check and not a warning, because this layout is itself the fallback and there is
        // nothing further to fall back to.
        UA_CHECK(
            document.ok() && document.value.is_object(),
            "assets/ui_layout.json, compiled in as the built-in layout, must be a JSON object");
        return std::make_shared<const json>(std::move(document.value));
    }();
    UiLayout layout;
    layout._origin = "the built-in layout";
    layout._document = DOCUMENT;
    return layout;
}

// May be called repeatedly, and each call makes a new set of objects in the given world. Only the
// first reports the layout's problems: the builder takes its own copy of the flag when
// constructed, so setting the flag before the build runs does not silence that build.
UIManager* UiLayout::Build(engine::World& world) const {
    const json empty = json::object();
    Builder builder(_document ? *_document : empty, _origin, !*_reported);
    *_reported = true;
    return builder.Build(world);
}

}  // namespace content
