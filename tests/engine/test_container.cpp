// The injection container: shared instances, constructor and method injection, existing instances,
// errors, hooks and teardown order.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"

using namespace engine;

namespace {

// Null outside a Recorder's lifetime, which makes Note a no-op for tests that don't record.
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& e) {
    if (g_events) g_events->push_back(e);
}

class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() = 0;
};
class IStore {
public:
    virtual ~IStore() = default;
    virtual int Load() = 0;
};

class Clock : public IClock {
public:
    Clock() { Note("make Clock"); }
    ~Clock() override { Note("drop Clock"); }
    int Now() override { return 7; }
};

// The constructor takes what Dependencies lists, in the same order; the container reads that list
// to know what to resolve first.
class Store : public IStore, public ITickable {
public:
    using Dependencies = Deps<IClock>;
    explicit Store(Ref<IClock> clock) : clock_(clock) { Note("make Store"); }
    // Testing clock_ here shows whether the dependency outlived its user, which the teardown check
    // relies on.
    ~Store() override { Note(std::string("drop Store, clock ") + (clock_ ? "alive" : "gone")); }
    int Load() override { return clock_->Now() * 10; }
    void Tick() override { Note("tick Store"); }

private:
    Ref<IClock> clock_;
};

// Needs both, and the container itself.
class Game : public IInitializable, public ITickable {
public:
    using Dependencies = Deps<IStore, IClock, Container>;
    Game(Ref<IStore> store, Ref<IClock> clock, Ref<Container> container)
        : store_(store), clock_(clock), container_(container) {
        Note("make Game");
    }
    ~Game() override { Note("drop Game"); }
    // Loading through the store proves that the dependencies work by now: 7 from the clock times
    // 10 gives "init Game 70".
    void Initialize() override { Note("init Game " + std::to_string(store_->Load())); }
    void Tick() override { Note("tick Game"); }
    Ref<IStore> store_;
    Ref<IClock> clock_;
    Ref<Container> container_;
};

// Must be declared before the container in a test, so that it is destroyed after it and still
// catches the "drop" notes.
struct Recorder {
    std::vector<std::string> events;
    Recorder() { g_events = &events; }
    ~Recorder() { g_events = nullptr; }
};

}  // namespace

// The inner scope ends the container's life while the recorder and two outside references remain,
// so teardown can be observed from outside.
TEST(Container, OneSharedInstanceMadeLazilyWithItsDependenciesFirst) {
    Recorder rec;
    Ref<IClock> clock;
    Ref<Store> storeAsSelf;
    {
        Container c;
        // Bound in the reverse of the order needed for construction, so the order checked below
        // can only come from the dependencies.
        c.Bind<Game>().As<Game, IInitializable, ITickable>();
        c.Bind<Store>().As<Store, IStore, ITickable>();
        c.Bind<Clock>().As<IClock>();
        EXPECT_TRUE(rec.events.empty());  // nothing is made while binding

        Ref<Game> game = c.Resolve<Game>();
        // Game lists the store first, but the store itself needs the clock, so the clock is made
        // before both.
        EXPECT_EQ(rec.events, (std::vector<std::string>{"make Clock", "make Store", "make Game"}));
        // The container can be injected though nobody bound it, and it is the very same object,
        // not a copy.
        EXPECT_TRUE(game->container_.Is(&c));
        storeAsSelf = c.Resolve<Store>();
        // Two interfaces of one binding lead to one instance, not one each.
        EXPECT_TRUE(storeAsSelf == c.Resolve<IStore>());
        EXPECT_TRUE(game->store_ == storeAsSelf);
        clock = c.Resolve<IClock>();
        EXPECT_TRUE(game->clock_ == clock);
        EXPECT_FALSE(c.IsBound<Clock>());  // only what As lists is bound
        EXPECT_TRUE(c.IsBound<IClock>());
        EXPECT_TRUE(c.IsBound<Container>());

        // Types appear in binding order and, within a binding, in the order As lists them.
        // ITickable shows up twice because hooks may be shared by several bindings.
        EXPECT_EQ(c.BindingOrderForTests(),
                  (std::vector<std::string>{"(anonymous namespace)::Game", "engine::IInitializable",
                                            "engine::ITickable", "(anonymous namespace)::Store",
                                            "(anonymous namespace)::IStore", "engine::ITickable",
                                            "(anonymous namespace)::IClock"}));
        // Drops the creation notes so that only the teardown is compared.
        rec.events.clear();
    }
    // Reverse creation order: the store still sees its clock while it goes.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"drop Game", "drop Store, clock alive", "drop Clock"}));
    // References held outside don't keep the instances alive; they turn empty once the container
    // is gone.
    EXPECT_FALSE(clock);
    EXPECT_FALSE(storeAsSelf);
}

// Broken is bound first, so each pass meets the throwing hook before the good ones and shows that
// the rest still run.
TEST(Container, HooksRunInBindingOrderAndInitializeOnlyOnce) {
    LogCapture log;
    Recorder rec;
    struct Broken : IInitializable, ITickable {
        void Initialize() override { throw std::runtime_error("init failed"); }
        void Tick() override { throw std::runtime_error("tick failed"); }
    };
    Container c;
    c.Bind<Broken>().As<IInitializable, ITickable>();
    c.Bind<Store>().As<IStore, ITickable>();
    c.Bind<Game>().As<Game, IInitializable, ITickable>();
    c.Bind<Clock>().As<IClock>();

    c.RunInitializables();
    // The second call adds nothing, not even for Broken: a failed Initialize counts as done and is
    // not retried.
    c.RunInitializables();
    // Running the hooks is what creates the instances here, since nothing was resolved before.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"make Clock", "make Store", "make Game", "init Game 70"}));
    EXPECT_EQ(log.Count("init failed"), 1u);
    EXPECT_TRUE(log.Contains("Initialize of"));

    rec.events.clear();
    c.Tick();
    c.Tick();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"tick Store", "tick Game", "tick Store", "tick Game"}));
    // Unlike Initialize, a Tick that throws is called again on the next round, so two rounds log
    // two failures.
    EXPECT_EQ(log.Count("tick failed"), 2u);

    // Hooks are lists, not resolvable types.
    EXPECT_FALSE(c.IsBound<ITickable>());
    EXPECT_THROW(c.Resolve<ITickable>(), ContainerError);
}

namespace {
class IA {
public:
    virtual ~IA() = default;
};
class IB {
public:
    virtual ~IB() = default;
};
class IMissing {
public:
    virtual ~IMissing() = default;
};
// A needs IB and B needs IA, so neither can be built first.
struct A : IA {
    using Dependencies = Deps<IB>;
    explicit A(Ref<IB>) {}
};
struct B : IB {
    using Dependencies = Deps<IA>;
    explicit B(Ref<IA>) {}
};
struct AB : IA, IB {};
struct NeedsMissing : IA {
    using Dependencies = Deps<IMissing>;
    explicit NeedsMissing(Ref<IMissing>) {}
};

// Returns the message so that tests can compare its exact text; an exception of another type
// passes through and fails the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ContainerError& e) {
        return e.what();
    }
    return "no error";
}
}  // namespace

TEST(Container, ErrorsNameTheTypesAndTheChain) {
    Container c;
    c.Bind<A>().As<IA>();
    c.Bind<B>().As<IB>();
    // The chain starts at the requested type and ends where it meets that type again: IA is made
    // by A, which needs IB, made by B, which needs IA.
    EXPECT_EQ(ErrorOf([&] { c.Resolve<IA>(); }),
              "dependency cycle: (anonymous namespace)::IA -> (anonymous namespace)::IB -> "
              "(anonymous namespace)::IA");
    // A failed make leaves nothing half-built behind: the same error comes again.
    EXPECT_NE(ErrorOf([&] { c.Resolve<IB>(); }).find("dependency cycle: (anonymous namespace)::IB"),
              std::string::npos);

    // A direct request has no chain to show, so the message ends after the type; compare the
    // nested case below.
    EXPECT_EQ(ErrorOf([&] { c.Resolve<IMissing>(); }), "no binding for (anonymous namespace)::IMissing");
    // The Try form reports a missing binding as an empty reference instead of throwing.
    EXPECT_FALSE(c.TryResolve<IMissing>());
    EXPECT_FALSE(c.IsBound<IMissing>());

    Container d;
    d.Bind<NeedsMissing>().As<NeedsMissing, IA>();
    EXPECT_EQ(ErrorOf([&] { d.Resolve<IA>(); }),
              "no binding for (anonymous namespace)::IMissing (resolving (anonymous namespace)::IA -> "
              "(anonymous namespace)::IMissing)");
    // Binding a type twice fails whole: the second binding's other types stay unbound.
    EXPECT_EQ(ErrorOf([&] { d.Bind<AB>().As<IB, IA>(); }),
              "(anonymous namespace)::IA is bound twice: first to (anonymous namespace)::NeedsMissing, now to "
              "(anonymous namespace)::AB");
    // IB was free and came first in the list, so finding it unbound shows that the clash on IA was
    // found before anything was registered.
    EXPECT_FALSE(d.IsBound<IB>());
    EXPECT_THROW(d.BindInstance<IA>(Ref<A>()), ContainerError);
}

namespace {
class Service : public Component, public IClock {
public:
    int Now() override { return 3; }
};

class Plain : public IStore {
public:
    int Load() override { return 5; }
};

class Panel : public Component {
public:
    void Construct(Ref<IClock> clock, Ref<IStore> store) {
        clock_ = clock;
        store_ = store;
        ++calls;
    }
    Ref<IClock> clock_;
    Ref<IStore> store_;
    int calls = 0;
};
// Adds nothing of its own, so &Panel::Construct must be applied to a derived object.
class FancyPanel : public Panel {};
}  // namespace

TEST(Container, ExistingInstancesAndMethodInjection) {
    World world;
    GameObject& go = world.CreateObject("Service copy");
    Service& service = go.AddComponent<Service>();
    // Bound by plain pointer and declared before the container, so it outlives it.
    Plain plain;

    Container c;
    c.BindInstance<IClock>(RefTo(service));
    c.BindInstance<IStore>(&plain);
    c.BindInstance(RefTo(service).As<Component>());  // no types listed: bound as itself
    // Service has two bases, so its IClock part may sit at another address than the object; the
    // cast compares like with like.
    EXPECT_TRUE(c.Resolve<IClock>().Is(static_cast<IClock*>(&service)));
    EXPECT_TRUE(c.IsBound<Component>());

    Panel& panel = world.CreateObject("Panel").AddComponent<Panel>();
    c.Inject(panel, &Panel::Construct);
    EXPECT_EQ(panel.clock_->Now(), 3);
    EXPECT_EQ(panel.store_->Load(), 5);

    // Packs the method into a callable that takes the container and target later. It is the second
    // call on this panel, hence the count of 2.
    auto injector = Container::InjectorFor(&Panel::Construct);
    injector(c, &panel);
    EXPECT_EQ(panel.calls, 2);
    FancyPanel& fancy = world.CreateObject("Fancy").AddComponent<FancyPanel>();
    c.Inject(fancy, &Panel::Construct);  // a method inherited from the base
    EXPECT_EQ(fancy.calls, 1);

    // An unbound service fails the injection with a clear message and calls nothing.
    Container empty;
    EXPECT_EQ(ErrorOf([&] { empty.Inject(panel, &Panel::Construct); }),
              "no binding for (anonymous namespace)::IClock");
    // The count is unchanged because the arguments are resolved before Construct is called.
    EXPECT_EQ(panel.calls, 2);

    world.Destroy(go);
    // The step lets the world finish the destruction before the references are checked.
    world.Step();
    EXPECT_TRUE(c.IsBound<IClock>());
    EXPECT_FALSE(c.Resolve<IClock>());  // bound, but the object is gone
    EXPECT_FALSE(panel.clock_);
    // The store never belonged to the destroyed object, so its reference still holds.
    EXPECT_TRUE(panel.store_);
}
