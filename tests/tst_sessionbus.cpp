// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Asking the session bus before the accessibility layer does: a bus that
// never answers must be found out within the limit, and one that answers
// must not be taken for silent.
#include "sessionbus.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace quelvara;
using namespace std::chrono_literals;

namespace {

// A socket that takes connections into its backlog and never reads: to a
// client, the same as a stopped bus daemon.
class SilentSocket {
public:
    explicit SilentSocket(const QByteArray& path, bool abstract)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(path.size()));
        m_listening = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(m_fd, 8) == 0;
    }
    ~SilentSocket() { ::close(m_fd); }
    bool listening() const { return m_listening; }

private:
    int m_fd = -1;
    bool m_listening = false;
};

} // namespace

class TestSessionBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void silentOrAbsent_data();
    void silentOrAbsent();
    void aRunningBusAnswers();
};

void TestSessionBus::silentOrAbsent_data()
{
    QTest::addColumn<QString>("address"); // %1 is a folder of the test's own
    QTest::addColumn<QString>("silentSocket"); // path=… or abstract=…, or none
    QTest::addColumn<BusAnswer>("expected");
    QTest::addRow("a socket that never answers") << "unix:path=%1/bus,guid=0123"
                                                 << "path=%1/bus" << BusAnswer::Silent;
    QTest::addRow("an abstract socket that never answers") << "unix:abstract=%1/abstract-bus"
                                                           << "abstract=%1/abstract-bus" << BusAnswer::Silent;
    QTest::addRow("an escaped path") << "unix:path=%1/my%2cbus"
                                     << "path=%1/my,bus" << BusAnswer::Silent;
    QTest::addRow("no socket at the path: refused at once")
        << "unix:path=%1/nothing-here" << QString() << BusAnswer::Answers;
    QTest::addRow("the first address refused, the second silent") << "unix:path=%1/nothing-here;unix:path=%1/bus"
                                                                  << "path=%1/bus" << BusAnswer::Silent;
    QTest::addRow("a transport it does not know") << "tcp:host=localhost,port=1" << QString() << BusAnswer::NotAsked;
    QTest::addRow("disabled") << "disabled:" << QString() << BusAnswer::NotAsked;
}

void TestSessionBus::silentOrAbsent()
{
    QFETCH(QString, address);
    QFETCH(QString, silentSocket);
    QFETCH(BusAnswer, expected);

    QTemporaryDir folder(QStringLiteral("/tmp/quelvara-bus-XXXXXX"));
    QVERIFY(folder.isValid());
    std::optional<SilentSocket> socket;
    if (!silentSocket.isEmpty()) {
        const QString name = silentSocket.section(u'=', 1).arg(folder.path());
        socket.emplace(name.toLocal8Bit(), silentSocket.startsWith(u"abstract"));
        QVERIFY(socket->listening());
    }
    const QString full = address.contains(u"%1") ? address.arg(folder.path()) : address;

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(askSessionBus(full.toStdString(), 300ms), expected);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

// A real bus daemon answers authentication and Hello.
void TestSessionBus::aRunningBusAnswers()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    QProcess bus;
    bus.start(daemon, { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    QVERIFY(bus.waitForStarted());
    QVERIFY(bus.waitForReadyRead(5000));
    const QByteArray address = bus.readLine().trimmed();
    QVERIFY2(address.startsWith("unix:"), address.constData());
    QCOMPARE(askSessionBus(address.toStdString(), 2000ms), BusAnswer::Answers);
    bus.kill();
    bus.waitForFinished();
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
