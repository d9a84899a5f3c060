// Writes k0 = 0, k1 = 1, ... into the store at argv[1] for ever, printing "ack <i>" after each write has
// returned. The kill test SIGKILLs it mid-stream and checks that every acknowledged write survived.

#include <cstdio>
#include <string>

#include "engine/storage/KeyValueStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer STORE_FILE\n");
        return 2;
    }
    std::string error;
    auto store = engine::KeyValueStore::Open(argv[1], &error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    for (int i = 0;; ++i) {
        store->SetInt("k" + std::to_string(i), i);
        if (std::printf("ack %d\n", i) < 0 || std::fflush(stdout) != 0) return 1;
    }
}
