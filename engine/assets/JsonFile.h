#pragma once
// Reads a whole file as JSON, with a message naming the file on failure. For the engine's own .cpp files
// (it brings in the JSON library).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

bool ReadFileText(const std::filesystem::path& file, std::string& text, std::string& error);
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace engine
