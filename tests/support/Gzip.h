#pragma once

#include <cstddef>
#include <string>

namespace test {

// A gzip stream that inflates to `size` zero bytes, built without holding them.
std::string GzipOfZeros(size_t size);
// The gzip stream of text.
std::string Gzip(const std::string& text);
// The peak resident memory of this process so far, in bytes.
size_t PeakResidentBytes();

}  // namespace test
