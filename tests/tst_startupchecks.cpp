// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program says while it starts in a broken environment, and where
// its window goes on a screen too small for the designed place.
#include "startupchecks.h"
#include "windowframe.h"

#include <QTest>

#include <vector>

using namespace quelvara;

// QTest::addColumn and QFETCH carry each cell through QMetaType. That is why the two column types
// used by platformFailureNamesTheCause_data and platformsTried_data are declared here, before any
// data function names them.
Q_DECLARE_METATYPE(QList<quelvara::StartupMessage>)
Q_DECLARE_METATYPE(quelvara::PlatformRequest)

class TestStartupChecks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs each *_data slot to build a table of named rows, then calls the slot of the same
    // name without the suffix once per row. platformFailureUnderAnotherQt has no table and runs
    // once.
    void printableIsOneBoundedLine_data();
    void printableIsOneBoundedLine();
    void scaleFactors_data();
    void scaleFactors();
    void displayScreenNumbers_data();
    void displayScreenNumbers();
    void ownWaylandIntegration_data();
    void ownWaylandIntegration();
    void platformFailureNamesTheCause_data();
    void platformFailureNamesTheCause();
    void framePosition_data();
    void framePosition();
    void platformFailureUnderAnotherQt();
    void scaleSettings_data();
    void scaleSettings();
    void screenScale_data();
    void screenScale();
    void platformsTried_data();
    void platformsTried();
    void platformArguments_data();
    void platformArguments();
    void dialogsAndDepth_data();
    void dialogsAndDepth();
    void endsProcessItself_data();
    void endsProcessItself();
};

// Each row gives printable() an input and the exact string it must return. Control characters each
// become a single '?': C0, DEL, the C1 next-line character and U+2028 alike. Letters outside ASCII
// stay as they are. Anything past 80 characters is cut.
void TestStartupChecks::printableIsOneBoundedLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addRow("plain text is kept") << ":0.0"
                                        << ":0.0";
    QTest::addRow("a newline becomes ?") << "x\ny"
                                         << "x?y";
    // Only the control characters are replaced. The tab, ESC and DEL each become one '?', and the
    // visible "[2J" that followed ESC is left, so the result holds no escape a terminal would act
    // on.
    QTest::addRow("tab, escape and delete") << "a\tb\x1b[2Jc\x7f"
                                            << "a?b?[2Jc?";
    // U+0085 and U+2028 are line breaks outside ASCII, so the test also covers breaks that a check
    // of '\n' alone would miss.
    QTest::addRow("C1 control and line separator") << QStringLiteral("a\u0085b\u2028c") << "a?b?c";
    QTest::addRow("Slovak letters are kept") << "písmo ponuky"
                                             << "písmo ponuky";
    // The two rows pin the boundary. 81 characters come back as the first 80 plus '…', 81
    // characters in all. Exactly 80 come back unchanged, with no ellipsis.
    QTest::addRow("81 characters are cut at 80") << QString(81, u'x') << QString(80, u'x') + u'…';
    QTest::addRow("80 characters are kept") << QString(80, u'x') << QString(80, u'x');
}

void TestStartupChecks::printableIsOneBoundedLine()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(printable(text), expected);
}

// A value counts as ignored when scaleFactorProblem returns a message. Unset (empty) and 0.25 to 8
// inclusive pass. Zero, negatives, nan, inf, 1e9, 0.0001, 8.01 and non-numeric text are all
// refused.
void TestStartupChecks::scaleFactors_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("ignored");
    QTest::addRow("not set") << QByteArray() << false;
    QTest::addRow("1") << QByteArray("1") << false;
    QTest::addRow("1.5") << QByteArray("1.5") << false;
    QTest::addRow("the smallest, 0.25") << QByteArray("0.25") << false;
    QTest::addRow("the largest, 8") << QByteArray("8") << false;
    QTest::addRow("0") << QByteArray("0") << true;
    QTest::addRow("-1") << QByteArray("-1") << true;
    QTest::addRow("-0.5") << QByteArray("-0.5") << true;
    QTest::addRow("nan") << QByteArray("nan") << true;
    QTest::addRow("inf") << QByteArray("inf") << true;
    QTest::addRow("1e9") << QByteArray("1e9") << true;
    QTest::addRow("0.0001") << QByteArray("0.0001") << true;
    QTest::addRow("just above 8") << QByteArray("8.01") << true;
    QTest::addRow("not a number") << QByteArray("two") << true;
}

// Whenever a problem is reported, it must begin with "QT_SCALE_FACTOR=" and the raw value, so the
// user sees what was set. Rows that pass only check that no message came back.
void TestStartupChecks::scaleFactors()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, ignored);
    const std::optional<QString> problem = scaleFactorProblem(value);
    QCOMPARE(problem.has_value(), ignored);
    if (problem)
        QVERIFY2(
            problem->startsWith(QStringLiteral("QT_SCALE_FACTOR=") + QString::fromLatin1(value)), qPrintable(*problem));
}

// displayProblem checks only the screen number after the dot in the display part. 0 through 255
// pass, and a missing number passes. A dot in the host name is not read as a screen separator.
void TestStartupChecks::displayScreenNumbers_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("refused");
    QTest::addRow("no screen number") << QByteArray(":0") << false;
    QTest::addRow("screen 0") << QByteArray(":0.0") << false;
    QTest::addRow("host and screen 255") << QByteArray("host:12.255") << false;
    // An IPv6 host holds colons of its own, so the screen here must be found after the display
    // number 3, giving screen 1.
    QTest::addRow("IPv6 host") << QByteArray("[::1]:3.1") << false;
    QTest::addRow("a dot in the host name only") << QByteArray("my.host:0") << false;
    QTest::addRow("screen -1") << QByteArray(":0.-1") << true;
    QTest::addRow("screen 256") << QByteArray(":0.256") << true;
    // -2^31 and 2^32-1 sit at the edges of 32-bit integers. Both must still be refused rather than
    // read as some wrapped, in-range number.
    QTest::addRow("screen -2^31") << QByteArray(":0.-2147483648") << true;
    QTest::addRow("screen 2^32-1") << QByteArray(":0.4294967295") << true;
    QTest::addRow("screen with a letter") << QByteArray(":0.1a") << true;
}

void TestStartupChecks::displayScreenNumbers()
{
    QFETCH(QByteArray, display);
    QFETCH(bool, refused);
    const std::optional<QString> problem = displayProblem(display);
    QCOMPARE(problem.has_value(), refused);
    if (problem)
        QVERIFY2(problem->startsWith(QStringLiteral("DISPLAY=") + QString::fromLatin1(display)), qPrintable(*problem));
}

// ownWaylandIntegrationFits is true only when three things hold. Wayland is wanted: named anywhere
// in the ';' list, or, with nothing named, WAYLAND_DISPLAY set. The user set no integration. The
// running Qt equals the build version exactly.
void TestStartupChecks::ownWaylandIntegration_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<bool>("integrationSet");
    QTest::addColumn<QByteArray>("runningQt");
    QTest::addColumn<bool>("chosen");
    // The same string is passed as the fourth argument in ownWaylandIntegration, so rows that use
    // it as runningQt are same-version runs.
    const QByteArray built("6.4.2");
    QTest::addRow("Wayland asked for") << QByteArray("wayland") << QByteArray() << false << built << true;
    QTest::addRow("Wayland's EGL platform plugin")
        << QByteArray("wayland-egl") << QByteArray() << false << built << true;
    QTest::addRow("Wayland first, X as fallback")
        << QByteArray("wayland;xcb") << QByteArray("w") << false << built << true;
    QTest::addRow("X first, Wayland as fallback")
        << QByteArray("xcb;wayland") << QByteArray("w") << false << built << true;
    QTest::addRow("no platform named, a Wayland session")
        << QByteArray() << QByteArray("wayland-0") << false << built << true;
    QTest::addRow("no platform named, no Wayland display") << QByteArray() << QByteArray() << false << built << false;
    QTest::addRow("X asked for in a Wayland session")
        << QByteArray("xcb") << QByteArray("wayland-0") << false << built << false;
    QTest::addRow("offscreen") << QByteArray("offscreen") << QByteArray("wayland-0") << false << built << false;
    QTest::addRow("the user chose an integration") << QByteArray("wayland") << QByteArray() << true << built << false;
    QTest::addRow("a later Qt") << QByteArray("wayland") << QByteArray() << false << QByteArray("6.4.3") << false;
    QTest::addRow("an earlier Qt") << QByteArray("wayland") << QByteArray() << false << QByteArray("6.4.1") << false;
    // "6.4.20" starts with "6.4.2" yet must not match, so the comparison is on the whole version
    // string, not a prefix.
    QTest::addRow("a Qt whose version starts the same")
        << QByteArray("wayland") << QByteArray() << false << QByteArray("6.4.20") << false;
}

void TestStartupChecks::ownWaylandIntegration()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(bool, integrationSet);
    QFETCH(QByteArray, runningQt);
    QFETCH(bool, chosen);
    PlatformRequest request;
    request.platform = platform;
    request.waylandDisplay = waylandDisplay;
    // Set-ness is taken from a non-empty value, so this table cannot express a WAYLAND_DISPLAY
    // that is set but empty.
    request.waylandDisplaySet = !waylandDisplay.isEmpty();
    QCOMPARE(ownWaylandIntegrationFits(request, integrationSet, runningQt, "6.4.2"), chosen);
}

// held is what Qt logged before the fatal message, and fatal is its last word. platformFailure
// must fold both with the request into one line. That line must contain every string in says and
// none in doesNotSay.
void TestStartupChecks::platformFailureNamesTheCause_data()
{
    QTest::addColumn<QList<StartupMessage>>("held");
    QTest::addColumn<QString>("fatal");
    QTest::addColumn<PlatformRequest>("request");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("doesNotSay");

    // Qt 6.4's own words for each case.
    const StartupMessage runtimeDir { QtWarningMsg, "default",
        QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'") };
    // Qt's fatal text spans several lines and ends with a newline. Rows that list "\n" under
    // doesNotSay check that none of these breaks reach the single output line.
    const QString noPlugin = QStringLiteral(
        "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
        "application may fix this problem.\n\nAvailable platform plugins are: minimal, offscreen, xcb.\n");
    const auto notFound = [](const char* name) {
        return StartupMessage { QtWarningMsg, "qt.qpa.plugin",
            QStringLiteral("Could not find the Qt platform plugin \"%1\" in \"\"").arg(QLatin1String(name)) };
    };
    const StartupMessage xcbNotLoaded { QtInfoMsg, "qt.qpa.plugin",
        QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.") };
    // Called with an empty QString for the session where DISPLAY is unset, giving the message with
    // nothing after "display ".
    const auto noConnection = [](const QString& display) {
        return StartupMessage { QtWarningMsg, "qt.qpa.xcb", QStringLiteral("could not connect to display ") + display };
    };

    // The braces fill PlatformRequest in order: platform list, DISPLAY, WAYLAND_DISPLAY, whether
    // DISPLAY is set, whether WAYLAND_DISPLAY is set, then the field platformsTried_data fills
    // with "x11" or "wayland". Here the eglfs cause is kept and the unrelated XDG_RUNTIME_DIR
    // warning is left out.
    QTest::addRow("eglfs without DRM, after an unrelated warning")
        << QList { runtimeDir } << QStringLiteral("Could not find DRM device!")
        << PlatformRequest { "eglfs", ":0", {}, true, false, {} }
        << QStringList { "\"eglfs\"", "QT_QPA_PLATFORM=eglfs", "Could not find DRM device!" }
        << QStringList { "XDG_RUNTIME_DIR" };
    QTest::addRow("Wayland asked for and not installed")
        << QList { notFound("wayland") } << noPlugin << PlatformRequest { "wayland", ":0", {}, true, false, {} }
        << QStringList { "Wayland platform plugin is not installed", "QT_QPA_PLATFORM=wayland" }
        << QStringList { "DISPLAY=" };
    // Nothing is named, DISPLAY is unset and WAYLAND_DISPLAY is set. Both plugins fail, and the
    // line must give all three facts together.
    QTest::addRow("a Wayland-only session without the plugin")
        << QList { notFound("wayland"), noConnection({}), xcbNotLoaded } << noPlugin
        << PlatformRequest { {}, {}, "wayland-0", false, true, {} }
        << QStringList { "Wayland platform plugin is not installed", "WAYLAND_DISPLAY=wayland-0", "DISPLAY is not set" }
        << QStringList {};
    // For an unknown name, the list of available plugins is taken from Qt's fatal text and passed
    // on.
    QTest::addRow("no such platform") << QList { notFound("bogus") } << noPlugin
                                      << PlatformRequest { "bogus", ":0", {}, true, false, {} }
                                      << QStringList { "no Qt platform plugin \"bogus\"", "QT_QPA_PLATFORM=bogus",
                                             "minimal, offscreen, xcb" }
                                      << QStringList { "DISPLAY=" };
    // No X server answers. The line quotes xcb's own warning, yet drops the unrelated warning and
    // every newline in noPlugin.
    QTest::addRow("no X server at DISPLAY")
        << QList { runtimeDir, noConnection(":77"), xcbNotLoaded } << noPlugin
        << PlatformRequest { {}, ":77", {}, true, false, {} }
        << QStringList { "cannot open the X display (DISPLAY=:77)", "could not connect to display :77" }
        << QStringList { "XDG_RUNTIME_DIR", "\n" };
    const QString newline = QStringLiteral("x\ny");
    // The newline in DISPLAY must appear as '?', the way printable() renders it.
    QTest::addRow("a newline in DISPLAY")
        << QList { noConnection(newline), xcbNotLoaded } << noPlugin
        << PlatformRequest { {}, "x\ny", {}, true, false, {} } << QStringList { "DISPLAY=x?y" } << QStringList { "\n" };
    const QByteArray huge(100000, 'x');
    // A 100000-character DISPLAY must still yield a line of at most 1000 characters. No run of 300
    // 'x' may remain, so the value is cut.
    QTest::addRow("a 100 kB DISPLAY") << QList { noConnection(QString::fromLatin1(huge)), xcbNotLoaded } << noPlugin
                                      << PlatformRequest { {}, huge, {}, true, false, {} }
                                      << QStringList { "cannot open the X display" }
                                      << QStringList { QString(300, u'x') };
}

void TestStartupChecks::platformFailureNamesTheCause()
{
    QFETCH(QList<StartupMessage>, held);
    QFETCH(QString, fatal);
    QFETCH(PlatformRequest, request);
    QFETCH(QStringList, says);
    QFETCH(QStringList, doesNotSay);

    const QString line = platformFailure(held, fatal, request, "6.4.2");
    // This bound holds for every row, not only the huge one. Failure output prints the line's
    // length, since the line itself could be very long.
    QVERIFY2(line.size() <= 1000, qPrintable(QString::number(line.size())));
    for (const QString& part : says)
        QVERIFY2(line.contains(part), qPrintable(line));
    for (const QString& part : doesNotSay)
        QVERIFY2(!line.contains(part), qPrintable(line.left(300)));
}

// framePosition gets the client-area rectangle, the frame margins and the screen's available area.
// It must return the top-left of the whole framed window. A framed window that fits stays put:
// 93-1 = 92 and 134-20 = 114.
void TestStartupChecks::framePosition_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");

    // openbox adds 1 at each side, 20 on top and 5 below, so the framed window is 616 by 355.
    const QRect designed(93, 134, 614, 330);
    const QMargins openbox(1, 20, 1, 5);
    QTest::addRow("fits unframed: stays") << designed << QMargins() << QRect(0, 0, 1024, 768) << QPoint(93, 134);
    QTest::addRow("fits framed: stays") << designed << openbox << QRect(0, 0, 1024, 768) << QPoint(92, 114);
    // 614 wide on a 640-wide screen leaves x = 640-614 = 26. y stays, since 134+330 = 464 fits
    // within 480.
    QTest::addRow("640 x 480 unframed: moved left")
        << designed << QMargins() << QRect(0, 0, 640, 480) << QPoint(26, 134);
    // Framed: x = 640-616 = 24. y stays 114, since 114+355 = 469 ≤ 480.
    QTest::addRow("640 x 480 framed: moved left, fits below")
        << designed << openbox << QRect(0, 0, 640, 480) << QPoint(640 - 616, 114);
    // The frame top would be 5-20 = -15, so it is moved to the screen's top, 0. x is 10-1 = 9.
    QTest::addRow("title bar above the screen: moved down")
        << QRect(10, 5, 614, 330) << openbox << QRect(0, 0, 1024, 768) << QPoint(9, 0);
    // x 1000 lies left of the screen at 1024, so it is moved onto it. 1024+614 = 1638 still fits
    // within 1024+800.
    QTest::addRow("left of a second screen: moved onto it")
        << QRect(1000, 134, 614, 330) << QMargins() << QRect(1024, 0, 800, 600) << QPoint(1024, 134);
    // The client spans 400 to 730, and the free area 30 to 730, an exact fit, so nothing moves.
    QTest::addRow("below a panel's free area")
        << QRect(93, 400, 614, 330) << QMargins() << QRect(0, 30, 1024, 700) << QPoint(93, 400);
    // Exit and the close button are at the right, the title bar on top.
    QTest::addRow("larger than the screen: at its top-right")
        << designed << openbox << QRect(0, 0, 600, 300) << QPoint(600 - 616, 0);
    // Too wide again, so x = 2000+320-616 = 1704 lines the right edges up, and y goes to the
    // screen's top, 100.
    QTest::addRow("a third screen's top-right when larger")
        << designed << openbox << QRect(2000, 100, 320, 240) << QPoint(2000 + 320 - 616, 100);
    // 355 exceeds the height 300, but 616 fits in 1024. Only y moves, to 0, and x keeps 92.
    QTest::addRow("only taller than the screen: at its top, left where it was")
        << designed << openbox << QRect(0, 0, 1024, 300) << QPoint(92, 0);
}

void TestStartupChecks::framePosition()
{
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    // Written with quelvara:: because this slot has the same name and would otherwise hide the
    // free function.
    QCOMPARE(quelvara::framePosition(client, frame, screen), expected);
}

// Qt's words are its release's: under another, the line passes Qt's first
// line on and reads nothing into the rest.
void TestStartupChecks::platformFailureUnderAnotherQt()
{
    // The same held message and a one-paragraph fatal text are reused for each version. Under
    // 6.4.2 the missing Wayland plugin is recognised.
    const QList<StartupMessage> held { { QtWarningMsg, "qt.qpa.plugin",
        QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\"") } };
    const QString fatal = QStringLiteral("This application failed to start because no Qt platform plugin could be "
                                         "initialized.\n\nAvailable platform plugins are: xcb.\n");
    const PlatformRequest request { "wayland", ":0", "w-0", true, true, {} };
    const QString known = platformFailure(held, fatal, request, "6.4.2");
    QVERIFY2(known.contains(u"Wayland platform plugin is not installed"), qPrintable(known));
    // "6.40.0" is there so that a prefix test against "6.4" would fail it. Under each of these
    // versions the "not installed" reading must not appear. The request's variables and Qt's first
    // sentence must still be given, on one line.
    for (const char* other : { "6.5.0", "6.8.1", "7.0.0", "6.40.0" }) {
        const QString line = platformFailure(held, fatal, request, other);
        QVERIFY2(!line.contains(u"not installed"), qPrintable(line));
        for (const char* part : { "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=w-0", "DISPLAY=:0",
                 "This application failed to start because no Qt platform plugin could be initialized." })
            QVERIFY2(line.contains(QLatin1String(part)), qPrintable(line));
        QVERIFY(!line.contains(u'\n'));
    }
}

// checkScaleSettings receives QT_SCALE_FACTOR, the per-screen factors and a font dpi. It returns
// which to ignore, plus warnings. The rows show that their product, with dpi counted as dpi/96,
// must stay within 0.25 to 8. For example 2*2*(192/96) = 8 passes.
void TestStartupChecks::scaleSettings_data()
{
    QTest::addColumn<QByteArray>("scaleFactor");
    QTest::addColumn<QByteArray>("screenFactors");
    QTest::addColumn<QByteArray>("fontDpi");
    // Which are ignored: S(cale factor), screen F(actors), D(pi).
    QTest::addColumn<QString>("ignored");
    QTest::addColumn<int>("warnings");

    QTest::addRow("none set") << QByteArray() << QByteArray() << QByteArray() << "" << 0;
    // Screen factors are ';'-separated, optionally as name=value. A single bad entry ignores the
    // whole screen setting, with one warning.
    QTest::addRow("each within range") << QByteArray("2") << QByteArray("1.5;1") << QByteArray("192") << "" << 0;
    QTest::addRow("screens by name") << QByteArray() << QByteArray("HDMI-1=2;DP-2=1.25") << QByteArray() << "" << 0;
    QTest::addRow("a screen factor of 1e9") << QByteArray() << QByteArray("1e9") << QByteArray() << "F" << 1;
    QTest::addRow("one of two screens at 0") << QByteArray() << QByteArray("1;0") << QByteArray() << "F" << 1;
    QTest::addRow("a screen factor that is no number") << QByteArray() << QByteArray("big") << QByteArray() << "F" << 1;
    QTest::addRow("a named screen at nan") << QByteArray() << QByteArray("DP-1=nan") << QByteArray() << "F" << 1;
    QTest::addRow("9600 dots per inch") << QByteArray() << QByteArray() << QByteArray("9600") << "D" << 1;
    QTest::addRow("a negative dpi") << QByteArray() << QByteArray() << QByteArray("-96") << "D" << 1;
    // 768/96 = 8 alone is the upper edge and passes. A fractional or negative dpi is refused on
    // its own.
    QTest::addRow("768 dpi, factor 8") << QByteArray() << QByteArray() << QByteArray("768") << "" << 0;
    QTest::addRow("dpi as a fraction") << QByteArray() << QByteArray() << QByteArray("96.5") << "D" << 1;
    // 8*8 = 64 is out of range. Only the screen factors are dropped, and QT_SCALE_FACTOR is kept.
    QTest::addRow("8 times 8") << QByteArray("8") << QByteArray("8") << QByteArray() << "F" << 1;
    QTest::addRow("2 times 2 times 192 dpi: 8") << QByteArray("2") << QByteArray("2") << QByteArray("192") << "" << 0;
    // 2*2*(288/96) = 12. Both the screen factors and the dpi are dropped, yet one warning covers
    // them. Dropping the screen factors alone would leave 2*3 = 6, so the rows show the dpi goes
    // with them.
    QTest::addRow("2 times 2 times 288 dpi: 12")
        << QByteArray("2") << QByteArray("2") << QByteArray("288") << "FD" << 1;
    QTest::addRow("0.5 times 0.25: too small") << QByteArray("0.5") << QByteArray("0.25") << QByteArray() << "F" << 1;
    QTest::addRow("a bad scale factor alone") << QByteArray("0") << QByteArray() << QByteArray() << "S" << 1;
    // 1e9 is ignored first and left out of the product, so 4 alone is in range and stays.
    QTest::addRow("a bad scale factor does not count in the product")
        << QByteArray("1e9") << QByteArray("4") << QByteArray() << "S" << 1;
}

void TestStartupChecks::scaleSettings()
{
    QFETCH(QByteArray, scaleFactor);
    QFETCH(QByteArray, screenFactors);
    QFETCH(QByteArray, fontDpi);
    QFETCH(QString, ignored);
    QFETCH(int, warnings);
    // The braces fill the settings in the order scale factor, screen factors, dpi. Each warning
    // must say "ignored" and stay under 300 characters.
    const ScaleDecision decision = checkScaleSettings({ scaleFactor, screenFactors, fontDpi });
    QCOMPARE(decision.ignoreScaleFactor, ignored.contains(u'S'));
    QCOMPARE(decision.ignoreScreenScaleFactors, ignored.contains(u'F'));
    QCOMPARE(decision.ignoreFontDpi, ignored.contains(u'D'));
    QCOMPARE(decision.warnings.size(), warnings);
    for (const QString& warning : decision.warnings)
        QVERIFY2(warning.contains(u"ignored") && warning.size() < 300, qPrintable(warning));
}

// screenScaleProblem refuses a measured ratio outside 0.25 to 8 inclusive, or an infinite one. 100
// is what Xft.dpi 9600 gives at 96 per unit.
void TestStartupChecks::screenScale_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("refused");
    QTest::addRow("1") << 1.0 << false;
    QTest::addRow("8") << 8.0 << false;
    QTest::addRow("0.25") << 0.25 << false;
    QTest::addRow("100, Xft.dpi 9600") << 100.0 << true;
    QTest::addRow("0.1") << 0.1 << true;
    QTest::addRow("infinite") << qInf() << true;
}

void TestStartupChecks::screenScale()
{
    QFETCH(double, ratio);
    QFETCH(bool, refused);
    QCOMPARE(screenScaleProblem(ratio).has_value(), refused);
}

// platformsToTry splits a named list on ';' and keeps the ":argument" part. With nothing named,
// WAYLAND_DISPLAY or a "wayland" last field gives wayland then xcb. Otherwise only xcb is tried.
// platformsWithoutX drops xcb entries and returns nothing when none remain.
void TestStartupChecks::platformsTried_data()
{
    QTest::addColumn<PlatformRequest>("request");
    QTest::addColumn<QByteArrayList>("tried");
    QTest::addColumn<QByteArray>("withoutX"); // "none" where nothing remains

    QTest::addRow("an X session") << PlatformRequest { {}, ":0", {}, true, false, "x11" } << QByteArrayList { "xcb" }
                                  << QByteArray("none");
    QTest::addRow("WAYLAND_DISPLAY set: Wayland, then X") << PlatformRequest { {}, ":0", "wayland-0", true, true,
        {} } << QByteArrayList { "wayland", "xcb" } << QByteArray("wayland");
    QTest::addRow("a Wayland session without WAYLAND_DISPLAY") << PlatformRequest { {}, ":0", {}, true, false,
        "wayland" } << QByteArrayList { "wayland", "xcb" } << QByteArray("wayland");
    QTest::addRow("named: X with an argument, then Wayland")
        << PlatformRequest { "xcb:foo;wayland", ":0", {}, true, false, {} } << QByteArrayList { "xcb:foo", "wayland" }
        << QByteArray("wayland");
    // A named platform is taken as given. The out-of-range screen in DISPLAY does not change the
    // list.
    QTest::addRow("named: offscreen") << PlatformRequest { "offscreen", ":0.-1", {}, true, false, {} }
                                      << QByteArrayList { "offscreen" } << QByteArray("offscreen");
}

void TestStartupChecks::platformsTried()
{
    QFETCH(PlatformRequest, request);
    QFETCH(QByteArrayList, tried);
    QFETCH(QByteArray, withoutX);
    QCOMPARE(platformsToTry(request), tried);
    const std::optional<QByteArray> others = platformsWithoutX(tried);
    QCOMPARE(others.value_or("none"), withoutX);
}

// takePlatformArguments strips -platform and -display, with one or two dashes. The last occurrence
// wins. An empty value still counts as given. The following argument is taken as the value even if
// it starts with '-'. A trailing option with no value is dropped and leaves the setting unset.
// Longer names such as -platformtheme stay.
void TestStartupChecks::platformArguments_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArrayList>("left");
    QTest::addColumn<QByteArray>("platform"); // "none" where not given
    QTest::addColumn<QByteArray>("display");

    QTest::addRow("none") << QByteArrayList { "quelvara" } << QByteArrayList { "quelvara" } << QByteArray("none")
                          << QByteArray("none");
    QTest::addRow("both, among others") << QByteArrayList { "quelvara", "-reverse", "-platform", "xcb", "-display",
        ":1.-1", "-style", "fusion" } << QByteArrayList { "quelvara", "-reverse", "-style", "fusion" }
                                        << QByteArray("xcb") << QByteArray(":1.-1");
    QTest::addRow("two dashes") << QByteArrayList { "quelvara", "--display", ":2", "--platform", "wayland" }
                                << QByteArrayList { "quelvara" } << QByteArray("wayland") << QByteArray(":2");
    QTest::addRow("the last wins") << QByteArrayList { "quelvara", "-display", ":0", "-display", ":0.-1" }
                                   << QByteArrayList { "quelvara" } << QByteArray("none") << QByteArray(":0.-1");
    QTest::addRow("an empty value") << QByteArrayList { "quelvara", "-platform", "" } << QByteArrayList { "quelvara" }
                                    << QByteArray("") << QByteArray("none");
    QTest::addRow("no value at the end") << QByteArrayList { "quelvara", "-x", "-platform" }
                                         << QByteArrayList { "quelvara", "-x" } << QByteArray("none")
                                         << QByteArray("none");
    QTest::addRow("the value is not read as an option")
        << QByteArrayList { "quelvara", "-platform", "-display", "x" } << QByteArrayList { "quelvara", "x" }
        << QByteArray("-display") << QByteArray("none");
    QTest::addRow("similar names stay") << QByteArrayList { "quelvara", "-platformtheme", "gtk3", "-displayx" }
                                        << QByteArrayList { "quelvara", "-platformtheme", "gtk3", "-displayx" }
                                        << QByteArray("none") << QByteArray("none");
    // -qwindowgeometry, --geometry and -visual are also removed with their values. A final -visual
    // with no value is removed too.
    QTest::addRow("another size, place or visual")
        << QByteArrayList { "quelvara", "-qwindowgeometry", "10000x10000", "-reverse", "--geometry", "10x10-100-100",
               "-visual", "5", "-visual" }
        << QByteArrayList { "quelvara", "-reverse" } << QByteArray("none") << QByteArray("none");
}

void TestStartupChecks::platformArguments()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArrayList, left);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);

    // Pointers go to each QByteArray's own writable buffer, so arguments must outlive the call.
    // The terminating nullptr mirrors main's argv.
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // argc leaves out the nullptr. The function rewrites argc and compacts argv in place, and
    // argv[argc] must again be nullptr afterwards.
    int argc = int(arguments.size());
    const PlatformArguments taken = takePlatformArguments(argc, argv.data());
    QByteArrayList kept;
    for (int i = 0; i < argc; ++i)
        kept << argv[std::size_t(i)];
    QCOMPARE(kept, left);
    QCOMPARE(argv[std::size_t(argc)], nullptr);
    QCOMPARE(taken.platform.value_or("none"), platform);
    QCOMPARE(taken.display.value_or("none"), display);
    // Each option taken off for the window's sake is said, with its value.
    QStringList said;
    // The expected notices follow argument order: each argument containing "geometry", or equal to
    // "-visual". A leading "--" becomes "-" through sliced(1), since each notice starts with the
    // single-dash name and says "is ignored".
    for (const QByteArray& argument : arguments) {
        if (argument.contains("geometry") || argument == "-visual")
            said << QString::fromLatin1(argument.startsWith("--") ? argument.sliced(1) : argument);
    }
    QCOMPARE(taken.ignored.size(), said.size());
    for (qsizetype i = 0; i < said.size(); ++i)
        QVERIFY2(taken.ignored[i].startsWith(said[i]) && taken.ignored[i].contains(u"is ignored"),
            qPrintable(taken.ignored[i]));
}

// platformShowsDialogs is false only for offscreen, minimal and minimalegl among these rows.
// screenDepthProblem refuses X depths below 15. Its message names the depth as "N-bit" and the
// DISPLAY passed in.
void TestStartupChecks::dialogsAndDepth_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("showsDialogs");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("depthRefused");
    QTest::addRow("X, 24 bits") << "xcb" << true << 24 << false;
    QTest::addRow("Wayland, 32 bits") << "wayland" << true << 32 << false;
    QTest::addRow("Windows, 16 bits") << "windows" << true << 16 << false;
    QTest::addRow("X, 15 bits") << "xcb" << true << 15 << false;
    QTest::addRow("X, 14 bits") << "xcb" << true << 14 << true;
    QTest::addRow("X, 8 bits") << "xcb" << true << 8 << true;
    QTest::addRow("X, 1 bit") << "xcb" << true << 1 << true;
    QTest::addRow("offscreen") << "offscreen" << false << 24 << false;
    QTest::addRow("minimal") << "minimal" << false << 32 << false;
    QTest::addRow("minimal EGL") << "minimalegl" << false << 32 << false;
}

void TestStartupChecks::dialogsAndDepth()
{
    QFETCH(QString, platform);
    QFETCH(bool, showsDialogs);
    QFETCH(int, depth);
    QFETCH(bool, depthRefused);
    QCOMPARE(platformShowsDialogs(platform), showsDialogs);
    const std::optional<QString> problem = screenDepthProblem(depth, platform, u":0");
    QCOMPARE(problem.has_value(), depthRefused);
    if (problem)
        QVERIFY2(problem->contains(QStringLiteral("%1-bit").arg(depth)) && problem->contains(u"DISPLAY=:0"),
            qPrintable(*problem));
}

// endsProcessAfterWindow is true for wayland under 6.4.0 and 6.4.2. It is false under 6.5.0, under
// 6.40.1 (so no "6.4" prefix test), and for xcb.
void TestStartupChecks::endsProcessItself_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("runningQt");
    QTest::addColumn<bool>("endsItself");
    QTest::addRow("Wayland under 6.4.2") << "wayland" << QByteArray("6.4.2") << true;
    QTest::addRow("Wayland under 6.4.0") << "wayland" << QByteArray("6.4.0") << true;
    QTest::addRow("Wayland under 6.5.0") << "wayland" << QByteArray("6.5.0") << false;
    QTest::addRow("Wayland under 6.40.1") << "wayland" << QByteArray("6.40.1") << false;
    QTest::addRow("X under 6.4.2") << "xcb" << QByteArray("6.4.2") << false;
}

void TestStartupChecks::endsProcessItself()
{
    QFETCH(QString, platform);
    QFETCH(QByteArray, runningQt);
    QFETCH(bool, endsItself);
    QCOMPARE(endsProcessAfterWindow(platform, runningQt), endsItself);
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object, so no platform plugin
// is loaded. The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(TestStartupChecks)
#include "tst_startupchecks.moc"
