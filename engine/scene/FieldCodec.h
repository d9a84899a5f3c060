#pragma once
// How a designer-set value in a scene file becomes a field of a component:
//   bool, int, float, double, text             plain JSON values (ints must be whole and in range)
//   Vec2, Vec3, Vec4, Quat                     arrays; a Vec4 may be a colour "#rrggbb" or "#rrggbbaa";
//                                              a Quat is written as Euler angles in degrees
//   enums                                      the value's name (registered with RegisterEnumNames)
//   Ref<GameObject>, Ref<Transform>, Ref<C>    "@id" of an object (or of a component) in the same file;
//                                              null or "" leaves the handle empty
//   const Material*, Sprite*, AudioClip*,      asset names; null leaves the field unset
//   Template*, TextAsset*, data assets (T*)
//   std::vector<X>                             arrays of any of the above

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneValue.h"

namespace engine {

class Assets;
class Component;
class DataAsset;
class GameObject;
class Template;
class Transform;
class World;
struct AudioClip;
struct Material;
struct Sprite;
struct TextAsset;

// What a field reader may look up while a file loads.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual World& world() = 0;
    virtual Assets& assets() = 0;
    // "@id" of an object; null with a message when unknown.
    virtual GameObject* ResolveObject(const std::string& ref, std::string& error) = 0;
    // "@id" of a component; null (no message) when the id names no component.
    virtual Component* ResolveComponent(const std::string& ref) = 0;
};

// Enum value names, registered once per enum type.
void RegisterEnumNamesRaw(std::type_index type, std::vector<std::string> names);
const std::vector<std::string>* FindEnumNames(std::type_index type);
template <class E>
void RegisterEnumNames(std::vector<std::string> names) {
    RegisterEnumNamesRaw(typeid(E), std::move(names));
}

namespace codec {
bool ReadBool(const SceneValue& v, bool& out, std::string& err);
bool ReadInt64(const SceneValue& v, std::int64_t& out, std::int64_t lo, std::int64_t hi, std::string& err);
bool ReadDouble(const SceneValue& v, double& out, std::string& err);
bool ReadString(const SceneValue& v, std::string& out, std::string& err);
bool ReadFloats(const SceneValue& v, float* out, size_t count, std::string& err);
bool ReadColor(const SceneValue& v, Vec4& out, std::string& err);
bool ReadEnum(const SceneValue& v, std::type_index type, std::int64_t& out, std::string& err);
// Empty handle for null or "".
bool IsUnset(const SceneValue& v);
GameObject* ReadObject(const SceneValue& v, LoadContext& ctx, std::string& err);
Component* ReadComponentRef(const SceneValue& v, LoadContext& ctx, GameObject*& object, std::string& err);
// Assets a field names: Material, Sprite, AudioClip, Template or TextAsset. Null for null.
template <class A>
const A* ReadAsset(const SceneValue& v, LoadContext& ctx, std::string& err);
DataAsset* ReadData(const SceneValue& v, LoadContext& ctx, std::string& err);
}  // namespace codec

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(const SceneValue& v, bool& out, LoadContext&, std::string& err) { return codec::ReadBool(v, out, err); }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static bool Read(const SceneValue& v, I& out, LoadContext&, std::string& err) {
        std::int64_t value = 0;
        if (!codec::ReadInt64(v, value, static_cast<std::int64_t>(std::numeric_limits<I>::min()),
                              static_cast<std::int64_t>(std::numeric_limits<I>::max()), err))
            return false;
        out = static_cast<I>(value);
        return true;
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static bool Read(const SceneValue& v, F& out, LoadContext&, std::string& err) {
        double value = 0;
        if (!codec::ReadDouble(v, value, err)) return false;
        out = static_cast<F>(value);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const SceneValue& v, std::string& out, LoadContext&, std::string& err) {
        return codec::ReadString(v, out, err);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const SceneValue& v, E& out, LoadContext&, std::string& err) {
        std::int64_t value = 0;
        if (!codec::ReadEnum(v, typeid(E), value, err)) return false;
        out = static_cast<E>(value);
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static bool Read(const SceneValue& v, Vec2& out, LoadContext&, std::string& err) {
        return codec::ReadFloats(v, &out.x, 2, err);
    }
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const SceneValue& v, Vec3& out, LoadContext&, std::string& err) {
        return codec::ReadFloats(v, &out.x, 3, err);
    }
};
template <>
struct FieldCodec<Vec4> {
    static bool Read(const SceneValue& v, Vec4& out, LoadContext&, std::string& err) { return codec::ReadColor(v, out, err); }
};
template <>
struct FieldCodec<Quat> {
    static bool Read(const SceneValue& v, Quat& out, LoadContext&, std::string& err) {
        Vec3 euler{0.0f};
        if (!codec::ReadFloats(v, &euler.x, 3, err)) return false;
        out = EulerToQuat(euler);
        return true;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static bool Read(const SceneValue& v, Ref<GameObject>& out, LoadContext& ctx, std::string& err);
};

template <>
struct FieldCodec<Ref<Transform>> {
    static bool Read(const SceneValue& v, Ref<Transform>& out, LoadContext& ctx, std::string& err);
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static bool Read(const SceneValue& v, Ref<C>& out, LoadContext& ctx, std::string& err) {
        if (codec::IsUnset(v)) {
            out.Reset();
            return true;
        }
        GameObject* object = nullptr;
        Component* named = codec::ReadComponentRef(v, ctx, object, err);
        if (!err.empty()) return false;
        C* target = named ? dynamic_cast<C*>(named) : nullptr;
        if (!target && object) target = FindOn(*object);
        if (!target) {
            err = v.Describe() + " has no component of the field's type";
            return false;
        }
        out = RefTo(target);
        return true;
    }

private:
    static C* FindOn(GameObject& object);
};

template <class A>
struct NamedAssetCodec {
    static bool Read(const SceneValue& v, const A*& out, LoadContext& ctx, std::string& err) {
        out = codec::ReadAsset<A>(v, ctx, err);
        return err.empty();
    }
};
template <>
struct FieldCodec<const Material*> : NamedAssetCodec<Material> {};
template <>
struct FieldCodec<const Sprite*> : NamedAssetCodec<Sprite> {};
template <>
struct FieldCodec<const AudioClip*> : NamedAssetCodec<AudioClip> {};
template <>
struct FieldCodec<const Template*> : NamedAssetCodec<Template> {};
template <>
struct FieldCodec<const TextAsset*> : NamedAssetCodec<TextAsset> {};

template <class D>
struct FieldCodec<D*, std::enable_if_t<std::is_base_of_v<DataAsset, D>>> {
    static bool Read(const SceneValue& v, D*& out, LoadContext& ctx, std::string& err) {
        DataAsset* data = codec::ReadData(v, ctx, err);
        if (!err.empty()) return false;
        out = data ? dynamic_cast<D*>(data) : nullptr;
        if (data && !out) {
            err = v.Describe() + " is a data asset of another type";
            return false;
        }
        return true;
    }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static bool Read(const SceneValue& v, std::vector<X>& out, LoadContext& ctx, std::string& err) {
        if (v.IsNull()) {
            out.clear();
            return true;
        }
        if (!v.IsArray()) {
            err = "expected a list, got " + v.Describe();
            return false;
        }
        std::vector<X> items(v.Size());
        for (size_t i = 0; i < v.Size(); ++i) {
            if (!FieldCodec<X>::Read(v.At(i), items[i], ctx, err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class C>
C* FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::FindOn(GameObject& object) {
    return object.GetComponent<C>();
}
}  // namespace engine
