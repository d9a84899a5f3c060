// The JSON file reader that every asset file goes through: broken files give one message naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/JsonFile.h"

namespace fs = std::filesystem;

TEST(JsonFile, NumbersBeyondADoubleAreAMessageNotAnException) {
    const fs::path file = fs::temp_directory_path() / ("vosk-json-" + std::to_string(::getpid()) + ".json");
    // The last one is what the fuzzer first found: a number whose exponent overflows.
    const std::vector<std::string> texts = {
        "1e400",
        R"({"objects": [{"position": [0, -1e400, 0]}]})",
        R"({"a": 1E+999999})",
        std::string("-92233720e6854775809\x86\"ty\x92Infinity]}\n"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        nlohmann::json doc;
        std::string error;
        EXPECT_FALSE(engine::ReadJsonFile(file, doc, error));
        EXPECT_EQ(error.rfind(file.string() + ": not valid JSON (", 0), 0u) << error;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << "the library's tag is left out: " << error;
        std::string again;
        EXPECT_EQ(engine::LoadJsonFile(file, again), nullptr);
        EXPECT_EQ(again, error);
    }
    fs::remove(file);
}
