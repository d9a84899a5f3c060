/*
 * Converts scene values into typed fields, reporting failures as text in err. The plain readers
 * return false on failure. The reference and asset readers return pointers, where null can also
 * mean that nothing was named, so their callers in the header look at err and need it empty
 * beforehand. Names and references are resolved through the LoadContext, while enum names come
 * from one table shared by the whole program.
 */
#include "engine/scene/FieldCodec.h"

#include <cmath>
#include <map>
#include <mutex>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Built on first use, so enum names can be registered during static initialisation, whatever order
// the source files are initialised in.
std::map<std::type_index, std::vector<std::string>>& EnumTable() {
    static std::map<std::type_index, std::vector<std::string>> table;
    return table;
}

// Returns 0 to 15, or -1 for a character that is no hex digit, which ReadColor tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool AssetName(const SceneValue& v, std::string& name, std::string& err) {
    if (!v.IsString()) {
        err = "expected an asset name, got " + v.Describe();
        return false;
    }
    name = v.AsString();
    return true;
}

}  // namespace

// A name's position in the list is its enum value, so the names must follow the enumerators' order
// from 0. Registering a type again replaces its list.
void RegisterEnumNamesRaw(std::type_index type, std::vector<std::string> names) { EnumTable()[type] = std::move(names); }

// The pointer stays usable while other types are added, since map nodes do not move. Null means
// the type has no registered names.
const std::vector<std::string>* FindEnumNames(std::type_index type) {
    auto it = EnumTable().find(type);
    return it == EnumTable().end() ? nullptr : &it->second;
}

namespace codec {

bool ReadBool(const SceneValue& v, bool& out, std::string& err) {
    if (!v.IsBool()) {
        err = "expected true or false, got " + v.Describe();
        return false;
    }
    out = v.AsBool();
    return true;
}

bool ReadInt64(const SceneValue& v, std::int64_t& out, std::int64_t lo, std::int64_t hi, std::string& err) {
    if (!v.IsNumber() || !v.IsInteger()) {
        err = "expected a whole number, got " + v.Describe();
        return false;
    }
    // The caller narrows the result to the field's type, so the limits must be applied first: for
    // an unsigned 8-bit field they are 0 and 255, and 256 is refused instead of wrapping to 0.
    if (v.AsNumber() < static_cast<double>(lo) || v.AsNumber() > static_cast<double>(hi)) {
        err = "number out of range: " + v.Describe();
        return false;
    }
    out = v.AsInteger();
    return true;
}

bool ReadDouble(const SceneValue& v, double& out, std::string& err) {
    if (!v.IsNumber()) {
        err = "expected a number, got " + v.Describe();
        return false;
    }
    out = v.AsNumber();
    // The value is already stored here, so on failure out may hold an infinity or NaN; callers
    // read into a local and copy it only on success.
    if (!std::isfinite(out)) {
        err = "expected a finite number";
        return false;
    }
    return true;
}

bool ReadString(const SceneValue& v, std::string& out, std::string& err) {
    if (!v.IsString()) {
        err = "expected a text, got " + v.Describe();
        return false;
    }
    out = v.AsString();
    return true;
}

// Needs room for count consecutive floats at out; the vector codecs pass &out.x and so rely on
// adjacent members. If a later item is bad, the earlier ones have already been overwritten.
bool ReadFloats(const SceneValue& v, float* out, size_t count, std::string& err) {
    if (!v.IsArray() || v.Size() != count) {
        err = "expected a list of " + std::to_string(count) + " numbers, got " + v.Describe();
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        double d = 0;
        if (!ReadDouble(v.At(i), d, err)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool ReadColor(const SceneValue& v, Vec4& out, std::string& err) {
    if (v.IsString()) {
        std::string s = v.AsString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so the six-digit form is opaque.
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            // Each step reads one pair of digits after the '#', and i / 2 is the channel.
            // "#ff8000" runs with i = 0, 2, 4 and gives 255/255 = 1, 128/255 = about 0.5, and 0.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                else c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Vec4(c[0], c[1], c[2], c[3]);
                return true;
            }
        }
        err = "expected a colour like \"#rrggbb\" or \"#rrggbbaa\", got " + v.Describe();
        return false;
    }
    if (v.IsArray() && v.Size() == 3) {
        // ReadFloats fills only x, y and z here, so w must be set separately.
        out.w = 1.0f;
        return ReadFloats(v, &out.x, 3, err);
    }
    // Values that are neither text nor a list also end here, and get the message asking for 4
    // numbers.
    return ReadFloats(v, &out.x, 4, err);
}

bool ReadEnum(const SceneValue& v, std::type_index type, std::int64_t& out, std::string& err) {
    const auto* names = FindEnumNames(type);
    if (v.IsString()) {
        std::string s = v.AsString();
        if (names)
            for (size_t i = 0; i < names->size(); ++i)
                if ((*names)[i] == s) {
                    // With the names {"Red", "Blue"}, "Blue" yields 1.
                    out = static_cast<std::int64_t>(i);
                    return true;
                }
        err = "unknown value " + v.Describe();
        return false;
    }
    if (v.IsNumber() && v.IsInteger()) {
        out = v.AsInteger();
        // Three registered names allow 0 to 2. Without registered names there is no range to test,
        // and any whole number is accepted.
        if (names && (out < 0 || out >= static_cast<std::int64_t>(names->size()))) {
            err = "value out of range: " + v.Describe();
            return false;
        }
        return true;
    }
    err = "expected a value name, got " + v.Describe();
    return false;
}

bool IsUnset(const SceneValue& v) { return v.IsNull() || (v.IsString() && v.AsString().empty()); }

GameObject* ReadObject(const SceneValue& v, LoadContext& ctx, std::string& err) {
    if (!v.IsString()) {
        err = "expected a reference \"@id\", got " + v.Describe();
        return nullptr;
    }
    return ctx.ResolveObject(v.AsString(), err);
}

// Ends in one of three ways: a component is returned, or null with object set, so that the caller
// searches that object for its own component type, or null for both with a message in err.
Component* ReadComponentRef(const SceneValue& v, LoadContext& ctx, GameObject*& object, std::string& err) {
    object = nullptr;
    if (!v.IsString()) {
        err = "expected a reference \"@id\", got " + v.Describe();
        return nullptr;
    }
    // Components are tried first because that lookup leaves no message when it fails. Asking for
    // an object first could put an error in err for an id that names a component.
    if (Component* c = ctx.ResolveComponent(v.AsString())) return c;
    object = ctx.ResolveObject(v.AsString(), err);
    return nullptr;
}

namespace {
template <class Find>
auto ReadNamed(const SceneValue& v, std::string& err, Find find) -> decltype(find(std::string())) {
    // Null counts as success: err stays untouched and the field becomes a null pointer. An empty
    // text is not null and goes on to the lookup.
    if (v.IsNull()) return nullptr;
    std::string name;
    if (!AssetName(v, name, err)) return nullptr;
    return find(name);
}
}  // namespace

// The header only declares the ReadAsset template, so an asset type needs its own specialisation
// here, or its use fails at link time.
template <>
const Material* ReadAsset<Material>(const SceneValue& v, LoadContext& ctx, std::string& err) {
    return ReadNamed(v, err, [&](const std::string& n) { return ctx.assets().FindMaterial(n, &err); });
}
template <>
const Sprite* ReadAsset<Sprite>(const SceneValue& v, LoadContext& ctx, std::string& err) {
    return ReadNamed(v, err, [&](const std::string& n) { return ctx.assets().FindSprite(n, &err); });
}
template <>
const AudioClip* ReadAsset<AudioClip>(const SceneValue& v, LoadContext& ctx, std::string& err) {
    return ReadNamed(v, err, [&](const std::string& n) { return ctx.assets().FindClip(n, &err); });
}
template <>
const Template* ReadAsset<Template>(const SceneValue& v, LoadContext& ctx, std::string& err) {
    return ReadNamed(v, err, [&](const std::string& n) { return ctx.assets().FindTemplate(n, &err); });
}

template <>
const TextAsset* ReadAsset<TextAsset>(const SceneValue& v, LoadContext& ctx, std::string& err) {
    return ReadNamed(v, err, [&](const std::string& n) { return ctx.assets().FindText(n, &err); });
}

// Yields the base type; the codec in the header then casts it to the field's type and refuses a
// mismatch.
DataAsset* ReadData(const SceneValue& v, LoadContext& ctx, std::string& err) {
    return ReadNamed(v, err, [&](const std::string& n) { return ctx.assets().FindData(ctx.world(), n, &err); });
}

}  // namespace codec

bool FieldCodec<Ref<GameObject>>::Read(const SceneValue& v, Ref<GameObject>& out, LoadContext& ctx, std::string& err) {
    if (codec::IsUnset(v)) {
        // An unset value succeeds and clears whatever the handle held before.
        out.Reset();
        return true;
    }
    GameObject* object = codec::ReadObject(v, ctx, err);
    if (!object) return false;
    out = RefTo(object);
    return true;
}

bool FieldCodec<Ref<Transform>>::Read(const SceneValue& v, Ref<Transform>& out, LoadContext& ctx, std::string& err) {
    if (codec::IsUnset(v)) {
        out.Reset();
        return true;
    }
    GameObject* object = codec::ReadObject(v, ctx, err);
    if (!object) return false;
    // The handle is built from the transform's address and the lifeline of the object that owns
    // it.
    out = Ref<Transform>(&object->transform(), object->lifeline());
    return true;
}

}  // namespace engine
