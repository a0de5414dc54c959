#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

#include "platform/crypto/Md5.h"
#include "platform/crypto/Uuid.h"
#include "platform/json/Json.h"
#include "platform/json/JsonEscape.h"

namespace backendtest {

// One connection to a backend on loopback that signs its requests as the app
// does (MD5 of the Authorization value, the signing key, the nonce and the body
// or a form's compact JSON). For clients outside a test fixture: other
// threads, another process, benchmarks.
class SignedClient {
public:
    struct Reply {
        int httpStatus = 0;  // 0 when the connection failed
        platform::Json json;
        int Status() const { return json.is_object() && json.contains("status") ? json["status"].get<int>() : -1; }
    };

    // clock gives the Unix seconds a nonce carries; the system clock when empty.
    SignedClient(int port, std::string signingKey, std::string appId, std::function<int64_t()> clock = {})
        : client_(std::make_unique<httplib::Client>("127.0.0.1", port)),
          signingKey_(std::move(signingKey)),
          appId_(std::move(appId)),
          clock_(std::move(clock)) {
        client_->set_read_timeout(10, 0);
        client_->set_keep_alive(true);
        client_->set_tcp_nodelay(true);  // a request goes out in pieces, as libcurl sends the app's
    }

    Reply Login(const platform::Json& body) { return Send("POST", "/auth/login", body.dump(), "", false, {}); }
    Reply Json(const std::string& method, const std::string& path, const std::string& token,
               const platform::Json& body = nullptr) {
        return Send(method, path, body.is_null() ? std::string() : platform::DumpJson(body), token, true, {});
    }
    Reply Form(const std::string& method, const std::string& path, const std::string& token,
               const std::vector<std::pair<std::string, std::string>>& fields) {
        return Send(method, path, {}, token, true, fields);
    }

    // The session token of a guest signing in with guestId.
    std::string Guest(const std::string& guestId) {
        Reply reply = Login({{"loginType", "guest"}, {"guestId", guestId}});
        return reply.Status() == 200 ? reply.json["data"]["token"].get<std::string>() : std::string();
    }

private:
    Reply Send(const std::string& method, const std::string& path, std::string body, const std::string& token,
               bool bearer, const std::vector<std::pair<std::string, std::string>>& form) {
        std::string signedText = body;
        std::string contentType = "application/json";
        if (!form.empty()) {
            platform::JsonEscape::Fields fields;
            for (const auto& [name, value] : form) fields.emplace_back(name, value);
            signedText = platform::JsonEscape::CompactObject(fields);
            const std::string boundary = "---------------------------7c1f2e3d4b5a6978";
            body.clear();
            for (const auto& [name, value] : form)
                body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
            body += "--" + boundary + "--";
            contentType = "multipart/form-data; boundary=" + boundary;
        }
        const int64_t now = clock_ ? clock_()
                                   : std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count();
        const std::string nonce = platform::Uuid::NewV4() + std::to_string(now);
        const std::string authorization = bearer ? "Bearer " + token : std::string();
        httplib::Headers headers = {{"X-Requested-With", "XMLHttpRequest"},
                                    {"appversion", "1.0.0"},
                                    {"osversion", "Linux 6.1 "},
                                    {"ostype", "Android"},
                                    {"signature", platform::Md5::Hex(authorization + signingKey_ + nonce + signedText)},
                                    {"nonce", nonce},
                                    {"cnty_code", "English"},
                                    {"appid", appId_},
                                    {"Accept-Language", "English"}};
        if (bearer) {
            headers.erase("X-Requested-With");
            headers.emplace("Authorization", authorization);
        }
        httplib::Result result = method == "POST"   ? client_->Post(path, headers, body, contentType)
                                 : method == "PUT"    ? client_->Put(path, headers, body, contentType)
                                 : method == "DELETE" ? client_->Delete(path, headers, body, contentType)
                                                      : client_->Get(path, headers);
        Reply reply;
        if (!result) return reply;
        reply.httpStatus = result->status;
        if (!platform::ParseJson(result->body, reply.json)) reply.json = nullptr;
        return reply;
    }

    std::unique_ptr<httplib::Client> client_;
    std::string signingKey_;
    std::string appId_;
    std::function<int64_t()> clock_;
};

}  // namespace backendtest
