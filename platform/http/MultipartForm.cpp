/*
 * Collects form parts in call order, each as a full copy of its bytes, and joins them when Body()
 * is called. Body() and ContentType() use the same stored boundary, so the header matches the body
 * it is sent with.
 */
#include "platform/http/MultipartForm.h"

namespace platform {
namespace {

// Quotes and line breaks in a name would end the header early.
std::string QuoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        // For example, a"b comes out as "a%22b" with the outer quotes added below.
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out + "\"";
}

}  // namespace

MultipartForm::MultipartForm(std::string boundary) : boundary_(std::move(boundary)) {}

void MultipartForm::AddText(const std::string& name, const std::string& value) {
    if (name.empty()) return;
    parts_.push_back({name, {}, {}, value, false});
}

void MultipartForm::AddFile(const std::string& name, const std::string& fileName, const std::string& contentType,
                            const std::string& bytes) {
    if (name.empty()) return;
    parts_.push_back({name, fileName, contentType, bytes, true});
}

std::string MultipartForm::Body() const {
    std::string out;
    for (const Part& p : parts_) {
        out += "--" + boundary_ + "\r\n";
        out += "Content-Disposition: form-data; name=" + QuoteName(p.name);
        // The flag decides, not the file name, so a file with an empty name still gets filename=""
        // and a Content-Type line.
        if (p.isFile) {
            out += "; filename=" + QuoteName(p.fileName) + "\r\n";
            out += "Content-Type: " + (p.contentType.empty() ? std::string("application/octet-stream") : p.contentType);
        }
        // Ends whichever header line is still open, then adds the blank line before the bytes.
        out += "\r\n\r\n";
        out += p.bytes;
        out += "\r\n";
    }
    out += "--" + boundary_ + "--";
    return out;
}

std::string MultipartForm::ContentType() const { return "multipart/form-data; boundary=" + boundary_; }

}  // namespace platform
