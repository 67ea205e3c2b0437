/*
 * Stores a surface's shader name, main colour and texture, keywords and other properties keyed by
 * integer id. Name overloads hash the name to an id and join the id overloads, and setters pass
 * through a private Named helper that also records the name when there is one. SlotOf sends the
 * main colour and texture ids to dedicated fields; other ids go to the properties_ list through
 * Touch for writes and Find for reads. Mutations end in Changed, so a cache can compare version
 * numbers instead of contents.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/render/Shader.h"

namespace engine {

namespace {

// These ids are computed at compile time, so SlotOf compares integers and no string is hashed for
// the built-in names at run time.
constexpr int kColorId = Shader::PropertyToID("_Color");
constexpr int kBaseColorId = Shader::PropertyToID("_BaseColor");
constexpr int kMainTexId = Shader::PropertyToID("_MainTex");
constexpr int kBaseMapId = Shader::PropertyToID("_BaseMap");

Vector4 ToVector(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(Vector4 v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

Material::Material(std::string_view name, std::string_view shader) : shader_(shader) {
    SetName(name);
}

// The base is default-constructed rather than copied, and the name is then set explicitly. The
// copy also keeps its own version count instead of inheriting the source's.
Material::Material(const Material& other) : DataAsset() {
    SetName(other.name());
    CopyPropertiesFromMaterial(other);
}

Material::~Material() = default;

void Material::SetShader(std::string_view shader) {
    shader_ = shader;
    Changed();
}

// Replaces the whole state, including properties and keywords that only this material had. The
// name and version_ stay its own, and the version goes up once for the whole copy. Copying from
// itself returns early without a bump.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    shader_ = other.shader_;
    color_ = other.color_;
    mainTexture_ = other.mainTexture_;
    mainScale_ = other.mainScale_;
    mainOffset_ = other.mainOffset_;
    renderQueue_ = other.renderQueue_;
    properties_ = other.properties_;
    keywords_ = other.keywords_;
    Changed();
}

void Material::SetColor(Color color) {
    color_ = color;
    Changed();
}

void Material::SetMainTexture(DataAsset* texture) {
    mainTexture_ = texture;
    Changed();
}

void Material::SetMainTextureScale(Vector2 scale) {
    mainScale_ = scale;
    Changed();
}

void Material::SetMainTextureOffset(Vector2 offset) {
    mainOffset_ = offset;
    Changed();
}

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    Changed();
}

// Both spellings of a built-in name map to one slot, so a colour set through "_BaseColor" is read
// back through "_Color". A vector or colour accessor asks for MainColor and a texture accessor for
// MainTexture.
Material::Slot Material::SlotOf(int id) {
    if (id == kColorId || id == kBaseColorId) return Slot::MainColor;
    if (id == kMainTexId || id == kBaseMapId) return Slot::MainTexture;
    return Slot::None;
}

// Linear search by id, returning null when the id was never set. The pointer refers into
// properties_, so it must not be kept across a Touch that may append and reallocate.
const Material::Property* Material::Find(int id) const {
    auto it = std::find_if(properties_.begin(), properties_.end(),
                           [id](const Property& p) { return p.id == id; });
    return it == properties_.end() ? nullptr : &*it;
}

// Finds or appends the record for an id and returns it for the caller to fill in. The version is
// bumped before that write happens, and the reference is only good until the next append.
Material::Property& Material::Touch(int id, std::string_view name, PropertyType type) {
    auto it = std::find_if(properties_.begin(), properties_.end(),
                           [id](const Property& p) { return p.id == id; });
    if (it == properties_.end()) {
        properties_.push_back(Property{});
        it = properties_.end() - 1;
        it->id = id;
    }
    // A record first made by id gains its name the first time a setter supplies one; a name
    // already stored is not replaced.
    if (it->name.empty() && !name.empty()) it->name = name;
    // The type follows the latest setter while the other fields keep their values. That lets
    // texture, scale and offset be set in any order on one record.
    it->type = type;
    Changed();
    return *it;
}

// --- floats and vectors --------------------------------------------------------

void Material::SetFloatNamed(int id, std::string_view name, float value) {
    // Unused components are zeroed, so after SetFloat with 0.5 on an ordinary id, GetVector gives
    // (0.5, 0, 0, 0).
    Touch(id, name, PropertyType::Float).value = Vector4(value, 0.0f, 0.0f, 0.0f);
}
void Material::SetFloat(std::string_view name, float value) {
    SetFloatNamed(Shader::PropertyToID(name), name, value);
}
void Material::SetFloat(int id, float value) {
    SetFloatNamed(id, {}, value);
}
float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    // The stored type is not checked: an id last set as a vector yields its x, and one set as a
    // colour yields its red.
    return p != nullptr ? p->value.x : 0.0f;
}

void Material::SetVectorNamed(int id, std::string_view name, Vector4 value) {
    // The main colour lives in color_ and so never gets a properties_ record from here. GetVector
    // makes the same slot check, which keeps reads and writes on one value.
    if (SlotOf(id) == Slot::MainColor) {
        SetColor(ToColor(value));
        return;
    }
    Touch(id, name, PropertyType::Vector).value = value;
}
void Material::SetVector(std::string_view name, Vector4 value) {
    SetVectorNamed(Shader::PropertyToID(name), name, value);
}
void Material::SetVector(int id, Vector4 value) {
    SetVectorNamed(id, {}, value);
}
Vector4 Material::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}
Vector4 Material::GetVector(int id) const {
    if (SlotOf(id) == Slot::MainColor) return ToVector(color_);
    const Property* p = Find(id);
    return p != nullptr ? p->value : Vector4(0.0f);
}

// --- colours ----------------------------------------------------------------------

void Material::SetColorNamed(int id, std::string_view name, Color value) {
    if (SlotOf(id) == Slot::MainColor) {
        SetColor(value);
        return;
    }
    Touch(id, name, PropertyType::Color).value = ToVector(value);
}
void Material::SetColor(std::string_view name, Color value) {
    SetColorNamed(Shader::PropertyToID(name), name, value);
}
void Material::SetColor(int id, Color value) {
    SetColorNamed(id, {}, value);
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
Color Material::GetColor(int id) const {
    if (SlotOf(id) == Slot::MainColor) return color_;
    const Property* p = Find(id);
    // An unset colour reads as clear, matching the zero vector that GetVector returns for the same
    // id.
    return p != nullptr ? ToColor(p->value) : Color::clear();
}

// --- textures -----------------------------------------------------------------------

void Material::SetTextureNamed(int id, std::string_view name, DataAsset* texture) {
    if (SlotOf(id) == Slot::MainTexture) {
        SetMainTexture(texture);
        return;
    }
    Touch(id, name, PropertyType::Texture).texture = texture;
}
void Material::SetTexture(std::string_view name, DataAsset* texture) {
    SetTextureNamed(Shader::PropertyToID(name), name, texture);
}
void Material::SetTexture(int id, DataAsset* texture) {
    SetTextureNamed(id, {}, texture);
}
DataAsset* Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
DataAsset* Material::GetTexture(int id) const {
    if (SlotOf(id) == Slot::MainTexture) return mainTexture();
    const Property* p = Find(id);
    return p != nullptr ? p->texture.Get() : nullptr;
}

void Material::SetTextureScaleNamed(int id, std::string_view name, Vector2 scale) {
    if (SlotOf(id) == Slot::MainTexture) {
        SetMainTextureScale(scale);
        return;
    }
    // Setting a scale before a texture creates the record with a null texture, and HasProperty
    // then reports true for that id.
    Touch(id, name, PropertyType::Texture).scale = scale;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    SetTextureScaleNamed(Shader::PropertyToID(name), name, scale);
}
void Material::SetTextureScale(int id, Vector2 scale) {
    SetTextureScaleNamed(id, {}, scale);
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    return GetTextureScale(Shader::PropertyToID(name));
}
Vector2 Material::GetTextureScale(int id) const {
    if (SlotOf(id) == Slot::MainTexture) return mainScale_;
    const Property* p = Find(id);
    return p != nullptr ? p->scale : Vector2(1.0f, 1.0f);
}

void Material::SetTextureOffsetNamed(int id, std::string_view name, Vector2 offset) {
    if (SlotOf(id) == Slot::MainTexture) {
        SetMainTextureOffset(offset);
        return;
    }
    Touch(id, name, PropertyType::Texture).offset = offset;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    SetTextureOffsetNamed(Shader::PropertyToID(name), name, offset);
}
void Material::SetTextureOffset(int id, Vector2 offset) {
    SetTextureOffsetNamed(id, {}, offset);
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    return GetTextureOffset(Shader::PropertyToID(name));
}
Vector2 Material::GetTextureOffset(int id) const {
    if (SlotOf(id) == Slot::MainTexture) return mainOffset_;
    const Property* p = Find(id);
    return p != nullptr ? p->offset : Vector2(0.0f, 0.0f);
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}
bool Material::HasProperty(int id) const {
    return SlotOf(id) != Slot::None || Find(id) != nullptr;
}

// --- keywords -------------------------------------------------------------------------

void Material::EnableKeyword(std::string_view keyword) {
    // Returning early keeps each keyword unique in the list and avoids a version bump that would
    // invalidate caches for nothing.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    Changed();
}

void Material::DisableKeyword(std::string_view keyword) {
    // The version moves only when something was removed, so disabling an absent keyword leaves
    // caches valid.
    if (std::erase(keywords_, std::string(keyword)) > 0) Changed();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
