#pragma once

#include <string>
#include <vector>

namespace platform {

// A multipart/form-data body. Each part is "--boundary", CR LF, its
// Content-Disposition (and Content-Type for files), CR LF, CR LF, the bytes and
// CR LF; the body ends with "--boundary--" and no line break.
class MultipartForm {
public:
    explicit MultipartForm(std::string boundary);

    // Parts with an empty name are left out.
    void AddText(const std::string& name, const std::string& value);
    void AddFile(const std::string& name, const std::string& fileName, const std::string& contentType,
                 const std::string& bytes);

    std::string Body() const;
    // "multipart/form-data; boundary=" followed by the boundary.
    std::string ContentType() const;
    const std::string& Boundary() const { return boundary_; }

private:
    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string bytes;
        bool isFile = false;
    };
    std::string boundary_;
    std::vector<Part> parts_;
};

}  // namespace platform
