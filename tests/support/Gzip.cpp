/*
 * Builds gzip streams in memory and reads the process's peak memory; both builders share one
 * compression loop that takes its input piece by piece.
 */
#include "support/Gzip.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <zlib.h>

namespace test {
namespace {

// Feeds `total` bytes taken from `piece` (repeated) through one gzip stream.
std::string Deflate(const char* piece, size_t pieceSize, size_t total) {
    z_stream z{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    std::vector<char> buffer(1 << 16);
    // A completely filled buffer may mean more output is pending, so deflate is called again until
    // it leaves room.
    auto pump = [&](int flush) {
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.append(buffer.data(), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    };
    // The same piece is fed again each round: 2.5 MiB of zeros goes in as 1, 1 and 0.5 MiB.
    for (size_t left = total; left > 0;) {
        size_t chunk = std::min(left, pieceSize);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece));
        z.avail_in = static_cast<uInt>(chunk);
        pump(Z_NO_FLUSH);
        left -= chunk;
    }
    pump(Z_FINISH);
    deflateEnd(&z);
    return out;
}

}  // namespace

std::string GzipOfZeros(size_t size) {
    static const std::vector<char> zeros(1 << 20, '\0');
    return Deflate(zeros.data(), zeros.size(), size);
}

std::string Gzip(const std::string& text) { return Deflate(text.data(), std::max<size_t>(text.size(), 1), text.size()); }

size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    return 0;
}

}  // namespace test
