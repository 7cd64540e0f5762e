// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program checks and says while it starts, before and while Qt
// opens the display: every failure becomes one line on standard error that
// names the cause and the variable behind it, never a crash or a hang.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quelvara {

// Text from outside the program (a variable, a Qt message) made fit for one
// line: control characters become '?', and text longer than limit is cut
// there and ends in "…".
QString printable(QStringView text, qsizetype limit = 80);

// QT_SCALE_FACTOR values outside this range leave a window too small to see
// or far larger than any screen.
inline constexpr double SmallestScaleFactor = 0.25;
inline constexpr double LargestScaleFactor = 8.0;

// Why a QT_SCALE_FACTOR value must be ignored, or nothing when Qt may use it.
std::optional<QString> scaleFactorProblem(const QByteArray& value);

// Every variable by which Qt scales the window: QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS ("2;1.5" or "name=2;…") and QT_FONT_DPI (a
// factor of dots per inch / 96). Each must lie within the range above, and
// so must their product on every screen; what does not is ignored, each
// with one line that says so.
struct ScaleSettings {
    QByteArray scaleFactor;
    QByteArray screenScaleFactors;
    QByteArray fontDpi;
};
struct ScaleDecision {
    QStringList warnings;
    bool ignoreScaleFactor = false;
    bool ignoreScreenScaleFactors = false;
    bool ignoreFontDpi = false;
};
ScaleDecision checkScaleSettings(const ScaleSettings& settings);

// Why a screen Qt scales by this factor, whatever set it (also the X
// resource Xft.dpi), cannot show the window, or nothing when it can.
std::optional<QString> screenScaleProblem(double devicePixelRatio);

// Why DISPLAY cannot name a screen of an X server (a screen number after the
// dot that is not 0 to 255), or nothing when it can.
std::optional<QString> displayProblem(const QByteArray& display);

struct StartupMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The platform the user asked for, from the environment.
struct PlatformRequest {
    QByteArray platform; // QT_QPA_PLATFORM
    QByteArray display; // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    bool displaySet = false;
    bool waylandDisplaySet = false;
    QByteArray sessionType; // XDG_SESSION_TYPE
};
PlatformRequest platformRequestFromEnvironment();

// Qt's own command-line options "-platform NAME" and "-display NAME" (also
// with two dashes) choose what QT_QPA_PLATFORM and DISPLAY choose, and win
// over them. The checks above read the environment, so the options are
// taken off the command line, the last of each winning as in Qt, and main
// puts their values where the checks and Qt both read them. Qt's options
// that would give the fixed window another size ("-qwindowgeometry",
// "-geometry") or the X window a visual of the user's ("-visual", where an
// unknown one crashes Qt) are taken off too, each with a line that says so.
struct PlatformArguments {
    std::optional<QByteArray> platform;
    std::optional<QByteArray> display;
    QStringList ignored;
};
PlatformArguments takePlatformArguments(int& argc, char** argv);

// The platform plugins Qt 6 tries, in order, for this request: those
// QT_QPA_PLATFORM lists, or else Wayland first where WAYLAND_DISPLAY is set
// or the session is a Wayland one, and X after it.
QList<QByteArray> platformsToTry(const PlatformRequest& request);

// A platform's plugin name, without the arguments after a colon.
QByteArrayView pluginName(QByteArrayView platform);

// Where DISPLAY names no X screen, Qt's X plugin crashes; so X is taken off
// the platforms Qt will try. What remains, joined for QT_QPA_PLATFORM, or
// nothing when no platform remains and the program must refuse.
std::optional<QByteArray> platformsWithoutX(const QList<QByteArray>& platforms);

// Whether the program may choose its own Wayland buffer integration: Wayland
// is asked for (by QT_QPA_PLATFORM, or with no platform named by
// WAYLAND_DISPLAY), the user has not set QT_WAYLAND_CLIENT_BUFFER_INTEGRATION
// (integrationSet), and the running Qt is exactly the one the integration was
// built for, since the interfaces it implements are private to Qt.
bool ownWaylandIntegrationFits(
    const PlatformRequest& request, bool integrationSet, QByteArrayView runningQt, QByteArrayView builtQt);

// The one line said when Qt could not start a platform: what the messages Qt
// printed meanwhile (held) and its fatal message say failed, with the
// variable that chose it.
// Qt's own words are read only under the Qt release that wrote them
// (runningQt, as qVersion() gives it); under another, the line says what
// chose the platform and passes Qt's first line on.
QString platformFailure(
    const QList<StartupMessage>& held, const QString& fatal, const PlatformRequest& request, QByteArrayView runningQt);

// Platforms that show nothing to anyone, where a modal message would wait
// forever for an answer no one can give.
bool platformShowsDialogs(QStringView platformName);

// Qt cannot draw on a screen of fewer bits of colour than this: the window
// would be black.
inline constexpr int SmallestScreenDepth = 15;
// Why a screen of this depth cannot show the window, or nothing.
std::optional<QString> screenDepthProblem(int depth, QStringView platform, QStringView display);

// Whether the program ends its process itself once the window is closed
// rather than letting the application object take the platform down: only
// on Wayland under the Qt 6.4 releases, whose Wayland platform can deadlock
// while it is taken down.
bool endsProcessAfterWindow(QStringView platformName, QByteArrayView runningQt);

// The last warning Qt printed, noted by the program's message handler; what
// the program names as Qt's reason when a window could not be made.
void noteQtWarning(const QString& text);
QString lastQtWarning();

} // namespace quelvara
