/*
 * Keeps one provider per binding and makes its instance when first needed. Add records the
 * provider, then indexes it by type or puts it on a hook list; ResolveRaw and both hook runners go
 * through Obtain, which returns the existing object or creates it. Creation resolves the
 * constructor's dependencies through the same path, so calls nest, and resolving_ mirrors that
 * nesting for cycle and missing-binding messages. Each Ref shares a Lifeline with its provider,
 * and the destructor marks it dead before the object goes.
 */
#include "engine/di/Container.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Guard.h"

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence the std::free below; on failure the raw
    // name is used.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status != 0 || !name) return type.name();
    std::string result(name);
    std::free(name);
    return result;
}

Container::Container() : selfLife_(std::make_shared<Lifeline>()) {}

Container::~Container() {
    // Set before any instance is destroyed, so a destructor that resolves something gets an error
    // rather than a newly made object.
    destroying_ = true;
    selfLife_->alive = false;
    // Latest first: whatever was made from a dependency goes before the dependency does.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        Provider& p = *providers_[*it];
        // Marked dead before the reset, so Refs to this object already read empty while its
        // destructor runs.
        if (p.life) p.life->alive = false;
        p.owned.reset();
        p.object = nullptr;
    }
}

void Container::Add(Provider provider, const std::vector<Listed>& types) {
    const std::string implName = DemangledName(*provider.implType);
    for (std::size_t i = 0; i < types.size(); ++i) {
        const Listed& t = types[i];
        // Hooks skip the uniqueness checks because many bindings may list the same one. Both
        // checks finish before anything is stored, so a rejected binding leaves the container
        // unchanged.
        if (t.initializable || t.tickable) continue;
        auto found = types_.find(std::type_index(*t.type));
        if (found != types_.end()) {
            throw ContainerError(DemangledName(*t.type) + " is bound twice: first to " +
                                 providers_[found->second.provider]->info.instance + ", now to " + implName);
        }
        // types_ does not hold this binding's own entries yet, so repeats inside one list are
        // found by looking back through it.
        for (std::size_t j = 0; j < i; ++j) {
            if (*types[j].type == *t.type)
                throw ContainerError(DemangledName(*t.type) + " is listed twice in one binding of " + implName);
        }
    }

    const std::size_t index = providers_.size();
    provider.info.instance = implName;
    for (const Listed& t : types) provider.info.types.push_back(DemangledName(*t.type));
    // Held by pointer so a Provider keeps its address when the vector grows: Obtain holds a
    // reference to one while create runs, and that may bind more.
    providers_.push_back(std::make_unique<Provider>(std::move(provider)));

    bool initializable = false, tickable = false;
    for (const Listed& t : types) {
        // The flags register a hook once per binding, even if it is listed twice.
        if (t.initializable && !initializable) {
            initializables_.push_back(Hook{index, t.cast, "Initialize of " + implName});
            initializable = true;
        } else if (t.tickable && !tickable) {
            tickables_.push_back(Hook{index, t.cast, "Tick of " + implName});
            tickable = true;
        } else if (!t.initializable && !t.tickable) {
            types_.emplace(std::type_index(*t.type), TypeEntry{index, t.cast});
        }
    }
}

void* Container::ResolveRaw(const std::type_info& type, bool required, std::shared_ptr<Lifeline>& life) {
    if (destroying_) throw ContainerError("resolving " + DemangledName(type) + " while the container is being destroyed");
    auto found = types_.find(std::type_index(type));
    if (found == types_.end()) {
        if (!required) return nullptr;
        if (type == typeid(IInitializable) || type == typeid(ITickable)) {
            throw ContainerError(DemangledName(type) +
                                 " is a hook: bindings that list it join the hook list, it cannot be resolved");
        }
        std::string message = "no binding for " + DemangledName(type);
        // If Car is being made and needs an unbound IEngine, this adds "(resolving Car ->
        // IEngine)".
        if (!resolving_.empty()) message += " (resolving " + Chain(type) + ")";
        throw ContainerError(message);
    }
    const TypeEntry entry = found->second;  // the map may grow while the instance is made
    void* object = Obtain(entry.provider, type);
    if (!object) return nullptr;
    // Read after Obtain, which creates the Lifeline together with a lazily made instance.
    life = providers_[entry.provider]->life;
    // The stored pointer is the Impl's; with multiple inheritance a base may sit at another
    // address, so the cast has to go through the real types.
    return entry.cast(object);
}

void* Container::Obtain(std::size_t index, const std::type_info& requested) {
    Provider& p = *providers_[index];
    if (!p.create) return (p.life && p.life->alive) ? p.object : nullptr;
    if (p.object) return p.object;
    // Still constructing means this provider's create is further up the call stack and has asked
    // for itself again.
    if (p.constructing) {
        // Skips the lead-in to the cycle: if A needs B, B needs C and C needs B, the message reads
        // "B -> C -> B", without A.
        std::size_t first = 0;
        while (first < resolving_.size() && resolving_[first].second != index) ++first;
        throw ContainerError("dependency cycle: " + Chain(requested, first));
    }

    struct Making {
        Container& c;
        Provider& p;
        // Runs on a throw as well, so a failed creation leaves resolving_ balanced and the
        // provider can be tried again.
        ~Making() {
            p.constructing = false;
            c.resolving_.pop_back();
        }
    };
    p.constructing = true;
    resolving_.emplace_back(&requested, index);
    Making making{*this, p};

    std::shared_ptr<void> made = p.create(*this);
    p.owned = std::move(made);
    p.object = p.owned.get();
    p.life = std::make_shared<Lifeline>();
    // Appended after create returns, so the dependencies resolved inside it are already listed;
    // the destructor's reverse walk relies on this.
    created_.push_back(index);
    return p.object;
}

std::string Container::Chain(const std::type_info& last, std::size_t from) const {
    std::string chain;
    for (std::size_t i = from; i < resolving_.size(); ++i) chain += DemangledName(*resolving_[i].first) + " -> ";
    return chain + DemangledName(last);
}

void Container::RunInitializables() {
    // By index: an Initialize may bind more, and those run in this pass too.
    for (std::size_t i = 0; i < initializables_.size(); ++i) {
        if (initializables_[i].done) continue;
        Hook& hook = initializables_[i];
        // Set before the call, so a hook that throws is not retried and a nested RunInitializables
        // skips it.
        hook.done = true;
        Guard(hook.label, [&] {
            // Obtain is inside the guarded call because the instance may be made only now, and its
            // constructor can throw too. A bound object that is already gone gives null and is
            // skipped.
            if (void* object = Obtain(hook.provider, *providers_[hook.provider]->implType))
                static_cast<IInitializable*>(hook.cast(object))->Initialize();
        });
    }
}

void Container::Tick() {
    const std::size_t count = tickables_.size();  // what is bound during this frame ticks from the next one
    for (std::size_t i = 0; i < count; ++i) {
        const Hook& hook = tickables_[i];
        // An instance whose creation failed is still unmade, so each later frame tries to make it
        // again.
        Guard(hook.label, [&] {
            if (void* object = Obtain(hook.provider, *providers_[hook.provider]->implType))
                static_cast<ITickable*>(hook.cast(object))->Tick();
        });
    }
}

std::vector<std::string> Container::BindingOrderForTests() const {
    std::vector<std::string> result;
    for (const auto& p : providers_) result.insert(result.end(), p->info.types.begin(), p->info.types.end());
    return result;
}

}  // namespace engine
