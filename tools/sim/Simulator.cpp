/*
 * Plays one level frame by frame and reports how it went. PlayLevel opens a LevelSession, which
 * boots a world on a fixed seed and loads the level, and a Runner then takes a turn before each
 * frame until the level ends, time runs out or the player is stuck. The solver's player reads the
 * settled level into a Puzzle, plans on that model, taps one vehicle at a time and replans when
 * the live state differs from the predicted one. The game's services are reached through static
 * instances, so whatever reads them must run while the session lives.
 */
#include "tools/sim/Simulator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <limits>
#include <random>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/MonoInstaller.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/GameScripts/GameService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Garage.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingSlots.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"
#include "game/Project/Vosk/Scripts/GameScripts/VehicleService.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/PopUps/StartHelp.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SceneObjectsBlock.h"

namespace sim {

using namespace Project::Vosk::Scripts;
using engine::Vec3;

const char* ToString(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win: return "win";
        case Outcome::Defeat: return "defeat";
        case Outcome::Stuck: return "stuck";
    }
    return "?";
}

namespace {

// A vehicle's tap box where it stands when it can be tapped.
struct Box {
    Vec3 center{0.0f};
    // World directions of the box's edges; half[i] is measured along axis[i].
    Vec3 axis[3];
    Vec3 half{0.0f};
};

// The first box that is not a trigger, or null when the vehicle has none.
engine::BoxCollider* TapBoxOf(const Vehicle& v) {
    for (auto* box : v.gameObject().GetComponents<engine::BoxCollider>())
        if (!box->isTrigger) return box;
    return nullptr;
}

// Takes the position as an argument, so that a queued vehicle can be tested at its garage door
// instead of where it is now; rotation and scale are the present ones. Without a solid collider a
// unit cube about the pivot stands in. The absolute value keeps half positive under a mirrored
// scale, which the comparisons in RayHits need.
Box BoxAt(const Vehicle& v, const Vec3& position) {
    Box b;
    const engine::Quat r = v.transform().rotation();
    const Vec3 scale = v.transform().lossyScale();
    const engine::BoxCollider* box = TapBoxOf(v);
    const Vec3 center = box ? box->center : Vec3(0.0f);
    const Vec3 size = box ? box->size : Vec3(1.0f);
    b.center = position + r * (center * scale);
    b.axis[0] = r * engine::kRight;
    b.axis[1] = r * engine::kUp;
    b.axis[2] = r * engine::kForward;
    b.half = glm::abs(size * scale) * 0.5f;
    return b;
}

// Whether the ray meets the box ahead of its origin; a ray that starts inside does not (as physics has it).
bool RayHits(const Vec3& origin, const Vec3& direction, const Box& b) {
    // A slab test: on each axis the ray is between the two faces from t0 to t1, and it meets the
    // box only if the three spans overlap. With a half size of 1, an origin at -3 and a direction
    // of 1 along the axis, the span runs from 2 to 4. Because enter starts at 0, a box behind the
    // origin ends with exit below enter and is dropped.
    const Vec3 d = origin - b.center;
    float enter = 0.0f, exit = std::numeric_limits<float>::infinity();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(d, b.axis[i]);
        const float dir = glm::dot(direction, b.axis[i]);
        if (std::abs(o) > b.half[i]) inside = false;
        // A ray parallel to the faces would divide by almost zero. It misses unless the origin
        // lies between them, and then this axis sets no limit.
        if (std::abs(dir) < 1e-7f) {
            if (std::abs(o) > b.half[i]) return false;
            continue;
        }
        float t0 = (-b.half[i] - o) / dir, t1 = (b.half[i] - o) / dir;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return !inside;
}

// The states that keep Settled waiting. Standing, Parked, InGarage and whatever else falls to the
// default do not hold it up by themselves.
bool IsUnderWay(VehicleState s) {
    switch (s) {
        case VehicleState::Releasing:
        case VehicleState::Lurching:
        case VehicleState::DrivingStraight:
        case VehicleState::Bouncing:
        case VehicleState::OnRoute: return true;
        default: return false;
    }
}

}  // namespace

// --- The session ---------------------------------------------------------------------------------

LevelSession::LevelSession(int level, std::uint64_t seed, float frameSeconds, bool inAppTuning, const std::string& assetRoot,
                           const std::string& settingsJson, const std::vector<std::pair<std::string, int>>& saved)
    : container_(std::make_unique<engine::Container>()),
      level_(level),
      wasRemoteApplied_(AllRemoteConfigs::IsRemoteApplied),
      previousLevelNum_(LevelService::CurrentActualLevelNum) {
    // Journal, log and seed are set before the world exists, so the boot and the scene load
    // already run on this run's seed.
    engine::Journal::Clear();
    engine::Log::Clear();
    engine::Rng::InstallSeed(seed);
    engine::WorldOptions wo;
    wo.frameSeconds = frameSeconds;
    if (!assetRoot.empty()) wo.assetRoot = assetRoot;
    world_ = std::make_unique<engine::World>(wo);
    // A failure in any step below fills error_ and returns, which leaves the session only partly
    // built. PlayLevel asks ok() before it uses one.
    std::string error;
    world_->SetSettings(engine::Settings::FromText(settingsJson, &error));
    if (!error.empty()) {
        error_ = "settings: " + error;
        return;
    }
    if (!engine::ProjectContext::Start(*world_, *container_, "ProjectContext", 0, &error)) {
        error_ = "boot: " + error;
        return;
    }
    // A level's number is also its scene index, since LevelCount counts the level scenes from
    // index 1 on. The check therefore keeps LoadSceneNow from opening the map or a test scene as a
    // level.
    if (const int levels = LevelCount(world_->assets()); level < 1 || level > levels) {
        error_ = "no level " + std::to_string(level) + " (levels 1 to " + std::to_string(levels) + ")";
        return;
    }
    // These statics outlive the session, and restoreTuning_ tells the destructor that there is
    // something to put back. They and the saved values must be in place before the scene is
    // loaded, or the level would start without them.
    AllRemoteConfigs::IsRemoteApplied = inAppTuning;
    LevelService::CurrentActualLevelNum = inAppTuning ? level : 0;
    restoreTuning_ = true;
    for (const auto& [key, value] : saved) world_->store().SetInt(key, value);
    if (!world_->LoadSceneNow(level, &error)) {
        error_ = "level " + std::to_string(level) + ": " + error;
        return;
    }
    if (!VehicleService::Instance || !ParkingService::Instance || !StickmanService::Instance || !GameService::Instance) {
        error_ = "level " + std::to_string(level) + ": the scene lacks the puzzle's services";
        return;
    }
    // The index in vehicles_ is the car's number in Puzzle, State and the plan's steps. The list
    // is filled once and keeps its order, so a vehicle keeps its number after it has left the lot,
    // while the service's own list may shrink.
    for (auto& v : VehicleService::Instance->Vehicles())
        if (v) vehicles_.push_back(v);
    for (Garage* g : world_->FindObjectsOfType<Garage>(true)) garages_.push_back(engine::RefTo(g));
    // State keeps one bit per car and fixed room for garages and parked vehicles. Refusing a
    // larger level here keeps the shifts and indexes in Snapshot, and the array in CheckSlots,
    // within their bounds.
    if (static_cast<int>(vehicles_.size()) > kMaxCars || static_cast<int>(garages_.size()) > kMaxGarages ||
        static_cast<int>(ParkingService::Instance->AllSlots().size()) > kMaxParked) {
        error_ = "level " + std::to_string(level) + ": more vehicles, garages or slots than the model holds";
        return;
    }
    world_->Step();  // the start step
    // The simulator measures the puzzle: the first levels' help window is dismissed before it opens.
    for (StartHelp* help : world_->FindObjectsOfType<StartHelp>(true)) help->CancelInvoke();
}

Vehicle* LevelSession::vehicle(int i) const { return vehicles_[static_cast<size_t>(i)].get(); }

// Gives -1 for null and for a vehicle that was not in the level at the start.
int LevelSession::CarIndex(const Vehicle* v) const {
    for (size_t i = 0; i < vehicles_.size(); ++i)
        if (v && vehicles_[i].Is(v)) return static_cast<int>(i);
    return -1;
}

LevelSession::~LevelSession() {
    // The world goes first, while the container it was started with still exists. The seed and the
    // statics are released only after that, so nothing the world does as it closes sees the
    // restored values.
    world_.reset();
    container_.reset();
    engine::Rng::ClearSeed();
    // The run's static state goes back to what it was, for whoever plays next in this process.
    if (restoreTuning_) {
        AllRemoteConfigs::IsRemoteApplied = wasRemoteApplied_;
        LevelService::CurrentActualLevelNum = previousLevelNum_;
    }
}

void LevelSession::Step() {
    // Times the world's step alone, in real time; the player's thinking and the solver lie outside
    // it. The start step in the constructor calls the world directly and is not counted. A frame
    // is slow above 50 microseconds.
    const auto start = std::chrono::steady_clock::now();
    world_->Step();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++steps_;
    stepSeconds_ += s;
    maxStepSeconds_ = std::max(maxStepSeconds_, s);
    if (s > 50e-6) ++slowSteps_;
}

// Runs at least one frame, even for 0 seconds. Game time is a sum of frame lengths, and the 1e-9
// margin stops a rounding error from costing one frame more.
void LevelSession::RunFor(double seconds) {
    const double end = world_->time().time + seconds;
    do Step();
    while (world_->time().time < end - 1e-9);
}

bool LevelSession::Tap(engine::GameObject& object) { return world_->input().TapObject(object); }

// Taps the place on the screen, not the element, so something lying over it can take the tap. True
// says only that the tap was sent; callers must look at what came of it.
bool LevelSession::TapInterface(engine::GameObject& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect || !element.activeInHierarchy()) return false;
    world_->input().Tap(rect->ScreenRect().center());
    return true;
}

// A missing game service counts as ended. Play asks this before each turn, which is why SolverTurn
// can use the service without a null check.
bool LevelSession::Ended() const {
    auto game = GameService::Instance.get();
    return !game || game->IsWon() || game->GameOver();
}

bool LevelSession::Won() const {
    auto game = GameService::Instance.get();
    return game && game->IsWon();
}

// The solver's player plans from a level at rest and compares it with a prediction of one. So this
// refuses while a drive, a garage release, the passenger chain, a defeat check or a blocking
// window is still going on; a snapshot taken then would differ from the prediction for no lasting
// reason.
bool LevelSession::Settled() const {
    if (Vehicle::IsMovingStraight) return false;
    for (auto& ref : vehicles_) {
        Vehicle* v = ref.get();
        if (!v) continue;
        if (IsUnderWay(v->State())) return false;
        // Full and about to leave: its slot frees in a moment.
        if (v->State() == VehicleState::Parked && v->IsFull()) return false;
    }
    for (auto& ref : garages_) {
        Garage* g = ref.get();
        if (!g) continue;
        if (!g->CanMoveNext()) return false;
        if (g->Obstacles().empty() && !g->Queue().empty()) return false;  // a release is due
    }
    auto queue = StickmanService::Instance.get();
    if (queue && (queue->IsColorMatched() || queue->AreStickmansGoing() || queue->IsGameOverCheckRunning())) return false;
    auto game = GameService::Instance.get();
    // A level near defeat is not settled, however still it looks. SolverTurn therefore has to
    // answer the offer before it comes to this test.
    if (game && (game->IsDefeatPending() || game->IsNearDefeat())) return false;
    // A window or a Shuffle holds the scene's input.
    auto blocker = SceneObjectsBlock::Instance.get();
    return !blocker || !blocker->IsBlocking();
}

void LevelSession::BuildPuzzle() {
    // Starts from an empty puzzle each time. The garage queue lengths and the passenger queue
    // recorded here are the base from which Snapshot measures progress, so snapshots taken earlier
    // do not fit the new puzzle.
    puzzle_ = Puzzle{};
    garageQueueLengths_.clear();
    auto garageIndex = [&](const Garage* g) {
        for (size_t i = 0; i < garages_.size(); ++i)
            if (g && garages_[i].Is(g)) return static_cast<int>(i);
        return -1;
    };
    // Where each vehicle stands while it can be tapped: garage queues come out at the door.
    std::vector<Vec3> stand(vehicles_.size());
    for (size_t i = 0; i < vehicles_.size(); ++i) {
        Vehicle* v = vehicles_[i].get();
        Puzzle::Car car;
        car.color = static_cast<int>(v->VehicleColor());
        car.seats = v->SeatCount();
        car.garage = garageIndex(v->GetGarage());
        car.name = v->gameObject().name();
        puzzle_.cars.push_back(car);
        stand[i] = v->transform().position();
        if (v->State() == VehicleState::InGarage && v->GetGarage() && v->GetGarage()->EndPoint())
            stand[i] = v->GetGarage()->EndPoint()->position();
    }
    // Car b blocks car a when a ray from a's stand along its forward direction meets b's tap box,
    // at whatever distance. Vehicles queued in one garage share a stand at the door; where the ray
    // starts inside the other's box, RayHits reports no hit.
    for (size_t a = 0; a < vehicles_.size(); ++a) {
        const Vec3 dir = vehicles_[a]->transform().forward();
        for (size_t b = 0; b < vehicles_.size(); ++b) {
            if (a == b) continue;
            if (RayHits(stand[a], dir, BoxAt(*vehicles_[b], stand[b])))
                puzzle_.cars[a].blockers.push_back(static_cast<int>(b));
        }
    }
    for (auto& ref : garages_) {
        std::vector<int> queue;
        if (Garage* g = ref.get())
            for (auto& v : g->Queue())
                if (int i = CarIndex(v.get()); i >= 0) queue.push_back(i);
        // A garage that is gone still gets an empty queue, so that index g means the same garage
        // in garages_, garageQueues and garageQueueLengths_.
        puzzle_.garageQueues.push_back(queue);
        garageQueueLengths_.push_back(static_cast<int>(queue.size()));
    }
    if (auto q = StickmanService::Instance.get())
        for (ColorEnum c : q->QueueColors()) puzzle_.queue.push_back(static_cast<int>(c));
}

// Text for the report of a run that did not end, read from the live level and not from the model.
// Each slot is shown as x when occupied and as a dot when free.
std::string LevelSession::Describe() const {
    std::string out;
    auto game = GameService::Instance.get();
    auto queue = StickmanService::Instance.get();
    auto parking = ParkingService::Instance.get();
    out += std::string("outcome ") + (game ? Project::Vosk::Scripts::ToString(game->Outcome()) : "?") +
           ", tap lock " + (Vehicle::IsMovingStraight ? "set" : "clear");
    if (queue)
        out += std::string(", chain ") + (queue->IsColorMatched() ? "running" : "idle") + ", passengers going " +
               (queue->AreStickmansGoing() ? "yes" : "no") + ", check " + (queue->IsGameOverCheckRunning() ? "running" : "idle") +
               ", walking " + std::to_string(queue->WalkingPlayerList().size());
    out += "\n";
    for (auto& ref : vehicles_)
        if (Vehicle* v = ref.get())
            out += "  " + v->gameObject().name() + ": " + Project::Vosk::Scripts::ToString(v->State()) + " " +
                   std::string(ColorName(v->VehicleColor())) + " " + std::to_string(v->PlayersInSeat()) + "/" +
                   std::to_string(v->SeatCount()) + (v->IsFull() ? " full" : "") + "\n";
    if (parking) {
        out += "  slots active " + std::to_string(parking->Slots().size()) + " of " + std::to_string(parking->AllSlots().size()) +
               ", occupied";
        for (auto& s : parking->AllSlots())
            if (s) out += s->IsOccupied ? " x" : " .";
        out += ", parked " + std::to_string(parking->ParkedVehicles().size()) + "\n";
    }
    if (queue) {
        out += "  queue";
        for (ColorEnum c : queue->QueueColors()) out += std::string(" ") + std::string(ColorName(c));
        out += "\n";
    }
    return out;
}

bool LevelSession::Snapshot(State& s, int rescues) const {
    // Expresses the live level as a State relative to the last BuildPuzzle, which must have run
    // before. False means that the level no longer fits that puzzle, and SolverTurn answers it by
    // rebuilding the model.
    s = State{};
    for (size_t i = 0; i < vehicles_.size(); ++i) {
        Vehicle* v = vehicles_[i].get();
        if (v && v->State() == VehicleState::Standing && v->gameObject().activeInHierarchy()) s.present |= std::uint64_t{1} << i;
    }
    // Counts how many vehicles have come out: a queue of 3 when the puzzle was built and of 1 now
    // gives 2.
    for (size_t g = 0; g < garages_.size() && g < garageQueueLengths_.size(); ++g)
        if (Garage* garage = garages_[g].get())
            s.garageNext[g] = static_cast<std::uint8_t>(garageQueueLengths_[g] - static_cast<int>(garage->Queue().size()));
    auto parking = ParkingService::Instance.get();
    for (auto& ref : parking->ParkedVehicles()) {
        Vehicle* v = ref.get();
        // A full vehicle takes no more passengers and is about to leave, so the model is not told
        // of it.
        if (!v || v->IsFull() || !v->HasFreeSeat()) continue;
        const int car = CarIndex(v);
        if (car < 0 || s.parkedCount >= kMaxParked) return false;
        s.Park(Parked{static_cast<std::int8_t>(car), static_cast<std::int8_t>(v->VehicleColor()), static_cast<std::int8_t>(v->FreeSeats())});
    }
    s.slots = static_cast<int>(parking->Slots().size());
    s.locked = static_cast<int>(parking->AllSlots().size()) - s.slots;
    s.rescues = rescues;
    std::vector<ColorEnum> live = StickmanService::Instance->QueueColors();
    // Passengers leave from the front, so the difference in length is the position in the puzzle's
    // queue. With 40 colours recorded and 34 live, head is 6, and the live colours must equal the
    // recorded ones from index 6 on. A longer queue or a different colour means that it was
    // changed since, and the snapshot fails.
    const int head = static_cast<int>(puzzle_.queue.size()) - static_cast<int>(live.size());
    if (head < 0) return false;
    for (size_t i = 0; i < live.size(); ++i)
        if (static_cast<int>(live[i]) != puzzle_.queue[static_cast<size_t>(head) + i]) return false;
    s.head = head;
    return true;
}

// --- Playing -------------------------------------------------------------------------------------

namespace {

class Runner {
public:
    // Keeps references only, so the options, the session and the report must outlive the runner.
    // The player's generator is seeded from the run's seed, so the same options draw the same
    // choices again.
    Runner(const RunOptions& o, LevelSession& session, RunReport& report)
        : o_(o), session_(session), report_(report), noise_(o.seed * 0x2545f4914f6cdd1dull + 17), powerUps_(o.powerUps) {}

    void Play() {
        // One turn and then one frame. A turn that taps a vehicle has already stepped the world
        // once in TapVehicle, so a pass through the loop can cover two frames. With a limit of 600
        // s of game time, unscaled time may reach 1200 s.
        const double deadline = o_.maxSimSeconds;
        // Real time bounds the run too, should game time stand still.
        while (Now() < deadline && session_.world().time().unscaledTime < deadline * 2.0 && !session_.Ended()) {
            if (o_.player == PlayerKind::Random) RandomTurn();
            else SolverTurn();
            if (stuck_) return;
            session_.Step();
            CheckSlots();
        }
    }

    bool stuck() const { return stuck_; }

private:
    double Now() { return session_.world().time().time; }
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(noise_); }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
    // Needs n of at least 1; the callers test for an empty list first.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(noise_); }

    void Record(const std::string& target) {
        report_.tapLog.push_back(TapEvent{Now(), target});
    }

    // A tap on a vehicle; counted and checked in the next frame (where the tap is taken).
    VehicleState TapVehicle(Vehicle& v) {
        // A tap the input does not accept is counted and logged too, but costs no frame. Otherwise
        // the state returned is the one after the frame that took the tap, which is how SolverTurn
        // tells whether the vehicle drove off.
        ++report_.taps;
        Record(v.gameObject().name());
        if (!session_.Tap(v.gameObject())) return v.State();
        session_.Step();
        if (v.State() == VehicleState::Lurching) ++report_.lurches;
        return v.State();
    }

    void SolverTurn() {
        // One decision a call, and the order matters: the unlock window, a power-up under way and
        // the offer come before the settled test, because the level would not settle while they
        // wait for an answer. A branch that acts returns, so that a frame runs before the next
        // decision.
        if (PowerUpPlayer::AnswerUnlockWindow(session_, report_)) return;
        if (powerUps_.Busy()) {
            powerUps_.Continue(session_, report_);
            return;
        }
        auto game = GameService::Instance.get();
        if (game->IsNearDefeat() && OfferIsOpen()) {
            // AnswerOffer closes the window when told not to take the slot, so this also dismisses
            // the offer when rescues are off or no slot is left for it.
            const bool take = AnswerOffer(o_.rescue && ParkingService::Instance->CheckForFreeAdSlot());
            if (take) ++report_.rescues;
            // A rescue the plan foresaw at this very step keeps the plan alive, one step further
            // on. In the other cases the level has left the plan's path, and the plan is dropped.
            if (take && planIndex_ < plan_.steps.size() && plan_.steps[planIndex_] == Plan::kRescue) {
                ++planIndex_;
                expected_ = Predict();
            } else {
                planValid_ = false;
            }
            return;
        }
        // Noise also taps while the level is still moving: about 2 x noise taps per second.
        if (o_.noise > 0.0 && Chance(o_.noise * 2.0 * session_.world().time().deltaTime) && TapAtRandomWhileMoving()) return;
        // Holds the next try back for a moment after a tap that nothing came of.
        if (Now() < retryAt_) return;
        if (!session_.Settled()) {
            // lastSettled_ starts at 0, so the 30 s also bound the level's opening.
            if (Now() - lastSettled_ > 30.0) Stuck("the level has not settled for 30 s");
            return;
        }
        lastSettled_ = Now();
        if (!puzzleBuilt_ || powerUps_.TakeApplied()) {
            // A power-up recoloured the queue or the lot: the model starts again from here.
            RebuildModel();
            puzzleBuilt_ = true;
        }
        // Comes before the snapshot, since a power-up can change the colours that a plan would be
        // built on. Once Begin has tapped its button, the use runs through Continue in later
        // turns.
        if (powerUps_.Begin(session_, report_)) {
            planValid_ = false;
            return;
        }
        State live;
        if (!session_.Snapshot(live, report_.rescues)) {
            // The queue was recoloured (the rescue's sort): the model starts again from here.
            RebuildModel();
            // The model was built from this same moment, so a second failure is not a matter of
            // age and rebuilding again would not help.
            if (!session_.Snapshot(live, report_.rescues)) return Stuck("the live level does not fit the model");
        }
        if (o_.noise > 0.0 && Chance(o_.noise)) {
            TapRandomStanding();
            planValid_ = false;
            return;
        }
        // A new plan is needed when there is none, when it is used up, or when the level is not
        // where the plan should have led. Only the last case counts as a replan here.
        if (!planValid_ || planIndex_ >= plan_.steps.size() || !(live == expected_)) {
            if (planValid_ && planIndex_ < plan_.steps.size()) ++report_.replans;
            plan_ = solver_->Solve(live);
            report_.searchNodes += solver_->nodes();
            // Only the first plan gives the verdict on the level, since later ones start from
            // positions that the player's own moves have shaped. A loss counts as proved only when
            // the solver was of the Search kind and finished its work; a search cut short by its
            // budget proves nothing.
            if (!firstPlanDone_) {
                firstPlanDone_ = true;
                report_.provedWinnable = plan_.wins;
                report_.provedLost = plan_.complete && !plan_.wins && o_.solver == SolverKind::Search;
            }
            planIndex_ = 0;
            planValid_ = true;
            // Predict replays plan_ from here, so the two must change together.
            current_ = live;
        }
        if (planIndex_ >= plan_.steps.size()) {
            // Nothing left to tap: the level ends by itself (or waits for the offer).
            if (++idleDecisions_ > 2000) Stuck("the level has settled, and the solver has no move");
            return;
        }
        const int step = plan_.steps[planIndex_];
        if (step == Plan::kRescue) {
            // The plan expected near defeat here, yet the level goes on: think again.
            planValid_ = false;
            return;
        }
        Vehicle* v = session_.vehicle(step);
        Garage* garage = v ? v->GetGarage() : nullptr;
        // The live level has the last word: a vehicle blocked ahead, held by its garage or without
        // a free slot would not carry out the model's step, so no tap is sent.
        if (!v || v->State() != VehicleState::Standing || Vehicle::IsMovingStraight || (garage && !garage->CanMoveNext()) ||
            v->BlockerAhead() || !ParkingService::Instance->CheckForFreeSlot()) {
            // The model and the level disagree: think again from the live level, but not for ever.
            const std::string name = v ? v->gameObject().name() : "vehicle " + std::to_string(step);
            engine::Log::Warning("sim: the model's move " + name + " is not possible in the level");
            // The count is cleared only by a tap that is taken, so it measures refusals without
            // progress; the 51st ends the run.
            if (++impossible_ > 50) Stuck("the model keeps choosing " + name + ", which the level refuses");
            ++report_.replans;
            planValid_ = false;
            return;
        }
        const VehicleState after = TapVehicle(*v);
        if (after != VehicleState::DrivingStraight && after != VehicleState::OnRoute) {
            // Something took the tap instead (an interface element over the vehicle, a closing window):
            // try again in a moment, as a player would.
            if (++refused_ > 100) Stuck("taps on " + v->gameObject().name() + " are not taken");
            // At 0.1 s a try, the limit of 100 above takes 10 s of game time or more to reach.
            retryAt_ = Now() + 0.1;
            planValid_ = false;
            return;
        }
        refused_ = 0;
        impossible_ = 0;
        ++planIndex_;
        idleDecisions_ = 0;
        // Set after planIndex_ has moved on, so it includes the step just tapped. The next settled
        // snapshot is compared with it.
        expected_ = Predict();
    }

    // The model and its solver from the live level, as it stands now.
    void RebuildModel() {
        session_.BuildPuzzle();
        model_ = std::make_unique<Model>(session_.puzzle());
        solver_ = std::make_unique<Solver>(*model_, SolverOptions());
        // The old plan's steps and expected_ belong to the previous puzzle and must not be
        // compared with the new one.
        planValid_ = false;
    }

    Solver::Options SolverOptions() const {
        Solver::Options so;
        so.kind = o_.solver;
        so.budget = o_.budget;
        // With 0 the solver is allowed no rescue, which agrees with SolverTurn turning the offer
        // down in that case.
        so.maxRescues = o_.rescue ? 8 : 0;
        return so;
    }

    // The state the plan leads to once its steps so far have played out.
    State Predict() const {
        // Replays the finished steps from the plan's start: with planIndex_ at 3, steps 0, 1 and 2
        // are applied to a copy of current_.
        State s = current_;
        for (size_t i = 0; i < planIndex_; ++i) {
            const int step = plan_.steps[i];
            if (step == Plan::kRescue) model_->Rescue(s);
            else model_->Tap(s, step);
        }
        return s;
    }

    void TapRandomStanding() {
        std::vector<Vehicle*> standing;
        for (int i = 0; i < session_.vehicleCount(); ++i)
            if (Vehicle* v = session_.vehicle(i); v && v->State() == VehicleState::Standing && v->gameObject().activeInHierarchy())
                standing.push_back(v);
        if (!standing.empty()) TapVehicle(*standing[static_cast<size_t>(Pick(static_cast<int>(standing.size())))]);
    }

    // Noise: a tap on any standing vehicle while others are still under way.
    bool TapAtRandomWhileMoving() {
        // A settled level is left to the other noise test, further down in SolverTurn, and the
        // turn goes on.
        if (session_.Settled()) return false;
        TapRandomStanding();
        planValid_ = false;
        return true;
    }

    void RandomTurn() {
        // This player uses neither the model nor the planned power-ups, and it taps without asking
        // whether the level has settled.
        if (PowerUpPlayer::AnswerUnlockWindow(session_, report_)) return;
        if (OfferIsOpen()) {
            // A negative time means that no answer is due yet. The delay is drawn once, when the
            // window is first seen, and kept until the answer; drawing it in every frame would
            // keep moving the moment.
            if (offerAnswerAt_ < 0.0) offerAnswerAt_ = Now() + Uniform(0.1, 2.0);
            if (Now() >= offerAnswerAt_) {
                // Read before the answer, because taking the slot can end the near defeat. An
                // offer taken at another time is not counted as a rescue.
                const bool nearDefeat = GameService::Instance->IsNearDefeat();
                if (AnswerOffer(Chance(0.4)) && nearDefeat) ++report_.rescues;
                offerAnswerAt_ = -1.0;
            }
        }
        if (Now() < nextRandomTap_) return;
        // Some players hammer the screen, some take their time.
        if (pace_ <= 0.0) pace_ = std::array<double, 3>{0.05, 0.2, 0.6}[static_cast<size_t>(Pick(3))];
        // The pace is drawn once and kept for the run. The wait lies between 0 and the pace, so a
        // pace of 0.6 s gives 0.3 s on average.
        nextRandomTap_ = Now() + Uniform(0.0, pace_);
        // Eight turns in ten tap a vehicle that is shown, whatever its state, one in ten taps a
        // slot, and the rest do nothing.
        const double what = Uniform(0.0, 1.0);
        if (what < 0.8) {
            std::vector<Vehicle*> shown;
            for (int i = 0; i < session_.vehicleCount(); ++i)
                if (Vehicle* v = session_.vehicle(i); v && v->gameObject().activeInHierarchy()) shown.push_back(v);
            if (!shown.empty()) TapVehicle(*shown[static_cast<size_t>(Pick(static_cast<int>(shown.size())))]);
        } else if (what < 0.9) {
            auto& slots = ParkingService::Instance->AllSlots();
            if (!slots.empty()) {
                if (ParkingSlots* s = slots[static_cast<size_t>(Pick(static_cast<int>(slots.size())))].get()) {
                    // Logged like the others but not added to taps, which counts vehicle taps.
                    Record(s->gameObject().name());
                    session_.Tap(s->gameObject());
                }
            }
        }
    }

    // Every frame: a vehicle on its way to a slot or standing in one holds it alone, and the slot knows.
    void CheckSlots() {
        // Only the first breach is reported; after it the check is skipped for the rest of the
        // run.
        if (!report_.invariantsHeld) return;
        // Slots already claimed in this frame, the first n of them valid. The session admits at
        // most kMaxCars vehicles, so the array cannot overflow.
        std::array<const ParkingSlots*, kMaxCars> held{};
        int n = 0;
        for (int i = 0; i < session_.vehicleCount(); ++i) {
            Vehicle* v = session_.vehicle(i);
            if (!v) continue;
            const VehicleState s = v->State();
            if (s != VehicleState::DrivingStraight && s != VehicleState::OnRoute && s != VehicleState::Parked) continue;
            const ParkingSlots* slot = v->Slot();
            std::string what;
            if (!slot) what = " is under way without a slot";
            else if (!slot->IsOccupied) what = "'s slot does not know it is taken";
            else if (std::find(held.begin(), held.begin() + n, slot) != held.begin() + n) what = " shares its slot";
            if (!what.empty()) {
                report_.invariantsHeld = false;
                report_.note = v->gameObject().name() + what + " at " + std::to_string(Now()) + " s";
                return;
            }
            held[static_cast<size_t>(n++)] = slot;
        }
    }

    void Stuck(const std::string& why) {
        // Only marks the run: the turn goes on to its own return, and Play then leaves without
        // another frame. PlayLevel keeps this note and reports the run as stuck.
        report_.note = why;
        stuck_ = true;
    }

    const RunOptions& o_;
    LevelSession& session_;
    RunReport& report_;
    std::mt19937_64 noise_;  // the player's own: the game's generators stay as the seed made them
    std::unique_ptr<Model> model_;
    std::unique_ptr<Solver> solver_;
    // False until the first settled moment, when the model is first built.
    bool puzzleBuilt_ = false;
    Plan plan_;
    size_t planIndex_ = 0;
    bool planValid_ = false;
    bool firstPlanDone_ = false;
    State current_;   // the state the plan starts from
    State expected_;  // where the plan should have led by now
    double lastSettled_ = 0.0;
    // Taps sent but not taken since the last one that was.
    int refused_ = 0;
    int impossible_ = 0;
    // Game time before which the solver's player makes no new decision.
    double retryAt_ = 0.0;
    int idleDecisions_ = 0;
    double nextRandomTap_ = 0.0;
    double pace_ = 0.0;
    double offerAnswerAt_ = -1.0;
    bool stuck_ = false;
    PowerUpPlayer powerUps_;
};

// What must hold once a level has ended.
void CheckEnd(RunReport& report) {
    // Adds to the note instead of replacing it, so a breach that CheckSlots found during play
    // stays in front.
    auto fail = [&](const std::string& what) {
        report.invariantsHeld = false;
        if (!report.note.empty()) report.note += "; ";
        report.note += what;
    };
    if (report.outcome == Outcome::Win) {
        if (!VehicleService::Instance->Vehicles().empty()) fail("won with vehicles left in the lot");
        if (VehicleService::Instance->PlayerCount() != 0) fail("won with passengers left");
        if (!StickmanService::Instance->QueueColors().empty()) fail("won with a queue");
        if (GameService::Instance->WinCount() != VehicleService::Instance->TotalVehicles()) fail("win count differs from the vehicles");
    }
    if (report.outcome == Outcome::Defeat) {
        if (!GameService::Instance->GameOver()) fail("defeat without game over");
    }
    // Counted over all slots, locked ones included, and compared with the active ones alone.
    int occupied = 0;
    for (auto& s : ParkingService::Instance->AllSlots())
        if (s && s->IsOccupied) ++occupied;
    if (occupied > static_cast<int>(ParkingService::Instance->Slots().size())) fail("more slots occupied than active");
}

// The wallet and the stored free uses, as the game would read them now.
void SavedAtEnd(LevelSession& session, RunReport& report) {
    if (auto* wallet = SingletonScript<CoinsService>::Instance()) report.coinsAtEnd = wallet->GetTotalCoins();
    // The config's starting amount stands in for a count that was never stored, so an untouched
    // power-up is reported with that amount.
    auto atStart = [](int PowerUpsConfig::*field) { return AllRemoteConfigs::Read(&AllRemoteConfigs::PowerUpsConfigValues, field); };
    const engine::KeyValueStore& store = session.world().store();
    report.sortUsesAtEnd = store.GetInt(StorageKeys::SortPowerUpAmount, atStart(&PowerUpsConfig::SortPowersAtStart));
    report.shuffleUsesAtEnd = store.GetInt(StorageKeys::ShufflePowerUpAmount, atStart(&PowerUpsConfig::ShufflePowersAtStart));
}

}  // namespace

RunReport PlayLevel(const RunOptions& options) {
    RunReport report;
    // The clock runs until the inner block has closed, so the time to load and to tear down the
    // session is included in wallSeconds.
    const auto wallStart = std::chrono::steady_clock::now();
    {
        // A player who may take the offer watches its advert; only a developer build grants it here.
        const bool adverts =
            options.rescue || options.player == PlayerKind::Random || options.noise > 0.0 || !options.powerUps.empty();
        std::vector<std::pair<std::string, int>> saved;
        // A storedLevel of 0 and a negative startCoins mean that nothing is stored. A startCoins
        // of 0 is stored, as an empty wallet.
        if (options.storedLevel > 0) saved.emplace_back(StorageKeys::LevelProgress, options.storedLevel);
        if (options.startCoins >= 0) saved.emplace_back(StorageKeys::TotalCoins, options.startCoins);
        LevelSession session(options.level, options.seed, options.frameSeconds, options.inAppTuning, options.assetRoot,
                             adverts ? R"({"device": {"developmentEnvironment": true}})" : "{}", saved);
        if (!session.ok()) {
            report.note = session.error();
            return report;
        }
        Runner runner(options, session, report);
        runner.Play();
        if (session.Ended()) {
            report.outcome = session.Won() ? Outcome::Win : Outcome::Defeat;
            // Taken, like the end checks, before the extra seconds are run, so simSeconds is the
            // moment the level ended. The frame counts below do include those seconds.
            report.simSeconds = session.world().time().time;
            CheckEnd(report);
            session.RunFor(options.afterEndSeconds);
        } else {
            report.outcome = Outcome::Stuck;
            report.levelAtEnd = session.Describe();
            // A reason given by Stuck is kept; without one the run simply ran out of time.
            if (report.note.empty()) report.note = "no end within " + std::to_string(options.maxSimSeconds) + " s";
            report.simSeconds = session.world().time().time;
        }
        // Read after the extra seconds, so coins that arrive during them are included, and before
        // the session closes, since the store belongs to its world.
        SavedAtEnd(session, report);
        report.frames = session.world().time().frameCount;
        report.frameTotalSeconds = session.stepSeconds();
        if (session.steps() > 0) report.frameMeanSeconds = session.stepSeconds() / static_cast<double>(session.steps());
        report.frameMaxSeconds = session.maxStepSeconds();
        report.framesOver50us = session.stepsOver50us();
    }
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return report;
}

}  // namespace sim

namespace sim {

// Counts the unbroken run of level scenes from index 1; index 0 is not looked at. With
// level1.json, level2.json and then map.json the answer is 2, even if more level scenes came
// later.
int LevelCount(engine::Assets& assets) {
    // The level scenes are named level<number>.json; the map and the test scenes follow them.
    auto isLevel = [](const std::string& name) {
        // The length test makes name[5] valid: level1.json passes, while level.json and
        // levels.json fail on the character there. The cast is needed because isdigit is undefined
        // for negative char values.
        return name.size() > 5 && name.rfind("level", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[5]));
    };
    int levels = 0;
    for (int i = 1; i < assets.SceneCount(); ++i) {
        auto path = assets.ScenePath(i);
        if (!path || !isLevel(std::filesystem::path(*path).filename().string())) break;
        ++levels;
    }
    return levels;
}

}  // namespace sim
