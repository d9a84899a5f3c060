#pragma once
// Reads a whole file as JSON, with a message naming the file on failure. For the engine's own .cpp files
// (it brings in the JSON library).

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The JSON library's message without its "[json.exception.parse_error.101] " tag; the rest reads well.
std::string JsonErrorMessage(const char* what);

bool ReadFileText(const std::filesystem::path& file, std::string& text, std::string& error);
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
// The parsed file, shared: each file is parsed once per process while its size and modification time
// stay the same (scenes and templates are loaded again at every level change). Null with a message.
std::shared_ptr<const nlohmann::json> LoadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
