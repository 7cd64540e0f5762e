// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sessionbus.h"

#ifdef _WIN32

namespace quelvara {

// Windows has no session bus: screen readers reach the program through
// Windows' own accessibility interfaces, and Qt there asks no D-Bus.
BusAnswer askSessionBus(std::string_view, std::chrono::milliseconds) { return BusAnswer::NotAsked; }

} // namespace quelvara

#else

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quelvara {

namespace {

using Clock = std::chrono::steady_clock;

struct SocketAddress {
    std::string name;
    bool abstract = false;
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Values in a D-Bus address escape bytes as %xx.
std::optional<std::string> unescaped(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            text += value[i];
            continue;
        }
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = hexValue(value[i + 1]);
        const int low = hexValue(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        text += char(high * 16 + low);
        i += 2;
    }
    return text;
}

// One entry of the list, "unix:path=/run/user/1000/bus,guid=…"; nothing for
// any other transport or an entry this does not understand.
std::optional<SocketAddress> socketOf(std::string_view entry)
{
    constexpr std::string_view unix = "unix:";
    if (!entry.starts_with(unix))
        return std::nullopt;
    entry.remove_prefix(unix.size());
    while (!entry.empty()) {
        const std::size_t comma = entry.find(',');
        const std::string_view pair = entry.substr(0, comma);
        entry = comma == std::string_view::npos ? std::string_view() : entry.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = pair.substr(0, equals);
        if (key != "path" && key != "abstract")
            continue;
        std::optional<std::string> name = unescaped(pair.substr(equals + 1));
        if (!name || name->empty() || name->size() >= sizeof(sockaddr_un::sun_path))
            return std::nullopt;
        return SocketAddress { std::move(*name), key == "abstract" };
    }
    return std::nullopt;
}

class Connection {
public:
    explicit Connection(Clock::time_point deadline)
        : m_deadline(deadline)
    {
    }
    ~Connection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    enum class Opened { Yes, Refused, TimedOut };

    Opened open(const SocketAddress& address)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return Opened::Refused;
        sockaddr_un socketAddress {};
        socketAddress.sun_family = AF_UNIX;
        const std::size_t offset = address.abstract ? 1 : 0;
        std::memcpy(socketAddress.sun_path + offset, address.name.data(), address.name.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + address.name.size());
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&socketAddress), length) == 0)
            return Opened::Yes;
        // A full backlog: the bus is not taking connections.
        if (errno == EAGAIN || errno == EINPROGRESS)
            return wait(POLLOUT) ? Opened::Yes : Opened::TimedOut;
        return Opened::Refused;
    }

    bool send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                bytes.remove_prefix(std::size_t(sent));
                continue;
            }
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && errno == EAGAIN && wait(POLLOUT))
                continue;
            return false;
        }
        return true;
    }

    // Reads until stop() is true of what came, the peer closes, or the
    // deadline passes; returns whether stop() became true.
    template<typename Stop> bool receive(std::string& into, Stop stop)
    {
        char buffer[512];
        while (!stop(into)) {
            if (!wait(POLLIN))
                return false;
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got <= 0)
                return false;
            into.append(buffer, std::size_t(got));
        }
        return true;
    }

private:
    bool wait(short events)
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd descriptor { m_fd, events, 0 };
            const int ready = ::poll(&descriptor, 1, int(left.count()));
            if (ready > 0)
                return true;
            if (ready < 0 && errno == EINTR)
                continue;
            return false;
        }
    }

    Clock::time_point m_deadline;
    int m_fd = -1;
};

void align(std::string& message, std::size_t boundary)
{
    while (message.size() % boundary != 0)
        message += '\0';
}

void appendU32(std::string& message, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        message += char((value >> (8 * i)) & 0xFF);
}

// The bus's Hello method call, little-endian, with no body.
std::string helloMessage()
{
    struct Field {
        char code;
        char type;
        std::string_view value;
    };
    constexpr Field fields[] = {
        { 1, 'o', "/org/freedesktop/DBus" },
        { 2, 's', "org.freedesktop.DBus" },
        { 3, 's', "Hello" },
        { 6, 's', "org.freedesktop.DBus" },
    };
    std::string message { 'l', 1, 0, 1 };
    appendU32(message, 0); // body length
    appendU32(message, 1); // serial
    appendU32(message, 0); // length of the header fields, filled in below
    const std::size_t fieldsStart = message.size();
    for (const Field& field : fields) {
        align(message, 8);
        message += field.code;
        message += '\1';
        message += field.type;
        message += '\0';
        appendU32(message, std::uint32_t(field.value.size()));
        message += field.value;
        message += '\0';
    }
    const auto fieldsLength = std::uint32_t(message.size() - fieldsStart);
    for (int i = 0; i < 4; ++i)
        message[12 + std::size_t(i)] = char((fieldsLength >> (8 * i)) & 0xFF);
    align(message, 8);
    return message;
}

BusAnswer askOne(Connection& connection)
{
    std::string hexUid;
    for (char digit : std::to_string(::getuid())) {
        constexpr char hex[] = "0123456789abcdef";
        hexUid += hex[(unsigned char)digit >> 4];
        hexUid += hex[(unsigned char)digit & 0xF];
    }
    std::string line;
    const auto hasLine = [](const std::string& text) { return text.find("\r\n") != std::string::npos; };
    if (!connection.send(std::string_view("\0AUTH EXTERNAL ", 15)) || !connection.send(hexUid)
        || !connection.send("\r\n") || !connection.receive(line, hasLine))
        return BusAnswer::Silent;
    // Any other answer ends Qt's attempt as quickly.
    if (!line.starts_with("OK "))
        return BusAnswer::Answers;

    std::string reply;
    const auto hasHeader = [](const std::string& text) { return text.size() >= 16; };
    if (!connection.send("BEGIN\r\n") || !connection.send(helloMessage()) || !connection.receive(reply, hasHeader))
        return BusAnswer::Silent;
    return BusAnswer::Answers;
}

} // namespace

BusAnswer askSessionBus(std::string_view address, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    while (!address.empty()) {
        const std::size_t semicolon = address.find(';');
        const std::string_view entry = address.substr(0, semicolon);
        address = semicolon == std::string_view::npos ? std::string_view() : address.substr(semicolon + 1);
        if (entry.empty())
            continue;
        const std::optional<SocketAddress> socket = socketOf(entry);
        if (!socket)
            return BusAnswer::NotAsked;
        Connection connection(deadline);
        switch (connection.open(*socket)) {
        case Connection::Opened::Yes:
            return askOne(connection);
        case Connection::Opened::TimedOut:
            return BusAnswer::Silent;
        case Connection::Opened::Refused:
            break;
        }
    }
    // Nothing took a connection: Qt's own attempt fails at once too.
    return BusAnswer::Answers;
}

} // namespace quelvara

#endif
