// The street's tuning, read from assets/tuning.json.
#include "content/Tuning.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "content/AssetPaths.h"
#include "engine/Log.h"
#include "engine/files/JsonText.h"

namespace content {
namespace {

using nlohmann::json;

// Turns JSON text into a Tuning, one value at a time. VisitAll holds the list of keys and calls a
// visitor with each dotted key, the field it belongs to and the limits, if there are some.
// FileReader looks the key up with At, checks the value and writes the field, while
// MissingCollector only notes keys that are absent. Load reads a file and passes its text to
// Parse, which starts from a default Tuning, so a value that is absent or refused keeps its
// built-in setting. Parse and Load report problems as warnings and still return a usable Tuning.
void Warn(std::string_view what) {
    engine::Debug::LogWarning(fmt::format("TUNING: {}", what));
}

// Walks every value of a Tuning with its dotted key; the readers below are the two visitors.
template <class Visitor>
void VisitAll(Tuning& t, Visitor& v) {
    // The numbers after a field are the lowest and highest accepted values, both included, so
    // wallNumber can be 2 or 3. A float given one number has only a lower limit of its own and
    // takes the reader's default for the upper. A new tuning field needs a line in this function,
    // which makes it known to both visitors at once.
    v("street.wallNumber", t.street.wallNumber, 2, 3);
    v("street.wallSize", t.street.wallSize, 1.0f);
    v("street.yLandSize", t.street.yLandSize, 1.0f);
    v("street.xLandSize", t.street.xLandSize, 1.0f);
    v("street.houseNumberInOneWall", t.street.houseNumberInOneWall, 0.0f, 4.0f);
    v("street.houseDistance", t.street.houseDistance, 0.0f);
    v("street.zombieNumber", t.street.zombieNumber, 0, 1000);
    v("street.zombieSpeed", t.street.zombieSpeed, 0.0f);
    v("street.detectRangeToZombie", t.street.detectRangeToZombie, 0.0f);
    v("street.embarkZombieNumber", t.street.embarkZombieNumber, 0.0f);
    v("street.embarkBrokenCarNumber", t.street.embarkBrokenCarNumber, 0, 100);
    v("street.carPercent", t.street.carPercent);

    // A reference, as are the shorter names further down, so that what the visitor writes lands in
    // t itself.
    StreetTable& s = t.street.table;
    v("street.upEnd.cornerZ", s.upEnd.cornerZ);
    v("street.downEnd.cornerZ", s.downEnd.cornerZ);
    v("street.downEnd.wrapMargin", s.downEnd.wrapMargin);
    v("street.rightEnd.corner", s.rightEnd.corner);
    v("street.leftEnd.corner", s.leftEnd.corner);
    // The pairs hold pointers to the turns, so the loop writes into the table although the pairs
    // themselves are const.
    const std::pair<const char*, StreetTable::VerticalTurn*> verticalTurns[] = {
        {"rightToUp", &s.rightToUp},
        {"rightToDown", &s.rightToDown},
        {"leftToDown", &s.leftToDown}};
    for (const auto& [name, turn] : verticalTurns) {
        // The name completes the key: "rightToUp" gives "street.rightToUp.leftWall" and
        // "street.rightToUp.land".
        const std::string key = std::string("street.") + name;
        v(key + ".leftWall", turn->leftWall);
        v(key + ".land", turn->land);
    }
    const std::pair<const char*, StreetTable::HorizontalTurn*> horizontalTurns[] = {
        {"toRight", &s.toRight}, {"toLeft", &s.toLeft}};
    for (const auto& [name, turn] : horizontalTurns) {
        const std::string key = std::string("street.") + name;
        v(key + ".upWall", turn->upWall);
        v(key + ".land", turn->land);
    }
    v("street.pairs.rightWall", s.pairs.rightWall);
    v("street.pairs.downWall", s.pairs.downWall);
    const std::pair<const char*, StreetTable::Threshold*> thresholds[] = {
        {"up", &s.recycle.up},
        {"down", &s.recycle.down},
        {"right", &s.recycle.right},
        {"left", &s.recycle.left}};
    for (const auto& [name, threshold] : thresholds) {
        // For "up" this gives "street.recycle.up.onFoot" and "street.recycle.up.driving".
        const std::string key = std::string("street.recycle.") + name;
        v(key + ".onFoot", threshold->onFoot);
        v(key + ".driving", threshold->driving);
    }
    v("street.startArea.mainHouseViewportY", s.startArea.mainHouseViewportY);
    v("street.startArea.firstLandViewportY", s.startArea.firstLandViewportY);
    v("street.tidying.verticalClearX", s.tidying.verticalClearX, 0.0f);
    v("street.tidying.horizontalClearZ", s.tidying.horizontalClearZ, 0.0f);

    v("player.maxSpeed", t.player.maxSpeed, 0.0f);
    v("player.maxSpeedFactor", t.player.maxSpeedFactor, 0.0f);
    v("player.increaseSpeedFactor", t.player.increaseSpeedFactor, 0.0f);

    v("gameConfig.isLive", t.gameConfig.isLive);
    v("gameConfig.maxSpeed", t.gameConfig.maxSpeed, 0.0f);
    v("gameConfig.maxSpeedFactor", t.gameConfig.maxSpeedFactor, 0.0f);
    v("gameConfig.increaseSpeedFactor", t.gameConfig.increaseSpeedFactor, 0.0f);
    v("gameConfig.zombieSpeed", t.gameConfig.zombieSpeed, 0.0f);
    v("gameConfig.detectRangeToZombie", t.gameConfig.detectRangeToZombie, 0.0f);
    v("gameConfig.embarkZombieNumber", t.gameConfig.embarkZombieNumber, 0.0f);
    v("gameConfig.carPercent", t.gameConfig.carPercent);

    // Kept away from 0 and 180 degrees, where a perspective view has no usable width.
    v("camera.fieldOfView", t.camera.fieldOfView, 1.0f, 179.0f);
    v("camera.pitch", t.camera.pitch, -90.0f, 90.0f);
    v("camera.height", t.camera.height, 0.0f);
    v("camera.behindStartLine", t.camera.behindStartLine);
    v("camera.fixedAspect", t.camera.fixedAspect, 0.0f);
    // A perspective projection needs its near plane in front of the eye, so zero is refused.
    v("camera.nearClip", t.camera.nearClip, 0.001f);
    v("camera.farClip", t.camera.farClip, 1.0f);
    v("camera.fogStart", t.camera.fogStart, 0.0f);
    v("camera.fogEnd", t.camera.fogEnd, 0.0f);

    v("colliders.bottom", t.colliders.bottom);
    v("colliders.top", t.colliders.top);

    // Rectangles and lists of them are passed without limits because ReadRect checks their order
    // and size itself.
    v("verticalLand.rect", t.verticalLand.rect);
    v("verticalLand.kerbs", t.verticalLand.kerbs);
    v("horizontalLand.rect", t.horizontalLand.rect);
    v("horizontalLand.kerbs", t.horizontalLand.kerbs);

    v("houses.lotWidth", t.houses.lotWidth, 0.1f);
    v("houses.lotDepth", t.houses.lotDepth, 0.1f);
    v("wreckWords", t.wreckWords);
    v("wreckSkews", t.wreckSkews, -30.0f, 30.0f);
    v("zombieContactShare", t.zombieContactShare, 0.1f, 1.0f);

    const std::pair<const char*, Tuning::Wall*> walls[] = {
        {"verticalLeftWall", &t.verticalLeftWall},
        {"verticalRightWall", &t.verticalRightWall},
        {"upWall", &t.upWall},
        {"downWall", &t.downWall}};
    for (const auto& [name, wall] : walls) {
        // These sections sit at the top level of the file, so the name alone is the prefix, as in
        // "upWall.anchor".
        const std::string key(name);
        v(key + ".segment", wall->segment);
        v(key + ".anchor", wall->anchor);
        v(key + ".zombiePoint", wall->zombiePoint);
    }

    Tuning::FirstLand& f = t.verticalFirstLand;
    v("verticalFirstLand.position", f.position);
    v("verticalFirstLand.land", f.land);
    v("verticalFirstLand.kerbs", f.kerbs);
    v("verticalFirstLand.startBuildings", f.startBuildings);
    v("verticalFirstLand.startLine", f.startLine);
    v("verticalFirstLand.mainHouse", f.mainHouse);
    v("verticalFirstLand.mainHouseFootprint", f.mainHouseFootprint);
    v("verticalFirstLand.leftWall", f.leftWall);
    v("verticalFirstLand.rightWall", f.rightWall);

    Tuning::HorizontalCorner& h = t.horizontalFirstLand;
    v("horizontalFirstLand.junction", h.junction);
    v("horizontalFirstLand.southSpur", h.southSpur);
    v("horizontalFirstLand.marker", h.marker);
    v("horizontalFirstLand.leftAnchor", h.leftAnchor);
    v("horizontalFirstLand.rightAnchor", h.rightAnchor);
    v("horizontalFirstLand.rightWall", h.rightWall);
    v("horizontalFirstLand.leftWall", h.leftWall);
    v("horizontalFirstLand.extraLand", h.extraLand);
    v("horizontalFirstLand.extraLeftWall", h.extraLeftWall);
    v("horizontalFirstLand.extraRightWall", h.extraRightWall);
    v("horizontalFirstLand.extraKerbs", h.extraKerbs);
    v("horizontalFirstLand.blocks", h.blocks);
    v("horizontalFirstLand.kerbs", h.kerbs);
    v("horizontalFirstLand.northMouthKerb", h.northMouthKerb);

    Tuning::DiagonalCorner& d = t.verticalDiagonalLand;
    v("verticalDiagonalLand.band", d.band);
    v("verticalDiagonalLand.road", d.road);
    v("verticalDiagonalLand.marker", d.marker);
    v("verticalDiagonalLand.downAnchor", d.downAnchor);
    v("verticalDiagonalLand.upAnchor", d.upAnchor);
    v("verticalDiagonalLand.rightWall", d.rightWall);
    v("verticalDiagonalLand.leftWall", d.leftWall);
    v("verticalDiagonalLand.blocks", d.blocks);
    v("verticalDiagonalLand.kerbs", d.kerbs);

    v("roads.crossingDrop", t.roads.crossingDrop, 0.0f, 0.19f);
    v("roads.mouth", t.roads.mouth, 0.0f);

    v("ground.y", t.ground.y);
    v("ground.size", t.ground.size, 1.0f);
    v("ground.tile", t.ground.tile, 1.0f);
}

// The value at a dotted key, or null.
const json* At(const json& root, std::string_view key) {
    // Goes one level down per part of the key: "street.upEnd.cornerZ" visits street, then upEnd,
    // then cornerZ. The result points into root and is valid only as long as root is. A JSON null
    // in the file is a found value, not a missing one, so it is refused later for its type.
    const json* node = &root;
    while (!key.empty()) {
        const size_t dot = key.find('.');
        // Without a dot the position is npos, and substr then takes the whole remaining key.
        const std::string part(key.substr(0, dot));
        // A plain value where a section is expected ends the search: with "street" set to 5, each
        // key below it counts as missing.
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        // After the last part the key becomes empty, which ends the loop with node on the value.
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return node;
}

// Accepts whole numbers as well, so 3 reads as 3.0. On failure out is left as it was.
bool ReadFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

// The street's pieces measure tens of units; a rectangle past this would be filled with
// millions of houses and kerbs, so it is refused like any other value out of range.
constexpr float RECT_LIMIT = 1000.0f;
// Lists of rectangles and blocks: a corner holds a handful.
constexpr size_t MOST_RECTS = 64;

bool ReadRect(const json& j, GroundRect& out) {
    // Filled separately and copied to out only after the checks, so a refused rectangle leaves out
    // unchanged. The order is x0, x1, z0, z1: [-4, 4, 0, 20] is 8 wide and 20 deep, while [4, 4,
    // 0, 20] has no width and is refused.
    GroundRect r;
    if (!j.is_array() || j.size() != 4 || !ReadFloat(j[0], r.x0) || !ReadFloat(j[1], r.x1) ||
        !ReadFloat(j[2], r.z0) || !ReadFloat(j[3], r.z1) || r.x1 <= r.x0 || r.z1 <= r.z0) {
        return false;
    }
    for (const float v : {r.x0, r.x1, r.z0, r.z1}) {
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too. Exactly 1000 or -1000 is still accepted.
        if (!(std::abs(v) <= RECT_LIMIT)) return false;
    }
    out = r;
    return true;
}

// Reads the file's values over the built-in ones, warning about each value it cannot use.
class FileReader {
  public:
    // Keeps references to both arguments, so the document and the origin must outlive the reader.
    FileReader(const json& root, const std::string& origin) : _root(root), _origin(origin) {}

    // A missing key gives a null j, which skips both the check and the assignment; Find has
    // already warned. The value is read into v first, so out changes only once the limits are
    // passed.
    void operator()(const std::string& key, float& out, float lo = -1e9f, float hi = 1e9f) {
        const json* j = Find(key);
        float v = 0.0f;
        if (j && (!ReadFloat(*j, v) || v < lo || v > hi))
            return Bad(key, fmt::format("a number from {} to {}", lo, hi));
        if (j) out = v;
    }
    void operator()(const std::string& key, int& out, int lo, int hi) {
        const json* j = Find(key);
        // The type is tested first because get<int> throws on a value such as a string. A number
        // written as 3.0 is a float in JSON and is refused here.
        if (j && (!j->is_number_integer() || j->get<int>() < lo || j->get<int>() > hi)) {
            return Bad(key, fmt::format("a whole number from {} to {}", lo, hi));
        }
        if (j) out = j->get<int>();
    }
    void operator()(const std::string& key, bool& out) {
        const json* j = Find(key);
        // Only the JSON words true and false pass; 0, 1 and quoted words do not.
        if (j && !j->is_boolean()) return Bad(key, "true or false");
        if (j) out = j->get<bool>();
    }
    // The built-in list sets the required length: if it has five weights, a list of four or six is
    // refused as a whole. Out is compared before it is replaced, so it must still hold the
    // built-in list at this point.
    void operator()(const std::string& key, std::vector<int>& out) {
        const json* j = Find(key);
        if (!j) return;
        std::vector<int> v;
        if (j->is_array()) {
            for (const json& e : *j) {
                if (!e.is_number_integer() || e.get<int>() < 0)
                    return Bad(key, "a list of whole numbers >= 0");
                v.push_back(e.get<int>());
            }
        }
        // A value that is no array leaves v empty and is caught by the first test, whatever the
        // built-in length.
        if (!j->is_array() || v.size() != out.size())
            return Bad(key, fmt::format("a list of {} weights", out.size()));
        out = std::move(v);
    }
    // The limits apply to each number. The length is free, unlike that of the whole number lists,
    // but an empty list is refused.
    void operator()(const std::string& key, std::vector<float>& out, float lo, float hi) {
        const json* j = Find(key);
        if (!j) return;
        std::vector<float> v;
        for (size_t i = 0; j->is_array() && i < j->size(); ++i) {
            float f = 0.0f;
            // Stopping early leaves v shorter than the array, which the size comparison below
            // turns into a refusal. For [1, "a", 3] v holds one number against three, so nothing
            // of the list is used.
            if (!ReadFloat((*j)[i], f) || f < lo || f > hi) break;
            v.push_back(f);
        }
        if (!j->is_array() || v.empty() || v.size() != j->size())
            return Bad(key, fmt::format("a list of numbers from {} to {}", lo, hi));
        out = std::move(v);
    }
    void operator()(const std::string& key, std::vector<std::string>& out) {
        const json* j = Find(key);
        if (!j) return;
        std::vector<std::string> v;
        for (size_t i = 0; j->is_array() && i < j->size(); ++i) {
            // Works like the list of numbers: an empty or non-string entry cuts v short and the
            // whole list is refused.
            if (!(*j)[i].is_string() || (*j)[i].get<std::string>().empty()) break;
            v.push_back((*j)[i].get<std::string>());
        }
        if (!j->is_array() || v.empty() || v.size() != j->size())
            return Bad(key, "a list of words");
        out = std::move(v);
    }
    // A two-part value is treated as a range and not as a point, so the second number must be
    // larger: [2, 5] passes, [5, 5] does not.
    void operator()(const std::string& key, engine::Vector2& out) {
        const json* j = Find(key);
        engine::Vector2 v{0.0f};
        if (j && (!j->is_array() || j->size() != 2 || !ReadFloat((*j)[0], v.x) ||
                  !ReadFloat((*j)[1], v.y) || v.y <= v.x)) {
            return Bad(key, "[from, to] with from < to");
        }
        if (j) out = v;
    }
    // Needs exactly three numbers and sets no limits on them.
    void operator()(const std::string& key, engine::Vector3& out) {
        const json* j = Find(key);
        engine::Vector3 v{0.0f};
        if (j && (!j->is_array() || j->size() != 3 || !ReadFloat((*j)[0], v.x) ||
                  !ReadFloat((*j)[1], v.y) || !ReadFloat((*j)[2], v.z))) {
            return Bad(key, "[x, y, z]");
        }
        if (j) out = v;
    }
    void operator()(const std::string& key, GroundRect& out) {
        const json* j = Find(key);
        GroundRect r;
        if (j && !ReadRect(*j, r))
            return Bad(key, fmt::format("[x0, x1, z0, z1] with x0 < x1 and z0 < z1, within +-{}",
                                        RECT_LIMIT));
        if (j) out = r;
    }
    void operator()(const std::string& key, std::vector<GroundRect>& out) {
        const json* j = Find(key);
        if (!j) return;
        std::vector<GroundRect> v;
        // Checked before the loop so that an overlong list is turned away without reading its
        // entries; 64 pass, 65 do not.
        if (j->is_array() && j->size() > MOST_RECTS)
            return Bad(key, fmt::format("a list of at most {} rectangles", MOST_RECTS));
        for (size_t i = 0; j->is_array() && i < j->size(); ++i) {
            GroundRect r;
            if (!ReadRect((*j)[i], r))
                return Bad(key, fmt::format("a list of [x0, x1, z0, z1] within +-{}", RECT_LIMIT));
            v.push_back(r);
        }
        // The loop does nothing for a value that is no array, so that case is reported here. An
        // empty array passes and clears the built-in list.
        if (!j->is_array()) return Bad(key, "a list of [x0, x1, z0, z1]");
        out = std::move(v);
    }
    void operator()(const std::string& key, std::vector<BlockLayout>& out) {
        const json* j = Find(key);
        if (!j) return;
        std::vector<BlockLayout> v;
        if (j->is_array() && j->size() > MOST_RECTS)
            return Bad(key, fmt::format("a list of at most {} blocks", MOST_RECTS));
        for (size_t i = 0; j->is_array() && i < j->size(); ++i) {
            const json& e = (*j)[i];
            BlockLayout b;
            // An entry that is not an object leaves both pointers null, so it gets the same
            // refusal as one that lacks a part. One bad block drops the whole list, so no
            // half-read set of blocks reaches the tuning.
            const json* rect = e.is_object() ? At(e, "rect") : nullptr;
            const json* facing = e.is_object() ? At(e, "facing") : nullptr;
            if (!rect || !ReadRect(*rect, b.rect) || !facing || !ReadFloat(*facing, b.facing)) {
                return Bad(key, fmt::format("a list of {{\"rect\": [x0, x1, z0, z1], \"facing\": "
                                            "yaw}} within +-{}",
                                            RECT_LIMIT));
            }
            v.push_back(b);
        }
        if (!j->is_array()) return Bad(key, "a list of blocks");
        out = std::move(v);
    }

  private:
    // A key the file leaves out keeps its built-in value, with a warning: a shipped file sets
    // every value, so a missing one is a slip of the pen.
    const json* Find(const std::string& key) {
        // The warning for a missing key is given here alone; callers see null and return quietly,
        // so a key is not reported twice.
        const json* j = At(_root, key);
        if (!j)
            Warn(fmt::format("{}: \"{}\" is missing; keeping the built-in value", _origin, key));
        return j;
    }
    // Only writes the warning. The built-in value survives because callers return before they
    // assign.
    void Bad(const std::string& key, std::string_view expected) {
        Warn(fmt::format("{}: \"{}\" must be {}; keeping the built-in value", _origin, key,
                         expected));
    }

    const json& _root;
    const std::string& _origin;
};

// Collects the keys a text leaves out.
class MissingCollector {
  public:
    explicit MissingCollector(const json& root) : _root(root) {}
    // Takes a field of any type with any limits and ignores both, which lets VisitAll drive it
    // with the same calls as the reader.
    template <class... Rest>
    void operator()(const std::string& key, Rest&&...) {
        // Only presence counts: a key holding a value of the wrong type is not listed.
        if (!At(_root, key)) missing.push_back(key);
    }
    std::vector<std::string> missing;

  private:
    const json& _root;
};

// Shared by Parse and MissingKeys so that both accept the same texts, comments included.
engine::JsonText ParseText(const std::string& text) {
    return engine::JsonText::Parse(text, /*allowComments=*/true);
}

}  // namespace

Tuning Tuning::Parse(const std::string& text, const std::string& origin) {
    // Begins with the built-in values, which the early returns hand back untouched and the reader
    // overwrites key by key.
    Tuning tuning;
    const engine::JsonText document = ParseText(text);
    // Given before the check for errors, so the notes appear even when the text is then refused.
    for (const std::string& note : document.notes) Warn(fmt::format("{}: {}", origin, note));
    if (!document.ok()) {
        Warn(fmt::format("{} is not valid JSON ({}); using the built-in tuning", origin,
                         document.error));
        return tuning;
    }
    const json& root = document.value;
    // Valid JSON can still be a list or a single number. Stopping here gives one warning instead
    // of one for each key.
    if (!root.is_object()) {
        Warn(fmt::format("{} is not a JSON object; using the built-in tuning", origin));
        return tuning;
    }
    FileReader reader(root, origin);
    VisitAll(tuning, reader);
    return tuning;
}

Tuning Tuning::Load(const std::filesystem::path& file) {
    // Binary mode passes the bytes on as they are, without line end conversion on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Warn(fmt::format("{} cannot be read; using the built-in tuning", file.string()));
        // An unreadable file gives one warning and the built-in tuning, without going through
        // Parse.
        return Tuning{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::filesystem::path Tuning::DefaultFile() {
    return AssetPaths::File(FILE_NAME);
}

std::vector<std::string> Tuning::MissingKeys(const std::string& text) {
    // Needed only because VisitAll wants a Tuning to refer to; the collector never writes to it.
    Tuning scratch;
    json root = std::move(ParseText(text).value);
    // A text whose value is not an object counts as an empty one, so the result lists every key
    // VisitAll walks.
    if (!root.is_object()) root = json::object();
    MissingCollector collector(root);
    VisitAll(scratch, collector);
    // The keys come in the order VisitAll names them, not in the order of the text.
    return collector.missing;
}

}  // namespace content
