#pragma once
#include "platform/core/Math.h"

// Copies of a vector with components replaced or moved; the game moves stacks
// and characters along one axis with these.

class VectorExtensions {
public:
    static engine::Vector3 WithX(engine::Vector3 v, float x) {
        return {x, v.y, v.z};
    }
    static engine::Vector3 WithY(engine::Vector3 v, float y) {
        return {v.x, y, v.z};
    }
    static engine::Vector3 WithZ(engine::Vector3 v, float z) {
        return {v.x, v.y, z};
    }
    static engine::Vector2 WithX(engine::Vector2 w, float x) {
        return {x, w.y};
    }
    static engine::Vector2 WithY(engine::Vector2 w, float y) {
        return {w.x, y};
    }

    static engine::Vector3 WithXY(engine::Vector3 v, float x, float y) {
        return {x, y, v.z};
    }
    static engine::Vector3 WithXZ(engine::Vector3 v, float x, float z) {
        return {x, v.y, z};
    }
    static engine::Vector3 WithYZ(engine::Vector3 v, float y, float z) {
        return {v.x, y, z};
    }

    static engine::Vector3 WithXRelative(engine::Vector3 v, float x) {
        return {v.x + x, v.y, v.z};
    }
    static engine::Vector3 WithYRelative(engine::Vector3 v, float y) {
        return {v.x, v.y + y, v.z};
    }
    static engine::Vector3 WithZRelative(engine::Vector3 v, float z) {
        return {v.x, v.y, v.z + z};
    }

    static engine::Vector3 WithXYRelative(engine::Vector3 v, float x, float y) {
        return {v.x + x, v.y + y, v.z};
    }
    static engine::Vector3 WithXZRelative(engine::Vector3 v, float x, float z) {
        return {v.x + x, v.y, v.z + z};
    }
    static engine::Vector3 WithYZRelative(engine::Vector3 v, float y, float z) {
        return {v.x, v.y + y, v.z + z};
    }

    // The direction of v with length len; the zero vector stays zero.
    static engine::Vector3 WithLength(engine::Vector3 v, float len) {
        const float length = glm::length(v);
        if (length <= 1e-5f) return engine::Vector3(0.0f);  // too short to have a direction
        return v * (len / length);
    }
};
