/*
 * Holds the shared descriptors for field kinds that stand for exactly one C++ type. The type
 * dispatch in the header asks for them by kind and returns the reference to its caller, so fields
 * of the same basic type share one descriptor object.
 */
#include "platform/data/FieldType.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Prefab.h"

namespace engine::detail {

// The first call builds all nine descriptors, whichever kind is asked for. They are function-local
// statics, so initialization is thread-safe and the returned references keep the same address
// afterwards.
const FieldType& BasicFieldType(FieldKind kind) {
    static const FieldType kBool(FieldKind::Bool, typeid(bool), "bool");
    static const FieldType kString(FieldKind::String, typeid(std::string), "string");
    static const FieldType kVector2(FieldKind::Vector2, typeid(Vector2), "Vector2");
    static const FieldType kVector3(FieldKind::Vector3, typeid(Vector3), "Vector3");
    static const FieldType kVector4(FieldKind::Vector4, typeid(Vector4), "Vector4");
    static const FieldType kQuaternion(FieldKind::Quaternion, typeid(Quaternion), "Quaternion");
    static const FieldType kColor(FieldKind::Color, typeid(Color), "Color");
    static const FieldType kLayerMask(FieldKind::LayerMask, typeid(LayerMask), "LayerMask");
    static const FieldType kPrefab(FieldKind::Prefab, typeid(const Prefab*), "prefab");
    switch (kind) {
        case FieldKind::Bool:
            return kBool;
        case FieldKind::String:
            return kString;
        case FieldKind::Vector2:
            return kVector2;
        case FieldKind::Vector3:
            return kVector3;
        case FieldKind::Vector4:
            return kVector4;
        case FieldKind::Quaternion:
            return kQuaternion;
        case FieldKind::Color:
            return kColor;
        case FieldKind::LayerMask:
            return kLayerMask;
        case FieldKind::Prefab:
            return kPrefab;
        // Integer, List and similar kinds cover many C++ types and have no single descriptor. Json
        // also lands here, since JsonFieldType serves it.
        default:
            throw std::logic_error("not a basic field kind");
    }
}

// Defined here because typeid needs the complete nlohmann::json type, which the header only
// forward-declares.
const FieldType& JsonFieldType() {
    static const FieldType kJson(FieldKind::Json, typeid(nlohmann::json), "JSON");
    return kJson;
}

}  // namespace engine::detail
