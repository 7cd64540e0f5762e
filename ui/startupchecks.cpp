// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startupchecks.h"

#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quelvara {

namespace {

// Keeps an unset variable apart from one set to nothing: unset gives "not set", while set but
// empty gives an empty string after the "=", so the two read differently in the line.
QString shown(const QByteArray& value, bool set)
{
    return set ? printable(QString::fromLocal8Bit(value)) : QStringLiteral("not set");
}

// The Qt releases whose platform messages the program reads.
constexpr QByteArrayView KnownQtTexts = "6.4.";

// The opening words of Qt's fatal message when no platform plugin could be loaded at all; any
// other fatal text is read as the plugin's own refusal to start.
const QString NoPluginInitialised = QStringLiteral("This application failed to start because no Qt platform plugin");

} // namespace

QString printable(QStringView text, qsizetype limit)
{
    QString line;
    for (QChar c : text) {
        // The cut is tested before each unit is added, so text of exactly limit units comes back
        // whole and only longer text ends in the ellipsis: with limit 3, "abc" stays "abc" while
        // "abcd" becomes "abc…".
        if (line.size() == limit) {
            line += u'…';
            break;
        }
        const char16_t code = c.unicode();
        // C0 controls, DEL, the C1 range and the Unicode line and paragraph separators, any of
        // which would break the single output line or move a terminal's cursor.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
        line += control ? QChar(u'?') : c;
    }
    return line;
}

std::optional<QString> scaleFactorProblem(const QByteArray& value)
{
    // An empty value means the variable is unset or set to nothing; either way Qt applies no
    // factor, so there is nothing to report.
    if (value.isEmpty())
        return std::nullopt;
    // Read as Qt reads it.
    bool number = false;
    const double factor = value.toDouble(&number);
    const QString quoted = printable(QString::fromLocal8Bit(value), 40);
    if (!number)
        return QStringLiteral("QT_SCALE_FACTOR=%1 is not a number").arg(quoted);
    // The finiteness test is what catches a value parsed as not a number, since every comparison
    // with NaN is false and the range test alone would pass it; "0.2" gives "outside 0.25 to 8".
    if (!std::isfinite(factor) || factor < SmallestScaleFactor || factor > LargestScaleFactor)
        return QStringLiteral("QT_SCALE_FACTOR=%1 is outside %2 to %3")
            .arg(quoted)
            .arg(SmallestScaleFactor)
            .arg(LargestScaleFactor);
    return std::nullopt;
}

namespace {

// A scale factor as Qt reads it, or nothing when it is not a number.
std::optional<double> factorOf(QByteArrayView value)
{
    bool number = false;
    const double factor = value.trimmed().toDouble(&number);
    return number ? std::optional<double>(factor) : std::nullopt;
}

bool withinScaleRange(double factor)
{
    return std::isfinite(factor) && factor >= SmallestScaleFactor && factor <= LargestScaleFactor;
}

QString rangeText() { return QStringLiteral("%1 to %2").arg(SmallestScaleFactor).arg(LargestScaleFactor); }

} // namespace

ScaleDecision checkScaleSettings(const ScaleSettings& settings)
{
    ScaleDecision decision;
    // Stays 1 when QT_SCALE_FACTOR is unset or ignored, so the product below then counts only the
    // other two variables.
    double scale = 1;
    if (const auto problem = scaleFactorProblem(settings.scaleFactor)) {
        decision.warnings << *problem + QStringLiteral(", so it is ignored");
        decision.ignoreScaleFactor = true;
    } else if (!settings.scaleFactor.isEmpty()) {
        // scaleFactorProblem found nothing wrong with a non-empty value, so it parsed as a number
        // and factorOf yields one here.
        scale = *factorOf(settings.scaleFactor);
    }

    // Each screen's factor, by position or by name.
    double largest = 1;
    double smallest = 1;
    if (!settings.screenScaleFactors.isEmpty()) {
        bool usable = true;
        bool any = false;
        // An entry is a bare factor or name=factor, of which only the part after the first '=' is
        // read; blank entries, as in the middle of "2;;1.5", are skipped. "HDMI-1=2;1.5" ends with
        // largest 2 and smallest 1.5.
        for (QByteArrayView entry : settings.screenScaleFactors.split(';')) {
            if (entry.trimmed().isEmpty())
                continue;
            const qsizetype equals = entry.indexOf('=');
            const std::optional<double> factor = factorOf(equals < 0 ? entry : entry.sliced(equals + 1));
            // One bad entry discards the whole variable, not just that entry, and the loop stops
            // there.
            if (!factor || !withinScaleRange(*factor)) {
                usable = false;
                break;
            }
            largest = any ? std::max(largest, *factor) : *factor;
            smallest = any ? std::min(smallest, *factor) : *factor;
            any = true;
        }
        if (!usable) {
            decision.warnings << QStringLiteral(
                "QT_SCREEN_SCALE_FACTORS=%1 holds a factor that is not a number or lies "
                "outside %2, so it is ignored")
                                     .arg(printable(QString::fromLocal8Bit(settings.screenScaleFactors), 40),
                                         rangeText());
            decision.ignoreScreenScaleFactors = true;
            // Reset so the product test below treats every screen as unscaled by this variable.
            largest = smallest = 1;
        }
    }

    // Qt takes the dots per inch as a whole number and scales by it / 96.
    double fontScale = 1;
    if (!settings.fontDpi.isEmpty()) {
        bool number = false;
        // Base 0 accepts C-style prefixes, so "0x60" reads as 96. Factors 0.25 to 8 mean 24 to 768
        // dots per inch: "192" gives 2, while "20" gives about 0.21 and is refused.
        const int dpi = settings.fontDpi.trimmed().toInt(&number, 0);
        fontScale = dpi / 96.0;
        if (!number || !withinScaleRange(fontScale)) {
            decision.warnings << QStringLiteral("QT_FONT_DPI=%1 is not a whole number from %2 to %3, so it is ignored")
                                     .arg(printable(QString::fromLocal8Bit(settings.fontDpi), 40))
                                     .arg(SmallestScaleFactor * 96)
                                     .arg(LargestScaleFactor * 96);
            decision.ignoreFontDpi = true;
            fontScale = 1;
        }
    }

    // The product is tested only when a second variable still applies; QT_SCALE_FACTOR alone was
    // already checked against the range.
    const bool scaledByOthers = (!settings.screenScaleFactors.isEmpty() && !decision.ignoreScreenScaleFactors)
        || (!settings.fontDpi.isEmpty() && !decision.ignoreFontDpi);
    // Both extremes are tested, since the screen with the largest factor can pass 8 while the one
    // with the smallest falls below 0.25. QT_SCALE_FACTOR=4 with QT_SCREEN_SCALE_FACTORS="3;1"
    // gives 12 on the first screen, so the other two are dropped and 4 is kept.
    if (scaledByOthers
        && (!withinScaleRange(scale * largest * fontScale) || !withinScaleRange(scale * smallest * fontScale))) {
        // The warning names the product from the largest screen factor when that one is out of
        // range, otherwise the one from the smallest.
        const double product = !withinScaleRange(scale * largest * fontScale) ? scale * largest * fontScale
                                                                              : scale * smallest * fontScale;
        decision.warnings << QStringLiteral("QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI together scale "
                                            "the window by %1, outside %2, so QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI "
                                            "are ignored")
                                 .arg(product)
                                 .arg(rangeText());
        // Both others are ignored together, each only if it was set, while QT_SCALE_FACTOR, whose
        // own value was in range, is kept.
        decision.ignoreScreenScaleFactors = !settings.screenScaleFactors.isEmpty();
        decision.ignoreFontDpi = !settings.fontDpi.isEmpty();
    }
    return decision;
}

std::optional<QString> screenScaleProblem(double devicePixelRatio)
{
    if (withinScaleRange(devicePixelRatio))
        return std::nullopt;
    return QStringLiteral("the screen is scaled by %1 (by the platform or the X resource Xft.dpi), outside %2: the "
                          "window cannot be drawn")
        .arg(devicePixelRatio)
        .arg(rangeText());
}

std::optional<QString> displayProblem(const QByteArray& display)
{
    // The last colon is used, so colons earlier in the host part do not matter; a value with no
    // colon, or with no dot after it such as ":0", passes unchecked.
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return std::nullopt;
    const qsizetype dot = display.indexOf('.', colon);
    if (dot < 0)
        return std::nullopt;
    const QByteArray screen = display.mid(dot + 1);
    // At most three digits, then at most 255: ":0.1" and "host:0.255" pass, while ":0.256", ":0."
    // and ":0.x" are refused.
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
    // The two flags record whether a variable is present apart from its value, since qgetenv gives
    // an empty array both for an unset variable and for one set to nothing.
    return PlatformRequest {
        qgetenv("QT_QPA_PLATFORM"),
        qgetenv("DISPLAY"),
        qgetenv("WAYLAND_DISPLAY"),
        qEnvironmentVariableIsSet("DISPLAY"),
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY"),
        qgetenv("XDG_SESSION_TYPE"),
    };
}

PlatformArguments takePlatformArguments(int& argc, char** argv)
{
    PlatformArguments taken;
    std::optional<QByteArray> ignoredValue;
    // When argc is positive argv[0], the program name, stays; kept is the next slot a surviving
    // argument moves to, so the array is compacted in place.
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        QByteArrayView argument(argv[i]);
        // Two dashes become one, so "--platform" and "-platform" are matched alike.
        if (argument.startsWith("--"))
            argument = argument.sliced(1);
        const char* why = argument == "-qwindowgeometry" || argument == "-geometry"
            ? "the window keeps its designed size and place"
            : argument == "-visual" ? "the window chooses its own visual"
                                    : nullptr;
        // value points to where the option's argument goes: the platform or display result, or a
        // scratch slot for options whose argument is dropped; every other argument has no slot and
        // is kept.
        std::optional<QByteArray>* value = argument == "-platform" ? &taken.platform
            : argument == "-display"                               ? &taken.display
            : why                                                  ? &ignoredValue
                                                                   : nullptr;
        if (!value) {
            argv[kept++] = argv[i];
            continue;
        }
        // Without a value Qt ignores the option; so does this.
        if (i + 1 < argc)
            *value = QByteArray(argv[++i]);
        // The dropped option is named together with its argument when it had one, as in "-geometry
        // 800x600 is ignored: the window keeps its designed size and place", and the scratch slot
        // is emptied for the next.
        if (why) {
            QString option = printable(QString::fromLocal8Bit(argument.toByteArray()), 40);
            if (ignoredValue)
                option += u' ' + printable(QString::fromLocal8Bit(*ignoredValue), 80);
            taken.ignored << QStringLiteral("%1 is ignored: %2").arg(option, QLatin1StringView(why));
            ignoredValue.reset();
        }
    }
    // Slots freed by the compaction are nulled and argc shrinks to what is left, so argv[argc] is
    // null as a C argument vector requires.
    for (int i = kept; i < argc; ++i)
        argv[i] = nullptr;
    argc = kept;
    return taken;
}

QList<QByteArray> platformsToTry(const PlatformRequest& request)
{
    QList<QByteArray> platforms;
    // A set QT_QPA_PLATFORM decides alone: "wayland;;xcb" gives wayland then xcb, with empty names
    // dropped and no fallback added.
    if (!request.platform.isEmpty()) {
        for (const QByteArray& name : request.platform.split(';')) {
            if (!name.isEmpty())
                platforms << name;
        }
        return platforms;
    }
    // Without it, wayland goes first when WAYLAND_DISPLAY is non-empty or XDG_SESSION_TYPE is
    // exactly "wayland", and xcb is appended last in every case.
    if (!request.waylandDisplay.isEmpty() || request.sessionType == "wayland")
        platforms << QByteArray("wayland");
    platforms << QByteArray("xcb");
    return platforms;
}

QByteArrayView pluginName(QByteArrayView platform)
{
    const qsizetype colon = platform.indexOf(':');
    // "xcb:foo" gives "xcb"; a name without a colon comes back whole.
    return colon < 0 ? platform : platform.first(colon);
}

std::optional<QByteArray> platformsWithoutX(const QList<QByteArray>& platforms)
{
    QList<QByteArray> kept;
    for (const QByteArray& name : platforms) {
        // A plugin's name may carry arguments after a colon.
        if (pluginName(name) != "xcb")
            kept << name;
    }
    // Nothing rather than an empty string, so the caller can tell "no platform left" from a list
    // to set.
    if (kept.isEmpty())
        return std::nullopt;
    return kept.join(';');
}

bool ownWaylandIntegrationFits(
    const PlatformRequest& request, bool integrationSet, QByteArrayView runningQt, QByteArrayView builtQt)
{
    // With QT_QPA_PLATFORM set, any value containing "wayland" counts and WAYLAND_DISPLAY is not
    // read; the two Qt versions must match exactly as strings.
    const bool wayland
        = request.platform.isEmpty() ? !request.waylandDisplay.isEmpty() : request.platform.contains("wayland");
    return wayland && !integrationSet && runningQt == builtQt;
}

QString platformFailure(
    const QList<StartupMessage>& held, const QString& fatal, const PlatformRequest& request, QByteArrayView runningQt)
{
    const QString platformVariable = QStringLiteral("QT_QPA_PLATFORM=%1").arg(shown(request.platform, true));
    const QString firstLine = fatal.section(u'\n', 0, 0);
    // The messages below are read by their English words, which are Qt
    // 6.4's; under another Qt the line names what chose the platform and
    // passes on Qt's own first line, whatever its words.
    if (!runningQt.startsWith(KnownQtTexts)) {
        return QStringLiteral("Qt could not start a platform plugin (%1, WAYLAND_DISPLAY=%2, DISPLAY=%3): %4")
            .arg(platformVariable, shown(request.waylandDisplay, request.waylandDisplaySet),
                shown(request.display, request.displaySet), printable(firstLine, 200));
    }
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
    // Finds the line anywhere in the fatal message and captures the list without its closing full
    // stop: "Available platform plugins are: xcb, wayland." yields "xcb, wayland".
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch installed = available.match(fatal);
    const QString installedList = installed.hasMatch() ? installed.captured(1) : QString();

    QStringList causes;
    QString reason; // the last warning of a plugin before it gave up
    // Held messages are read in order; any line naming no plugin becomes reason, which the next
    // "Could not load" line cites. A warning "could not connect to display" followed by Could not
    // load "xcb", with DISPLAY=:0, gives "cannot open the X display (DISPLAY=:0): could not
    // connect to display".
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
            // Cleared after every cause, so a warning is never cited for a later plugin.
            reason.clear();
        } else if (const QRegularExpressionMatch broken = failed.match(message.text); broken.hasMatch()) {
            const QString name = broken.captured(1);
            if (name == u"xcb") {
                // Which line is given depends on DISPLAY being both set and non-empty; reason may
                // be empty when no warning came before.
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
    // When no plugin line was recognised, the first line of the fatal message is passed on.
    if (causes.isEmpty())
        causes << printable(firstLine, 200);
    return causes.join(QStringLiteral("; "));
}

bool platformShowsDialogs(QStringView platformName)
{
    // These three draw nowhere a person can see; every other platform, named or unknown, counts as
    // showing dialogs.
    return platformName != u"minimal" && platformName != u"minimalegl" && platformName != u"offscreen";
}

std::optional<QString> screenDepthProblem(int depth, QStringView platform, QStringView display)
{
    // 16- and 24-bit screens pass; an 8-bit screen is refused.
    if (depth >= SmallestScreenDepth)
        return std::nullopt;
    return QStringLiteral(
        "the screen has %1-bit colour (platform \"%2\", DISPLAY=%3); the window needs %4 bits or more")
        .arg(depth)
        .arg(printable(platform, 40), printable(display))
        .arg(SmallestScreenDepth);
}

bool endsProcessAfterWindow(QStringView platformName, QByteArrayView runningQt)
{
    // A prefix test on the running version, so "6.4.2" matches and "6.5.0" does not.
    return platformName == u"wayland" && runningQt.startsWith("6.4.");
}

namespace {
// Qt warns from its own threads too.
QBasicMutex lastWarningLock;
QString lastWarning;
} // namespace

void noteQtWarning(const QString& text)
{
    // Only the first line, cut at 200 units, is kept, and each call replaces the one before;
    // formatting happens before the lock is taken.
    const QString line = printable(text.section(u'\n', 0, 0), 200);
    QMutexLocker locker(&lastWarningLock);
    lastWarning = line;
}

QString lastQtWarning()
{
    QMutexLocker locker(&lastWarningLock);
    // The string is returned by value while the lock is held, so a caller never reads it while
    // another thread writes it.
    return lastWarning;
}

} // namespace quelvara
