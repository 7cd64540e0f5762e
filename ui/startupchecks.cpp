// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startupchecks.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace quelvara {

namespace {

QString shown(const QByteArray& value, bool set)
{
    return set ? printable(QString::fromLocal8Bit(value)) : QStringLiteral("not set");
}

const QString NoPluginInitialised = QStringLiteral("This application failed to start because no Qt platform plugin");

} // namespace

QString printable(QStringView text, qsizetype limit)
{
    QString line;
    for (QChar c : text) {
        if (line.size() == limit) {
            line += u'…';
            break;
        }
        const char16_t code = c.unicode();
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
        line += control ? QChar(u'?') : c;
    }
    return line;
}

std::optional<QString> scaleFactorProblem(const QByteArray& value)
{
    if (value.isEmpty())
        return std::nullopt;
    // Read as Qt reads it.
    bool number = false;
    const double factor = value.toDouble(&number);
    const QString quoted = printable(QString::fromLocal8Bit(value), 40);
    if (!number)
        return QStringLiteral("QT_SCALE_FACTOR=%1 is not a number").arg(quoted);
    if (!std::isfinite(factor) || factor < SmallestScaleFactor || factor > LargestScaleFactor)
        return QStringLiteral("QT_SCALE_FACTOR=%1 is outside %2 to %3")
            .arg(quoted)
            .arg(SmallestScaleFactor)
            .arg(LargestScaleFactor);
    return std::nullopt;
}

std::optional<QString> displayProblem(const QByteArray& display)
{
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    const qsizetype dot = display.indexOf('.', colon);
    if (dot < 0)
        return std::nullopt;
    const QByteArray screen = display.mid(dot + 1);
    bool digits = !screen.isEmpty() && screen.size() <= 3;
    for (char c : screen)
        digits = digits && c >= '0' && c <= '9';
    // The X protocol counts a server's screens in one byte.
    if (digits && screen.toInt() <= 255)
        return std::nullopt;
    return QStringLiteral("DISPLAY=%1 names no X screen: the number after the dot must be 0 to 255")
        .arg(printable(QString::fromLocal8Bit(display)));
}

PlatformRequest platformRequestFromEnvironment()
{
    return PlatformRequest {
        qgetenv("QT_QPA_PLATFORM"),
        qgetenv("DISPLAY"),
        qgetenv("WAYLAND_DISPLAY"),
        qEnvironmentVariableIsSet("DISPLAY"),
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY"),
    };
}

bool ownWaylandIntegrationFits(
    const PlatformRequest& request, bool integrationSet, QByteArrayView runningQt, QByteArrayView builtQt)
{
    const bool wayland
        = request.platform.isEmpty() ? !request.waylandDisplay.isEmpty() : request.platform.contains("wayland");
    return wayland && !integrationSet && runningQt == builtQt;
}

QString platformFailure(const QList<StartupMessage>& held, const QString& fatal, const PlatformRequest& request)
{
    const QString platformVariable = QStringLiteral("QT_QPA_PLATFORM=%1").arg(shown(request.platform, true));
    const QString firstLine = fatal.section(u'\n', 0, 0);
    if (!fatal.startsWith(NoPluginInitialised)) {
        // The plugin itself ended the start, and its message says why.
        const QString platform = request.platform.isEmpty()
            ? QStringLiteral("xcb")
            : QString::fromLocal8Bit(request.platform).section(u';', 0, 0);
        return QStringLiteral("Qt's platform plugin \"%1\" cannot start (%2): %3")
            .arg(printable(platform, 40), platformVariable, printable(firstLine, 200));
    }

    static const QRegularExpression missing(QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression failed(QStringLiteral("^Could not load the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch installed = available.match(fatal);
    const QString installedList = installed.hasMatch() ? installed.captured(1) : QString();

    QStringList causes;
    QString reason; // the last warning of a plugin before it gave up
    for (const StartupMessage& message : held) {
        if (const QRegularExpressionMatch absent = missing.match(message.text); absent.hasMatch()) {
            const QString name = absent.captured(1);
            if (name == u"wayland") {
                const QString askedBy = request.platform.contains("wayland")
                    ? platformVariable
                    : QStringLiteral("WAYLAND_DISPLAY=%1")
                          .arg(shown(request.waylandDisplay, request.waylandDisplaySet));
                causes << QStringLiteral("Qt's Wayland platform plugin is not installed (%1; it comes in qt6-wayland)")
                              .arg(askedBy);
            } else {
                causes << QStringLiteral("there is no Qt platform plugin \"%1\" (%2; installed: %3)")
                              .arg(printable(name, 40), platformVariable, printable(installedList, 160));
            }
            reason.clear();
        } else if (const QRegularExpressionMatch broken = failed.match(message.text); broken.hasMatch()) {
            const QString name = broken.captured(1);
            if (name == u"xcb") {
                causes << (request.displaySet && !request.display.isEmpty()
                        ? QStringLiteral("cannot open the X display (DISPLAY=%1): %2")
                              .arg(shown(request.display, true), printable(reason, 120))
                        : QStringLiteral("cannot open an X display: DISPLAY is not set"));
            } else if (name == u"wayland") {
                causes << QStringLiteral("cannot reach a Wayland compositor (WAYLAND_DISPLAY=%1): %2")
                              .arg(shown(request.waylandDisplay, request.waylandDisplaySet), printable(reason, 120));
            } else {
                causes << QStringLiteral("Qt's platform plugin \"%1\" cannot start (%2): %3")
                              .arg(printable(name, 40), platformVariable, printable(reason, 120));
            }
            reason.clear();
        } else {
            reason = message.text.section(u'\n', 0, 0);
        }
    }
    if (causes.isEmpty())
        causes << printable(firstLine, 200);
    return causes.join(QStringLiteral("; "));
}

bool platformShowsDialogs(QStringView platformName)
{
    return platformName != u"minimal" && platformName != u"minimalegl" && platformName != u"offscreen";
}

} // namespace quelvara
