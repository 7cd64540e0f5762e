// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sessionbus.h"

#ifdef _WIN32

namespace quelvara {

// Windows has no session bus: screen readers reach the program through
// Windows' own accessibility interfaces, and Qt there asks no D-Bus.
BusVerdict askSessionBus(std::string_view, std::chrono::milliseconds) { return {}; }
BusVerdict askAccessibilityBus(std::string_view, std::chrono::milliseconds) { return {}; }

} // namespace quelvara

#else

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quelvara {

namespace {

using Clock = std::chrono::steady_clock;

BusVerdict verdictOf(BusAnswer answer, std::string detail = {})
{
    BusVerdict verdict;
    verdict.answer = answer;
    verdict.detail = std::move(detail);
    return verdict;
}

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

// One entry of an address list, "unix:path=/run/user/1000/bus,guid=…".
struct Entry {
    std::string transport;
    std::vector<std::pair<std::string, std::string>> keys;

    std::optional<std::string> value(std::string_view key) const
    {
        for (const auto& [name, text] : keys) {
            if (name == key)
                return text;
        }
        return std::nullopt;
    }
};

std::optional<Entry> parsedEntry(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    Entry entry { std::string(text.substr(0, colon)), {} };
    text.remove_prefix(colon + 1);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        std::optional<std::string> value = unescaped(pair.substr(equals + 1));
        if (!value)
            return std::nullopt;
        entry.keys.emplace_back(std::string(pair.substr(0, equals)), std::move(*value));
    }
    return entry;
}

// A connection to one entry, every wait bounded by a deadline that each
// answer moves on.
class Connection {
public:
    explicit Connection(std::chrono::milliseconds stepLimit)
        : m_stepLimit(stepLimit)
        , m_deadline(Clock::now() + stepLimit)
    {
    }
    ~Connection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // A program started for the question is not left running.
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            while (::waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) { }
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    enum class Opened { Yes, No, TimedOut };

    // Opens the entry as the bus library would; No where it would fail at
    // once and go on to the next entry.
    Opened open(const Entry& entry)
    {
        if (entry.transport == "unix")
            return openUnix(entry);
        if (entry.transport == "tcp" || entry.transport == "nonce-tcp")
            return openTcp(entry);
        if (entry.transport == "unixexec")
            return openExec(entry);
        // autolaunch: would start a bus daemon; launchd: and systemd: are
        // not on this system for a client; anything else is not a
        // transport.
        return Opened::No;
    }

    bool passesDescriptors() const { return m_unix; }

    void answered() { m_deadline = Clock::now() + m_stepLimit; }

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

    enum class Received { Yes, Closed, TimedOut };

    // Reads more into the buffer.
    Received receive(std::string& into)
    {
        char buffer[4096];
        for (;;) {
            if (!wait(POLLIN))
                return Received::TimedOut;
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got <= 0)
                return Received::Closed;
            into.append(buffer, std::size_t(got));
            return Received::Yes;
        }
    }

private:
    Opened connected(int fd, const sockaddr* address, socklen_t length)
    {
        m_fd = fd;
        int result = ::connect(m_fd, address, length);
        // A unix socket whose backlog is full takes no connection now, and
        // nothing tells when it will: Qt's bus library would wait in
        // connect(), so this asks again until the limit.
        while (result != 0 && errno == EAGAIN && m_unix) {
            if (Clock::now() >= m_deadline)
                return Opened::TimedOut;
            ::usleep(5000);
            result = ::connect(m_fd, address, length);
        }
        if (result == 0)
            return Opened::Yes;
        // A TCP handshake under way.
        if (errno != EINPROGRESS)
            return Opened::No;
        if (!wait(POLLOUT))
            return Opened::TimedOut;
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size);
        return error == 0 ? Opened::Yes : Opened::No;
    }

    Opened openUnix(const Entry& entry)
    {
        const std::optional<std::string> path = entry.value("path");
        const std::optional<std::string> abstract = entry.value("abstract");
        const std::string& name = path ? *path : abstract ? *abstract : std::string();
        if (name.empty() || name.size() >= sizeof(sockaddr_un::sun_path))
            return Opened::No;
        m_unix = true;
        sockaddr_un socketAddress {};
        socketAddress.sun_family = AF_UNIX;
        const std::size_t offset = path ? 0 : 1;
        std::memcpy(socketAddress.sun_path + offset, name.data(), name.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return Opened::No;
        return connected(fd, reinterpret_cast<const sockaddr*>(&socketAddress), length);
    }

    Opened openTcp(const Entry& entry)
    {
        const std::optional<std::string> port = entry.value("port");
        if (!port)
            return Opened::No;
        const std::string host = entry.value("host").value_or("localhost");
        const std::string family = entry.value("family").value_or("");
        addrinfo hints {};
        hints.ai_family = family == "ipv4" ? AF_INET : family == "ipv6" ? AF_INET6 : AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), port->c_str(), &hints, &found) != 0)
            return Opened::No;
        Opened opened = Opened::No;
        for (addrinfo* one = found; one && opened == Opened::No; one = one->ai_next) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = -1;
            const int fd = ::socket(one->ai_family, one->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, one->ai_protocol);
            if (fd >= 0)
                opened = connected(fd, one->ai_addr, one->ai_addrlen);
        }
        ::freeaddrinfo(found);
        if (opened != Opened::Yes || entry.transport != "nonce-tcp")
            return opened;
        // The bus proves itself to the client with the file's 16 bytes.
        const std::optional<std::string> nonceFile = entry.value("noncefile");
        if (!nonceFile)
            return Opened::No;
        std::ifstream file(*nonceFile, std::ios::binary);
        std::string nonce(16, '\0');
        if (!file.read(nonce.data(), 16) || !send(nonce))
            return Opened::No;
        return Opened::Yes;
    }

    // unixexec:path=…,argv0=…,argv1=…: the bus is a program spoken to on its
    // standard input and output.
    Opened openExec(const Entry& entry)
    {
        const std::optional<std::string> path = entry.value("path");
        if (!path || path->empty())
            return Opened::No;
        std::vector<std::string> arguments { entry.value("argv0").value_or(*path) };
        for (int i = 1;; ++i) {
            const std::optional<std::string> argument = entry.value("argv" + std::to_string(i));
            if (!argument)
                break;
            arguments.push_back(*argument);
        }
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return Opened::No;
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
        const int spawned = ::posix_spawnp(&m_child, path->c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        m_fd = ends[0];
        if (spawned != 0) {
            m_child = 0;
            return Opened::No;
        }
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        m_unix = true;
        return Opened::Yes;
    }

    bool wait(short events)
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd descriptor { m_fd, events, 0 };
            const int ready = ::poll(&descriptor, 1, int(left.count()) + 1);
            if (ready > 0)
                return true;
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0)
                continue; // the loop ends once the deadline has passed
            return false;
        }
    }

    std::chrono::milliseconds m_stepLimit;
    Clock::time_point m_deadline;
    int m_fd = -1;
    pid_t m_child = 0;
    bool m_unix = false;
};

// Messages of the bus protocol, little-endian, as far as these steps need.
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

void appendString(std::string& message, std::string_view text)
{
    align(message, 4);
    appendU32(message, std::uint32_t(text.size()));
    message += text;
    message += '\0';
}

// A method call's header flag that tells the bus not to start a service
// for the destination when no one owns its name.
constexpr char NoAutoStart = 2;

std::string methodCall(std::uint32_t serial, std::string_view destination, std::string_view path,
    std::string_view interface, std::string_view member, const std::vector<std::string_view>& arguments, char flags = 0)
{
    std::string body;
    for (std::string_view argument : arguments)
        appendString(body, argument);
    struct Field {
        char code;
        char type;
        std::string_view value;
    };
    const std::string signature(arguments.size(), 's');
    std::vector<Field> fields { { 1, 'o', path }, { 2, 's', interface }, { 3, 's', member }, { 6, 's', destination } };
    if (!arguments.empty())
        fields.push_back({ 8, 'g', signature });
    std::string message { 'l', 1, flags, 1 };
    appendU32(message, std::uint32_t(body.size()));
    appendU32(message, serial);
    appendU32(message, 0); // length of the header fields, filled in below
    const std::size_t fieldsStart = message.size();
    for (const Field& field : fields) {
        align(message, 8);
        message += field.code;
        message += '\1';
        message += field.type;
        message += '\0';
        if (field.type == 'g') {
            message += char(field.value.size());
            message += field.value;
            message += '\0';
        } else {
            appendString(message, field.value);
        }
    }
    const auto fieldsLength = std::uint32_t(message.size() - fieldsStart);
    for (int i = 0; i < 4; ++i)
        message[12 + std::size_t(i)] = char((fieldsLength >> (8 * i)) & 0xFF);
    align(message, 8);
    return message + body;
}

constexpr std::string_view BusName = "org.freedesktop.DBus";
constexpr std::string_view BusPath = "/org/freedesktop/DBus";
constexpr std::string_view A11yName = "org.a11y.Bus";
constexpr std::string_view A11yPath = "/org/a11y/bus";

// A reply to one of the calls, by the serial it answers.
struct Reply {
    std::uint32_t replyTo = 0;
    bool error = false;
    std::string body;
    bool littleEndian = true;

    std::uint32_t u32(std::size_t at) const
    {
        if (at + 4 > body.size())
            return 0;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = std::uint32_t(std::uint8_t(body[at + std::size_t(littleEndian ? i : 3 - i)]));
            value |= byte << (8 * i);
        }
        return value;
    }
    // A reply of one boolean, bare (b) or in a variant (v).
    bool boolean(bool variant) const
    {
        if (!variant)
            return u32(0) != 0;
        if (body.size() < 3 || body[0] != 1 || body[1] != 'b')
            return false;
        return u32(4) != 0;
    }
    // A reply of one string; an empty or short body is no string.
    std::string string() const
    {
        if (body.size() < 4)
            return {};
        const std::uint32_t length = u32(0);
        return length <= body.size() - 4 ? body.substr(4, length) : std::string();
    }
};

enum class Parsed { Whole, NeedMore, Broken };

// Takes one whole message off the front of the buffer.
Parsed takeMessage(std::string& buffer, Reply& reply, bool& isReply)
{
    if (buffer.size() < 16)
        return Parsed::NeedMore;
    const bool little = buffer[0] == 'l';
    if (!little && buffer[0] != 'B')
        return Parsed::Broken;
    Reply header { 0, false, {}, little };
    header.body = buffer.substr(4, 12);
    const std::uint32_t bodyLength = header.u32(0);
    const std::uint32_t fieldsLength = header.u32(8);
    // Answers to these calls are small; anything of megabytes is not one.
    constexpr std::uint32_t Largest = 1 << 20;
    if (bodyLength > Largest || fieldsLength > Largest)
        return Parsed::Broken;
    const std::size_t fieldsEnd = 16 + fieldsLength;
    const std::size_t total = fieldsEnd + (8 - fieldsEnd % 8) % 8 + bodyLength;
    if (buffer.size() < total)
        return Parsed::NeedMore;
    const auto type = std::uint8_t(buffer[1]);
    reply = Reply { 0, type == 3, buffer.substr(total - bodyLength, bodyLength), little };
    isReply = type == 2 || type == 3;
    // The header fields: the one wanted is REPLY_SERIAL (5, 'u').
    Reply fields { 0, false, buffer.substr(16, fieldsLength), little };
    std::size_t at = 0;
    while (at + 4 <= fieldsLength) {
        const char code = fields.body[at];
        const char signature = fields.body[at + 2];
        std::size_t next = at + 4;
        if (signature == 'u') {
            if (code == 5)
                reply.replyTo = fields.u32(next);
            next += 4;
        } else if (signature == 's' || signature == 'o') {
            next += 4 + std::size_t(fields.u32(next)) + 1;
        } else if (signature == 'g') {
            next += 1 + std::size_t(std::uint8_t(fields.body[next])) + 1;
        } else {
            break; // no field the bus sends in a reply has another type
        }
        at = next + (8 - next % 8) % 8;
    }
    buffer.erase(0, total);
    return Parsed::Whole;
}

class Exchange {
public:
    Exchange(Connection& connection, std::string_view busName)
        : m_connection(connection)
        , m_busName(busName)
    {
    }

    // The authentication and Hello, and the first calls sent with them.
    BusVerdict begin(const std::string& firstCalls)
    {
        std::string hexUid;
        for (char digit : std::to_string(::getuid())) {
            constexpr char hex[] = "0123456789abcdef";
            hexUid += hex[(unsigned char)digit >> 4];
            hexUid += hex[(unsigned char)digit & 0xF];
        }
        // Sent at once, as the steps after each line do not depend on its
        // answer where the bus takes this user.
        std::string opening = std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n";
        if (m_connection.passesDescriptors())
            opening += "NEGOTIATE_UNIX_FD\r\n";
        opening += "BEGIN\r\n";
        opening += methodCall(1, BusName, BusPath, BusName, "Hello", {});
        opening += firstCalls;
        if (!m_connection.send(opening))
            return refused("closed the connection at the authentication");

        std::string line;
        if (const auto failed = readLine(line, "to the authentication"))
            return *failed;
        if (!line.starts_with("OK ")) {
            return refused("answered the authentication with \"" + printableStart(line) + "\" rather than OK");
        }
        if (m_connection.passesDescriptors()) {
            if (const auto failed = readLine(line, "to NEGOTIATE_UNIX_FD"))
                return *failed;
            if (line != "AGREE_UNIX_FD" && !line.starts_with("ERROR"))
                return refused("answered NEGOTIATE_UNIX_FD with \"" + printableStart(line) + "\"");
        }
        Reply hello;
        if (const auto failed = awaitReply(1, hello, "to Hello"))
            return *failed;
        if (hello.error)
            return refused("refused Hello");
        return verdictOf(BusAnswer::Answers);
    }

    std::optional<BusVerdict> call(std::uint32_t serial, const std::string& message, Reply& reply, std::string what)
    {
        if (!message.empty() && !m_connection.send(message))
            return refused("closed the connection " + what);
        return awaitReply(serial, reply, what);
    }

private:
    BusVerdict refused(std::string why) { return verdictOf(BusAnswer::Refused, std::string(m_busName) + " " + why); }
    BusVerdict silent(std::string what)
    {
        return verdictOf(BusAnswer::Silent, std::string(m_busName) + " does not answer " + what);
    }

    static std::string printableStart(std::string_view text)
    {
        std::string shown;
        for (char c : text.substr(0, 40))
            shown += (c >= 0x20 && c < 0x7F) ? c : '?';
        return shown;
    }

    std::optional<BusVerdict> readLine(std::string& line, const std::string& what)
    {
        for (;;) {
            const std::size_t end = m_buffer.find("\r\n");
            if (end != std::string::npos) {
                line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 2);
                m_connection.answered();
                return std::nullopt;
            }
            // An authentication line is short.
            if (m_buffer.size() > 4096)
                return refused("sent a line of more than 4 KiB " + what);
            if (const auto failed = more(what))
                return failed;
        }
    }

    std::optional<BusVerdict> awaitReply(std::uint32_t serial, Reply& reply, const std::string& what)
    {
        // Calls sent together may be answered in another order: a reply
        // taken while waiting for an earlier one is kept for its turn.
        for (auto held = m_held.begin(); held != m_held.end(); ++held) {
            if (held->replyTo == serial) {
                reply = std::move(*held);
                m_held.erase(held);
                return std::nullopt;
            }
        }
        for (;;) {
            bool isReply = false;
            switch (takeMessage(m_buffer, reply, isReply)) {
            case Parsed::Broken:
                return refused("sent what is not a message " + what);
            case Parsed::Whole:
                if (isReply && reply.replyTo == serial) {
                    m_connection.answered();
                    return std::nullopt;
                }
                if (isReply && m_held.size() < 8)
                    m_held.push_back(reply);
                continue; // or a signal, such as NameAcquired
            case Parsed::NeedMore:
                break;
            }
            if (const auto failed = more(what))
                return failed;
        }
    }

    std::optional<BusVerdict> more(const std::string& what)
    {
        switch (m_connection.receive(m_buffer)) {
        case Connection::Received::Yes:
            return std::nullopt;
        case Connection::Received::Closed:
            return refused("closed the connection " + what);
        case Connection::Received::TimedOut:
            return silent(what);
        }
        return silent(what);
    }

    Connection& m_connection;
    std::string_view m_busName;
    std::string m_buffer;
    std::vector<Reply> m_held;
};

std::string nameHasOwner(std::uint32_t serial)
{
    return methodCall(serial, BusName, BusPath, BusName, "NameHasOwner", { A11yName });
}

// Sent before the bus has said whether the accessibility bus is registered:
// where it is not, the bus answers with an error and starts nothing.
std::string getStatus(std::uint32_t serial, std::string_view property)
{
    return methodCall(serial, A11yName, A11yPath, "org.freedesktop.DBus.Properties", "Get",
        { "org.a11y.Status", property }, NoAutoStart);
}

// The session bus's steps: the accessibility layer asks whether the
// accessibility bus is registered, and if so whether it is enabled (two
// properties, asked one after the other), and if so its address. The
// questions up to the two properties go in one message with the
// authentication, so that a bus that answers costs one round trip; each
// answer is still awaited in turn, under its own limit. The address is
// asked only once the answers say so, as asking it may start the
// accessibility bus.
BusVerdict askEntry(Connection& connection, std::chrono::milliseconds stepLimit)
{
    Exchange exchange(connection, "the session bus");
    BusVerdict verdict
        = exchange.begin(nameHasOwner(2) + getStatus(3, "ScreenReaderEnabled") + getStatus(4, "IsEnabled"));
    if (verdict.answer != BusAnswer::Answers)
        return verdict;
    Reply reply;
    if (auto failed = exchange.call(2, {}, reply, "to NameHasOwner"))
        return *failed;
    if (reply.error || !reply.boolean(false))
        return verdict;
    verdict.accessibility = Accessibility::Off;
    bool enabled = std::getenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") != nullptr;
    if (auto failed = exchange.call(3, {}, reply, "to Get ScreenReaderEnabled"))
        return *failed;
    enabled = enabled || (!reply.error && reply.boolean(true));
    if (auto failed = exchange.call(4, {}, reply, "to Get IsEnabled"))
        return *failed;
    enabled = enabled || (!reply.error && reply.boolean(true));
    if (!enabled)
        return verdict;
    verdict.accessibility = Accessibility::On;
    const std::string getAddress = methodCall(5, A11yName, A11yPath, A11yName, "GetAddress", {});
    if (auto failed = exchange.call(5, getAddress, reply, "to GetAddress"))
        return *failed;
    if (reply.error)
        return verdict;
    const BusVerdict a11y = askAccessibilityBus(reply.string(), stepLimit);
    if (a11y.answer == BusAnswer::Silent || a11y.answer == BusAnswer::Refused)
        return a11y;
    verdict.accessibilityAddress = a11y.address;
    return verdict;
}

std::vector<std::string_view> entriesOf(std::string_view address)
{
    std::vector<std::string_view> entries;
    while (!address.empty()) {
        const std::size_t semicolon = address.find(';');
        if (semicolon != 0)
            entries.push_back(address.substr(0, semicolon));
        address = semicolon == std::string_view::npos ? std::string_view() : address.substr(semicolon + 1);
    }
    return entries;
}

// The first entry that takes a connection is the one the bus library keeps,
// whatever happens after; an entry it cannot open sends it to the next.
template<typename Ask> BusVerdict askFirstOpen(std::string_view address, std::chrono::milliseconds stepLimit, Ask ask)
{
    for (std::string_view text : entriesOf(address)) {
        const std::optional<Entry> entry = parsedEntry(text);
        if (!entry)
            continue;
        Connection connection(stepLimit);
        switch (connection.open(*entry)) {
        case Connection::Opened::Yes: {
            BusVerdict verdict = ask(connection);
            if (verdict.answer == BusAnswer::Answers)
                verdict.address = std::string(text);
            return verdict;
        }
        case Connection::Opened::TimedOut:
            return verdictOf(BusAnswer::Silent, "it does not take the connection");
        case Connection::Opened::No:
            break;
        }
    }
    return {};
}

} // namespace

BusVerdict askAccessibilityBus(std::string_view address, std::chrono::milliseconds stepLimit)
{
    BusVerdict verdict = askFirstOpen(address, stepLimit,
        [](Connection& connection) { return Exchange(connection, "the accessibility bus").begin({}); });
    if (verdict.answer == BusAnswer::Silent && verdict.detail.starts_with("it "))
        verdict.detail = "the accessibility bus does not take the connection";
    return verdict;
}

BusVerdict askSessionBus(std::string_view address, std::chrono::milliseconds stepLimit)
{
    BusVerdict verdict = askFirstOpen(
        address, stepLimit, [stepLimit](Connection& connection) { return askEntry(connection, stepLimit); });
    if (verdict.answer == BusAnswer::Silent && verdict.detail.starts_with("it "))
        verdict.detail = "the session bus does not take the connection";
    return verdict;
}

} // namespace quelvara

#endif
