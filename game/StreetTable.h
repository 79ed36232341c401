// Where the street's pieces meet: the corner a street end lays, the first pieces of a turn, and
// the viewport and distance thresholds at which the recyclers and the tidying let a piece go.
#pragma once

#include "engine/Math.h"

// Every value fits the pieces' geometry: the corners' anchors and land, the wall segments'
// pivots and the camera. The scene hands the whole table to the game manager from the tuning
// file; the defaults here are what the shipped pieces need.
struct StreetTable {
    // Closing a street moves the land cursor (where the tile laid last stood, or where the next
    // would go) onto the corner's pivot.
    struct UpEnd {
        // The junction corner's south spur starts where the up street's last tile ends.
        float cornerZ = 14.5f;
    } upEnd;
    struct DownEnd {
        // The junction's north edge meets the down street's last tile.
        float cornerZ = -5.5f;
        // When the tile cursor has just wrapped, the pair at the wall cursor is hidden if the
        // last tile stands above the first pair less this; otherwise the rows are realigned.
        float wrapMargin = 20.0f;
    } downEnd;
    struct SideEnd {
        engine::Vector3 corner{0.0f};
    };
    // The diagonal corner at yaw 0: its band's entry edge on the right street's last tile.
    SideEnd rightEnd{{27.5f, 0.0f, -3.4f}};
    // At yaw 180, mirrored onto the left street's last tile.
    SideEnd leftEnd{{-11.1f, 0.0f, -6.2f}};

    // Turning from a horizontal street into a vertical one: the first left wall, from the
    // diagonal corner's up anchor ([n-3]) or down anchor ([n-2]), and the first tile, from the
    // land cursor (the corner's pivot).
    struct VerticalTurn {
        engine::Vector3 leftWall{0.0f};
        engine::Vector3 land{0.0f};
    };
    VerticalTurn rightToUp{{-2.5f, 0.0f, 18.65f}, {-10.9f, 0.0f, 58.8f}};
    VerticalTurn rightToDown{{-2.3f, 0.0f, -21.35f}, {-10.9f, 0.0f, -41.2f}};
    // The corner at yaw 180 reads its down anchor from the other side.
    VerticalTurn leftToDown{{-21.5f, 0.0f, -81.25f}, {8.9f, 0.0f, -38.4f}};

    // Turning from a vertical street into a horizontal one: the first up wall, from the junction
    // corner's right anchor ([n-3]) or left anchor ([n-2]), and the first tile, from the
    // junction's pivot.
    struct HorizontalTurn {
        engine::Vector3 upWall{0.0f};
        engine::Vector3 land{0.0f};
    };
    HorizontalTurn toRight{{16.9f, 0.0f, 5.94f}, {32.8f, 0.0f, 5.1f}};
    HorizontalTurn toLeft{{-13.0f, 0.0f, 7.47f}, {-47.2f, 0.0f, 5.1f}};

    // The second segment of a pair, from the first: the road's width between the facades.
    struct Pairs {
        engine::Vector3 rightWall{31.38f, 0.0f, 0.0f};
        engine::Vector3 downWall{-4.2f, 0.0f, -48.8f};
    } pairs;

    // A piece is recycled once its viewport coordinate (y on vertical streets, x on horizontal
    // ones) is past the threshold behind the player; a vehicle, being faster, lets go later.
    struct Threshold {
        float onFoot = 0.0f;
        float driving = 0.0f;
    };
    struct Recycle {
        Threshold up{-1.0f, -1.5f};
        Threshold down{2.0f, 2.5f};
        Threshold right{-1.5f, -2.0f};
        Threshold left{1.6f, 2.0f};
    } recycle;

    // The start building goes half a screen above the top, the start piece, which reaches
    // further down, a whole screen.
    struct StartArea {
        float mainHouseViewportY = 1.5f;
        float firstLandViewportY = 2.0f;
    } startArea;

    // The old axis is stripped only once the player is further than this from the corner's
    // turn marker.
    struct Tidying {
        float verticalClearX = 10.0f;
        float horizontalClearZ = 100.0f;
    } tidying;
};
