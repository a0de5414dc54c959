#pragma once

#include <string>
#include <vector>

namespace backend {

// The team-image archive of the teams list: for each team id a
// "<id>_logo.png" and a "<id>_icon.png" at the archive's root: the club's badge in
// the colours its cards wear, taken from its name (the id's when it has none).
class LogoArchive {
public:
    // Zip bytes; empty when the archive cannot be built.
    static std::string Build(const std::vector<int>& teamIds, const std::vector<std::string>& teamNames = {});
};

}  // namespace backend
