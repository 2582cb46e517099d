// Reading the numbers and lists of a level file's properties. Values are split with
// `componentsSeparatedByString` (empty pieces dropped); a value that is not a number is an
// error the caller reports with the property's name.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace leveltext {

// An integer, or none when the text is not one (spaces around it are allowed).
std::optional<long> parseInt(const std::string& text);
// A decimal number, or none.
std::optional<double> parseDecimal(const std::string& text);
// Integers separated by ","; none when a piece is not an integer.
std::optional<std::vector<long>> parseIntList(const std::string& text);
// Decimal numbers separated by ","; none when a piece is not a number.
std::optional<std::vector<double>> parseDecimalList(const std::string& text);
// Entries separated by ";", each integers separated by ","; none when a piece is not an
// integer or an entry does not have exactly `arity` values.
std::optional<std::vector<std::vector<long>>> parseEntries(const std::string& text, size_t arity);

}  // namespace leveltext
