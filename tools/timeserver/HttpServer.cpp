/*
 * Serves HTTP from a single poll loop over non-blocking sockets and parses the request heads. Run
 * waits for readiness, Read appends bytes to a connection's `in`, Advance takes the connection
 * from Head through Body to Writing, Answer fills `out`, and Write sends it and returns a kept
 * connection to Head. `since` restarts on state changes and on send progress; the deadlines in Run
 * and the choice in ShedOldestIdle both rest on it. A finished or failed connection is marked
 * `closed`, and Run or Accept closes its descriptor later. Listen has to succeed before Run is
 * called.
 */
#include "tools/timeserver/HttpServer.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace googly::timeserver {

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char past ASCII can be, hence the
    // cast to unsigned char first.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::string Trim(const std::string& s) {
    // Blank or empty input leaves b at npos, and substr(npos) would throw, so that case gives an
    // empty string.
    const size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

namespace {

using Clock = std::chrono::steady_clock;

// What a request head says, or the status that refuses it.
struct Head {
    Request request;
    size_t contentLength = 0;
    bool keepAlive = true;
    // 0 accepts the head; anything else is the status to answer with, and the other fields may
    // then be half filled.
    int refuse = 0;
};

// Expects the text up to and including the blank line that ends the head. The first fault found
// ends the parse.
Head ParseHead(const std::string& text, size_t maxBody) {
    Head h;
    size_t lineEnd = text.find("\r\n");
    const std::string first = text.substr(0, lineEnd);
    // Splitting at the first and last space puts stray spaces into the target: "GET /a b HTTP/1.1"
    // gives "/a b", which the check below refuses. A single space makes s1 equal s2.
    const size_t s1 = first.find(' '), s2 = first.rfind(' ');
    if (s1 == std::string::npos || s2 == s1) {
        h.refuse = 400;
        return h;
    }
    h.request.method = first.substr(0, s1);
    const std::string target = first.substr(s1 + 1, s2 - s1 - 1), version = first.substr(s2 + 1);
    if (target.empty() || target[0] != '/' || target.find(' ') != std::string::npos ||
        version.rfind("HTTP/1.", 0) != 0) {
        h.refuse = 400;
        return h;
    }
    h.request.path = target.substr(0, target.find('?'));
    // HTTP/1.0 closes after a reply unless a Connection header says otherwise; later 1.x versions
    // stay open by default.
    h.keepAlive = version != "HTTP/1.0";

    bool lengthSeen = false;
    while (lineEnd != std::string::npos && lineEnd + 2 < text.size()) {
        const size_t start = lineEnd + 2;
        lineEnd = text.find("\r\n", start);
        const std::string line = text.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        if (line.empty()) break;
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            h.refuse = 400;
            return h;
        }
        const std::string name = Lower(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
        if (name == "content-length") {
            // At most 18 digits fit in 64 bits, so stoull cannot overflow and throw. Signs, spaces
            // inside the value and lists such as "5, 5" fail the digit test.
            if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos) {
                h.refuse = 400;
                return h;
            }
            const size_t n = std::stoull(value);
            // A repeated length is accepted if it agrees. Two different lengths leave it unclear
            // where the next request starts, so they are refused.
            if (lengthSeen && n != h.contentLength) {
                h.refuse = 400;
                return h;
            }
            lengthSeen = true;
            h.contentLength = n;
        } else if (name == "transfer-encoding") {
            h.refuse = 501;  // no chunked bodies: nothing here takes a body
            return h;
        } else if (name == "accept-encoding") {
            h.request.acceptEncoding += (h.request.acceptEncoding.empty() ? "" : ", ") + value;
        } else if (name == "connection") {
            const std::string v = Lower(value);
            // "close" wins when a value holds both tokens.
            if (v.find("close") != std::string::npos) h.keepAlive = false;
            else if (v.find("keep-alive") != std::string::npos) h.keepAlive = true;
        }
    }
    // Size is judged before method: a POST announcing more than maxBody gets 413, a smaller one
    // 405.
    if (h.contentLength > maxBody) h.refuse = 413;
    else if (h.request.method != "GET" && h.request.method != "HEAD") h.refuse = 405;
    return h;
}

// Whether the bytes of a request head in [from, to) can still be HTTP: visible
// characters, space, tab and CRLF line ends (bytes past ASCII may stand in
// header values). A bare LF, a CR alone or another control byte is no client
// speaking HTTP/1.1 (a TLS hello on the wrong port, a script writing \n, noise),
// so it is refused at once rather than left to wait out its deadline. A CR at
// the very end may still get its LF.
bool HeadTextSoFar(const std::string& in, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const unsigned char ch = static_cast<unsigned char>(in[i]);
        if (ch == '\n') {
            // Looks back past `from` on purpose, since the CR may have been checked in an earlier
            // call.
            if (i == 0 || in[i - 1] != '\r') return false;
        } else if (ch == '\r') {
            if (i + 1 < to && in[i + 1] != '\n') return false;
        } else if ((ch < 0x20 && ch != '\t') || ch == 0x7f) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* StatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Content Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        default: return "Unknown";
    }
}

// Defined before the constructor and destructor because the unique_ptr map needs the complete type
// there.
struct HttpServer::Connection {
    enum class State { Head, Body, Writing };
    int fd = -1;
    State state = State::Head;
    Clock::time_point since;  // start of the current wait, or the last byte written
    std::string in, out;
    // `sent` is the offset in `out` of the next byte to send; `bodyLeft` counts body bytes still
    // to be dropped.
    size_t sent = 0, bodyLeft = 0;
    size_t headChecked = 0;  // bytes of `in` already found to be head text
    bool keepAlive = true;
    Request request;
    // Marks the connection for removal. The entry and its descriptor stay until Run or Accept
    // reaps them, so references held by the callers remain valid.
    bool closed = false;
};

HttpServer::HttpServer(Limits limits, Handler handler) : limits_(limits), handler_(std::move(handler)) {}

HttpServer::~HttpServer() {
    // Connection has no destructor that closes its descriptor, so it is done here.
    for (auto& [fd, c] : connections_) close(fd);
    if (listenFd_ >= 0) close(listenFd_);
}

int HttpServer::Listen(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    // Takes the first resolved address that both binds and listens, and closes the sockets that
    // fail on the way.
    for (addrinfo* a = found; a && listenFd_ < 0; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, 128) == 0) listenFd_ = fd;
        else close(fd);
    }
    freeaddrinfo(found);
    if (listenFd_ < 0) return -1;
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    // With port 0 the system picks the port, so the real one is read back from the socket.
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &len);
    if (bound.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

bool HttpServer::Run() {
    std::vector<pollfd> fds;
    for (;;) {
        // Deadlines first: a connection past its time is closed, whatever it is doing.
        const Clock::time_point now = Clock::now();
        Clock::time_point next = now + std::chrono::seconds(60);
        for (auto it = connections_.begin(); it != connections_.end();) {
            Connection& c = *it->second;
            // `since` marks the start of the head wait, the start of the body, or the last send
            // progress, so the limit depends on the state.
            const auto allowed = c.state == Connection::State::Head   ? limits_.headTime
                                 : c.state == Connection::State::Body ? limits_.bodyTime
                                                                      : limits_.writeStall;
            const Clock::time_point deadline = c.since + allowed;
            if (c.closed || deadline <= now) {
                close(c.fd);
                it = connections_.erase(it);
                continue;
            }
            next = std::min(next, deadline);
            ++it;
        }

        fds.clear();
        const bool accepting = now >= acceptPausedUntil_;
        if (!accepting) next = std::min(next, acceptPausedUntil_);
        // The listener keeps slot 0 even while accepting is paused, because the loop below starts
        // at 1. With no events asked for, waiting clients do not wake the poll.
        fds.push_back({listenFd_, static_cast<short>(accepting ? POLLIN : 0), 0});
        for (auto& [fd, c] : connections_)
            fds.push_back({fd, static_cast<short>(c->state == Connection::State::Writing ? POLLOUT : POLLIN), 0});
        // The cast rounds down, so 0.4 ms left would become 0 and the loop would spin until the
        // deadline. Adding 1 wakes it just after: 2.7 ms becomes 3.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        if (poll(fds.data(), fds.size(), static_cast<int>(wait)) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            auto found = connections_.find(fds[i].fd);
            if (found == connections_.end()) continue;
            Connection& c = *found->second;
            if (fds[i].revents & POLLOUT) {
                Write(c);
                // Bytes already in `in` raise no new POLLIN, so a request that arrived during the
                // reply must be started here.
                if (!c.closed && c.state == Connection::State::Head && !c.in.empty()) Advance(c);  // pipelined
            } else if (fds[i].revents & POLLIN) Read(c);
            else c.closed = true;  // hung up or failed
        }
        // Runs last because accepting can close connections, and a new socket may get a number
        // still listed in `fds`. Earlier, the old events would be applied to the new connection.
        if (fds[0].revents & POLLIN) Accept();
    }
}

void HttpServer::Accept() {
    for (;;) {
        // Repeats until the queue is empty, when the non-blocking call fails and the loop returns.
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && (errno == EMFILE || errno == ENFILE)) {
            // Out of descriptors: make room as for a full pool, or stop accepting for a moment.
            if (ShedOldestIdle()) continue;
            // The waiting client keeps the listener readable, so without a pause poll would return
            // at once, again and again.
            acceptPausedUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            return;
        }
        if (fd < 0) return;
        // Connections already marked closed go first, so that they neither count towards the limit
        // nor cost a live one its place.
        std::erase_if(connections_, [](const auto& entry) {
            if (entry.second->closed) close(entry.first);
            return entry.second->closed;
        });
        if (static_cast<int>(connections_.size()) >= limits_.maxConnections) ShedOldestIdle();
        if (static_cast<int>(connections_.size()) >= limits_.maxConnections) {
            close(fd);  // every connection is busy sending a reply
            continue;
        }
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->since = Clock::now();
        connections_[fd] = std::move(c);
    }
}

// Head and Body both count as idle here. Received bytes do not renew `since`, so sending slowly
// does not protect a connection from being picked.
bool HttpServer::ShedOldestIdle() {
    auto oldest = connections_.end();
    for (auto it = connections_.begin(); it != connections_.end(); ++it)
        if (it->second->state != Connection::State::Writing &&
            (oldest == connections_.end() || it->second->since < oldest->second->since))
            oldest = it;
    if (oldest == connections_.end()) return false;
    close(oldest->first);
    connections_.erase(oldest);
    return true;
}

void HttpServer::Read(Connection& c) {
    char buf[16384];
    for (;;) {
        const ssize_t n = recv(c.fd, buf, sizeof buf, 0);
        if (n > 0) {
            c.in.append(buf, static_cast<size_t>(n));
            // Enough to decide on: a head past its limit is refused without reading on.
            if (c.in.size() > limits_.maxHeadBytes + limits_.maxBodyBytes) break;
            continue;
        }
        // A return of 0 means the peer ended its side. EAGAIN means the socket is drained for now,
        // and EINTR just repeats the call.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            c.closed = true;
            return;
        }
        if (errno != EINTR) break;
    }
    Advance(c);
}

// Goes as far as the buffered bytes allow and returns when more input or a writable socket is
// needed. Several pipelined requests can be answered in one call.
void HttpServer::Advance(Connection& c) {
    for (;;) {
        if (c.state == Connection::State::Head) {
            // Blank lines before a request are allowed.
            size_t lead = 0;
            while (c.in.compare(lead, 2, "\r\n") == 0) lead += 2;
            // Erasing shifts the buffer, so the checked count no longer matches and starts over.
            if (lead > 0) {
                c.in.erase(0, lead);
                c.headChecked = 0;
            }
            const size_t end = c.in.find("\r\n\r\n");
            const size_t headBytes = end == std::string::npos ? c.in.size() : end + 4;
            // Starts at the bytes not yet checked, so a head arriving in small pieces is not
            // scanned from the start each time.
            if (!HeadTextSoFar(c.in, c.headChecked, headBytes)) {
                Refuse(c, 400);
                return;
            }
            // A CR at the end is looked at again once the byte after it is here.
            c.headChecked = headBytes > 0 && c.in[headBytes - 1] == '\r' ? headBytes - 1 : headBytes;
            // An unfinished head within the limit just waits. A finished one past the limit also
            // makes `in` larger than the limit, so it reaches the 431.
            if (end == std::string::npos || end + 4 > limits_.maxHeadBytes) {
                if (c.in.size() > limits_.maxHeadBytes) Refuse(c, 431);
                return;
            }
            const Head head = ParseHead(c.in.substr(0, end + 4), limits_.maxBodyBytes);
            // What remains is the body, or the next pipelined request.
            c.in.erase(0, end + 4);
            c.headChecked = 0;
            if (head.refuse) {
                Refuse(c, head.refuse);
                return;
            }
            c.request = head.request;
            c.keepAlive = head.keepAlive;
            c.bodyLeft = head.contentLength;
            // Without a body, bodyLeft is 0 and the block below runs straight through to the
            // handler.
            c.state = Connection::State::Body;
            c.since = Clock::now();
        }
        if (c.state == Connection::State::Body) {
            // A body is read to keep the connection in step, then dropped: GET and HEAD need none.
            const size_t take = std::min(c.bodyLeft, c.in.size());
            c.in.erase(0, take);
            c.bodyLeft -= take;
            if (c.bodyLeft > 0) return;
            Response r;
            try {
                // Runs on the loop's own thread, so the other connections wait until the handler
                // returns.
                r = handler_(c.request);
            } catch (const std::exception&) {
                r = Response{500, "text/plain", "server error\n", {}};
            }
            Answer(c, r, c.request.method == "HEAD");
        }
        if (c.state == Connection::State::Writing) {
            Write(c);
            // Still Writing means the socket is full, and Run resumes on POLLOUT. Back in Head,
            // the loop tries the next buffered request.
            if (c.state != Connection::State::Head || c.closed) return;
        }
    }
}

void HttpServer::Answer(Connection& c, const Response& r, bool headOnly) {
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + StatusText(r.status) + "\r\n";
    out += "Content-Type: " + r.contentType + "\r\n";
    // A HEAD reply states the length of the body it leaves out, as HTTP intends.
    out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    out += c.keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    // Every reply, errors too: a browser takes each body for the type it is labelled.
    out += "X-Content-Type-Options: nosniff\r\n";
    for (const auto& [name, value] : r.headers) out += name + ": " + value + "\r\n";
    out += "\r\n";
    if (!headOnly) out += r.body;
    c.out = std::move(out);
    c.sent = 0;
    c.state = Connection::State::Writing;
    c.since = Clock::now();
}

// After a refusal the start of the next request is unknown, so buffered input is dropped and the
// connection ends with this reply.
void HttpServer::Refuse(Connection& c, int status) {
    c.keepAlive = false;
    c.in.clear();
    Response r{status, "text/plain", std::string(StatusText(status)) + "\n", {}};
    if (status == 405) r.headers["Allow"] = "GET, HEAD";
    Answer(c, r, false);
    Write(c);
}

void HttpServer::Write(Connection& c) {
    while (c.sent < c.out.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error return; otherwise SIGPIPE could end the
        // process.
        const ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n > 0) {
            c.sent += static_cast<size_t>(n);
            // Progress restarts the clock, so writeStall limits a standstill and not the whole
            // transfer.
            c.since = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        c.closed = true;
        return;
    }
    if (!c.keepAlive) {
        // Half-close so the reply is read to its end before the socket goes.
        shutdown(c.fd, SHUT_WR);
        c.closed = true;
        return;
    }
    // `in` is left alone, as it may already hold the next request; the new `since` starts the wait
    // for its head.
    c.out.clear();
    c.state = Connection::State::Head;
    c.since = Clock::now();
}

}  // namespace googly::timeserver
