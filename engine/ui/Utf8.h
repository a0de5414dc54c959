#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::utf8 {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<uint32_t> Decode(const std::string& text);
void Append(std::string& out, uint32_t cp);
std::string Encode(const std::vector<uint32_t>& cps);
// Length in 16-bit units, the way text fields count characters.
size_t Utf16Length(const std::string& text);
// Removes the last code point.
void PopBack(std::string& text);

}  // namespace engine::utf8
