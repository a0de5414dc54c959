#pragma once

#include <string>
#include <string_view>

namespace API {

// How endpoint arguments are written into URLs. Text the user typed into a
// query value goes through platform::Text::PercentEncode.
class UrlArgs {
public:
    // Shortest round-trip decimal form with a dot, whatever the device's locale.
    static std::string Number(double value);
    static std::string Number(float value);
    // Plain decimals with a dot and never an exponent (a longitude near 0 stays
    // 0.0001), the shortest that reads back as the same float; non-finite values
    // as Number gives them.
    static std::string Fixed(float value);
    // The URL in absolute URI form: bytes a URI cannot hold (controls, blanks,
    // non-ASCII, "<>\^`{|}) are percent-encoded; everything else stays.
    static std::string AbsoluteUri(std::string_view url);
};

}  // namespace API
