// The street's tuning (piece sizes, child positions, speeds, camera), read from assets/tuning.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/StreetTable.h"

namespace content {

// A rectangle on the ground, relative to a piece's pivot at yaw 0: x range by z range.
struct GroundRect {
    float x0 = 0.0f, x1 = 0.0f, z0 = 0.0f, z1 = 0.0f;

    float Width() const { return x1 - x0; }
    float Depth() const { return z1 - z0; }
    engine::Vector3 Center(float y = 0.0f) const { return {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}; }
};

// A static building that fills a rectangle; its facades face `facing` (yaw, degrees).
struct BlockLayout {
    GroundRect rect;
    float facing = 0.0f;
};

// Every number the street's pieces are built from. The file is where they are tuned; what is
// written here is the safe fallback for a file that cannot be read or a value missing or of the
// wrong kind (each gives a "TUNING: ..." warning), and the file's comments say which geometry
// each value belongs to. Nothing else in content/ writes a number of the street.
class Tuning {
  public:
    static constexpr const char* FILE_NAME = "tuning.json";

    struct Street {
        int wallNumber = 3;
        float wallSize = 40.0f;
        float yLandSize = 40.0f;
        float xLandSize = 30.0f;
        float houseNumberInOneWall = 4.0f;
        float houseDistance = 7.0f;
        int zombieNumber = 20;
        float zombieSpeed = 8.0f;
        float detectRangeToZombie = 15.0f;
        float embarkZombieNumber = 2.0f;
        int embarkBrokenCarNumber = 1;
        std::vector<int> carPercent{40, 20, 20, 10, 10};
        // The street ends', turns' and recyclers' offsets and thresholds, handed to the game
        // manager whole; in the file they are the other members of "street".
        StreetTable table;
    } street;

    struct Player {
        float maxSpeed = 20.0f;
        float maxSpeedFactor = 20.0f;
        float increaseSpeedFactor = 4.0f;
    } player;

    struct GameConfigValues {
        bool isLive = true;
        float maxSpeed = 20.0f;
        float maxSpeedFactor = 20.0f;
        float increaseSpeedFactor = 4.0f;
        float zombieSpeed = 8.0f;
        float detectRangeToZombie = 15.0f;
        float embarkZombieNumber = 2.0f;
        std::vector<int> carPercent{40, 20, 20, 10, 10};
    } gameConfig;

    struct CameraPose {
        float fieldOfView = 40.0f;
        float pitch = 87.0f;
        float height = 76.0f;
        float behindStartLine = 12.9f;
        float fixedAspect = 0.5625f;
        float nearClip = 1.0f;
        float farClip = 400.0f;
        float fogStart = 60.0f;
        float fogEnd = 190.0f;
    } camera;

    // The vertical span of every trigger box.
    struct Colliders {
        float bottom = -0.2f;
        float top = 3.0f;
    } colliders;

    struct Land {
        GroundRect rect;
        std::vector<GroundRect> kerbs;
    };
    // Up and down streets have no kerbs: the screen's side edge ends a run that leaves them, with
    // its warning first.
    Land verticalLand{{-11.0f, 13.0f, -30.2f, 9.8f}, {}};
    Land horizontalLand{{-6.8f, 23.2f, -19.8f, 10.2f},
                        {{-6.8f, 23.2f, 10.2f, 11.2f}, {-6.8f, 23.2f, -20.8f, -19.8f}}};

    struct Houses {
        float lotWidth = 7.0f;
        float lotDepth = 8.0f;
    } houses;

    // The vehicle word each wreck of an environment carries in its name, by its place in the
    // environment's list of wrecks; the ramming table reads it.
    std::vector<std::string> wreckWords{"SmallCar", "Truck", "DefenceCar"};
    // How far each wreck, by the same place, is drawn turned off the road's line (degrees): a
    // car left askew reads as crashed, unlike the parked vehicles that stand square.
    std::vector<float> wreckSkews{10.0f, -7.0f, 12.0f};
    // The share of a zombie's width that its contact box, a square column over the zombie's
    // torso, covers: the reaching hands do not bite.
    float zombieContactShare = 0.45f;

    struct Wall {
        // From and to, along z for vertical walls and along x for horizontal ones.
        engine::Vector2 segment{0.0f};
        engine::Vector3 anchor{0.0f};
        engine::Vector3 zombiePoint{0.0f};
    };
    Wall verticalLeftWall{{-18.7f, 21.3f}, {-0.1f, 0.0f, 5.8f}, {1.9f, 0.0f, 0.0f}};
    Wall verticalRightWall{{-18.7f, 21.3f}, {-7.48f, 0.0f, 5.8f}, {-9.48f, 0.0f, 0.0f}};
    Wall upWall{{-17.0f, 13.0f}, {-12.5f, 0.0f, -9.4f}, {0.0f, 0.0f, -5.4f}};
    Wall downWall{{-12.8f, 17.2f}, {-8.3f, 0.0f, 9.4f}, {0.0f, 0.0f, 10.4f}};

    struct FirstLand {
        engine::Vector3 position{0.0f, 0.0f, -5000.0f};
        GroundRect land{-11.0f, 13.0f, -30.2f, 30.0f};
        std::vector<GroundRect> kerbs;
        std::vector<BlockLayout> startBuildings{{{-19.0f, -11.0f, -30.2f, 10.0f}, 90.0f},
                                                {{13.0f, 21.0f, -30.2f, 10.0f}, -90.0f}};
        engine::Vector3 startLine{1.0f, 0.0f, -4.0f};
        engine::Vector3 mainHouse{1.0f, 0.0f, 10.0f};
        GroundRect mainHouseFootprint{-16.0f, 16.0f, 0.0f, 18.0f};
        engine::Vector3 leftWall{-10.9f, 0.0f, -51.5f};
        engine::Vector3 rightWall{20.48f, 0.0f, -51.5f};
    } verticalFirstLand;

    struct HorizontalCorner {
        GroundRect junction{-24.0f, 26.0f, -14.7f, 15.3f};
        GroundRect southSpur{-11.0f, 13.0f, -44.7f, -14.7f};
        engine::Vector3 marker{1.0f, 0.0f, 0.3f};
        engine::Vector3 leftAnchor{-24.0f, 0.0f, 17.23f};
        engine::Vector3 rightAnchor{26.1f, 0.0f, 18.76f};
        engine::Vector3 rightWall{20.48f, 0.0f, -26.0f};
        engine::Vector3 leftWall{-10.9f, 0.0f, -26.0f};
        GroundRect extraLand{-11.0f, 13.0f, 15.3f, 45.3f};
        engine::Vector3 extraLeftWall{-10.9f, 0.0f, 34.0f};
        engine::Vector3 extraRightWall{20.48f, 0.0f, 34.0f};
        std::vector<GroundRect> extraKerbs{{-12.0f, -11.0f, 15.3f, 45.3f},
                                           {13.0f, 14.0f, 15.3f, 45.3f},
                                           {-12.0f, 14.0f, 45.3f, 46.3f}};
        std::vector<BlockLayout> blocks{{{-24.0f, -19.0f, 15.3f, 23.3f}, 180.0f},
                                        {{21.0f, 26.0f, 15.3f, 23.3f}, 180.0f},
                                        {{-24.0f, -19.0f, -22.7f, -14.7f}, 0.0f},
                                        {{21.0f, 26.0f, -22.7f, -14.7f}, 0.0f}};
        std::vector<GroundRect> kerbs{
            {-24.0f, -11.0f, 15.3f, 16.3f},   {13.0f, 26.0f, 15.3f, 16.3f},
            {-24.0f, -11.0f, -15.7f, -14.7f}, {13.0f, 26.0f, -15.7f, -14.7f},
            {-12.0f, -11.0f, -44.7f, -14.7f}, {13.0f, 14.0f, -44.7f, -14.7f}};
        // Across the mouth a down street comes in by, shown once the runner has turned.
        GroundRect northMouthKerb{-11.0f, 13.0f, 15.3f, 16.3f};
    } horizontalFirstLand;

    struct DiagonalCorner {
        GroundRect band{-34.3f, 2.1f, -16.4f, 13.6f};
        GroundRect road{-21.9f, 2.1f, -31.4f, 28.6f};
        engine::Vector3 marker{-9.9f, 0.0f, -1.4f};
        engine::Vector3 downAnchor{-19.5f, 0.0f, -31.35f};
        engine::Vector3 upAnchor{-19.3f, 0.0f, 28.65f};
        engine::Vector3 rightWall{9.58f, 0.0f, 3.3f};
        engine::Vector3 leftWall{-21.8f, 0.0f, -25.7f};
        std::vector<BlockLayout> blocks{{{-34.3f, -21.9f, 13.6f, 28.6f}, 180.0f},
                                        {{-34.3f, -29.9f, -31.4f, -16.4f}, 0.0f},
                                        {{2.1f, 10.1f, 13.6f, 28.6f}, -90.0f},
                                        {{2.1f, 10.1f, -31.4f, -16.4f}, -90.0f}};
        std::vector<GroundRect> kerbs{{-34.3f, -21.9f, 13.6f, 14.6f},
                                      {-34.3f, -21.9f, -17.4f, -16.4f},
                                      {2.1f, 3.1f, -31.4f, 28.6f},
                                      {-22.9f, -21.9f, 13.6f, 28.6f},
                                      {-22.9f, -21.9f, -31.4f, -16.4f}};
    } verticalDiagonalLand;

    // How the corners' road surfaces meet: the road laid across is lowered a little, and the
    // roads that leave it run this far into it, so no kerb or edge line is drawn across a mouth.
    struct Roads {
        float crossingDrop = 0.03f;
        float mouth = 1.5f;
    } roads;

    struct Ground {
        float y = -0.3f;
        float size = 200.0f;
        float tile = 20.0f;
    } ground;

    // The file's values over the built-in ones; a file that cannot be read or parsed keeps all
    // of them, a value missing or of the wrong kind keeps its own, each with a "TUNING: ..."
    // warning.
    static Tuning Load(const std::filesystem::path& file);
    // The same from text already read; `origin` names it in warnings. Comments are allowed.
    static Tuning Parse(const std::string& text, const std::string& origin);
    // assets/tuning.json.
    static std::filesystem::path DefaultFile();
    // The keys the built-in values define that `text` does not set (a shipped file sets all).
    static std::vector<std::string> MissingKeys(const std::string& text);
};

}  // namespace content
