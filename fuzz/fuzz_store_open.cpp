// The saved-data store's open path: any file gives a usable store or a one-line refusal that leaves the
// file exactly as it was; a usable store reads, writes and lists.
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    const auto dir = fuzz::ScratchDir() / "store";
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / "save.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string error;
    auto store = engine::KeyValueStore::Open(file, &error);
    if (!store) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        if (Bytes(file) != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();  // left untouched
    } else {
        (void)store->GetInt("LVLPRGRS", 1);
        (void)store->All();
        store->SetInt("LVLPRGRS", 2);
        if (store->GetInt("LVLPRGRS", 0) != 2) __builtin_trap();
    }
    fuzz::ForgetLog();
    return 0;
}
