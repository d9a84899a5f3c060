#pragma once
// The component registry: every scene-loadable type registers its name, its designer-set fields, the
// methods a scene may call (button listeners) and its `Construct` injection, once, next to its class:
//
//   class Garage : public engine::Component {
//       ...
//       static void Describe(engine::TypeBuilder<Garage>& t) {
//           t.Field("_endPoint", &Garage::_endPoint).Field("_text", &Garage::_text);
//       }
//   };
//   ENGINE_REGISTER_COMPONENT(Garage)          // in Garage.cpp
//
// Data assets (plain records kept in assets/data/) register the same way with ENGINE_REGISTER_DATA.

#include <functional>
#include <map>
#include <unordered_map>
#include <type_traits>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneValue.h"

namespace engine {

class Component;
class Container;
class DataAsset;
class LoadContext;

struct FieldInfo {
    std::string name;
    // Reads the value into the field of `target`; false with a message on a bad value.
    std::function<bool(void* target, const SceneValue& value, LoadContext& context, std::string& error)> read;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<DataAsset>()> createData;
    // The object as the `void* target` that field readers take.
    std::function<void*(Component*)> componentTarget;
    std::function<void*(DataAsset*)> dataTarget;
    std::map<std::string, FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
    std::function<void(Container&, Component&)> inject;
    // Checks a loaded component's designer values; false with a message rejects the scene.
    std::function<bool(Component&, std::string& error)> validate;
};

class Registry {
public:
    static Registry& Global();

    void Add(TypeInfo info);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;

private:
    Registry();
    std::unordered_map<std::string, TypeInfo> byName_;  // nodes never move
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        info_.fields[name] = FieldInfo{
            name, [member](void* target, const SceneValue& v, LoadContext& ctx, std::string& err) {
                return FieldCodec<M>::Read(v, static_cast<T*>(target)->*member, ctx, err);
            }};
        return *this;
    }

    // A field set through a function (properties, or members of a base the type cannot name).
    template <class M>
    TypeBuilder& Property(const char* name, std::function<void(T&, M)> setter) {
        info_.fields[name] = FieldInfo{
            name, [setter](void* target, const SceneValue& v, LoadContext& ctx, std::string& err) {
                M value{};
                if (!FieldCodec<M>::Read(v, value, ctx, err)) return false;
                setter(*static_cast<T*>(target), std::move(value));
                return true;
            }};
        return *this;
    }

    // A method a scene may call without arguments (a button's click listener).
    TypeBuilder& Method(const char* name, void (T::*method)()) {
        info_.methods[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }
    TypeBuilder& Method(const char* name, std::function<void(T&)> fn) {
        info_.methods[name] = [fn](Component& c) { fn(static_cast<T&>(c)); };
        return *this;
    }

    // The container calls this method with the services it asks for, before the creation step.
    template <class... A>
    TypeBuilder& Construct(void (T::*method)(Ref<A>...));

    TypeBuilder& Validate(std::function<bool(T&, std::string&)> check) {
        info_.validate = [check](Component& c, std::string& err) { return check(static_cast<T&>(c), err); };
        return *this;
    }

    // Inherits the fields and methods a base type registered.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo baseInfo;
        TypeBuilder<B> base(baseInfo);
        B::Describe(base);
        for (auto& [name, field] : baseInfo.fields) {
            auto read = field.read;
            info_.fields[name] = FieldInfo{
                name, [read](void* target, const SceneValue& v, LoadContext& ctx, std::string& err) {
                    return read(static_cast<B*>(static_cast<T*>(target)), v, ctx, err);
                }};
        }
        for (auto& [name, method] : baseInfo.methods) info_.methods[name] = method;
        if (!info_.inject) info_.inject = baseInfo.inject;
        if (!info_.validate) info_.validate = baseInfo.validate;
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace detail {
template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) : ComponentRegistrar(name, &T::Describe) {}
    ComponentRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
        info.componentTarget = [](Component* c) { return static_cast<void*>(static_cast<T*>(c)); };
        TypeBuilder<T> builder(info);
        describe(builder);
        Registry::Global().Add(std::move(info));
    }
};
template <class T>
struct DataRegistrar {
    explicit DataRegistrar(const char* name) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        info.createData = [] { return std::unique_ptr<DataAsset>(new T()); };
        info.dataTarget = [](DataAsset* d) { return static_cast<void*>(static_cast<T*>(d)); };
        TypeBuilder<T> builder(info);
        T::Describe(builder);
        Registry::Global().Add(std::move(info));
    }
};
}  // namespace detail

// Registers a type under its own (unqualified) name.
#define ENGINE_REGISTER_COMPONENT_AS(Type, Name) \
    static const ::engine::detail::ComponentRegistrar<Type> engine_registrar_##Name(#Name)
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(Type, Type)
// For types whose fields are described by a free function (the engine's own components).
#define ENGINE_REGISTER_COMPONENT_WITH(Type, Name, DescribeFn) \
    static const ::engine::detail::ComponentRegistrar<Type> engine_registrar_##Name(#Name, DescribeFn)
#define ENGINE_REGISTER_DATA(Type) static const ::engine::detail::DataRegistrar<Type> engine_data_registrar_##Type(#Type)

}  // namespace engine

#include "engine/scene/RegistryInject.h"
