// The record reader with the five tuning records: any text fills a record or fails with a message.
#include <cstdint>
#include <string_view>

#include "engine/data/JsonRecord.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/TuningRecords.h"

namespace {

template <class T>
void ReadInto(std::string_view text) {
    T record{};
    std::string error;
    if (!engine::ReadRecord(text, record, &error) && error.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Project::Vosk::Scripts;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadInto<InterConfig>(text);
    ReadInto<LevelsConfig>(text);
    ReadInto<PowerUpsConfig>(text);
    ReadInto<SpeedConfig>(text);
    ReadInto<CurrencyConfig>(text);
    return 0;
}
