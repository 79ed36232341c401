// The environments of assets/environments.json with their templates, music and colours.
#include "content/Environments.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "content/ActorTemplates.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/files/JsonText.h"
#include "ui/Character.h"

namespace content {
namespace {

using nlohmann::json;

void Warn(std::string_view what) {
    engine::Debug::LogWarning(fmt::format("CONTENT: {}", what));
}

// The lengths are compared first because std::equal here reads as many characters of b as a has.
// The cast is needed since std::tolower is undefined for a negative char.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "#rrggbb" as 8-bit channels, opaque.
std::optional<glm::u8vec4> ReadColor(const json& entry, const char* key) {
    // A missing key, a value that is no string and a malformed colour give nullopt alike, so the
    // caller cannot tell them apart. "#1a2b3c" reads as 26, 43, 60 with alpha 255.
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string()) return std::nullopt;
    const std::string s = it->get<std::string>();
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    glm::u8vec4 c{0, 0, 0, 255};
    for (int i = 0; i < 3; ++i) {
        const std::string pair = s.substr(static_cast<size_t>(1 + 2 * i), 2);
        // Both digits are tested before std::stoi, which would stop quietly at a bad second
        // character ("1g" would read as 1) and throw on a pair such as "g1".
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
            return std::nullopt;
        }
        c[i] = static_cast<glm::u8>(std::stoi(pair, nullptr, 16));
    }
    return c;
}

engine::Vector4 ToFloat(const glm::u8vec4& c) {
    return engine::Vector4(c) / 255.0f;
}

// A model's name is joined onto the models folder, so one that could reach a file elsewhere
// ("../../x") is left out.
bool PlainModelName(const std::string& model, const char* key, const std::string& where) {
    if (ModelExtents::IsPlainName(model)) return true;
    Warn(
        fmt::format("{}: \"{}\" names the model \"{}\", which is not a file of the models "
                    "folder; skipped",
                    where, key, model));
    return false;
}

std::vector<std::string> Names(const json& entry, const char* key, const std::string& where) {
    std::vector<std::string> names;
    auto it = entry.find(key);
    if (it == entry.end()) return names;
    const auto add = [&](const json& e) {
        if (e.is_string() && PlainModelName(e.get<std::string>(), key, where))
            names.push_back(e.get<std::string>());
    };
    if (it->is_array()) {
        for (const json& e : *it) add(e);
    } else {
        add(*it);
    }
    return names;
}

// The vehicle kinds in the order of their containers (0 SmallCar ... 4 ArmoredCar), which is the
// order the build parks their copies in.
constexpr const char* VEHICLE_KINDS_BY_CONTAINER[] = {"SmallCar", "Truck", "DefenceCar",
                                                      "DefenceTruck", "ArmoredCar"};

// Turns JSON objects into entries for Parse. It holds nothing but references, so the actors, the
// tunes and the list of templates must outlive it. The templates it makes land in that one list,
// while the records keep raw pointers to them.
struct Builder {
    const ActorTemplates& actors;
    const std::vector<ClipPtr>& tunes;
    std::vector<std::unique_ptr<engine::GameObject>>& templates;

    // The pointer handed back is to the object itself, not to its slot in the vector, so it stays
    // good when the vector grows or is moved.
    engine::GameObject* Keep(std::unique_ptr<engine::GameObject> t) {
        templates.push_back(std::move(t));
        return templates.back().get();
    }

    // One entry from a JSON object; the file's checks keep these complete, so what is missing
    // here is reported and stood in for rather than refused.
    Environments::Entry Make(const json& e, const std::string& name, const std::string& where) {
        Environments::Entry entry;
        entry.name = name;
        if (auto it = e.find("default"); it != e.end() && it->is_boolean())
            entry.isDefault = it->get<bool>();
        EnvironmentManager::Environment& r = entry.record;

        const json houses =
            e.contains("houses") && e["houses"].is_object() ? e["houses"] : json::object();
        const std::pair<const char*, std::pair<HOUSE_KIND, std::vector<engine::GameObject*>*>>
            classes[] = {{"large", {HOUSE_KIND::LARGE, &r.houseLarge}},
                         {"medium", {HOUSE_KIND::MEDIUM, &r.houseMedium}},
                         {"small", {HOUSE_KIND::SMALL, &r.houseSmall}},
                         {"tall", {HOUSE_KIND::TALL, &r.houseTall}}};
        for (const auto& [cls, target] : classes) {
            std::vector<std::string> models = Names(houses, cls, where);
            if (models.empty()) {
                Warn(fmt::format("{}: no {} house; one without a model stands in", where, cls));
                models.push_back(fmt::format("house_{}_{}", name, cls));
            }
            for (const std::string& model : models) {
                target.second->push_back(Keep(actors.MakeHouse(model, target.first)));
                entry.houseModels.push_back(model);
            }
        }

        std::vector<std::string> zombies = Names(e, "zombie", where);
        if (zombies.empty()) {
            Warn(fmt::format("{}: no zombie; one without a model stands in", where));
            zombies.push_back("zombie_" + name);
        }
        for (const std::string& model : zombies)
            r.zombies.push_back(Keep(actors.MakeZombie(model)));

        std::vector<std::string> wrecks = Names(e, "wrecks", where);
        if (wrecks.empty()) {
            Warn(fmt::format("{}: no wreck; one without a model stands in", where));
            wrecks.push_back("wreck_" + name);
        }
        // The position in the list goes to WreckWord and WreckSkew, so reordering the wrecks in
        // the file can pair a model with another word and skew.
        for (size_t i = 0; i < wrecks.size(); ++i) {
            r.brokenCars.push_back(
                Keep(actors.MakeWreck(wrecks[i], actors.WreckWord(i), actors.WreckSkew(i))));
        }

        const json vehicles =
            e.contains("vehicles") && e["vehicles"].is_object() ? e["vehicles"] : json::object();
        // A kind without a usable model adds no placeholder, so r.vehicles can hold fewer than
        // five templates. The kind reaches a template as the word passed to MakeVehicle, not
        // through its place in the list.
        for (const char* kind : VEHICLE_KINDS_BY_CONTAINER) {
            auto it = vehicles.find(kind);
            if (it == vehicles.end() || !it->is_string() ||
                !PlainModelName(it->get<std::string>(), kind, where)) {
                Warn(fmt::format("{}: no {}; the street parks none of that kind", where, kind));
                continue;
            }
            r.vehicles.push_back(Keep(actors.MakeVehicle(it->get<std::string>(), kind)));
        }

        std::vector<std::string> mainHouse = Names(e, "mainHouse", where);
        if (mainHouse.empty()) {
            Warn(fmt::format("{}: no mainHouse; one without a model stands in", where));
            mainHouse.push_back("mainhouse_" + name);
        }
        // Each entry gets a main house object of its own, even when two entries name the same
        // model; EntryOf relies on that to tell records apart. Of several names the first usable
        // one is taken.
        r.mainHouse = Keep(actors.MakeMainHouse(mainHouse.front()));

        // A colour that cannot be read keeps the record's own default.
        const auto color = [&](const char* key) {
            std::optional<glm::u8vec4> c = ReadColor(e, key);
            if (!c) Warn(fmt::format("{}: \"{}\" is not \"#rrggbb\"", where, key));
            return c;
        };
        if (auto c = color("skyTop")) r.skyboxTopColor = ToFloat(*c);
        if (auto c = color("skyBottom")) r.skyboxBottomColor = ToFloat(*c);
        // Set after skyBottom and before fog: without a readable "fog" the fog takes the bottom
        // colour of the sky, be it from the file or the record's default.
        entry.fogColor = r.skyboxBottomColor;
        if (auto c = color("fog")) entry.fogColor = ToFloat(*c);
        if (auto c = color("ground")) r.planeColor = *c;

        int music = 0;
        if (auto it = e.find("music"); it != e.end() && it->is_number_integer())
            music = it->get<int>();
        if (!tunes.empty()) {
            // The remainder is shifted and taken again so that a negative number lands in range
            // too: with 4 tunes, 9 picks index 1 and -1 picks index 3. Without tunes the clip is
            // left alone, which also avoids a division by zero.
            const int n = static_cast<int>(tunes.size());
            r.backgroundMusic.clip = tunes[static_cast<size_t>(((music % n) + n) % n)];
        }
        if (auto it = e.find("useCustomBackgroundMusic"); it != e.end() && it->is_boolean()) {
            r.useCustomBackgroundMusic = it->get<bool>();
        }
        return entry;
    }
};

}  // namespace

// Skips what it cannot use and comes back with at least one entry whatever the text holds; Default
// depends on that. Templates go straight into out, and moving out keeps the records' pointers to
// them good.
Environments Environments::Parse(const std::string& text, const std::string& origin,
                                 const ActorTemplates& actors, const std::vector<ClipPtr>& tunes) {
    Environments out;
    Builder builder{actors, tunes, out._templates};
    const engine::JsonText document = engine::JsonText::Parse(text);
    for (const std::string& note : document.notes) Warn(fmt::format("{}: {}", origin, note));
    const json& root = document.value;
    if (!document.ok()) {
        Warn(fmt::format("{} is not valid JSON ({})", origin, document.error));
    } else if (!root.is_array()) {
        Warn(fmt::format("{} must hold a JSON array of environments", origin));
    } else {
        for (size_t i = 0; i < root.size(); ++i) {
            const json& e = root[i];
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
                e["name"].get<std::string>().empty()) {
                Warn(fmt::format("{}: entry {} has no \"name\"; skipped", origin, i));
                continue;
            }
            const std::string name = e["name"].get<std::string>();
            // Find ignores case, so "City" after "city" counts as a second one and the first
            // stays. Testing before Make keeps templates from being built for an entry that is
            // dropped.
            if (out.Find(name) != nullptr) {
                Warn(fmt::format("{}: a second environment named {}; skipped", origin, name));
                continue;
            }
            out._entries.push_back(builder.Make(e, name, fmt::format("{}/{}", origin, name)));
        }
    }
    if (out._entries.empty()) {
        Warn(fmt::format("{} names no environment; using a plain suburb", origin));
        const json plain = {{"name", "suburb"}, {"default", true}};
        out._entries.push_back(builder.Make(plain, "suburb", "built-in suburb"));
    }
    return out;
}

// A file that cannot be opened does not stop the load: the warning is logged, Parse gets empty
// text, finds no entry in it and returns the built-in suburb.
Environments Environments::Load(const std::filesystem::path& assetsDir,
                                const ActorTemplates& actors, const std::vector<ClipPtr>& tunes) {
    const std::filesystem::path file = assetsDir / FILE_NAME;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in) Warn(fmt::format("{} cannot be read", file.string()));
    return Parse(text.str(), file.string(), actors, tunes);
}

const Environments::Entry* Environments::Find(std::string_view name) const {
    for (const Entry& e : _entries) {
        if (SameIgnoringCase(e.name, name)) return &e;
    }
    return nullptr;
}

// The first entry marked default wins if several are. front() needs a non-empty list, which Parse
// guarantees but a default-constructed Environments does not have.
const Environments::Entry& Environments::Default() const {
    for (const Entry& e : _entries) {
        if (e.isDefault) return e;
    }
    return _entries.front();
}

// The main house pointer serves as the identity of an entry: copies of a record, such as those
// Fill hands out, keep it. A record without a main house matches none.
const Environments::Entry& Environments::EntryOf(
    const EnvironmentManager::Environment& record) const {
    for (const Entry& e : _entries) {
        if (record.mainHouse != nullptr && e.record.mainHouse == record.mainHouse) return e;
    }
    return Default();
}

// The manager's records are copies, but their template pointers still lead into this object, so it
// has to outlive the manager's use of them. Calling again replaces the earlier table.
void Environments::Fill(EnvironmentManager& manager, const std::vector<Character*>& characters,
                        const std::vector<std::string>& characterEnvironments) const {
    manager.defaultEnvironment = Default().record;
    manager.environmentList.clear();
    for (size_t i = 0; i < characters.size(); ++i) {
        const std::string& wanted =
            i < characterEnvironments.size() ? characterEnvironments[i] : std::string();
        const Entry* entry = Find(wanted);
        if (entry == nullptr) {
            Warn(fmt::format(
                "character {} names the environment \"{}\", which does not exist; it gets the "
                "default environment",
                characters[i] ? characters[i]->characterName : std::string("?"), wanted));
            // No record is added, so positions in environmentList need not match those in
            // characters; the record's character field makes the link.
            continue;
        }
        // Copied before the character is set, so the entry itself stays without one and several
        // characters can share an environment and its templates.
        EnvironmentManager::Environment record = entry->record;
        record.character = characters[i];
        manager.environmentList.push_back(std::move(record));
    }
}

}  // namespace content
