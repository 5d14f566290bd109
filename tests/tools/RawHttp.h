#pragma once
// A bare TCP client for talking HTTP by hand: half-sent requests, trickles,
// pipelines, whatever a well-behaved client would never send.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace googly::test {

class RawConnection {
public:
    explicit RawConnection(int port, int waitSeconds = 5) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        timeval tv{waitSeconds, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        connected = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawConnection() { close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Send(const std::string& s) { return send(fd_, s.data(), s.size(), MSG_NOSIGNAL) == ssize_t(s.size()); }

    // Everything until the server closes; `timedOut` tells a silent server from a closed one.
    std::string ReadToClose() {
        std::string all;
        char buf[65536];
        for (;;) {
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n > 0) {
                all.append(buf, size_t(n));
                continue;
            }
            timedOut = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            return all;
        }
    }

    // One reply: its head, then as many body bytes as its Content-Length says.
    std::string ReadReply() {
        std::string all;
        char ch;
        while (all.find("\r\n\r\n") == std::string::npos && recv(fd_, &ch, 1, 0) == 1) all += ch;
        const size_t at = all.find("Content-Length: ");
        for (size_t left = at == std::string::npos ? 0 : std::stoul(all.substr(at + 16));
             left > 0 && recv(fd_, &ch, 1, 0) == 1; --left)
            all += ch;
        return all;
    }

    bool connected = false;
    bool timedOut = false;

private:
    int fd_ = -1;
};

// The body of a whole reply.
inline std::string BodyOf(const std::string& reply) {
    const size_t at = reply.find("\r\n\r\n");
    return at == std::string::npos ? std::string() : reply.substr(at + 4);
}

// The value of one header of a whole reply, or "".
inline std::string HeaderOf(const std::string& reply, const std::string& name) {
    const size_t at = reply.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    const size_t start = at + name.size() + 4;
    return reply.substr(start, reply.find("\r\n", start) - start);
}

}  // namespace googly::test
