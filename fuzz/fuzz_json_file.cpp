// The JSON file reader every asset file goes through: any bytes give a document or a message, never an
// exception or a crash.
#include <cstdint>

#include "engine/assets/JsonFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteScratch("asset.json", data, size);
    nlohmann::json doc;
    std::string error;
    if (!engine::ReadJsonFile(file, doc, error) && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
