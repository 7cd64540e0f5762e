// Quelvara: the presentation's entry point.
#include "presentation.h"

#include <QApplication>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// While the application object is being made, Qt ends the program with
// abort() when it cannot open the display. Say instead, on one line, what is
// wrong and end with status 1; the first of Qt's warnings from that moment,
// which says why, ends the line. When the application object is made, the
// warnings held back are passed on as Qt would have printed them.
struct HeldWarning {
    QtMsgType type;
    QByteArray category;
    QString message;
};
QList<HeldWarning> heldWarnings;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        heldWarnings.append({ type, QByteArray(context.category), message });
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const QString why = heldWarnings.isEmpty() ? message : heldWarnings.first().message;
    std::fprintf(stderr, "quelvara: cannot open a display to show the window on (DISPLAY=%s): %s\n",
        display ? display : "not set", qUtf8Printable(why.section(u'\n', 0, 0)));
    std::_Exit(1);
}

void passOnHeldWarnings(QtMessageHandler handler)
{
    for (const HeldWarning& warning : std::exchange(heldWarnings, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, warning.category.constData());
        handler(warning.type, context, warning.message);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Without a session bus, the accessibility layer would have D-Bus start
    // one, which writes a file in the home folder and outlives the program.
    // The program writes nothing, so it then goes without a bus.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const QtMessageHandler qtHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    passOnHeldWarnings(qtHandler);
    QApplication::setApplicationName(QStringLiteral("Quelvara"));
    QApplication::setApplicationVersion(QStringLiteral(QUELVARA_VERSION));
    // Desktops match the window to the installed desktop entry, and so to its
    // name and icon, by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quelvara.Quelvara"));
    quelvara::installQtTranslations();
    return quelvara::runPresentation();
}
