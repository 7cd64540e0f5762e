// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Quelvara: the presentation's entry point.
#include "presentation.h"
#include "sessionbus.h"
#include "startupchecks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QScreen>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

using namespace quelvara;

// Every line the program itself writes: one line, of bounded length.
void say(const QString& line) { std::fprintf(stderr, "quelvara: %s\n", qUtf8Printable(printable(line, 1000))); }

// While the application object is being made, Qt ends the program with
// abort() when it cannot open the display. Say instead, on one line, what is
// wrong and end with status 1; the warnings Qt printed on the way say why.
// When the application object is made, the warnings held back are passed on
// as Qt would have printed them.
QList<StartupMessage> heldWarnings;
QtMessageHandler qtHandler = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        heldWarnings.append({ type, QByteArray(context.category), message });
        return;
    }
    say(platformFailure(heldWarnings, message, platformRequestFromEnvironment()));
    std::_Exit(1);
}

// Once the program runs, Qt's messages go out as Qt prints them, except that
// a fatal one ends the program with one line and status 1 rather than with
// abort() and a core dump.
void runningMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    say(QStringLiteral("Qt ended the program on the platform \"%1\": %2")
            .arg(printable(QGuiApplication::platformName(), 40), printable(message.section(u'\n', 0, 0), 300)));
    std::_Exit(1);
}

void passOnHeldWarnings()
{
    for (const StartupMessage& warning : std::exchange(heldWarnings, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, warning.category.constData());
        qtHandler(warning.type, context, warning.text);
    }
}

// The first warning that can say why the platform found no screen.
QString firstCause()
{
    for (const StartupMessage& warning : std::as_const(heldWarnings)) {
        if (!warning.text.startsWith(u"QStandardPaths:"))
            return printable(warning.text.section(u'\n', 0, 0), 200);
    }
    return QStringLiteral("no reason given");
}

bool xcbWillBeUsed(const PlatformRequest& request)
{
    if (!request.platform.isEmpty())
        return request.platform.contains("xcb");
    return request.waylandDisplay.isEmpty();
}

// Qt 6.4 draws its own title bar and buttons on Wayland only while a
// client-buffer integration is loaded, and its default one sets up EGL, which
// maps the GL driver and its compiler: about 50 MiB that a window drawn only
// with QPainter never uses. The program brings an integration of its own that
// offers the decoration and no GL. It is made for the Qt it was built with
// and is used only under that Qt, and never when the user has chosen an
// integration.
void chooseWaylandBufferIntegration(const PlatformRequest& request)
{
#ifdef QUELVARA_WAYLAND_SHM_KEY
    if (!ownWaylandIntegrationFits(
            request, qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), qVersion(), QT_VERSION_STR))
        return;
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString plugins
        = QDir::cleanPath(QFileInfo(program).absolutePath() + u'/' + QStringLiteral(QUELVARA_PLUGINS_FROM_BIN));
    if (!QFileInfo(plugins + QStringLiteral("/wayland-graphics-integration-client")).isDir())
        return;
    QCoreApplication::addLibraryPath(plugins);
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", QUELVARA_WAYLAND_SHM_KEY);
#else
    Q_UNUSED(request);
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace std::chrono_literals;

    // Without a session bus, the accessibility layer would have D-Bus start
    // one, which writes a file in the home folder and outlives the program.
    // The program writes nothing, so it then goes without a bus. A bus that
    // takes the connection but never answers would hold the window back for
    // good, since Qt asks it without a time limit; it counts as none.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    } else if (askSessionBus(qgetenv("DBUS_SESSION_BUS_ADDRESS").toStdString(), 750ms) == BusAnswer::Silent) {
        say(QStringLiteral("the session bus (DBUS_SESSION_BUS_ADDRESS) does not answer, so screen readers cannot "
                           "reach the program"));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }

    if (const auto problem = scaleFactorProblem(qgetenv("QT_SCALE_FACTOR"))) {
        say(*problem + QStringLiteral(", so it is ignored"));
        qunsetenv("QT_SCALE_FACTOR");
    }

    // Qt's X platform crashes on a negative or huge screen number.
    const PlatformRequest request = platformRequestFromEnvironment();
    if (xcbWillBeUsed(request)) {
        if (const auto problem = displayProblem(request.display)) {
            say(*problem);
            return 1;
        }
    }

    chooseWaylandBufferIntegration(request);

    qtHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    const QString platform = printable(QGuiApplication::platformName(), 40);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        say(QStringLiteral("Qt's platform plugin \"%1\" found no screen (QT_QPA_PLATFORM=%2): %3")
                .arg(platform, printable(QString::fromLocal8Bit(request.platform)), firstCause()));
        return 1;
    }
    // Qt cannot draw on a screen of fewer colours: the window would be black.
    if (screen->depth() < 15) {
        say(QStringLiteral("the screen has %1-bit colour (platform \"%2\", DISPLAY=%3); the window needs 15 bits or "
                           "more")
                .arg(screen->depth())
                .arg(platform, printable(QString::fromLocal8Bit(request.display))));
        return 1;
    }
    qInstallMessageHandler(runningMessageHandler);
    passOnHeldWarnings();

    QApplication::setApplicationName(QStringLiteral("Quelvara"));
    QApplication::setApplicationVersion(QStringLiteral(QUELVARA_VERSION));
    // Desktops match the window to the installed desktop entry, and so to its
    // name and icon, by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quelvara.Quelvara"));
    // The program's language is Slovak, and Qt tells screen readers so: it
    // reports the default locale as the application's on the accessibility
    // bus.
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    quelvara::installQtTranslations();
    const int status = quelvara::runPresentation();
    // Qt 6.4's Wayland platform can deadlock while the application object
    // takes it down: the display waits for its event thread, which waits to
    // read from the compositor. The window is closed and everything shown is
    // gone by now, so the process ends here.
    if (QGuiApplication::platformName() == u"wayland") {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
