// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Quelvara: the presentation's entry point.
#include "presentation.h"
#include "sessionbus.h"
#include "startupchecks.h"
#include "xscreenbus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QMutex>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace quelvara;

// Every line the program itself writes: one line, of bounded length.
void say(const QString& line) { std::fprintf(stderr, "quelvara: %s\n", qUtf8Printable(printable(line, 1000))); }

// While the application object is being made, Qt ends the program with
// abort() when it cannot open the display. Say instead, on one line, what is
// wrong and end with status 1; the warnings Qt printed on the way say why.
// When the application object is made, the warnings held back are passed on
// as Qt would have printed them.
// Qt logs from its own threads too (D-Bus, Wayland events), so the held
// warnings are taken and read under a lock.
QList<StartupMessage> heldWarnings;
QBasicMutex heldWarningsLock;
QtMessageHandler qtHandler = nullptr;
// The platform the user asked for, before the program took X off it.
PlatformRequest asked;
// Why X was taken off the platforms Qt may try, said with any failure.
QString displayRefused;

// Qt looks for a file in the runtime folder while it starts its platform,
// and where XDG_RUNTIME_DIR is not set it makes one in the temporary folder,
// which outlives the program. The program writes nothing: it names the
// session's runtime folder where the system made one for this user, and
// otherwise an empty folder of its own that it removes as soon as Qt has
// looked.
QByteArray ownRuntimeFolder;

void provideRuntimeFolder()
{
#ifndef Q_OS_WIN
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray session = "/run/user/" + QByteArray::number(::getuid());
    struct stat status { };
    if (::stat(session.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid()
        && (status.st_mode & 07777) == 0700) {
        qputenv("XDG_RUNTIME_DIR", session);
        return;
    }
    QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/quelvara-runtime-XXXXXX";
    if (::mkdtemp(folder.data())) {
        ownRuntimeFolder = folder;
        qputenv("XDG_RUNTIME_DIR", folder);
    }
#endif
}

void releaseRuntimeFolder()
{
#ifndef Q_OS_WIN
    if (ownRuntimeFolder.isEmpty())
        return;
    ::rmdir(ownRuntimeFolder.constData());
    ownRuntimeFolder.clear();
    qunsetenv("XDG_RUNTIME_DIR");
#endif
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker locker(&heldWarningsLock);
    if (type != QtFatalMsg) {
        heldWarnings.append({ type, QByteArray(context.category), message });
        if (type != QtDebugMsg && type != QtInfoMsg)
            noteQtWarning(message);
        return;
    }
    QString line = platformFailure(heldWarnings, message, asked, qVersion());
    if (!displayRefused.isEmpty())
        line += QStringLiteral("; ") + displayRefused;
    say(line);
    releaseRuntimeFolder();
    std::_Exit(1);
}

// Once the program runs, Qt's messages go out as Qt prints them, except that
// a fatal one ends the program with one line and status 1 rather than with
// abort() and a core dump.
void runningMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            noteQtWarning(message);
        qtHandler(type, context, message);
        return;
    }
    say(QStringLiteral("Qt ended the program on the platform \"%1\": %2")
            .arg(printable(QGuiApplication::platformName(), 40), printable(message.section(u'\n', 0, 0), 300)));
    std::_Exit(1);
}

void passOnHeldWarnings()
{
    QList<StartupMessage> held;
    {
        QMutexLocker locker(&heldWarningsLock);
        held = std::exchange(heldWarnings, {});
    }
    for (const StartupMessage& warning : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, warning.category.constData());
        qtHandler(warning.type, context, warning.text);
    }
}

// The first warning of Qt's platform layer (its categories are qt.qpa.*),
// which can say why the platform found no screen.
QString firstCause()
{
    QMutexLocker locker(&heldWarningsLock);
    for (const StartupMessage& warning : std::as_const(heldWarnings)) {
        if (warning.category.startsWith("qt.qpa"))
            return printable(warning.text.section(u'\n', 0, 0), 200);
    }
    return heldWarnings.isEmpty() ? QStringLiteral("no reason given")
                                  : printable(heldWarnings.constFirst().text.section(u'\n', 0, 0), 200);
}

// Each step of a bus's exchange may take this long from the answer before.
constexpr std::chrono::milliseconds BusStepLimit { 1000 };

// What the session bus answered, where it did.
BusVerdict sessionBus;

// The session bus and the accessibility bus are asked before Qt's
// accessibility layer would wait on them; what does not answer, or is not
// there, is replaced by an address that fails at once. Without any bus
// (DBUS_SESSION_BUS_ADDRESS empty, or only autolaunch:), D-Bus would start
// one, which writes a file in the home folder and outlives the program; the
// program writes nothing, so it then goes without a bus.
void chooseBuses()
{
    const QByteArray accessibility = qgetenv("AT_SPI_BUS_ADDRESS");
    if (!accessibility.isEmpty()) {
        const BusVerdict verdict = askAccessibilityBus(accessibility.toStdString(), BusStepLimit);
        if (verdict.answer != BusAnswer::Answers) {
            say(QStringLiteral("the accessibility bus (AT_SPI_BUS_ADDRESS) %1, so screen readers cannot reach the "
                               "program")
                    .arg(printable(
                        QString::fromStdString(verdict.detail.empty() ? "takes no connection" : verdict.detail), 200)));
            qunsetenv("AT_SPI_BUS_ADDRESS");
            qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
            return;
        }
    }
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return;
    }
    const BusVerdict verdict = askSessionBus(session.toStdString(), BusStepLimit);
    switch (verdict.answer) {
    case BusAnswer::Answers:
        // The entry that answered, so that Qt goes nowhere else.
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(verdict.address));
        sessionBus = verdict;
        return;
    case BusAnswer::NoBus:
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return;
    case BusAnswer::Silent:
    case BusAnswer::Refused:
        say(QStringLiteral("%1 (DBUS_SESSION_BUS_ADDRESS), so screen readers cannot reach the program")
                .arg(printable(QString::fromStdString(verdict.detail), 200)));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return;
    }
}

// Where the session bus answered, Qt's accessibility layer takes the same
// steps on it again. Where they find screen readers off, they leave Qt's
// accessibility off for good (Qt does not follow the status later; only a
// newly registered accessibility bus would make it look again), so Qt is
// kept off the session bus and spared them. Otherwise, on X, Qt also
// connects to the accessibility bus that the X screen names, at once and
// without a limit: that address is asked first, under the limit.
void settleAccessibilityRoute(bool onX)
{
    // Where AT_SPI_BUS_ADDRESS names the accessibility bus, Qt asks nothing else.
    if (sessionBus.answer != BusAnswer::Answers || !qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return;
    if (sessionBus.accessibility == Accessibility::Off) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        return;
    }
    if (!onX)
        return;
    const std::string named = accessibilityBusOnXScreen();
    // Usually the same bus as the session bus named, already asked.
    if (named.empty() || named == sessionBus.accessibilityAddress)
        return;
    const BusVerdict verdict = askAccessibilityBus(named, BusStepLimit);
    // An address that takes no connection at all Qt gives up on at once.
    if (verdict.answer == BusAnswer::Answers || verdict.answer == BusAnswer::NoBus)
        return;
    say(QStringLiteral("the accessibility bus that the X screen names (AT_SPI_BUS) %1, so screen readers cannot "
                       "reach the program")
            .arg(printable(QString::fromStdString(verdict.detail), 200)));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// Scale factors that would make the window larger than Qt can draw, or too
// small to see, are ignored. So is a request to draw the window through a
// GPU interface (QT_WIDGETS_RHI): the window is drawn with Qt's raster
// engine, and where Qt cannot make the GPU surface it makes no window at
// all, or crashes.
void checkScale()
{
    if (!qEnvironmentVariableIsEmpty("QT_WIDGETS_RHI")) {
        say(QStringLiteral("QT_WIDGETS_RHI=%1 is ignored: the window is drawn without a GPU interface")
                .arg(printable(qEnvironmentVariable("QT_WIDGETS_RHI"), 40)));
        qunsetenv("QT_WIDGETS_RHI");
    }
    const ScaleDecision decision = checkScaleSettings(
        { qgetenv("QT_SCALE_FACTOR"), qgetenv("QT_SCREEN_SCALE_FACTORS"), qgetenv("QT_FONT_DPI") });
    for (const QString& warning : decision.warnings)
        say(warning);
    if (decision.ignoreScaleFactor)
        qunsetenv("QT_SCALE_FACTOR");
    if (decision.ignoreScreenScaleFactors)
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
    if (decision.ignoreFontDpi)
        qunsetenv("QT_FONT_DPI");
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

// On Wayland a window is shown once a shell gives it a role. Where the
// shells QT_WAYLAND_SHELL_INTEGRATION names do not exist, or the compositor
// does not offer them, Qt makes a window that is never shown; Qt's own
// shells are therefore tried after them.
void keepWaylandShells()
{
    const QByteArray named = qgetenv("QT_WAYLAND_SHELL_INTEGRATION");
    if (named.isEmpty())
        return;
    QList<QByteArray> shells = named.split(';');
    for (const QByteArray& own : { QByteArray("xdg-shell"), QByteArray("wl-shell") }) {
        if (!shells.contains(own))
            shells << own;
    }
    qputenv("QT_WAYLAND_SHELL_INTEGRATION", shells.join(';'));
}

} // namespace

int main(int argc, char* argv[])
{
    // -platform and -display are checked as the variables they stand for.
    const PlatformArguments arguments = takePlatformArguments(argc, argv);
    if (arguments.platform)
        qputenv("QT_QPA_PLATFORM", *arguments.platform);
    if (arguments.display)
        qputenv("DISPLAY", *arguments.display);
    for (const QString& warning : arguments.ignored)
        say(warning);
    chooseBuses();
    checkScale();

    // Qt's X platform crashes on a negative or huge screen number; it is
    // not tried where DISPLAY names one, also not as the fallback after a
    // Wayland that fails.
    asked = platformRequestFromEnvironment();
    const QList<QByteArray> platforms = platformsToTry(asked);
    if (const auto problem = displayProblem(asked.display); problem
        && std::any_of(
            platforms.begin(), platforms.end(), [](const QByteArray& name) { return pluginName(name) == "xcb"; })) {
        const std::optional<QByteArray> others = platformsWithoutX(platforms);
        if (!others || pluginName(platforms.constFirst()) == "xcb") {
            say(*problem);
            return 1;
        }
        displayRefused = *problem;
        qputenv("QT_QPA_PLATFORM", *others);
    }
    settleAccessibilityRoute(displayRefused.isEmpty()
        && std::any_of(
            platforms.begin(), platforms.end(), [](const QByteArray& name) { return pluginName(name) == "xcb"; }));

    chooseWaylandBufferIntegration(asked);
    keepWaylandShells();

    provideRuntimeFolder();
    qtHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    releaseRuntimeFolder();
    const QString platform = printable(QGuiApplication::platformName(), 40);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        say(QStringLiteral("Qt's platform plugin \"%1\" found no screen (QT_QPA_PLATFORM=%2): %3")
                .arg(platform, printable(QString::fromLocal8Bit(asked.platform)), firstCause()));
        return 1;
    }
    if (const auto problem = screenDepthProblem(screen->depth(), platform, QString::fromLocal8Bit(asked.display))) {
        say(*problem);
        return 1;
    }
    if (const auto problem = screenScaleProblem(screen->devicePixelRatio())) {
        say(*problem);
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
    if (endsProcessAfterWindow(QGuiApplication::platformName(), qVersion())) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
