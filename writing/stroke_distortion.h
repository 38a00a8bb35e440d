#pragma once
// Random distortions of a kana's strokes, as handwriting differs from the stroke table: the
// handwriting model is trained on them, and its test is run on others.

#include <random>

#include "writing/stroke_table.h"

struct StrokeDistortion {
    double rotation = 0;                // turned by up to this many radians either way
    double slant = 0;                   // x moved by up to this share of y (either way)
    double scaleMin = 1, scaleMax = 1;  // each axis scaled by a factor between these
    double offset = 0;                  // moved by up to this many box units on each axis
    double jitter = 0;                  // each point moved by noise of this deviation
    double wobble = 0;                  // a slow wave across each stroke of this size
    bool unevenPace = false;            // points placed at an uneven pace along each stroke
};

// strokes (in the box of kStrokeBox) distorted once by draws from random: rotation and slant
// about the box's centre, scale, offset, then per stroke the pace, wobble and jitter.
Strokes Distort(const Strokes& strokes, const StrokeDistortion& how, std::mt19937& random);

// What the model is trained on, and its seed.
inline constexpr StrokeDistortion kTrainingDistortion{0.15, 0.15, 0.8, 1.2, 8.0, 0.8, 1.0, false};
inline constexpr unsigned kTrainingSeed = 20250101;
