// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation.h"

#include "mainwindow.h"
#include "startupchecks.h"
#include "windowframe.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QWindow>

#include <cstdio>

namespace quelvara {

namespace {

int fail(const QString& what, FailureNotice notice)
{
    const QString chosenBy = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        ? QString()
        : QStringLiteral(" (QT_QPA_PLATFORM=%1)").arg(printable(qEnvironmentVariable("QT_QPA_PLATFORM")));
    std::fprintf(stderr, "quelvara: cannot start on the platform \"%s\"%s: %s\n",
        qUtf8Printable(printable(QGuiApplication::platformName(), 40)), qUtf8Printable(chosenBy),
        qUtf8Printable(printable(what, 300)));
    if (notice == FailureNotice::AlsoDialog) {
#ifdef Q_OS_WIN
        // The message is the one text Qt sets in a font of the system's. A
        // Windows under Wine may have none that Qt can use, and the message
        // would be boxes; it is set in the program's own face.
        const QStringList families = QFontDatabase::applicationFontFamilies(
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/message/" QUELVARA_MESSAGE_FONT_FILE)));
        if (!families.isEmpty()) {
            QFont font = QApplication::font();
            font.setFamilies(families);
            QApplication::setFont(font);
        }
#endif
        QMessageBox::critical(
            nullptr, QStringLiteral("Quelvara"), QStringLiteral("Program Quelvara sa nedá spustiť.\n\n%1.").arg(what));
    }
    return 1;
}

int run(std::unique_ptr<ImageLibrary> images, const QString& error, FailureNotice notice)
{
    if (!images)
        return fail(QStringLiteral("Obrázok %1").arg(error), notice);
    // Qt's minimal platform draws nowhere: the window would never be seen,
    // and the program would wait for ever for a click nobody can make.
    if (QGuiApplication::platformName() == u"minimal")
        return fail(QStringLiteral("na tejto platforme sa okno nikde nezobrazí"), notice);

    NavigationController controller;
    MainWindow window(*images, controller);
    showOnScreen(&window);
    // The platform is there but made no window for it: nothing would ever
    // be shown, and a message box would fare no better.
    if (!window.windowHandle() || !window.windowHandle()->handle()) {
        const QString reason = lastQtWarning();
        return fail(QStringLiteral("the platform made no window (Qt: %1)")
                        .arg(reason.isEmpty() ? QStringLiteral("no reason given") : reason),
            FailureNotice::StandardErrorOnly);
    }
    if (const auto problem = screenColourProblem(&window))
        return fail(*problem, FailureNotice::StandardErrorOnly);
    return QApplication::exec();
}

} // namespace

bool installQtTranslations()
{
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

int runPresentation()
{
    QString error;
    auto images = ImageLibrary::load(&error);
    const FailureNotice notice = platformShowsDialogs(QGuiApplication::platformName())
        ? FailureNotice::AlsoDialog
        : FailureNotice::StandardErrorOnly;
    return run(std::move(images), error, notice);
}

int runPresentation(const ImageLibrary::ByteSource& pictures, FailureNotice notice)
{
    QString error;
    auto images = ImageLibrary::loadFrom(pictures, &error);
    return run(std::move(images), error, notice);
}

} // namespace quelvara
