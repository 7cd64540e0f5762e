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
};
PlatformRequest platformRequestFromEnvironment();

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
QString platformFailure(const QList<StartupMessage>& held, const QString& fatal, const PlatformRequest& request);

// Platforms that show nothing to anyone, where a modal message would wait
// forever for an answer no one can give.
bool platformShowsDialogs(QStringView platformName);

} // namespace quelvara
