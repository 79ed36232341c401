// A box model: named parts, each a pivot and a list of coloured boxes, read from a JSON file.
#include "engine/render/Model.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"
#include "engine/files/JsonText.h"

namespace engine {
namespace {

// A box this low lies under the blob shadows; anything taller would hide them.
constexpr float GROUND_MAX_TOP = 0.3f;
// Needed beside the top limit: a box 2 high with its top at 0.1 passes that one, yet it is a solid
// body and not a thin layer of ground.
constexpr float GROUND_MAX_HEIGHT = 0.6f;
// Wider than the largest house or vehicle: a piece of land, whose shadow would darken the road.
constexpr float SHADOW_MAX_SPAN = 12.0f;

// Carries one message from the check that failed up through Parse to FromJson, which logs it. A
// single bad box therefore discards the whole model.
struct ParseError {
    std::string what;
};

// A missing key throws too, so for an optional vector the caller must test for the key first, as
// Parse does with "pivot".
glm::vec3 ReadVec3(const nlohmann::json& j, const char* key, const std::string& where) {
    const auto it = j.find(key);
    if (it == j.end()) throw ParseError{fmt::format("{} has no \"{}\"", where, key)};
    if (!it->is_array() || it->size() != 3) {
        throw ParseError{fmt::format("{}: \"{}\" must be an array of 3 numbers", where, key)};
    }
    glm::vec3 v{0.0f};
    for (int i = 0; i < 3; ++i) {
        const auto& e = (*it)[static_cast<size_t>(i)];
        if (!e.is_number()) {
            throw ParseError{fmt::format("{}: \"{}\" must be an array of 3 numbers", where, key)};
        }
        v[i] = e.get<float>();
    }
    return v;
}

// Returns -1 for a character that is no hex digit, which lets ReadColor test both digits before it
// combines them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

glm::vec4 ReadColor(const nlohmann::json& j, const std::string& where) {
    const auto it = j.find("color");
    if (it == j.end()) throw ParseError{fmt::format("{} has no \"color\"", where)};
    if (!it->is_string()) throw ParseError{fmt::format("{}: \"color\" must be \"#rrggbb\"", where)};
    const std::string s = it->get<std::string>();
    if (s.size() != 7 || s[0] != '#') {
        throw ParseError{fmt::format("{}: colour \"{}\" is not \"#rrggbb\"", where, s)};
    }
    // The text holds no alpha, so alpha stays 1 and the loop fills only red, green and blue.
    glm::vec4 c{1.0f};
    for (int i = 0; i < 3; ++i) {
        // Channel i has its digits at 1 + 2i and 2 + 2i. In "#ff8000" channel 1 reads '8' and '0',
        // so 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        const int hi = HexDigit(s[static_cast<size_t>(1 + 2 * i)]);
        const int lo = HexDigit(s[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) {
            throw ParseError{fmt::format("{}: colour \"{}\" is not \"#rrggbb\"", where, s)};
        }
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return c;
}

// Checks and builds in one pass, throwing at the first fault. Parts keep their order in the file,
// because BoxBatch matches a PartPose to its part by index.
Model Parse(const nlohmann::json& root, std::string_view source) {
    if (!root.is_object()) throw ParseError{"the file is not a JSON object"};
    Model model;
    if (const auto it = root.find("name"); it != root.end()) {
        if (!it->is_string()) throw ParseError{"\"name\" must be a string"};
        model.name = it->get<std::string>();
    } else {
        // Without a name in the JSON the source path supplies it: "models/car.json" gives "car".
        model.name = std::filesystem::path(std::string(source)).stem().string();
    }
    const auto parts = root.find("parts");
    if (parts == root.end() || !parts->is_array()) throw ParseError{"\"parts\" must be an array"};
    for (size_t p = 0; p < parts->size(); ++p) {
        const auto& jp = (*parts)[p];
        const std::string where = fmt::format("part {}", p);
        if (!jp.is_object()) throw ParseError{where + " is not an object"};
        ModelPart part;
        // Unlike the model's name, a part name of the wrong type is passed over without an error,
        // and the part keeps its default name.
        if (const auto it = jp.find("name"); it != jp.end() && it->is_string()) {
            part.name = it->get<std::string>();
        }
        part.pivot = jp.contains("pivot") ? ReadVec3(jp, "pivot", where) : glm::vec3(0.0f);
        const auto boxes = jp.find("boxes");
        if (boxes == jp.end() || !boxes->is_array()) {
            throw ParseError{where + ": \"boxes\" must be an array"};
        }
        for (size_t b = 0; b < boxes->size(); ++b) {
            const auto& jb = (*boxes)[b];
            const std::string boxWhere = fmt::format("part \"{}\" box {}", part.name, b);
            if (!jb.is_object()) throw ParseError{boxWhere + " is not an object"};
            ModelBox box;
            box.center = ReadVec3(jb, "center", boxWhere);
            box.size = ReadVec3(jb, "size", boxWhere);
            // Zero is accepted: BoxBatch skips such a box when drawing, though UpdateBounds still
            // counts it.
            if (box.size.x < 0.0f || box.size.y < 0.0f || box.size.z < 0.0f) {
                throw ParseError{boxWhere + ": a size is negative"};
            }
            box.color = ReadColor(jb, boxWhere);
            // Only the name is stored here; the materialId that BoxBatch reads is left at its
            // default.
            if (const auto it = jb.find("material"); it != jb.end()) {
                if (!it->is_string())
                    throw ParseError{boxWhere + ": \"material\" must be a string"};
                box.material = it->get<std::string>();
            }
            part.boxes.push_back(std::move(box));
        }
        model.parts.push_back(std::move(part));
    }
    // Must come after the last part is added, since it also sets the ground flag of each box.
    model.UpdateBounds();
    return model;
}

}  // namespace

// Malformed text, a wrong type and a failed check all end the same way: a warning naming the
// source, then a model with a name and no parts, so the caller needs no error path for them.
Model Model::FromJson(std::string_view text, std::string_view source) {
    const JsonText document = JsonText::Parse(text);
    // Notes are logged even when the document parses well.
    for (const std::string& note : document.notes)
        Debug::LogWarning(fmt::format("MODEL: {}: {}", source, note));
    try {
        if (document.ok()) return Parse(document.value, source);
        Debug::LogWarning(fmt::format("MODEL: {}: not valid JSON ({})", source, document.error));
    } catch (const nlohmann::json::exception& e) {
        Debug::LogWarning(fmt::format("MODEL: {}: not valid JSON ({})", source, e.what()));
    } catch (const ParseError& e) {
        Debug::LogWarning(fmt::format("MODEL: {}: {}", source, e.what));
    }
    // Reached only after a failure; whatever Parse had built by then is gone with its local model.
    Model empty;
    empty.name = std::filesystem::path(std::string(source)).stem().string();
    return empty;
}

Model Model::Load(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogWarning(fmt::format("MODEL: {}: cannot be read", file.string()));
        Model empty;
        empty.name = file.stem().string();
        return empty;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), file.string());
}

// Compares names in part order, so the first of two equal names wins; -1 means no match.
int Model::FindPart(std::string_view partName) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name == partName) return static_cast<int>(i);
    }
    return -1;
}

size_t Model::BoxCount() const {
    size_t n = 0;
    for (const auto& part : parts) n += part.boxes.size();
    return n;
}

// Derives the bounds, shadow area and ground flags from the parts, so it must run again after a
// box or pivot changes. The first pass finds the corners, the second the radius, which needs the
// finished centre. With no boxes everything ends at zero and both flags are false.
void Model::UpdateBounds() {
    bool any = false;
    bool anyStanding = false;
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
    glm::vec3 standLo{0.0f};
    glm::vec3 standHi{0.0f};
    for (auto& part : parts) {
        for (auto& box : part.boxes) {
            const glm::vec3 a = box.center - box.size * 0.5f;
            const glm::vec3 b = box.center + box.size * 0.5f;
            // The first box seeds the corners. Starting from the zero vector would pull the origin
            // into the bounds of a model that lies away from it.
            lo = any ? glm::min(lo, a) : a;
            hi = any ? glm::max(hi, b) : b;
            any = true;
            // With centre y 0.05, a height of 0.3 puts the top at 0.2 and the box is ground; a
            // height of 0.7 puts it at 0.4 and the box stands.
            box.ground = b.y <= GROUND_MAX_TOP && box.size.y <= GROUND_MAX_HEIGHT;
            if (!box.ground) {
                standLo = anyStanding ? glm::min(standLo, a) : a;
                standHi = anyStanding ? glm::max(standHi, b) : b;
                anyStanding = true;
            }
        }
    }
    // Only standing boxes count here, so a wide flat base does not widen the shadow.
    _shadowMin = standLo;
    _shadowMax = standHi;
    // Testing for any box keeps a model without boxes from counting as flat.
    _flat = any && !anyStanding;
    _castsShadow =
        anyStanding && std::max(standHi.x - standLo.x, standHi.z - standLo.z) <= SHADOW_MAX_SPAN;
    _boundsMin = lo;
    _boundsMax = hi;
    _boundsCenter = (lo + hi) * 0.5f;
    // A posed part turns about its pivot, so it stays inside the sphere about the pivot through
    // its farthest corner; the model's sphere holds every such sphere.
    float radius = glm::length(hi - lo) * 0.5f;
    for (const auto& part : parts) {
        float reach = 0.0f;
        for (const auto& box : part.boxes) {
            // Distance to the centre plus half the diagonal is never less than the distance to the
            // farthest corner. A box of size (2, 2, 1) centred 3 from the pivot gives 3 + 1.5 =
            // 4.5.
            reach = std::max(reach,
                             glm::length(box.center - part.pivot) + glm::length(box.size) * 0.5f);
        }
        // A part without boxes has no reach, and its pivot alone must not enlarge the sphere.
        if (reach > 0.0f)
            radius = std::max(radius, glm::length(part.pivot - _boundsCenter) + reach);
    }
    _boundsRadius = radius;
}

}  // namespace engine
