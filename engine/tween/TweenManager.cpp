#include "engine/tween/TweenManager.h"

#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager::~TweenManager() {
    KillAll();
    tweens_.clear();
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    core->manager = this;
    tweens_.push_back(core);
    return Tween(std::move(core));
}

void TweenManager::Update() {
    if (updating_) return;  // a callback stepped the world: this phase is already running
    updating_ = true;
    const Time& time = world_.time();
    const double game = time.deltaTime;
    const double real = time.unscaledDeltaTime;
    // Only those that exist now: a tween made in a callback of this phase first moves next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* c = tweens_[i].get();  // the list may grow meanwhile; the records stay put
        if (c->dead || c->nested || c->finished) continue;
        if (!c->owner->alive) {
            c->Drop();
            continue;
        }
        if (c->paused) continue;
        c->Step(c->realTime ? real : game);
    }
    updating_ = false;
    if (dirty_) Sweep();
}

void TweenManager::Sweep() {
    dirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < tweens_.size(); ++r) {
        auto& p = tweens_[r];
        if (p->dead || p->nested) {
            graveyard_.push_back(std::move(p));
        } else {
            if (w != r) tweens_[w] = std::move(p);
            ++w;
        }
    }
    tweens_.resize(w);
    // Letting go of captured functions can run destructors that make or kill tweens: work on a copy.
    std::vector<std::shared_ptr<detail::TweenCore>> dying;
    dying.swap(graveyard_);
    for (auto& d : dying)
        if (d->dead) d->Release();
    dying.clear();
    if (graveyard_.empty()) graveyard_.swap(dying);  // keeps the capacity
}

void TweenManager::KillAll() {
    for (size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->Drop();
    dirty_ = true;
    if (!updating_) Sweep();
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const auto& p : tweens_)
        if (!p->dead && !p->nested && !p->finished && p->owner->alive) ++n;
    return n;
}

namespace {
int KillOwned(detail::TweenCore* c, const std::shared_ptr<Lifeline>& owner, bool complete) {
    if (c->dead) return 0;
    if (c->owner == owner) {
        if (complete && !c->nested) c->CompleteNow();
        else c->Kill();
        return 1;
    }
    int n = 0;
    if (auto* s = dynamic_cast<detail::SequenceCore*>(c))
        for (size_t i = 0; i < s->items.size() && !s->dead; ++i)
            if (auto child = s->items[i].tween) n += KillOwned(child.get(), owner, false);
    return n;
}
}  // namespace

int TweenManager::KillTweensOf(const std::shared_ptr<Lifeline>& owner, bool complete) {
    if (!owner) return 0;
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenCore* c = tweens_[i].get();
        if (c->nested || c->finished) continue;
        n += KillOwned(c, owner, complete);
    }
    return n;
}

}  // namespace engine
