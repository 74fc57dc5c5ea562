#pragma once

#include "plans/plan_model.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the school calendar and plan readers share: reading a field of a JSON value, with a message that
// names the field when it is missing or wrong. Internal to calendar/plans.
namespace hs::plans::detail {

using Json = nlohmann::ordered_json;

// Thrown by the field readers; the reader catches it and returns its text.
struct FieldError
{
    std::string text;
};

[[noreturn]] void Refuse(const std::string& path, std::string_view what);
std::string Field(const std::string& path, std::string_view key);
std::string Element(const std::string& path, std::size_t index);

// The member, or nullptr when absent or null.
const Json* Member(const Json& object, std::string_view key);
const Json& Required(const Json& object, std::string_view key, const std::string& path);
void ExpectObject(const Json& value, const std::string& path);
void ExpectArray(const Json& value, const std::string& path);
std::string StringOf(const Json& value, const std::string& path);
int IntOf(const Json& value, const std::string& path, int low, int high);
bool BoolOf(const Json& value, const std::string& path);
Date DateOf(const Json& value, const std::string& path);
// "hh:mm" 00:00..23:59 -> minutes.
int ClockOf(const Json& value, const std::string& path);
std::string ClockJson(int minutes);
// The JSON text parsed, or a FieldError "not JSON".
Json Parse(std::string_view text, std::string_view what);

} // namespace hs::plans::detail

namespace hs::plans::detail {
// The school calendar's JSON form, read and written (the plan file holds one under "school").
SchoolCalendar ReadSchool(const Json& value, const std::string& path);
Json SchoolJson(const SchoolCalendar& school);
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error);
} // namespace hs::plans::detail
