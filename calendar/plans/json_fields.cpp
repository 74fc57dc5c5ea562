/*
 * Reads typed values out of nlohmann ordered JSON and reports the first bad one by throwing a
 * FieldError whose text starts with that value's path, such as "school.years[2].firstDay:
 * missing". Callers build the path as they descend, with Field for a key and Element for an index.
 * Member and Required fetch values, and the typed readers refuse a wrong type or range. Parse
 * turns raw text into a value without letting the library throw.
 */
#include "plans/json_fields.h"

#include <algorithm>
#include <cstdio>

namespace hs::plans::detail {

void Refuse(const std::string& path, std::string_view what)
{
    // An empty path gives the bare message: Refuse("", "x is not JSON") throws "x is not JSON",
    // while the path "rules[0]" gives "rules[0]: missing".
    throw FieldError{(path.empty() ? std::string() : path + ": ") + std::string(what)};
}

std::string Field(const std::string& path, std::string_view key)
{
    // A top-level key gets no leading dot: Field("", "school") is "school", while Field("school",
    // "years") is "school.years".
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string Element(const std::string& path, std::size_t index)
{
    return path + "[" + std::to_string(index) + "]";
}

const Json* Member(const Json& object, std::string_view key)
{
    auto it = object.find(std::string(key));
    // A null member counts as absent, so Required refuses it as missing.
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json& Required(const Json& object, std::string_view key, const std::string& path)
{
    const Json* v = Member(object, key);
    if (!v)
        Refuse(Field(path, key), "missing");
    return *v;
}

void ExpectObject(const Json& value, const std::string& path)
{
    if (!value.is_object())
        Refuse(path, "must be an object");
}

void ExpectArray(const Json& value, const std::string& path)
{
    if (!value.is_array())
        Refuse(path, "must be a list");
}

std::string StringOf(const Json& value, const std::string& path)
{
    if (!value.is_string())
        Refuse(path, "must be text");
    return value.get<std::string>();
}

int IntOf(const Json& value, const std::string& path, int low, int high)
{
    if (!value.is_number_integer())
        Refuse(path, "must be a whole number");
    // Unsigned values are capped at 2^40 first, so a huge one cannot wrap negative when turned
    // into long long and slip past the range check.
    const long long v = value.is_number_unsigned() ? static_cast<long long>(std::min<unsigned long long>(
                                                         value.get<unsigned long long>(), 1ULL << 40))
                                                   : value.get<long long>();
    if (v < low || v > high)
        Refuse(path, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(v);
}

bool BoolOf(const Json& value, const std::string& path)
{
    if (!value.is_boolean())
        Refuse(path, "must be true or false");
    return value.get<bool>();
}

Date DateOf(const Json& value, const std::string& path)
{
    const std::string text = StringOf(value, path);
    auto d = ParseDate(text);
    // Years the calendar can hold, and far from the limits of the day arithmetic.
    if (!d || YearOf(*d) < 1900 || YearOf(*d) > 2999)
        Refuse(path, "\"" + text + "\" is no date (YYYY-MM-DD)");
    return *d;
}

int ClockOf(const Json& value, const std::string& path)
{
    const std::string text = StringOf(value, path);
    auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The text must be exactly two digits, a colon and two digits: "18:05" gives 1085, while
    // "7:30" and "18:05:00" are refused.
    if (text.size() == 5 && digit(0) && digit(1) && text[2] == ':' && digit(3) && digit(4)) {
        const int h = (text[0] - '0') * 10 + (text[1] - '0');
        const int m = (text[3] - '0') * 10 + (text[4] - '0');
        if (h < 24 && m < 60)
            return h * 60 + m;
    }
    Refuse(path, "\"" + text + "\" is no time (hh:mm, 00:00 to 23:59)");
}

std::string ClockJson(int minutes)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", (minutes / 60) % 100, minutes % 60);
    return buf;
}

Json Parse(std::string_view text, std::string_view what)
{
    // With exceptions turned off, bad text yields a discarded value instead of a throw.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded())
        Refuse("", std::string(what) + " is not JSON");
    return j;
}

} // namespace hs::plans::detail
