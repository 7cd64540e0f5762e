// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Asking the session bus before the accessibility layer does: a bus that
// stalls at any step Qt will take must be found out within the limit, one
// that refuses the program must be named, and one that answers — however
// slowly, and over whatever transport — must be kept.
#include "sessionbus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quelvara;
using namespace std::chrono_literals;

namespace {

// The limit the program gives each step.
constexpr auto StepLimit = 1000ms;

// A socket that takes connections into its backlog and never reads: to a
// client, the same as a stopped bus daemon.
class SilentSocket {
public:
    SilentSocket(const QByteArray& path, bool abstract, bool full)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(path.size()));
        m_listening = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(m_fd, 8) == 0;
        if (m_listening && full)
            m_listening = fill(address, length);
    }
    ~SilentSocket()
    {
        for (int client : m_clients)
            ::close(client);
        ::close(m_fd);
    }
    bool listening() const { return m_listening; }

    // Connects until the backlog is full and a further client would wait
    // in connect(), as at a stopped daemon that many have tried to reach.
    bool fill(const sockaddr_un& address, socklen_t length)
    {
        for (int i = 0; i < 1000; ++i) {
            const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (::connect(client, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
                const bool full = errno == EAGAIN;
                ::close(client);
                return full;
            }
            m_clients.push_back(client);
        }
        return false;
    }

private:
    int m_fd = -1;
    bool m_listening = false;
    std::vector<int> m_clients;
};

// The misbehaving bus of tests/support/fake-bus.py, ended with SIGTERM so
// that it removes its socket.
class FakeBus {
public:
    explicit FakeBus(const QStringList& arguments)
    {
        m_process.start(QStringLiteral("python3"), QStringList { QStringLiteral(QUELVARA_FAKE_BUS) } + arguments);
    }
    ~FakeBus()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    QString address()
    {
        // Python may take seconds to start on a busy machine.
        if (!m_process.waitForStarted(60000))
            return {};
        while (!m_process.canReadLine() && m_process.waitForReadyRead(60000)) { }
        return QString::fromUtf8(m_process.readLine().trimmed());
    }

private:
    QProcess m_process;
};

bool noChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutABus_data();
    void withoutABus();
    void eachStallPoint_data();
    void eachStallPoint();
    void theAccessibilityBus_data();
    void theAccessibilityBus();
    void aBusThatRunsAProgram();
    void aRunningBusAnswers();
};

// Addresses where nothing is asked at all, or nothing answers but a socket
// of the test's own.
void TestSessionBus::withoutABus_data()
{
    QTest::addColumn<QString>("address"); // %1 is a folder of the test's own
    QTest::addColumn<QString>("silentSocket"); // path=… or abstract=…, "full " before it; or none
    QTest::addColumn<BusAnswer>("expected");
    QTest::addRow("a socket that never answers") << "unix:path=%1/bus,guid=0123"
                                                 << "path=%1/bus" << BusAnswer::Silent;
    QTest::addRow("an abstract socket that never answers") << "unix:abstract=%1/abstract-bus"
                                                           << "abstract=%1/abstract-bus" << BusAnswer::Silent;
    QTest::addRow("a socket whose backlog is full") << "unix:path=%1/bus"
                                                    << "full path=%1/bus" << BusAnswer::Silent;
    QTest::addRow("an escaped path") << "unix:path=%1/my%2cbus"
                                     << "path=%1/my,bus" << BusAnswer::Silent;
    QTest::addRow("no socket at the path: refused at once")
        << "unix:path=%1/nothing-here" << QString() << BusAnswer::NoBus;
    QTest::addRow("the first address refused, the second silent") << "unix:path=%1/nothing-here;unix:path=%1/bus"
                                                                  << "path=%1/bus" << BusAnswer::Silent;
    QTest::addRow("a closed TCP port on this machine") << "tcp:host=127.0.0.1,port=1" << QString() << BusAnswer::NoBus;
    QTest::addRow("disabled") << "disabled:" << QString() << BusAnswer::NoBus;
    QTest::addRow("autolaunch: is never followed") << "autolaunch:" << QString() << BusAnswer::NoBus;
    QTest::addRow("nothing there, then autolaunch:")
        << "unix:path=%1/nothing-here;autolaunch:scope=x" << QString() << BusAnswer::NoBus;
    QTest::addRow("a transport that does not exist") << "carrier-pigeon:coop=1" << QString() << BusAnswer::NoBus;
}

void TestSessionBus::withoutABus()
{
    QFETCH(QString, address);
    QFETCH(QString, silentSocket);
    QFETCH(BusAnswer, expected);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    std::optional<SilentSocket> socket;
    if (!silentSocket.isEmpty()) {
        const bool full = silentSocket.startsWith(u"full ");
        const QString kind = full ? silentSocket.sliced(5) : silentSocket;
        const QString name = kind.section(u'=', 1).arg(folder.path());
        socket.emplace(name.toLocal8Bit(), kind.startsWith(u"abstract"), full);
        QVERIFY(socket->listening());
    }
    const QString full = address.contains(u"%1") ? address.arg(folder.path()) : address;

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(askSessionBus(full.toStdString(), 300ms).answer, expected);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

// The fake bus, stalling at each step of the exchange in turn.
void TestSessionBus::eachStallPoint_data()
{
    QTest::addColumn<QStringList>("behaviour");
    QTest::addColumn<BusAnswer>("expected");
    QTest::addColumn<QString>("step"); // in the verdict's detail

    QTest::addRow("over TCP, nothing answered")
        << QStringList { "--auth", "silent" } << BusAnswer::Silent << "authentication";
    QTest::addRow("the authentication answered with DATA")
        << QStringList { "--auth", "data" } << BusAnswer::Refused << "DATA";
    QTest::addRow("the authentication rejected")
        << QStringList { "--auth", "rejected" } << BusAnswer::Refused << "REJECTED";
    QTest::addRow("the authentication answered with ERROR")
        << QStringList { "--auth", "error" } << BusAnswer::Refused << "ERROR";
    QTest::addRow("the authentication answered with bytes")
        << QStringList { "--auth", "garbage" } << BusAnswer::Refused << "authentication";
    QTest::addRow("descriptor passing unanswered")
        << QStringList { "--listen", "unix:%1/bus", "--agree", "silent" } << BusAnswer::Silent << "NEGOTIATE_UNIX_FD";
    QTest::addRow("Hello unanswered") << QStringList { "--answers", "0" } << BusAnswer::Silent << "Hello";
    QTest::addRow("half of Hello's answer")
        << QStringList { "--answers", "0", "--partial" } << BusAnswer::Silent << "Hello";
    QTest::addRow("NameHasOwner unanswered") << QStringList { "--answers", "1" } << BusAnswer::Silent << "NameHasOwner";
    QTest::addRow("the accessibility bus's status unanswered")
        << QStringList { "--a11y", "--answers", "2" } << BusAnswer::Silent << "ScreenReaderEnabled";
    QTest::addRow("the second status unanswered")
        << QStringList { "--a11y", "--answers", "3" } << BusAnswer::Silent << "IsEnabled";
    QTest::addRow("the accessibility bus's address unanswered")
        << QStringList { "--a11y", "--answers", "4" } << BusAnswer::Silent << "GetAddress";
    QTest::addRow("every step answered") << QStringList {} << BusAnswer::Answers << QString();
    QTest::addRow("every step answered over a unix socket")
        << QStringList { "--listen", "unix:%1/bus" } << BusAnswer::Answers << QString();
    QTest::addRow("every step answered, and the accessibility bus too")
        << QStringList { "--a11y" } << BusAnswer::Answers << QString();
    QTest::addRow("the accessibility bus's address answered with no string")
        << QStringList { "--a11y", "--empty-address" } << BusAnswer::Answers << QString();
    QTest::addRow("calls sent together answered last first")
        << QStringList { "--a11y", "--reverse" } << BusAnswer::Answers << QString();
    QTest::addRow("every message answered after 0.5 s")
        << QStringList { "--listen", "unix:%1/bus", "--delay", "0.5" } << BusAnswer::Answers << QString();
}

void TestSessionBus::eachStallPoint()
{
    QFETCH(QStringList, behaviour);
    QFETCH(BusAnswer, expected);
    QFETCH(QString, step);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (QString& argument : behaviour)
        argument = argument.contains(u"%1") ? argument.arg(folder.path()) : argument;
    FakeBus bus(behaviour);
    const QString address = bus.address();
    QVERIFY2(address.startsWith(u"tcp:host=127.0.0.1") || address.startsWith(u"unix:"), qPrintable(address));

    QElapsedTimer clock;
    clock.start();
    // Behind an entry that is refused at once, as a list of addresses.
    const QString list = QStringLiteral("unix:path=%1/nothing-here;").arg(folder.path()) + address;
    const BusVerdict verdict = askSessionBus(list.toStdString(), StepLimit);
    const qint64 took = clock.elapsed();
    QCOMPARE(verdict.answer, expected);
    QVERIFY2(QString::fromStdString(verdict.detail).contains(step), verdict.detail.c_str());
    if (expected == BusAnswer::Answers) {
        // The entry that answered, not the list: Qt goes nowhere else.
        QCOMPARE(QString::fromStdString(verdict.address), address);
    } else {
        // Each step answered at once, then one limit's wait.
        QVERIFY2(took < 2 * StepLimit.count(), qPrintable(QString::number(took)));
    }
}

// What a bus that answers says of the accessibility bus, which the program
// passes on to Qt: its address where a screen reader asks for it.
void TestSessionBus::theAccessibilityBus_data()
{
    QTest::addColumn<QStringList>("behaviour");
    QTest::addColumn<Accessibility>("expected");
    QTest::addColumn<bool>("addressed"); // the fake bus's own address, which GetAddress names

    QTest::addRow("not registered") << QStringList {} << Accessibility::Absent << false;
    QTest::addRow("registered, not enabled") << QStringList { "--a11y-off" } << Accessibility::Off << false;
    QTest::addRow("registered and enabled") << QStringList { "--a11y" } << Accessibility::On << true;
    QTest::addRow("enabled, its address answered with no string")
        << QStringList { "--a11y", "--empty-address" } << Accessibility::On << false;
}

void TestSessionBus::theAccessibilityBus()
{
    QFETCH(QStringList, behaviour);
    QFETCH(Accessibility, expected);
    QFETCH(bool, addressed);

    FakeBus bus(behaviour);
    const QString address = bus.address();
    const BusVerdict verdict = askSessionBus(address.toStdString(), StepLimit);
    QCOMPARE(verdict.answer, BusAnswer::Answers);
    QCOMPARE(verdict.accessibility, expected);
    QCOMPARE(QString::fromStdString(verdict.accessibilityAddress), addressed ? address : QString());
}

// unixexec: a program spoken to on its standard input and output; the one
// started for the question is ended and reaped, answered or not.
void TestSessionBus::aBusThatRunsAProgram()
{
    QVERIFY(noChildLeft());
    const QString fake = QStringLiteral("unixexec:path=python3,argv1=%1,argv2=--listen,argv3=stdio")
                             .arg(QStringLiteral(QUELVARA_FAKE_BUS));
    // Python may take seconds to start on a busy machine: a longer limit.
    const BusVerdict answered = askSessionBus(fake.toStdString(), 20000ms);
    QCOMPARE(answered.answer, BusAnswer::Answers);
    QCOMPARE(QString::fromStdString(answered.address), fake);
    QVERIFY(noChildLeft());

    QElapsedTimer clock;
    clock.start();
    const BusVerdict silent = askSessionBus("unixexec:path=sleep,argv1=60", 300ms);
    QCOMPARE(silent.answer, BusAnswer::Silent);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(noChildLeft());

    QCOMPARE(askSessionBus("unixexec:path=/nonexistent/program", 300ms).answer, BusAnswer::NoBus);
    QVERIFY(noChildLeft());
}

// A real bus daemon answers every step, and is stopped so that it removes
// its socket from the test's own folder.
void TestSessionBus::aRunningBusAnswers()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess bus;
    bus.start(daemon,
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
            QStringLiteral("--address=unix:dir=%1").arg(folder.path()) });
    QVERIFY(bus.waitForStarted());
    QVERIFY(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    QVERIFY2(address.startsWith("unix:"), address.constData());
    const BusVerdict verdict = askSessionBus(address.toStdString(), 5000ms);
    QCOMPARE(verdict.answer, BusAnswer::Answers);
    bus.terminate();
    QVERIFY(bus.waitForFinished(5000));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
