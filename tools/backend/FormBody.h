#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

// A multipart/form-data body of text fields, read as the app writes it: the
// closing boundary may end the body without a line break after it.
class FormBody {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The boundary parameter of a Content-Type value; empty when there is none.
    static std::string Boundary(std::string_view contentType);
    // The fields in body order; nothing when the body is not such a form.
    static std::optional<Fields> Parse(std::string_view body, std::string_view boundary);
};

}  // namespace backend
