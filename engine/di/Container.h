#pragma once
// The injection container. Every binding is one shared instance for the run:
//
//   container.Bind<GameStateMachine>().As<GameStateMachine, IGameStateMachine, engine::ITickable>();
//   container.BindInstance<IAdsService>(engine::RefTo(adsComponent));
//
// A bound class is made on first resolve. It names its constructor's services with
//   using Dependencies = engine::Deps<IFoo, IBar>;     and a constructor T(Ref<IFoo>, Ref<IBar>)
// (classes without Dependencies are default-constructed). The container owns what it makes, hands out
// Refs, and destroys its instances in reverse creation order when it goes; the Refs then read empty.
// `engine::Container` itself can be listed as a dependency.
//
// Listing IInitializable or ITickable in As<...> (or BindInstance<...>) puts the instance on the start-up
// or per-frame list, in binding order; those two are hooks, not resolvable types.
//
// Scene components get their services through a method, usually `Construct(Ref<A>...)`: Inject.
// Main thread only.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class... T>
struct Deps {};

class ContainerError : public std::runtime_error {
public:
    explicit ContainerError(const std::string& what) : std::runtime_error(what) {}
};

// The start-up hook: called once, after installation.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// The per-frame hook.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// A readable type name ("Project::Pelm::Scripts::Ads::IAdsService").
std::string DemangledName(const std::type_info& type);
template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

class Container;

template <class Impl>
class BindBuilder {
public:
    explicit BindBuilder(Container& container) : container_(container) {}
    // Registers the one shared Impl under every listed type (each must be Impl or one of its bases).
    template <class... I>
    void As();

private:
    Container& container_;
};

namespace di_detail {
template <class T, class = void>
struct HasDependencies : std::false_type {};
template <class T>
struct HasDependencies<T, std::void_t<typename T::Dependencies>> : std::true_type {};

template <class T>
constexpr bool IsHook = std::is_same_v<T, IInitializable> || std::is_same_v<T, ITickable>;
}  // namespace di_detail

class Container {
public:
    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    template <class Impl>
    [[nodiscard]] BindBuilder<Impl> Bind() {
        static_assert(std::is_class_v<Impl>, "only classes can be bound");
        return BindBuilder<Impl>(*this);
    }

    // An object that already exists (a component on a scene object): resolving gives this Ref, empty once
    // the object is destroyed. With no types listed it is bound as T.
    template <class... I, class T>
    void BindInstance(Ref<T> instance) {
        if (!instance) throw ContainerError("cannot bind an empty instance of " + TypeName<T>());
        AddInstance<T, I...>(instance.get(), instance.lifeline());
    }
    // A plain object that outlives the container; not owned. Its Refs die with the container.
    template <class... I, class T>
    void BindInstance(T* instance) {
        if (!instance) throw ContainerError("cannot bind a null instance of " + TypeName<T>());
        AddInstance<T, I...>(instance, selfLife_);
    }

    // Throws ContainerError naming the type when it is unbound, or the chain when there is a cycle.
    template <class T>
    Ref<T> Resolve() {
        return ResolveAs<T>(true);
    }
    // An empty Ref when T is unbound.
    template <class T>
    Ref<T> TryResolve() {
        return ResolveAs<T>(false);
    }
    template <class T>
    bool IsBound() const {
        if constexpr (std::is_same_v<T, Container>) return true;
        return types_.count(std::type_index(typeid(T))) != 0;
    }

    // Calls Initialize of every start-up hook not called yet, in binding order; so a second call does
    // nothing. A hook that throws is logged and the others still run.
    void RunInitializables();
    // Ticks every per-frame hook in binding order; a hook that throws is logged, the others still run.
    void Tick();

    // Resolves each A and calls (target.*method)(refs...). Throws ContainerError when one is unbound.
    template <class T, class... A>
    void Inject(std::type_identity_t<T>& target, void (T::*method)(Ref<A>...)) {
        std::tuple<Ref<A>...> refs{Resolve<A>()...};  // braced: resolved left to right
        std::apply([&](auto&... r) { (target.*method)(r...); }, refs);
    }

    // The injection in a form a registry can keep; `target` must point at the T.
    template <class T, class... A>
    static std::function<void(Container&, void* target)> InjectorFor(void (T::*method)(Ref<A>...)) {
        return [method](Container& container, void* target) {
            container.Inject<T, A...>(*static_cast<T*>(target), method);
        };
    }

    // Every listed type's name, binding after binding, in order: tests pin installers with it.
    std::vector<std::string> BindingOrderForTests() const;

private:
    template <class Impl>
    friend class BindBuilder;

    using Cast = void* (*)(void*);

    struct BindingInfo {
        std::string instance;            // the bound class's name
        std::vector<std::string> types;  // as listed, hooks included
    };
    struct Provider {
        BindingInfo info;
        const std::type_info* implType = nullptr;
        std::function<std::shared_ptr<void>(Container&)> create;  // empty for existing instances
        std::shared_ptr<void> owned;
        void* object = nullptr;  // the Impl, once there
        std::shared_ptr<Lifeline> life;
        bool constructing = false;
    };
    struct TypeEntry {
        std::size_t provider;
        Cast cast;
    };
    struct Hook {
        std::size_t provider;
        Cast cast;
        std::string label;  // "Tick of GameStateMachine", for the log
        bool done = false;  // start-up hooks only
    };
    struct Listed {
        const std::type_info* type;
        Cast cast;
        bool initializable;
        bool tickable;
    };

    template <class From, class To>
    static void* CastTo(void* p) {
        return static_cast<void*>(static_cast<To*>(static_cast<From*>(p)));
    }

    template <class Impl, class... I>
    static std::vector<Listed> ListOf() {
        static_assert(sizeof...(I) > 0, "list at least one type to bind as");
        static_assert((std::is_base_of_v<I, Impl> && ...), "every bound type must be the class or a base of it");
        return {Listed{&typeid(I), &CastTo<Impl, I>, std::is_same_v<I, IInitializable>,
                       std::is_same_v<I, ITickable>}...};
    }

    template <class Impl>
    static std::shared_ptr<void> Create(Container& c) {
        if constexpr (di_detail::HasDependencies<Impl>::value) {
            return CreateWith<Impl>(c, typename Impl::Dependencies{});
        } else {
            static_assert(std::is_default_constructible_v<Impl>,
                          "a class without `using Dependencies = engine::Deps<...>` needs a default constructor");
            return std::make_shared<Impl>();
        }
    }
    template <class Impl, class... A>
    static std::shared_ptr<void> CreateWith(Container& c, Deps<A...>) {
        static_assert(std::is_constructible_v<Impl, Ref<A>...>,
                      "the constructor must take Ref<A>... for the listed Dependencies, in order");
        std::tuple<Ref<A>...> refs{c.Resolve<A>()...};  // braced: resolved left to right
        return std::apply([](auto&... r) { return std::make_shared<Impl>(r...); }, refs);
    }

    template <class Impl, class... I>
    void AddLazy() {
        Provider p;
        p.implType = &typeid(Impl);
        p.create = &Create<Impl>;
        Add(std::move(p), ListOf<Impl, I...>());
    }

    template <class T, class... I>
    void AddInstance(T* object, std::shared_ptr<Lifeline> life) {
        Provider p;
        p.implType = &typeid(T);
        p.object = static_cast<void*>(object);
        p.life = std::move(life);
        if constexpr (sizeof...(I) == 0)
            Add(std::move(p), ListOf<T, T>());
        else
            Add(std::move(p), ListOf<T, I...>());
    }

    template <class T>
    Ref<T> ResolveAs(bool required) {
        if constexpr (std::is_same_v<T, Container>) {
            return Ref<Container>(this, selfLife_);
        } else {
            std::shared_ptr<Lifeline> life;
            void* p = ResolveRaw(typeid(T), required, life);
            if (!p) return {};
            return Ref<T>(static_cast<T*>(p), std::move(life));
        }
    }

    void Add(Provider provider, const std::vector<Listed>& types);
    void* ResolveRaw(const std::type_info& type, bool required, std::shared_ptr<Lifeline>& life);
    // The provider's object (made now when needed), or null when an existing instance is gone.
    void* Obtain(std::size_t index, const std::type_info& requested);
    // The types being made from resolving_[from] on, then `last`: "A -> B -> last".
    std::string Chain(const std::type_info& last, std::size_t from = 0) const;

    std::vector<std::unique_ptr<Provider>> providers_;
    std::unordered_map<std::type_index, TypeEntry> types_;
    // Deques: a hook may bind more while it runs, and the running entry must stay put.
    std::deque<Hook> initializables_;
    std::deque<Hook> tickables_;
    std::vector<std::size_t> created_;  // providers in the order their instances were made
    // What is being made right now, outermost first: the requested type and its provider.
    std::vector<std::pair<const std::type_info*, std::size_t>> resolving_;
    std::shared_ptr<Lifeline> selfLife_;
    bool destroying_ = false;
};

template <class Impl>
template <class... I>
void BindBuilder<Impl>::As() {
    container_.template AddLazy<Impl, I...>();
}

}  // namespace engine
