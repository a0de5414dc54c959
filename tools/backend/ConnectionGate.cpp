/*
 * Moves each connection between one epoll thread and a pool of workers, so workers deal only with
 * requests that are already whole. Adopt counts a connection and queues it in adopted_; Loop
 * watches it, reads it and checks it with Whole, then queues it in ready_, from which Work serves
 * it and puts it back in adopted_ for its next request. A Connection has one owner at a time,
 * passed along by unique_ptr, so its own fields need no lock, while the queues, counts and stop
 * flag share mutex_. Each counted connection must end in Close, which gives its place back.
 */
#include "tools/backend/ConnectionGate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

// Gives the numeric address of the peer or of the local end. On failure or for another address
// family the text is empty and port is left as it was.
std::string AddressOf(int fd, bool peer, int* port = nullptr) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    const int got = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len)
                         : ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (got != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        if (port) *port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        if (port) *port = ntohs(in->sin6_port);
    }
    return text;
}

// Sends all of bytes, waiting at most limit for the socket to take more.
bool SendAll(int fd, const char* data, size_t size, std::chrono::milliseconds limit) {
    // The deadline covers the whole call: progress does not extend it, so a client that takes a
    // few bytes at a time cannot stretch it.
    const auto deadline = Clock::now() + limit;
    size_t done = 0;
    while (done < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that could end the process; MSG_DONTWAIT leaves the waiting to poll below, where it is
        // bounded.
        ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    }
    return true;
}

// Compares ASCII header names without regard to case. Sizes are compared first because std::equal
// reads as many characters of b as a has; the casts keep tolower from getting a negative char.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The result points into the same characters as s, so it is valid only as long as they are.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// One request read whole, for cpp-httplib to parse and answer; the reply is
// written to the socket.
class WholeRequestStream : public httplib::Stream {
public:
    // Neither the descriptor nor the request text is owned. The text lies in the connection's
    // buffer, which must stay unchanged while the stream is in use.
    WholeRequestStream(int fd, std::string_view request, std::chrono::milliseconds writeTime)
        : fd_(fd), request_(request), writeTime_(writeTime) {}

    bool is_readable() const override { return read_ < request_.size(); }
    bool is_writable() const override {
        pollfd p{fd_, POLLOUT, 0};
        return ::poll(&p, 1, static_cast<int>(writeTime_.count())) > 0 && (p.revents & POLLOUT);
    }
    // Never touches the socket. With 2 bytes left, a read of 4 returns 2 and the next returns 0,
    // which tells the parser the input is over.
    ssize_t read(char* ptr, size_t size) override {
        size = std::min(size, request_.size() - read_);
        std::memcpy(ptr, request_.data() + read_, size);
        read_ += size;
        return static_cast<ssize_t>(size);
    }
    // All or nothing: -1 may also mean that part of the data went out, so the connection cannot
    // carry another reply afterwards.
    ssize_t write(const char* ptr, size_t size) override {
        return SendAll(fd_, ptr, size, writeTime_) ? static_cast<ssize_t>(size) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = AddressOf(fd_, true, &port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { ip = AddressOf(fd_, false, &port); }
    socket_t socket() const override { return fd_; }

private:
    int fd_;
    std::string_view request_;
    size_t read_ = 0;
    std::chrono::milliseconds writeTime_;
};

}  // namespace

// The offsets index into buffer, so whatever erases bytes before one of them has to adjust or
// reset it. A headEnd other than 0 also marks the head as parsed.
struct ConnectionGate::Connection {
    int fd = -1;
    std::string address;
    std::string buffer;       // bytes read and not yet answered
    bool started = false;     // a request's first byte has come
    Clock::time_point deadline;
    size_t scanned = 0;       // of the buffer, searched for the head's end
    size_t lines = 0;         // line ends seen in what was scanned
    size_t headEnd = 0;       // after the head's blank line; 0 while the head is coming
    size_t requestEnd = 0;    // after the body, once the request is whole
    size_t bodyLength = 0;
    size_t discard = 0;       // body bytes past the cap, read and dropped
    bool chunked = false;
    std::string contentType;
    bool refused = false;     // answered with a refusal; what else comes is dropped until it closes
    bool ended = false;       // the client sent all it will (a request it sent whole is still answered)
    size_t served = 0;
};

// Both descriptors exist before a thread starts, since Loop uses them at once. A worker count of 0
// still gives one worker.
ConnectionGate::ConnectionGate(Limits limits, Serve serve, Refusal refusal, BodyCheck check)
    : limits_(limits), serve_(std::move(serve)), refusal_(std::move(refusal)), check_(std::move(check)) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev);
    loop_ = std::thread([this] { Loop(); });
    for (size_t i = 0; i < std::max<size_t>(1, limits_.workers); ++i) workers_.emplace_back([this] { Work(); });
}

// Stop joins the threads first; the loop must not be waiting on descriptors that are already
// closed.
ConnectionGate::~ConnectionGate() {
    Stop();
    ::close(epoll_);
    ::close(wake_);
}

void ConnectionGate::Adopt(int fd) {
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->address = AddressOf(fd, true);
    c->deadline = Clock::now() + limits_.requestTime;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // a reply goes out in pieces
    {
        std::lock_guard lock(mutex_);
        // Indexing the map creates an entry of 0 for a new address. When the connection is turned
        // away, the branch below removes that entry, so refused addresses do not pile up.
        if (!stopping_ && open_ < limits_.maxConnections && perAddress_[c->address] < limits_.perAddress) {
            ++open_;
            ++perAddress_[c->address];
            adopted_.push_back(std::move(c));
            c = nullptr;
        } else if (perAddress_[c->address] == 0) {
            perAddress_.erase(c->address);
        }
    }
    // A connection still held here was never counted, so it is closed directly; Close would lower
    // counts it never raised.
    if (c) {
        Refuse(*c, 503, "Service Unavailable", "Too many connections. Please try again.");
        ::close(c->fd);
        return;
    }
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
}

void ConnectionGate::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Makes a repeated call harmless, such as the destructor's after an explicit Stop.
        if (stopping_ && !loop_.joinable()) return;
        stopping_ = true;
    }
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    // The loop goes first because it fills ready_; once it has ended, the workers can empty the
    // queue and finish.
    if (loop_.joinable()) loop_.join();
    readyChanged_.notify_all();
    for (std::thread& w : workers_)
        if (w.joinable()) w.join();
    workers_.clear();
}

void ConnectionGate::Loop() {
    epoll_event events[64];
    for (;;) {
        // The 100 ms timeout lets the deadline sweep below run even when no socket has anything to
        // report.
        const int n = ::epoll_wait(epoll_, events, 64, 100);
        std::vector<std::unique_ptr<Connection>> taken;
        bool stopping = false;
        {
            std::lock_guard lock(mutex_);
            stopping = stopping_;
            taken.swap(adopted_);
        }
        if (stopping) {
            for (auto& c : taken) Close(std::move(c));
            for (auto& entry : watched_) Close(std::move(entry.second));
            watched_.clear();
            return;
        }
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == wake_) {
                // Reading resets the eventfd's counter to 0; otherwise it would stay readable and
                // epoll_wait would return at once every time.
                uint64_t count = 0;
                (void)!::read(wake_, &count, sizeof count);
                continue;
            }
            auto it = watched_.find(fd);
            if (it == watched_.end()) continue;
            Connection& c = *it->second;
            bool keep = ReadFrom(c);
            if (keep && Whole(c)) {
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
                // Taken out of epoll and the map before a worker gets it, so the loop cannot touch
                // it meanwhile. It is moved out first because erasing the entry would destroy it.
                auto whole = std::move(it->second);
                watched_.erase(it);
                Answer(std::move(whole));
                continue;
            }
            // A client that has finished sending without completing a request can never complete
            // it, so there is nothing left to wait for.
            if (!keep || c.ended) {
                ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
                auto gone = std::move(it->second);
                watched_.erase(it);
                Close(std::move(gone));
            }
        }
        for (auto& c : taken) {
            // A connection back from a worker may already hold its next request in the buffer.
            // Epoll reports only bytes still in the socket, so that request has to be looked for
            // here.
            if (!c->buffer.empty() && Whole(*c)) Answer(std::move(c));
            else if (c->fd >= 0) Watch(std::move(c));
        }
        // Requests and idle connections past their time.
        const auto now = Clock::now();
        for (auto it = watched_.begin(); it != watched_.end();) {
            if (it->second->deadline > now) {
                ++it;
                continue;
            }
            // An idle connection is closed silently, since no request awaits a reply, and a
            // refused one has had its reply already.
            if (it->second->started && !it->second->refused) Refuse(*it->second, 408, "Request Timeout", "The request took too long to arrive.");
            ::epoll_ctl(epoll_, EPOLL_CTL_DEL, it->first, nullptr);
            Close(std::move(it->second));
            it = watched_.erase(it);
        }
    }
}

void ConnectionGate::Watch(std::unique_ptr<Connection> c) {
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.fd = c->fd;
    // Close also gives back the place counted in Adopt when epoll will not take the socket.
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, c->fd, &ev) != 0) {
        Close(std::move(c));
        return;
    }
    const int fd = c->fd;
    watched_[fd] = std::move(c);
}

// Reads until the socket is empty, the client has finished or the buffer reaches its bound. An
// orderly end returns true with ended set, so that a request already whole still gets answered.
bool ConnectionGate::ReadFrom(Connection& c) {
    char chunk[16384];
    for (;;) {
        ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            if (!c.started) {
                c.started = true;
                // Set only at the first byte, so later bytes do not extend the time and a
                // trickling client still runs out of it.
                c.deadline = Clock::now() + limits_.requestTime;
            }
            c.buffer.append(chunk, static_cast<size_t>(n));
            // A body over the cap is dropped as it comes.
            if (c.headEnd && c.discard) {
                // With headEnd 200, discard 3000000 and a buffer of 16584 bytes, 16384 are dropped
                // and 2983616 remain to come. The head itself stays.
                const size_t drop = std::min(c.discard, c.buffer.size() - c.headEnd);
                c.buffer.erase(c.headEnd, drop);
                c.discard -= drop;
            }
            // What is left in the socket is reported again by the next epoll_wait, because the
            // watch is level-triggered.
            if (c.buffer.size() > limits_.maxHeadBytes + limits_.maxBodyBytes + sizeof chunk) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n == 0) {
            c.ended = true;
            return true;
        }
        return false;
    }
    return true;
}

// Finds the blank line that ends the head, then picks out the headers that decide where the body
// ends and how it is checked.
ConnectionGate::Head ConnectionGate::ParseHead(Connection& c) {
    // Only what came since the last look is scanned.
    size_t head = 0;
    for (size_t i = c.scanned; i < c.buffer.size() && !head; ++i) {
        // Looking back at the previous byte finds a line end even when its two characters came in
        // separate reads.
        if (c.buffer[i] != '\n' || i == 0 || c.buffer[i - 1] != '\r') continue;
        ++c.lines;
        if (i >= 3 && c.buffer.compare(i - 3, 4, "\r\n\r\n") == 0) head = i + 1;
    }
    c.scanned = head ? head : c.buffer.size();
    // The request line and the blank line are not header lines.
    if ((head ? head : c.buffer.size()) > limits_.maxHeadBytes || c.lines > limits_.maxHeaderLines + 2)
        return Head::TooLarge;
    // Tested after the limits, so a head that never ends is refused once it grows too large rather
    // than awaited.
    if (!head) return Head::Incomplete;
    c.headEnd = head;
    std::string_view text(c.buffer.data(), head);
    size_t lineStart = text.find("\r\n") + 2;
    bool expectContinue = false;
    size_t expectLine = 0, expectLength = 0;
    // head - 2 is where the blank line starts. For "GET / HTTP/1.1" without headers, head is 18
    // and lineStart 16, so the loop does not run.
    while (lineStart < head - 2) {
        const size_t lineEnd = text.find("\r\n", lineStart);
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            std::string_view name = Trimmed(line.substr(0, colon)), value = Trimmed(line.substr(colon + 1));
            if (SameName(name, "Content-Length")) {
                size_t length = 0;
                for (char ch : value)
                    if (ch >= '0' && ch <= '9' && length < (size_t{1} << 40)) length = length * 10 + static_cast<size_t>(ch - '0');
                c.bodyLength = length;
            } else if (SameName(name, "Content-Type")) {
                // Copied, because value points into the buffer, which may be changed below.
                c.contentType = std::string(value);
            } else if (SameName(name, "Transfer-Encoding")) {
                c.chunked = value.find("chunked") != std::string_view::npos;
            } else if (SameName(name, "Expect") && SameName(value, "100-continue")) {
                expectContinue = true;
                expectLine = lineStart;
                expectLength = lineEnd + 2 - lineStart;
            }
        }
        lineStart = lineEnd + 2;
    }
    if (c.bodyLength > limits_.maxBodyBytes) {
        // Passed on with its length alone, so the server refuses it as too large.
        c.discard = c.bodyLength;
        // With a length of 0 the request ends at its head, which still carries the Content-Length
        // the client sent.
        c.bodyLength = 0;
    }
    if (expectContinue) {
        // Answered here, since the body is read here; the server must not answer it again.
        c.buffer.erase(expectLine, expectLength);
        // The erased line lay inside the head: "Expect: 100-continue" with its line end takes 22
        // bytes, so the head ends 22 bytes earlier.
        c.headEnd -= expectLength;
        if (!c.discard) SendAll(c.fd, "HTTP/1.1 100 Continue\r\n\r\n", 25, limits_.writeTime);
    }
    if (c.discard) {
        // Drops the body bytes that arrived along with the head; ReadFrom drops the rest. This
        // needs headEnd as corrected above.
        const size_t drop = std::min(c.discard, c.buffer.size() - c.headEnd);
        c.buffer.erase(c.headEnd, drop);
        c.discard -= drop;
    }
    return Head::Complete;
}

// On true, requestEnd is set and bytes past it belong to the next request. False means more must
// come, or that the connection has been refused.
bool ConnectionGate::Whole(Connection& c) {
    if (c.refused) {
        c.buffer.clear();
        return false;
    }
    if (!c.headEnd) {
        const Head head = ParseHead(c);
        if (head == Head::TooLarge) {
            Refuse(c, 431, "Request Header Fields Too Large", "The request's headers are too large.");
            ::shutdown(c.fd, SHUT_WR);
            // The connection stays watched and its input is dropped, since closing a socket with
            // unread data can reset it and lose the reply before the client reads it.
            c.refused = true;
            return false;
        }
        if (head == Head::Incomplete) return false;
    }
    if (c.discard) return false;
    if (c.chunked) {
        // Starting 2 bytes early lets the head's own line end serve as the first two characters.
        // With headEnd 100 and an empty body, the match is at 98 and requestEnd becomes 105.
        const size_t last = c.buffer.find("\r\n0\r\n\r\n", c.headEnd - 2);
        if (last == std::string::npos) {
            // The buffered size includes the chunk size lines as well as the data, hence the 4096
            // bytes on top of the cap.
            if (c.buffer.size() - c.headEnd > limits_.maxBodyBytes + 4096) {
                Refuse(c, 413, "Payload Too Large", "The request body is too large.");
                ::shutdown(c.fd, SHUT_WR);
                c.refused = true;
            }
            return false;
        }
        c.requestEnd = last + 7;
        return true;
    }
    if (c.buffer.size() - c.headEnd < c.bodyLength) return false;
    c.requestEnd = c.headEnd + c.bodyLength;
    return true;
}

void ConnectionGate::Answer(std::unique_ptr<Connection> c) {
    {
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(c));
    }
    readyChanged_.notify_one();
}

void ConnectionGate::Work() {
    for (;;) {
        std::unique_ptr<Connection> c;
        {
            std::unique_lock lock(mutex_);
            readyChanged_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            // The wait ends with an empty queue only when stopping, so this is the worker's way
            // out.
            if (ready_.empty()) return;
            c = std::move(ready_.front());
            ready_.pop_front();
            if (stopping_) {
                // Close locks the same mutex, which is not recursive, so holding it here would
                // deadlock. Requests still queued at a stop are closed unanswered.
                lock.unlock();
                Close(std::move(c));
                continue;
            }
        }
        ::fcntl(c->fd, F_SETFL, ::fcntl(c->fd, F_GETFL) | O_NONBLOCK);
        // served counts finished requests: with a limit of 100, it is 99 when the hundredth
        // begins, and that one is the last.
        const bool last = c->served + 1 >= limits_.requestsPerConnection;
        bool closed = false;
        const std::string_view body = std::string_view(c->buffer).substr(c->headEnd, c->requestEnd - c->headEnd);
        if (check_ && !c->chunked && !check_(c->contentType, body)) {
            Refuse(*c, 400, "Bad Request", "The request body could not be read.");
            Close(std::move(c));
            continue;
        }
        try {
            // The view ends at requestEnd, so the parser cannot read into a following request.
            WholeRequestStream stream(c->fd, std::string_view(c->buffer).substr(0, c->requestEnd), limits_.writeTime);
            serve_(stream, last, closed);
        } catch (...) {
            // An exception leaving the thread would end the process. How much of the reply went
            // out is unknown, so the connection is not reused.
            closed = true;
        }
        ++c->served;
        // Only now may the buffer change, as the stream and body were views into it. What remains
        // is the start of the next request, whose clock is set below.
        c->buffer.erase(0, c->requestEnd);
        c->started = !c->buffer.empty();
        c->deadline = Clock::now() + (c->started ? limits_.requestTime : limits_.idleTime);
        // All offsets return to 0 so that ParseHead scans the remaining bytes from their start.
        c->scanned = c->lines = c->headEnd = c->requestEnd = c->bodyLength = 0;
        c->chunked = false;
        c->contentType.clear();
        if (closed || last || c->ended) {
            Close(std::move(c));
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            if (!stopping_) {
                // Queued directly rather than through Adopt, because the connection is still
                // counted and would be counted twice.
                adopted_.push_back(std::move(c));
                c = nullptr;
            }
        }
        // Still held only if a stop has begun; the loop may have ended and would never take it.
        if (c) {
            Close(std::move(c));
            continue;
        }
        const uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }
}

// Only sends the reply; closing or marking the connection is left to the caller. The short limit
// matters because the loop thread calls this too, and every connection waits meanwhile.
void ConnectionGate::Refuse(Connection& c, int status, const char* reason, const char* message) {
    const std::string body = refusal_ ? refusal_(status, message) : std::string();
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                              "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
    SendAll(c.fd, reply.data(), reply.size(), std::chrono::milliseconds(100));
}

// Call without holding mutex_, and only for connections counted in Adopt. The address entry goes
// with its last connection, so the map holds only addresses in use.
void ConnectionGate::Close(std::unique_ptr<Connection> c) {
    if (!c || c->fd < 0) return;
    ::close(c->fd);
    c->fd = -1;
    std::lock_guard lock(mutex_);
    if (open_ > 0) --open_;
    auto it = perAddress_.find(c->address);
    if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
}

void GatedServer::Answer(httplib::Stream& stream, bool last, bool& closed) {
    bool asked = false;
    process_request(stream, last, asked, nullptr);
    // asked is set by cpp-httplib when the connection is not to be kept; the last allowed request
    // closes it in any case.
    closed = asked || last;
}

// Replaces the step in which cpp-httplib would read the accepted socket itself. With a gate, the
// socket belongs to the gate from here on, and true means only that it was handed over, not that a
// request was answered.
bool GatedServer::process_and_close_socket(socket_t sock) {
    if (gate_) {
        gate_->Adopt(sock);
        return true;
    }
    ::close(sock);
    return false;
}

}  // namespace backend
