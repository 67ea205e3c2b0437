#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/DataAsset.h"

namespace engine {

// How a surface is drawn: a shader name for the front end plus named
// properties. Shared by every renderer that uses it; copying makes an
// independent instance (what Renderer::material() hands out). Shared
// materials are assets (CreateInstance<Material>()).
//
// Texture slots take a Texture2D record or a RenderTexture (both assets).
// "_Color"/"_BaseColor" are the main colour and "_MainTex"/"_BaseMap" the main
// texture, so code written against either naming reaches the same slot.
class Material : public DataAsset {
public:
    enum class PropertyType { Float, Vector, Color, Texture };

    struct Property {
        int id = 0;
        std::string name;  // empty when only ever set by id
        PropertyType type = PropertyType::Float;
        Vector4 value{0.0f};  // float in x; vector; colour as rgba
        Ref<DataAsset> texture;
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset{0.0f, 0.0f};
    };

    Material() : Material("New Material") {}
    explicit Material(std::string_view name, std::string_view shader = "Standard");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    ~Material() override;

    // Shader the front end selects ("Standard", "Unlit", "UI/Default", ...).
    const std::string& shader() const { return shader_; }
    void SetShader(std::string_view shader);
    void CopyPropertiesFromMaterial(const Material& other);

    Color color() const { return color_; }
    void SetColor(Color color);
    DataAsset* mainTexture() const { return mainTexture_.Get(); }
    void SetMainTexture(DataAsset* texture);
    Vector2 mainTextureScale() const { return mainScale_; }
    void SetMainTextureScale(Vector2 scale);
    Vector2 mainTextureOffset() const { return mainOffset_; }
    void SetMainTextureOffset(Vector2 offset);
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue);

    // Named properties. Getters of a property never set return zero (a null
    // texture, scale one): the shader's defaults are the front end's concern.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value);
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetTexture(std::string_view name, DataAsset* texture);
    void SetTexture(int id, DataAsset* texture);
    DataAsset* GetTexture(std::string_view name) const;
    DataAsset* GetTexture(int id) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureScale(int id, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureScale(int id) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    void SetTextureOffset(int id, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureOffset(int id) const;
    // True for the built-in colour/texture names and for anything set so far.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Everything set by name or id apart from the main colour and texture, in
    // the order first set.
    const std::vector<Property>& properties() const { return properties_; }
    // Bumped by every change, for the front end's uniform caches.
    std::uint64_t version() const { return version_; }

private:
    enum class Slot { None, MainColor, MainTexture };
    static Slot SlotOf(int id);
    const Property* Find(int id) const;
    Property& Touch(int id, std::string_view name, PropertyType type);
    void SetFloatNamed(int id, std::string_view name, float value);
    void SetVectorNamed(int id, std::string_view name, Vector4 value);
    void SetColorNamed(int id, std::string_view name, Color value);
    void SetTextureNamed(int id, std::string_view name, DataAsset* texture);
    void SetTextureScaleNamed(int id, std::string_view name, Vector2 scale);
    void SetTextureOffsetNamed(int id, std::string_view name, Vector2 offset);
    void Changed() { ++version_; }

    std::string shader_;
    Color color_ = Color::white();
    Ref<DataAsset> mainTexture_;
    Vector2 mainScale_{1.0f, 1.0f};
    Vector2 mainOffset_{0.0f, 0.0f};
    int renderQueue_ = 2000;
    std::vector<Property> properties_;
    std::vector<std::string> keywords_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
