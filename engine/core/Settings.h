#pragma once
// The settings file: a JSON object, read with dotted paths ("ads.appKey" is member "appKey" of member
// "ads"). A setting may be written nested or under its dotted name, in any mix: {"ads": {"appKey": "x"}}
// and {"ads.appKey": "x"} are the same file. A setting given twice, or a name with an empty part
// ("ads..appKey"), makes the file malformed. It holds keys,
// identifiers and developer flags, so nothing here ever logs a value or puts one into an error message:
// messages name the key (or the file) only.
//
// A value of the wrong type reads as nullopt, like a missing one. The getters with a fallback return the
// fallback then and say so once per key for the loaded file: a warning for a wrongly typed value, an info
// line for a missing one.
//
// Copies share one immutable document, so passing Settings around by value is cheap. Safe to read from
// several threads.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    // Missing, unreadable or malformed file, or not a JSON object: nullopt and a one-line message
    // naming the file.
    static std::optional<Settings> Load(const std::filesystem::path& file, std::string* error);
    // Bad text gives empty settings and a message in *error (tests, built-in documents).
    static Settings FromText(std::string_view json, std::string* error = nullptr);

    Settings();  // empty: every getter misses

    std::optional<std::string> GetString(std::string_view path) const;
    std::optional<double> GetNumber(std::string_view path) const;
    std::optional<bool> GetBool(std::string_view path) const;
    std::optional<std::vector<std::string>> GetStringList(std::string_view path) const;  // every item a string
    bool Has(std::string_view path) const;  // present, whatever its type (null included)

    std::string GetString(std::string_view path, std::string fallback) const;
    double GetNumber(std::string_view path, double fallback) const;
    bool GetBool(std::string_view path, bool fallback) const;
    std::vector<std::string> GetStringList(std::string_view path, std::vector<std::string> fallback) const;

    // Where the settings came from, for messages ("" for text).
    const std::string& Source() const;
    // The dotted name of every setting given (each value that is not an object), in name order.
    std::vector<std::string> Names() const;

    struct Data;

private:
    explicit Settings(std::shared_ptr<const Data> data);
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
