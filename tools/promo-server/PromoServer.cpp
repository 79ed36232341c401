// A local cross-promotion service: the version, the document and twenty pictures of made-up
// games, served on 127.0.0.1 from a folder it fills on its first run.
#include <httplib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Picture.h"

namespace {

namespace fs = std::filesystem;

// Fills a folder with a small game catalogue when it has none yet, then serves that folder over
// HTTP on the local machine. The rows of GAMES drive MakeFolder, which writes a version file, a
// CSV and one drawn picture per row, and the handler in main reads those files back for each
// request. The CSV on disk holds a {BASE} marker instead of an address, because the port is known
// only after binding. So main must bind first, then set base, and only then start listening.
struct Game {
    const char* title;
    const char* slug;
    glm::u8vec4 sky;
    glm::u8vec4 ground;
    glm::u8vec4 emblem;
    int shape;  // 0 circle, 1 diamond, 2 square, 3 triangle, 4 ring
};

// Made-up games: none of them exists anywhere.
const Game GAMES[] = {
    {"Moon Mower", "moon-mower", {24, 28, 64, 255}, {90, 90, 110, 255}, {240, 230, 160, 255}, 0},
    {"Crate Canyon",
     "crate-canyon",
     {250, 170, 90, 255},
     {150, 80, 40, 255},
     {200, 140, 60, 255},
     2},
    {"Pickle Pilot",
     "pickle-pilot",
     {120, 200, 250, 255},
     {60, 140, 60, 255},
     {110, 190, 60, 255},
     1},
    {"Frost Fox Dash",
     "frost-fox-dash",
     {200, 230, 250, 255},
     {240, 250, 255, 255},
     {240, 120, 40, 255},
     3},
    {"Lava Lanes", "lava-lanes", {60, 20, 20, 255}, {200, 60, 20, 255}, {255, 200, 40, 255}, 4},
    {"Tiny Tanker", "tiny-tanker", {90, 160, 200, 255}, {30, 60, 110, 255}, {220, 60, 60, 255}, 2},
    {"Owl Night Shift",
     "owl-night-shift",
     {20, 20, 50, 255},
     {40, 60, 40, 255},
     {250, 220, 120, 255},
     0},
    {"Bubble Brewery",
     "bubble-brewery",
     {250, 220, 120, 255},
     {180, 120, 40, 255},
     {255, 255, 255, 255},
     4},
    {"Robo Rake", "robo-rake", {170, 170, 190, 255}, {90, 110, 80, 255}, {60, 200, 220, 255}, 2},
    {"Cactus Courier",
     "cactus-courier",
     {250, 200, 140, 255},
     {220, 170, 100, 255},
     {60, 150, 70, 255},
     3},
    {"Sky Noodle",
     "sky-noodle",
     {140, 210, 250, 255},
     {250, 250, 250, 255},
     {250, 180, 60, 255},
     4},
    {"Mole Mayor", "mole-mayor", {160, 120, 80, 255}, {90, 60, 40, 255}, {230, 140, 160, 255}, 0},
    {"Parcel Panic",
     "parcel-panic",
     {240, 90, 90, 255},
     {120, 40, 40, 255},
     {240, 200, 130, 255},
     2},
    {"Comet Kitchen",
     "comet-kitchen",
     {30, 10, 60, 255},
     {70, 30, 90, 255},
     {120, 230, 250, 255},
     1},
    {"Snail Rally",
     "snail-rally",
     {170, 220, 120, 255},
     {90, 140, 60, 255},
     {200, 110, 200, 255},
     4},
    {"Iceberg Inn", "iceberg-inn", {40, 90, 150, 255}, {20, 50, 100, 255}, {230, 250, 255, 255}, 3},
    {"Tuba Tower",
     "tuba-tower",
     {250, 230, 200, 255},
     {190, 150, 110, 255},
     {230, 180, 40, 255},
     1},
    {"Pepper Patrol",
     "pepper-patrol",
     {250, 120, 40, 255},
     {160, 40, 20, 255},
     {60, 180, 60, 255},
     3},
    {"Goose Garage",
     "goose-garage",
     {200, 200, 210, 255},
     {80, 80, 90, 255},
     {250, 250, 250, 255},
     0},
    {"Neon Plumber", "neon-plumber", {15, 15, 25, 255}, {40, 40, 60, 255}, {250, 60, 200, 255}, 1},
};
// A row's index becomes its key in the CSV and its picture's file name, so reordering rows
// renumbers both in a newly made folder.
constexpr int COUNT = static_cast<int>(sizeof(GAMES) / sizeof(GAMES[0]));

// Gives a at t = 0 and b at t = 1, with alpha forced to 255. t is not clamped, so callers must
// keep it within 0 to 1. The channels are subtracted as int, which lets a darker target give a
// negative step: 200 towards 0 at 0.3 gives 140.
glm::u8vec4 Mix(glm::u8vec4 a, glm::u8vec4 b, float t) {
    const auto lerp = [t](int x, int y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y - x)) * t));
    };
    return {lerp(a.x, b.x), lerp(a.y, b.y), lerp(a.z, b.z), 255};
}

// Tests an offset from the emblem's centre, with dy growing towards the ground. The shape numbers
// must match those in GAMES; a number other than 0 to 3 draws the ring.
bool InEmblem(int shape, float dx, float dy, float r) {
    const float d = std::sqrt(dx * dx + dy * dy);
    switch (shape) {
        case 0:
            return d < r;
        case 1:
            return std::fabs(dx) + std::fabs(dy) < r;
        case 2:
            return std::fabs(dx) < r * 0.8f && std::fabs(dy) < r * 0.8f;
        case 3:
            // The point is at dy = -0.8r, where the half-width is 0; it widens to 0.96r at the
            // base, dy = 0.8r.
            return dy > -r * 0.8f && dy < r * 0.8f && std::fabs(dx) < (dy + r * 0.8f) * 0.6f;
        default:
            return d < r && d > r * 0.55f;
    }
}

// A sky fading to the horizon, hills, and the game's emblem with a shadow.
engine::Picture Draw(const Game& game, int width, int height) {
    engine::Picture picture(width, height, 3);
    const float horizon = static_cast<float>(height) * 0.68f;
    // Sized from the shorter side so the emblem also fits a wide picture: 640 by 360 gives a
    // radius of 93.6, 256 by 256 gives 66.56.
    const float r = static_cast<float>(std::min(width, height)) * 0.26f;
    const float cx = static_cast<float>(width) * 0.5f;
    const float cy = static_cast<float>(height) * 0.42f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            // The wave's length is fixed at about 209 pixels, so the wide picture shows about
            // three hills and a square one little more than one. Only the height of the hills
            // scales with the picture.
            const float hill = horizon + std::sin(fx * 0.03f) * static_cast<float>(height) * 0.04f;
            glm::u8vec4 colour =
                fy < hill ? Mix(game.sky, {255, 255, 255, 255}, 0.35f * fy / horizon)
                          : Mix(game.ground, {0, 0, 0, 255}, 0.4f * (fy - hill) / horizon);
            // The shadow is the same shape moved by 8% of the radius along both axes. It has to
            // come before the emblem, which then covers the part they share.
            if (InEmblem(game.shape, fx - cx - r * 0.08f, fy - cy - r * 0.08f, r))
                colour = Mix(colour, {0, 0, 0, 255}, 0.45f);
            if (InEmblem(game.shape, fx - cx, fy - cy, r)) colour = game.emblem;
            // A border, so the pictures read as tiles.
            if (x < 4 || y < 4 || x >= width - 4 || y >= height - 4)
                colour = Mix(game.emblem, {0, 0, 0, 255}, 0.3f);
            picture.SetPixel(x, y, colour);
        }
    }
    return picture;
}

// The folder's content: the version, the document (its addresses filled in when served) and
// the pictures, the first one wide as a featured picture is.
void MakeFolder(const fs::path& folder) {
    const fs::path games = folder / "moregames";
    fs::create_directories(games / "img");
    // main looks for this file to tell whether the folder has been made. Deleting it makes the
    // next start write the whole content again.
    std::ofstream(games / "ver.html") << "1\n";
    // Binary mode keeps the \r\n endings as written on platforms that translate line ends in text
    // mode.
    std::ofstream csv(games / "adsinfo_1.csv", std::ios::binary);
    csv << "title,key,picture,link\r\n";
    for (int key = 0; key < COUNT; ++key) {
        const Game& game = GAMES[key];
        // Fields are written without quotes, so a title or slug in GAMES must not contain a comma.
        csv << game.title << "," << key << ",{BASE}/moregames/img/" << key
            << ".png,https://games.example/" << game.slug << "\r\n";
        const bool featured = key == 0;
        Draw(game, featured ? 640 : 256, featured ? 360 : 256)
            .WritePng(games / "img" / (std::to_string(key) + ".png"));
    }
}

// ok tells only whether the file opened: an empty file gives true with an empty text, a missing
// one false with an empty text.
std::string ReadFile(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only names made of plain characters, inside the folder.
bool SafeName(const std::string& name) {
    // A leading slash is refused because joining a folder with an absolute path drops the folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return false;
    for (const char c : name) {
        // The cast is needed since isalnum is undefined for negative char values. The slash is
        // allowed so that names such as img/0.png pass.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
              c == '/'))
            return false;
    }
    return true;
}

}  // namespace

// Exit codes are 0 for --help, 2 for other unusable arguments and 1 when binding or listening
// fails.
int main(int argc, char** argv) {
    fs::path folder = "promo";
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, fails this test and ends in the usage text.
        if (arg == "--folder" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: promo-server [--folder DIR] [--port N]\n"
                         "Serves DIR/moregames (made on the first run) on 127.0.0.1; port 0 or\n"
                         "none picks a free one. Prints the base address to give the game.\n";
            return arg == "--help" ? 0 : 2;
        }
    }
    if (!fs::exists(folder / "moregames" / "ver.html")) MakeFolder(folder);

    httplib::Server server;
    std::string base;
    // The lambda captures base by reference: it is still empty here and gets its value before the
    // first request can arrive.
    server.Get("/moregames/(.*)", [&](const httplib::Request& request, httplib::Response& res) {
        const std::string name = request.matches[1];
        bool ok = false;
        // A refused name leaves ok false, so it gets the same 404 as a file that does not exist.
        std::string body = SafeName(name) ? ReadFile(folder / "moregames" / name, ok) : "";
        res.status = 200;
        if (!ok) {
            res.status = 404;
            res.set_content("no such file\n", "text/plain");
        } else if (name.ends_with(".csv")) {
            // Each pass replaces one marker, 6 characters long, until none is left. This ends
            // because base itself never contains the marker.
            for (size_t at; (at = body.find("{BASE}")) != std::string::npos;)
                body.replace(at, 6, base);
            res.set_content(body, "text/csv");
        } else {
            res.set_content(body, name.ends_with(".png") ? "image/png" : "text/html");
        }
        std::printf("promo-server: GET %s %d\n", request.path.c_str(), res.status);
        std::fflush(stdout);
    });
    // Binding is separate from listening so that the port chosen by the system is known before
    // base is built.
    const int bound = port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : -1)
                               : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::cerr << "promo-server: cannot listen on 127.0.0.1"
                  << (port ? ":" + std::to_string(port) : "") << "\n";
        return 1;
    }
    base = "http://127.0.0.1:" + std::to_string(bound);
    std::printf("promo-server: %s (serving %s)\n", base.c_str(), fs::absolute(folder).c_str());
    // Output to a pipe is normally buffered, so without the flush a program waiting to read the
    // address might not get it while the server runs.
    std::fflush(stdout);
    // Blocks here for as long as the server runs.
    return server.listen_after_bind() ? 0 : 1;
}
