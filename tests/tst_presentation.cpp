// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole run of the program in one process: start-up, a failed picture,
// and the two ways the program ends.
#include "mainwindow.h"
#include "presentation.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace quelvara;

namespace {

// Reads a picture built into the program's resources, or gives nullopt if there is none by that
// name.
std::optional<QByteArray> builtIn(const QString& fileName)
{
    QFile file(QStringLiteral(":/images/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Runs action on the event loop as soon as the presentation's window or its
// fatal message is up.
void whenShown(std::function<void(QWidget*)> action)
{
    // Parented to the application so it outlives this function, and polled every 10 ms while
    // runPresentation runs its event loop.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // A fatal message box is modal, so it is looked for first; otherwise the first visible
        // MainWindow among the top-level widgets is taken.
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<MainWindow*>(widget) && widget->isVisible())
                    shown = widget;
            }
        }
        if (shown) {
            // Scheduling deletion before the action ends the polling once control returns to the
            // event loop.
            timer->deleteLater();
            action(shown);
        }
    });
    timer->start(10);
}

} // namespace

class TestPresentation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void badPictureEndsWithAMessage_data();
    void badPictureEndsWithAMessage();
    void exitEndsWithStatusZero();
    void closingTheWindowEndsWithStatusZero();
    void everyStartBeginsEmpty();
};

void TestPresentation::badPictureEndsWithAMessage_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");
    // Only the first 300 bytes of the built-in page, too short to decode.
    QTest::addRow("truncated page") << "Az2.bmp" << builtIn(QStringLiteral("Az2.bmp"))->left(300)
                                    << "Obrázok Az2.bmp: nedá sa dekódovať";
    QTest::addRow("empty cursor") << "cursor-black.cur" << QByteArray() << "Obrázok cursor-black.cur: je prázdny";
}

void TestPresentation::badPictureEndsWithAMessage()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);

    QString message;
    bool windowShown = false;
    // Closing the main window, if it appears, lets runPresentation return, so a wrong outcome
    // fails the checks below instead of hanging.
    whenShown([&](QWidget* shown) {
        windowShown = qobject_cast<MainWindow*>(shown) != nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            message = box->text();
            box->accept();
        } else {
            shown->close();
        }
    });
    // Replaces only the named picture; every other name still loads the built-in bytes.
    const int status = runPresentation([&](const QString& name) -> std::optional<QByteArray> {
        return name == fileName ? std::optional(bytes) : builtIn(name);
    });
    // A picture that cannot be loaded ends the run with status 1 and never shows the window.
    QCOMPARE(status, 1);
    QVERIFY(!windowShown);
    QVERIFY2(message.startsWith(QStringLiteral("Program Quelvara sa nedá spustiť.")), qPrintable(message));
    QVERIFY2(message.contains(named), qPrintable(message));
}

void TestPresentation::exitEndsWithStatusZero()
{
    whenShown([](QWidget* window) {
        auto* exit = window->findChild<QWidget*>(QStringLiteral("Label6"));
        // Clicks the centre of the widget's geometry, sent as a point on the window.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, exit->geometry().center());
    });
    QCOMPARE(runPresentation(), 0);
}

void TestPresentation::closingTheWindowEndsWithStatusZero()
{
    whenShown([](QWidget* window) {
        auto* chapter = window->findChild<QWidget*>(QStringLiteral("Label4"));
        // A click on Label4 first, then closing the window, must still end the run with status 0.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, chapter->geometry().center());
        window->windowHandle()->close();
    });
    QCOMPARE(runPresentation(), 0);
}

// Nothing is kept between runs: a new start shows the empty page area again.
void TestPresentation::everyStartBeginsEmpty()
{
    bool empty = false;
    whenShown([&](QWidget* window) {
        const auto* main = qobject_cast<MainWindow*>(window);
        // Reads the controller's state: neither a page nor a selected entry may be set at start.
        empty = !main->controller().state().page && !main->controller().state().selectedEntry;
        window->close();
    });
    QCOMPARE(runPresentation(), 0);
    QVERIFY(empty);
}

// Creates a full application object, which the widgets and message boxes need.
QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
