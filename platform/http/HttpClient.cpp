/*
 * Sends HTTP requests through a curl multi handle that the engine's main-thread phase drives. Send
 * has Owner::Start build a Transfer and returns an HttpOperation; each Step lets curl move data
 * through OnHeader, OnWrite and OnProgress, then Complete fills the response and the callback
 * runs. The operation refers to its Owner weakly, so it stays readable after the client has gone.
 * Binding to a new engine run replaces the Owner and cancels what the old one held. SendBlocking
 * repeats the same steps in a loop on an Owner of its own.
 */
#include "platform/http/HttpClient.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include <curl/curl.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Files.h"

namespace platform {
namespace {

// curl needs its global setup before any handle exists, so the Owner constructor holds a static
// instance of this, built once.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// A line break inside a URL or header could smuggle extra lines into the request, so Start refuses
// both.
bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Also takes off the line end that curl leaves on every header line; a blank string gives an empty
// one.
std::string Trim(std::string s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Sorts curl's codes into the few kinds callers tell apart; unlisted ones become Transport.
// Complete settles oversized bodies and file errors before asking here, because curl sees those as
// plain write errors.
HttpError MapError(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_COULDNT_CONNECT: return HttpError::ConnectFailed;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::NameResolution;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED: return HttpError::Tls;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::InvalidRequest;
        default: return HttpError::Transport;
    }
}

}  // namespace

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    return "GET";
}

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::ConnectFailed: return "connect failed";
        case HttpError::NameResolution: return "name resolution";
        case HttpError::Tls: return "tls";
        case HttpError::Timeout: return "timeout";
        case HttpError::Cancelled: return "cancelled";
        case HttpError::InvalidRequest: return "invalid request";
        case HttpError::Transport: return "transport";
        case HttpError::FileWrite: return "file write";
        case HttpError::TooLarge: return "body too large";
    }
    return "unknown";
}

// Names match without regard to case and the first match wins. A missing header and one with an
// empty value both give an empty string.
std::string HttpResponse::Header(std::string_view name) const {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    std::string wanted = lower(name);
    for (const auto& h : headers)
        if (lower(h.name) == wanted) return h.value;
    return {};
}

// An expected size of 0 means the length is not known, so progress stays 0 until the end; 512 of
// 2048 bytes gives 0.25. A finished operation gives 1 even if it failed or was cancelled.
float HttpOperation::Progress() const {
    if (done_) return 1.0f;
    if (expected_ == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_));
}

// Owns all that one transfer needs. curl keeps this object's address for its callbacks, so it
// lives behind a unique_ptr and must leave the multi handle before it is destroyed.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    std::shared_ptr<HttpOperation> op;
    HttpClient::Callback done;
    std::string memory;
    HttpHeaders responseHeaders;
    FILE* file = nullptr;
    std::string tempPath;
    // Set by the first piece of body, so the choice between file and memory is made once per
    // transfer.
    bool sinkChosen = false;
    bool fileFailed = false;
    bool tooLarge = false;
    uint64_t bodyBytes = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // A part file that was not renamed into place is deleted here, so failed and cancelled
    // downloads leave nothing behind. It is closed before it is removed.
    ~Transfer() {
        if (file) std::fclose(file);
        if (!tempPath.empty()) std::remove(tempPath.c_str());
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

// Holds the multi handle and every transfer not yet answered, sent or refused. HttpOperation
// reaches it by id, which is how Cancel finds the right transfer.
struct HttpOperation::Owner {
    CURLM* multi = nullptr;
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<Transfer>> active;
    // Requests refused before sending; reported on the next step, never inside Send.
    std::vector<std::unique_ptr<Transfer>> refused;

    Owner() {
        static CurlGlobal global;
        multi = curl_multi_init();
    }
    // Order matters: each easy handle leaves the multi handle before its Transfer frees it, and
    // the multi handle goes last. Operations end as cancelled, without their callbacks.
    ~Owner() {
        for (auto& [id, t] : active) {
            curl_multi_remove_handle(multi, t->easy);
            Finish(*t, HttpError::Cancelled, "client shut down");
        }
        active.clear();
        for (auto& t : refused) Finish(*t, HttpError::Cancelled, "client shut down");
        curl_multi_cleanup(multi);
    }

    // Ends the operation without calling its callback; the caller removes the transfer afterwards.
    static void Finish(Transfer& t, HttpError error, const std::string& message) {
        t.op->response_.error = error;
        t.op->response_.errorMessage = message;
        t.op->done_ = true;
    }

    // Runs inside curl: nothing may throw out of it. Returning short stops the transfer.
    static size_t OnWrite(char* data, size_t size, size_t count, void* user) noexcept {
        auto* t = static_cast<Transfer*>(user);
        // The room left is computed through min so the unsigned subtraction cannot wrap. With a
        // limit of 100 and 90 bytes taken, 10 more pass and 11 stop the transfer.
        size_t len = size * count;
        // curl hands over decoded bytes, so a compressed bomb is stopped at the limit.
        if (len > t->request.maxBodyBytes - std::min(t->bodyBytes, t->request.maxBodyBytes)) {
            t->tooLarge = true;
            return 0;
        }
        t->bodyBytes += len;
        if (!t->sinkChosen) {
            t->sinkChosen = true;
            // The status is known by the time body bytes arrive. Only a 2xx body goes to the
            // download file; an error page stays in memory, where the caller can read it.
            long code = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
            if (!t->request.downloadPath.empty() && code >= 200 && code < 300 && !OpenDownload(*t)) return 0;
        }
        if (t->file) {
            if (std::fwrite(data, 1, len, t->file) != len) {
                // curl will report just a write error, so the flag tells Complete what really
                // happened.
                t->fileFailed = true;
                return 0;
            }
        } else {
            try {
                t->memory.append(data, len);
            } catch (...) {
                // Running out of memory is reported as a body too large, since the exception must
                // not cross curl.
                t->tooLarge = true;
                return 0;
            }
        }
        return len;
    }

    // Writes to a side file, so a half-received body does not appear under the target name. The id
    // keeps two downloads of one Owner to the same path apart.
    static bool OpenDownload(Transfer& t) {
        std::filesystem::path target(t.request.downloadPath);
        if (target.has_parent_path()) Files::EnsureDirectory(target.parent_path().string());
        t.tempPath = t.request.downloadPath + ".part" + std::to_string(t.op->id_);
        t.file = std::fopen(t.tempPath.c_str(), "wb");
        if (!t.file) t.fileFailed = true;
        return t.file != nullptr;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) noexcept try {
        auto* t = static_cast<Transfer*>(user);
        size_t len = size * count;
        // A flood of headers is no answer either.
        if (t->responseHeaders.size() >= kMaxHeaders) return 0;
        // The data has no terminating NUL, so the length must be passed.
        std::string line(data, len);
        if (line.rfind("HTTP/", 0) == 0) {
            t->responseHeaders.clear();  // a new answer (after a redirect or a 100 Continue)
        } else if (size_t colon = line.find(':'); colon != std::string::npos) {
            // Split at the first colon, so a URL in the value keeps its own. The blank line that
            // closes the headers has no colon and is skipped.
            t->responseHeaders.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
        }
        return len;
    } catch (...) {
        return 0;
    }
    // Counts the headers of the current answer, as each status line clears the list.
    static constexpr size_t kMaxHeaders = 200;

    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) noexcept {
        auto* t = static_cast<Transfer*>(user);
        auto received = static_cast<uint64_t>(dlNow);
        auto expected = static_cast<uint64_t>(dlTotal);
        HttpOperation& op = *t->op;
        // curl calls this often, even when nothing has moved; unchanged figures are not passed on.
        if (received == op.received_ && expected == op.expected_) return 0;
        // Stored before the callback runs, so Progress already gives the new value inside it.
        op.received_ = received;
        op.expected_ = expected;
        if (t->request.onProgress) {
            try {
                t->request.onProgress(received, expected);
            } catch (...) {
                engine::Debug::LogError("http: progress callback threw");
            }
        }
        return 0;
    }

    // Always returns an operation, never null: a request that cannot start waits in refused for
    // the next Step. self must be the pointer that owns this object, as the operation keeps a weak
    // reference to it for Cancel.
    std::shared_ptr<HttpOperation> Start(const std::shared_ptr<Owner>& self, HttpRequest request,
                                         HttpClient::Callback done) {
        auto op = std::make_shared<HttpOperation>();
        op->owner_ = self;
        op->id_ = nextId++;
        auto t = std::make_unique<Transfer>();
        t->op = op;
        t->done = std::move(done);
        t->request = std::move(request);

        // From here on r is the copy inside the Transfer. curl is given a pointer to its body, so
        // it must stay unchanged until the transfer ends.
        const HttpRequest& r = t->request;
        bool bad = r.url.empty() || HasLineBreak(r.url);
        bool hasContentType = false;
        for (const auto& h : r.headers) {
            // A colon in the name would move the point where name and value are split.
            if (HasLineBreak(h.name) || HasLineBreak(h.value) || h.name.find(':') != std::string::npos) bad = true;
            if (Lower(h.name) == "content-type") hasContentType = true;
        }
        t->easy = bad ? nullptr : curl_easy_init();
        if (!t->easy) {
            // Just the message is set here; Step adds the error kind and marks the operation done.
            t->op->response_.errorMessage = bad ? "malformed URL or header" : "no transfer handle";
            refused.push_back(std::move(t));
            return op;
        }

        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        // Without these two limits, a URL or a redirect could lead curl to other schemes it was
        // built with, such as file.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Keeps curl from using signals for its timeouts, which would not work well in a process
        // with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Only what the backend compresses with; the decoded size is capped in OnWrite.
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip");
        // A declared length over the limit fails before any byte is taken.
        if (r.maxBodyBytes < static_cast<uint64_t>(INT64_MAX))
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
        // Ends the transfer as timed out when it stays below 1 byte per second for this long. curl
        // takes whole seconds: 2.7 becomes 2, and 0.4 is raised to 1 because 0 would switch the
        // check off.
        if (r.stallSeconds > 0) {
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1.0, r.stallSeconds)));
        }
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // Leads Step from a finished easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Owner::OnWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Owner::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Owner::OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        // Progress is off by default in curl; without this OnProgress would not be called.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        if (r.timeoutSeconds > 0) {
            double ms = r.timeoutSeconds * 1000.0;
            // Kept between 1 and 2e9 ms: 0 would mean no timeout at all, and the upper bound still
            // fits a 32-bit long. So 0.0004 seconds becomes 1 ms.
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(ms > 2e9 ? 2e9 : (ms < 1 ? 1 : ms)));
        }

        bool sendsBody = r.method != HttpMethod::Get;
        switch (r.method) {
            case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
            case HttpMethod::Post: curl_easy_setopt(e, CURLOPT_POST, 1L); break;
            case HttpMethod::Put:
            // Replaces just the method word; whether a body goes along is decided by the
            // POSTFIELDS options below.
            case HttpMethod::Delete: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, HttpMethodName(r.method)); break;
        }
        // An empty DELETE goes without a body; PUT and POST always state their length.
        if (sendsBody && !(r.method == HttpMethod::Delete && r.body.empty())) {
            // The explicit size lets a body contain NUL bytes, and lets an empty one go out with a
            // length of 0.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            // curl keeps this pointer without copying the data.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        }

        for (const auto& h : r.headers) {
            if (h.name.empty()) continue;
            // "Name;" is curl's way to send a header with an empty value.
            std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
            // The list copies the line, but curl does not copy the list, so the Transfer holds it
            // until the easy handle is done.
            t->headerList = curl_slist_append(t->headerList, line.c_str());
        }
        // A name with nothing after the colon removes a header curl would add: here the "Expect:
        // 100-continue" that makes larger uploads wait for an interim answer.
        t->headerList = curl_slist_append(t->headerList, "Expect:");
        // Removes curl's default form content type when the caller has named none.
        if (sendsBody && !hasContentType) t->headerList = curl_slist_append(t->headerList, "Content-Type:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

        // On failure the handle was not added, so the Transfer can simply wait in refused and free
        // it later.
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            t->op->response_.errorMessage = "could not start the transfer";
            refused.push_back(std::move(t));
            return op;
        }
        active.emplace(op->id_, std::move(t));
        return op;
    }

    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // Fills the response of a transfer curl reports done.
    static void Complete(Transfer& t, CURLcode code) {
        HttpResponse& resp = t.op->response_;
        if (t.file) {
            // Closing flushes the last buffered bytes, so an error here means an incomplete file.
            if (std::fclose(t.file) != 0) t.fileFailed = true;
            t.file = nullptr;
        }
        // The flags come before curl's code, because a transfer stopped by OnWrite ends with a
        // general write error that would hide the cause.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            resp.error = HttpError::TooLarge;
            resp.errorMessage = "reply body over " + std::to_string(t.request.maxBodyBytes) + " bytes";
            t.memory.clear();
            t.memory.shrink_to_fit();
            return;
        }
        if (t.fileFailed) {
            resp.error = HttpError::FileWrite;
            resp.errorMessage = "could not write " + t.request.downloadPath;
            return;
        }
        resp.error = MapError(code);
        // On failure the status, headers and body received so far are not passed on.
        if (code != CURLE_OK) {
            // The buffer holds curl's detailed message if it wrote one; otherwise the general text
            // for the code is used.
            resp.errorMessage = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            return;
        }
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        char* url = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url);
        // A 404 or 500 is still a completed exchange: error stays None and the status tells the
        // outcome.
        resp.status = static_cast<int>(status);
        resp.effectiveUrl = url ? url : "";
        resp.headers = std::move(t.responseHeaders);
        resp.body = std::move(t.memory);
        if (!t.request.downloadPath.empty() && resp.status >= 200 && resp.status < 300) {
            if (t.tempPath.empty() && !OpenDownload(t)) {  // an empty body still makes a file
                resp.error = HttpError::FileWrite;
                return;
            }
            // Open here only if the empty-body case above has just created the file.
            if (t.file) {
                std::fclose(t.file);
                t.file = nullptr;
            }
            std::error_code ec;
            // Done after closing, so the target name appears with the complete content. An
            // existing file of that name is replaced.
            std::filesystem::rename(t.tempPath, t.request.downloadPath, ec);
            if (ec) {
                resp.error = HttpError::FileWrite;
                resp.errorMessage = "could not move the download into place: " + ec.message();
                return;
            }
            // Tells ~Transfer that there is no part file left to remove.
            t.tempPath.clear();
        }
    }

    // One non-blocking round: refused requests are marked failed, curl moves what it can, and
    // finished transfers are completed. They leave the containers before any callback runs, so
    // callbacks can change those containers freely.
    void Step() {
        std::vector<std::unique_ptr<Transfer>> finished;
        for (auto& t : refused) {
            t->op->response_.error = HttpError::InvalidRequest;
            t->op->done_ = true;
            finished.push_back(std::move(t));
        }
        refused.clear();

        if (!active.empty()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                // Read before the handle is removed, because msg is no longer valid after that.
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi, msg->easy_handle);
                if (!raw) continue;
                auto it = active.find(raw->op->id_);
                if (it == active.end()) continue;
                std::unique_ptr<Transfer> t = std::move(it->second);
                active.erase(it);
                Complete(*t, code);
                // Once this is set, Cancel does nothing, so another callback of the same round
                // cannot take back this answer.
                t->op->done_ = true;
                finished.push_back(std::move(t));
            }
        }

        // Callbacks run last: they may start or cancel other requests.
        for (auto& t : finished) {
            if (!t->done || t->op->response_.error == HttpError::Cancelled) continue;
            try {
                t->done(t->op->response_);
            } catch (const std::exception& ex) {
                engine::Debug::LogError(std::string("http: completion callback threw: ") + ex.what());
            } catch (...) {
                engine::Debug::LogError("http: completion callback threw");
            }
        }
    }

    // Destroying the Transfer frees its handle and deletes its part file; its callback is not
    // called. An id that is found in neither container is ignored.
    void Cancel(uint64_t id) {
        auto it = active.find(id);
        if (it != active.end()) {
            curl_multi_remove_handle(multi, it->second->easy);
            Finish(*it->second, HttpError::Cancelled, "cancelled");
            active.erase(it);
            return;
        }
        for (auto r = refused.begin(); r != refused.end(); ++r) {
            if ((*r)->op->id_ == id) {
                Finish(**r, HttpError::Cancelled, "cancelled");
                refused.erase(r);
                return;
            }
        }
    }
};

void HttpOperation::Cancel() {
    if (done_) return;
    // The lock fails once the Owner is gone; the operation is then marked below, so after Cancel
    // it is done in either case.
    if (auto owner = owner_.lock()) owner->Cancel(id_);
    if (!done_) {
        response_.error = HttpError::Cancelled;
        done_ = true;
    }
}

// Binds on each access, so the first use during a new engine run hooks Step into that engine.
HttpClient& HttpClient::Instance() {
    static HttpClient client;
    client.BindToCurrentEngine();
    return client;
}

HttpClient::HttpClient() : owner_(std::make_shared<HttpOperation::Owner>()) {}

HttpClient::~HttpClient() {
    engine::Engine* e = engine::Engine::Current();
    // The system id means something only to the engine that gave it, so another run's engine is
    // left alone.
    if (e && systemId_ != 0 && e->RunId() == boundRun_) e->RemoveSystem(systemId_);
}

void HttpClient::BindToCurrentEngine() {
    engine::Engine* e = engine::Engine::Current();
    if (!e || e->RunId() == boundRun_) return;
    // Transfers of an earlier engine belong to a finished run: drop them unanswered.
    if (boundRun_ != 0) owner_ = std::make_shared<HttpOperation::Owner>();
    boundRun_ = e->RunId();
    systemId_ = e->AddSystem(engine::Phase::MainThread, [this] { Step(); });
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, Callback done) {
    engine::Engine* e = engine::Engine::Current();
    // The Owner has no lock, so other threads are turned away with an operation that has already
    // failed; its callback is not called. With no engine current, the check is skipped.
    if (e && !e->MainThread().IsMainThread()) {
        engine::Debug::LogError("http: Send called off the main thread; request dropped");
        auto op = std::make_shared<HttpOperation>();
        op->response_.error = HttpError::InvalidRequest;
        op->done_ = true;
        return op;
    }
    return owner_->Start(owner_, std::move(request), std::move(done));
}

namespace {
HttpRequest MakeRequest(HttpMethod method, const std::string& url, HttpHeaders headers, std::string body) {
    HttpRequest r;
    r.method = method;
    r.url = url;
    r.headers = std::move(headers);
    r.body = std::move(body);
    return r;
}
}  // namespace

std::shared_ptr<HttpOperation> HttpClient::Get(const std::string& url, HttpHeaders headers, Callback done) {
    return Send(MakeRequest(HttpMethod::Get, url, std::move(headers), {}), std::move(done));
}

std::shared_ptr<HttpOperation> HttpClient::Post(const std::string& url, std::string body, HttpHeaders headers,
                                                Callback done) {
    return Send(MakeRequest(HttpMethod::Post, url, std::move(headers), std::move(body)), std::move(done));
}

std::shared_ptr<HttpOperation> HttpClient::Put(const std::string& url, std::string body, HttpHeaders headers,
                                               Callback done) {
    return Send(MakeRequest(HttpMethod::Put, url, std::move(headers), std::move(body)), std::move(done));
}

std::shared_ptr<HttpOperation> HttpClient::Delete(const std::string& url, std::string body, HttpHeaders headers,
                                                  Callback done) {
    return Send(MakeRequest(HttpMethod::Delete, url, std::move(headers), std::move(body)), std::move(done));
}

HttpResponse HttpClient::SendBlocking(HttpRequest request) {
    // A separate Owner keeps this loop from moving the client's other transfers or running their
    // callbacks.
    auto owner = std::make_shared<HttpOperation::Owner>();
    auto op = owner->Start(owner, std::move(request), {});
    while (!op->IsDone()) {
        owner->Step();
        // Saves a needless wait when the step has just finished the request.
        if (op->IsDone()) break;
        int ready = 0;
        // Sleeps until a socket is ready, up to 50 ms, so the loop does not spin.
        curl_multi_wait(owner->multi, nullptr, 0, 50, &ready);
    }
    return op->Response();
}

void HttpClient::Step() { owner_->Step(); }

// Refused requests count too until Step has reported them.
size_t HttpClient::ActiveCount() const { return owner_->active.size() + owner_->refused.size(); }

void HttpClient::CancelAll() {
    // The ids are copied first because Cancel erases from the containers being walked.
    std::vector<uint64_t> ids;
    for (auto& [id, t] : owner_->active) ids.push_back(id);
    for (auto& t : owner_->refused) ids.push_back(t->op->id_);
    for (uint64_t id : ids) owner_->Cancel(id);
}

}  // namespace platform
