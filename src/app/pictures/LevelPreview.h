#pragma once
#include "app/AppOptions.h"

// `--level-preview N --out FILE.png`: draws level N's layout from above
// without playing it: the track in columns of kColumnMetres, gates with their
// labels, hazards by kind, banks, shields, jump pads, the finish and, where
// the level has it, the minigame course; a title and a scale. 0 when
// written, 1 when the file cannot be written, 2 when there is no such level.
int LevelPreviewCommand(const AppOptions& options);

// Where the preview puts the track, so a reader of the picture (a test, a
// tool) can find a point of the layout in it. Metres of track run upwards,
// the start at the bottom of the first column on the left.
namespace level_preview {

inline constexpr float kPixelsPerMetre = 12.0f;
inline constexpr float kColumnMetres = 100.0f;
// The column's track begins this far behind the start line.
inline constexpr float kBehindStart = 5.0f;
inline constexpr int kMargin = 20;
inline constexpr int kHeader = 120;
inline constexpr int kScaleGutter = 48;  // metre ticks left of each column's track
inline constexpr int kTrackPixels = 144;  // the track's 12 m
inline constexpr int kColumnGap = 40;
inline constexpr int kColumnPitch = kScaleGutter + kTrackPixels + kColumnGap;
inline constexpr int kColumnPixels = static_cast<int>(kColumnMetres * kPixelsPerMetre);

struct Pixel {
    int x = 0;
    int y = 0;
};

// The pixel of the track point (x, z): x across the track (0 in the middle), z along it.
inline Pixel ToPixel(float x, float z) {
    const float along = z + kBehindStart;
    int column = static_cast<int>(along / kColumnMetres);
    if (along < 0.0f) column = 0;
    const float inColumn = along - static_cast<float>(column) * kColumnMetres;
    Pixel p;
    p.x = kMargin + column * kColumnPitch + kScaleGutter + static_cast<int>(kTrackPixels / 2.0f + x * kPixelsPerMetre);
    p.y = kHeader + kColumnPixels - static_cast<int>(inColumn * kPixelsPerMetre);
    return p;
}

}  // namespace level_preview
