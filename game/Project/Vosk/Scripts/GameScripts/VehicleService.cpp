/*
 * Prepares the vehicle lot when a level loads and keeps its counts during play. Validate checks
 * the scene's setup; Awake then gathers the vehicles, colours them, counts their seats and passes
 * the list to the passenger queue, and Start shows that count, so it relies on Awake having run.
 * Colours are generated in three phases over one list, from a palette that grows from two to three
 * to four colours and is carried along between phases. Position is what ties a vehicle to its seat
 * count and its colour, so these lists must stay in the same order.
 */
#include "game/Project/Vosk/Scripts/GameScripts/VehicleService.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/MaterialHolder.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/GameScripts/Garage.h"
#include "game/Project/Vosk/Scripts/GameScripts/RandomOrder.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"

namespace Project::Vosk::Scripts {
namespace {

// Shares of the vehicles coloured in the three-colour and four-colour phases; whatever they leave
// goes to the two-colour phase. The number of changes applies to each phase separately, not to the
// level as a whole.
struct DifficultyRow {
    float threeShare;
    float fourShare;
    int changes;
};

// Rows for difficulties 1 to 6; anything else takes the last row.
constexpr DifficultyRow kRows[] = {
    {0.8f, 0.0f, 2}, {0.4f, 0.4f, 3}, {0.4f, 0.5f, 3}, {0.5f, 0.3f, 4}, {0.6f, 0.3f, 4}, {0.4f, 0.6f, 5},
};
// Holds the same numbers as the row for difficulty 3, so a difficulty of 7 or -1 is coloured like
// 3.
constexpr DifficultyRow kOtherRow = {0.4f, 0.5f, 3};

bool Contains(const std::vector<ColorEnum>& list, ColorEnum c) { return std::find(list.begin(), list.end(), c) != list.end(); }

ColorEnum AnyColor(engine::Rng& random) { return kAllColors[static_cast<size_t>(random.Next(kColorCount))]; }

// Grows the palette to `size` distinct colours.
void SetSomeColorsInList(std::vector<ColorEnum>& palette, size_t size) {
    engine::Rng random;
    // Without this cap the loop below could not end once every colour was in the palette, since it
    // redraws until it finds a missing one.
    size = std::min<size_t>(size, kColorCount);
    while (palette.size() < size) {
        ColorEnum c = AnyColor(random);
        if (!Contains(palette, c)) palette.push_back(c);
    }
}

// Fills `count` colours in `changes` groups from the palette, exchanging one palette colour after
// each group.
void RandomFillWithColorSwap(std::vector<ColorEnum>& palette, std::vector<ColorEnum>& generated, int count, int changes,
                             const std::vector<int>& seatCounts) {
    engine::Rng random;
    if (palette.empty() || changes <= 0) return;
    size_t position = 0;
    // Integer division leaves a remainder, which the last group takes: 8 vehicles in 3 changes
    // make groups of 2, 2 and 4. With fewer vehicles than changes, such as 1 in 4, the early
    // groups are empty but the palette still changes after each of them.
    const int perGroup = count / changes;
    auto seats = [&](size_t i) { return i < seatCounts.size() ? seatCounts[i] : 0; };
    for (int g = 0; g < changes; ++g) {
        const int size = g < changes - 1 ? perGroup : count - perGroup * (changes - 1);
        for (int k = 0; k < size; ++k) {
            // The list runs on through all three phases, so its size is also the index of the
            // vehicle being coloured, and the rules below reach back across a phase boundary.
            const size_t p = generated.size();
            auto pick = [&] { return palette[static_cast<size_t>(random.Next(static_cast<int>(palette.size())))]; };
            ColorEnum c = pick();
            auto mustDiffer = [&](ColorEnum candidate) {
                // A palette of one colour has nothing else to offer, so a repeat is accepted
                // there; otherwise the redraw loop would spin forever. With two or more distinct
                // colours another one can be drawn.
                if (palette.size() < 2 || p < 1 || candidate != generated[p - 1]) return false;
                // Repeating the previous colour is refused if either neighbour has more than 5
                // seats, or if it would make three in a row. Seats of 4, 4, 4 may give red, red
                // and then must change, while 4, 6 must differ at once.
                return seats(p - 1) > 5 || seats(p) > 5 || (p >= 2 && generated[p - 1] == generated[p - 2]);
            };
            while (mustDiffer(c)) c = pick();
            generated.push_back(c);
        }
        // Looking for a colour outside the palette can only succeed while one is left, so a full
        // palette is kept as it is.
        if (palette.size() < kColorCount) {
            ColorEnum fresh = AnyColor(random);
            while (Contains(palette, fresh)) fresh = AnyColor(random);
            // The slots are replaced in turn, so the oldest choice goes first within this call.
            // The change also follows the last group, which means the next phase starts from the
            // altered palette.
            palette[position] = fresh;
            position = (position + 1) % palette.size();
        }
    }
}

}  // namespace

void VehicleService::Describe(engine::TypeBuilder<VehicleService>& t) {
    t.Field("_isMaxDifficulty", &VehicleService::_isMaxDifficulty)
        .Field("_difficulty", &VehicleService::_difficulty)
        .Field("_vehicles", &VehicleService::_vehicles)
        .Field("_totalPlayerDisplay", &VehicleService::_totalPlayerDisplay)
        .Field("_road", &VehicleService::_road)
        .Field("_corners", &VehicleService::_corners)
        .Field("stickmanService", &VehicleService::stickmanService)
        .Field("_vehicleBodiesMaterialHolder", &VehicleService::_vehicleBodiesMaterialHolder)
        .Field("_vehicleRoofsMaterialHolder", &VehicleService::_vehicleRoofsMaterialHolder)
        .Field("_stickmanMaterialHolder", &VehicleService::_stickmanMaterialHolder)
        .Field("_stickmanReflectionsMaterialHolder", &VehicleService::_stickmanReflectionsMaterialHolder)
        .Validate([](VehicleService& v, std::string& why) { return v.Validate(why); });
}

// A bad lot would play wrongly (or never end) rather than fail, so it is refused at load.
bool VehicleService::Validate(std::string& why) const {
    // The checks run from simple to dependent: the corners must be known to exist and form a
    // rectangle before a position can be tested against them.
    if (!_road) {
        why = "_road: the road point is not set";
        return false;
    }
    if (!stickmanService) {
        why = "stickmanService: the passenger queue is not set";
        return false;
    }
    if (_corners.size() != 4) {
        why = "_corners: the lot needs exactly four corners (top-left, top-right, bottom-right, bottom-left), got " +
              std::to_string(_corners.size());
        return false;
    }
    engine::Vec2 c[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!_corners[i]) {
            why = "_corners: item " + std::to_string(i) + " is not set";
            return false;
        }
        const engine::Vec3 p = _corners[i]->position();
        // The lot is judged on the ground plane, so differences in the corners' heights have no
        // effect.
        c[i] = engine::Vec2(p.x, p.z);
    }
    const engine::Vec2 top = c[1] - c[0], right = c[2] - c[1], bottom = c[3] - c[2], left = c[0] - c[3];
    const float scale = std::max({glm::length(top), glm::length(right), 1.0f});
    // The tolerance grows with the lot. For sides of 10 and 20 it is 0.02, and the dot product,
    // which scales with length squared, may be off by 0.02 * 20 = 0.4.
    const float tolerance = 1e-3f * scale;
    // Opposite sides walked in corner order point in opposite directions, so they sum to zero in a
    // parallelogram; the dot product then demands a right angle. The length tests rule out corners
    // that coincide.
    const bool rectangle = glm::length(top) > tolerance && glm::length(right) > tolerance &&
                           glm::length(top + bottom) <= tolerance && glm::length(right + left) <= tolerance &&
                           std::abs(glm::dot(top, right)) <= tolerance * scale;
    if (!rectangle) {
        why = "_corners: the four corners do not make a rectangle";
        return false;
    }
    std::vector<Vehicle*> vehicles;
    // The same fallback as in Awake, so the vehicles checked here are those that will be used when
    // the list is left empty.
    if (_vehicles.empty()) {
        vehicles = gameObject().GetComponentsInChildren<Vehicle>(true);
    } else {
        for (size_t i = 0; i < _vehicles.size(); ++i) {
            if (!_vehicles[i]) {
                why = "_vehicles: item " + std::to_string(i) + " is not set";
                return false;
            }
            vehicles.push_back(_vehicles[i].get());
        }
    }
    for (Vehicle* vehicle : vehicles) {
        // Vehicles waiting in a garage come out at its door, which is checked below.
        if (vehicle->gameObject().GetComponentInParent<Garage>()) continue;
        if (!IsInsideLot(vehicle->transform().position())) {
            const engine::Vec3 p = vehicle->transform().position();
            std::ostringstream at;
            at << "(" << p.x << ", " << p.z << ")";
            why = "_vehicles: vehicle \"" + vehicle->gameObject().name() + "\" at " + at.str() +
                  " stands outside the lot rectangle";
            return false;
        }
    }
    for (Garage* garage : gameObject().GetComponentsInChildren<Garage>(true)) {
        // A garage without an end point has no door position to test and is passed over.
        if (garage->EndPoint() && !IsInsideLot(garage->EndPoint()->position())) {
            why = "_vehicles: the door of garage \"" + garage->gameObject().name() + "\" lies outside the lot rectangle";
            return false;
        }
    }
    return true;
}

// On failure the entries before the missing corner have already been written, so the output may be
// used only when the result is true.
bool VehicleService::CornerPositions(engine::Vec3 out[4]) const {
    if (_corners.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (!_corners[i]) return false;
        out[i] = _corners[i]->position();
    }
    return true;
}

// Projects the point on the two sides that meet at the first corner and expects both fractions
// within 0 to 1. With corners (0,10), (20,10), (20,0), (0,0), the point (5,4) gives a = 100/400 =
// 0.25 and b = 60/100 = 0.6, so it is inside. This works for a turned lot too, but needs the right
// angles that Validate demands.
bool VehicleService::IsInsideLot(const engine::Vec3& point) const {
    engine::Vec3 corners[4];
    if (!CornerPositions(corners)) return false;
    engine::Vec2 c[4];
    for (size_t i = 0; i < 4; ++i) c[i] = engine::Vec2(corners[i].x, corners[i].z);
    const engine::Vec2 q(point.x, point.z);
    const engine::Vec2 u = c[1] - c[0], w = c[3] - c[0], d = q - c[0];
    const float uu = glm::dot(u, u), ww = glm::dot(w, w);
    // A side of zero length would make the divisions below meaningless, so such a lot contains no
    // point.
    if (uu <= 0.0f || ww <= 0.0f) return false;
    const float a = glm::dot(d, u) / uu, b = glm::dot(d, w) / ww;
    // The margin is a fraction of the side, not a distance: on a side of 20 it allows 0.002,
    // enough for a point on the edge to survive rounding.
    constexpr float kEdge = 1e-4f;
    return a >= -kEdge && a <= 1.0f + kEdge && b >= -kEdge && b <= 1.0f + kEdge;
}

void VehicleService::Awake() {
    Instance = engine::RefTo(this);
    for (MaterialHolder* holder : {_vehicleBodiesMaterialHolder, _vehicleRoofsMaterialHolder, _stickmanMaterialHolder,
                                   _stickmanReflectionsMaterialHolder})
        if (holder) holder->InitializeMaterialDictionary();
    if (_vehicles.empty())
        for (Vehicle* v : gameObject().GetComponentsInChildren<Vehicle>(true)) _vehicles.push_back(engine::RefTo(v));
    // Colouring comes after the material dictionaries are set up and before the count, which hands
    // the vehicles to the passenger queue with their final colours.
    RandomVehicleColor();
    CalculatePlayersCount();
}

void VehicleService::Start() {
    // The running count starts from the total found in Awake and goes down from there, while the
    // total stays. The number of vehicles is likewise a snapshot that RemoveVehicle leaves
    // unchanged.
    _playerCount = _totalPlayersCount;
    if (auto label = _totalPlayerDisplay.get()) label->text = std::to_string(_playerCount);
    _totalVehicles = static_cast<int>(_vehicles.size());
}

int VehicleService::GetCurrentLevelDifficulty() {
    return AllRemoteConfigs::LevelValue(&LevelsConfig::LevelDifficulties, LevelService::CurrentActualLevelNum, _difficulty,
                                        "difficulty");
}

VehicleService::PhaseSizes VehicleService::ComputePhaseSizes(int n, int difficulty) {
    const DifficultyRow row = difficulty >= 1 && difficulty <= 6 ? kRows[difficulty - 1] : kOtherRow;
    PhaseSizes sizes;
    // Both shares are cut down to whole vehicles and the two-colour phase takes the rest, so the
    // three sizes add up to n. For 12 vehicles at difficulty 6, 7.2 becomes 7, 4.8 becomes 4, and
    // 1 is left.
    sizes.four = static_cast<int>(row.fourShare * static_cast<float>(n));
    sizes.three = static_cast<int>(row.threeShare * static_cast<float>(n));
    sizes.two = n - sizes.four - sizes.three;
    sizes.changes = row.changes;
    return sizes;
}

std::vector<ColorEnum> VehicleService::RandomColorOrder() {
    engine::Rng random;
    return OrderByRandomKey(std::vector<ColorEnum>(kAllColors.begin(), kAllColors.end()), random);
}

std::vector<ColorEnum> VehicleService::GenerateColors(const std::vector<int>& seatCounts, int difficulty) {
    const int n = static_cast<int>(seatCounts.size());
    const PhaseSizes sizes = ComputePhaseSizes(n, difficulty);
    std::vector<ColorEnum> palette, generated;
    generated.reserve(static_cast<size_t>(n));
    SetSomeColorsInList(palette, 2);
    RandomFillWithColorSwap(palette, generated, sizes.two, sizes.changes, seatCounts);
    // Adds to the colours left by the previous phase instead of starting afresh, so the change
    // from one phase to the next is gradual.
    SetSomeColorsInList(palette, 3);
    RandomFillWithColorSwap(palette, generated, sizes.three, sizes.changes, seatCounts);
    SetSomeColorsInList(palette, 4);
    RandomFillWithColorSwap(palette, generated, sizes.four, sizes.changes, seatCounts);
    return generated;
}

void VehicleService::RandomVehicleColor() {
    _difficulty = GetCurrentLevelDifficulty();
    std::vector<Vehicle*> vehicles;
    // Empty references are dropped first, so index i means the same vehicle in the seat list and
    // the colour list.
    for (auto& v : _vehicles)
        if (v) vehicles.push_back(v.get());
    // This setting wins over the difficulty, even when that is 0. The shuffled colours are dealt
    // out in rotation, which spreads them evenly over the lot.
    if (_isMaxDifficulty) {
        const std::vector<ColorEnum> order = RandomColorOrder();
        for (size_t i = 0; i < vehicles.size(); ++i) vehicles[i]->ChangeColor(order[i % order.size()]);
        return;
    }
    if (_difficulty == 0) return;  // the designer's colours stay
    std::vector<int> seats;
    for (Vehicle* v : vehicles) seats.push_back(v->SeatCount());
    const std::vector<ColorEnum> colors = GenerateColors(seats, _difficulty);
    for (size_t i = 0; i < vehicles.size() && i < colors.size(); ++i) vehicles[i]->ChangeColor(colors[i]);
}

void VehicleService::CalculatePlayersCount() {
    // Starting from zero makes a repeated call a recount of the vehicles still listed; the running
    // count is not touched.
    _totalPlayersCount = 0;
    for (auto& v : _vehicles)
        if (v) _totalPlayersCount += v->SeatCount();
    if (auto queue = stickmanService.get()) queue->InstantiatePlayers(_vehicles);
}

void VehicleService::UpdatePlayerCount() {
    // Stops at zero so the label cannot show a negative number.
    if (_playerCount > 0) --_playerCount;
    if (auto label = _totalPlayerDisplay.get()) label->text = std::to_string(_playerCount);
}

void VehicleService::RemoveVehicle(const Vehicle& vehicleToRemove) {
    // Matches the object itself and keeps the order of the rest. Erasing shifts the elements, so
    // this must not be called from within a loop over Vehicles().
    std::erase_if(_vehicles, [&](const engine::Ref<Vehicle>& v) { return v.Is(&vehicleToRemove); });
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::VehicleService, VehicleService);
