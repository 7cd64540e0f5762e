// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as the program builds it, for the widget suites: the menu
// typeface registered and every picture decoded once per run, a controller
// in its start state and a shown window per test, and clicks made of real
// mouse events delivered through the window, so the window system decides
// which control is under the pointer, as on the screen.
#pragma once

#include "handbutton.h"
#include "imagelibrary.h"
#include "mainwindow.h"
#include "menuentry.h"
#include "navigationoracle.h"
#include "pictureview.h"
#include "qtstring.h"
#include "tables.h"

#include <QTest>

#include <memory>

namespace quelvara::testing {

// Every state the transition table reaches, each as the clicks that lead
// there from the start, tagged with the page it shows ("start" first).
struct ClickPath {
    const char* tag;
    QStringList clicks;
};

inline const QList<ClickPath> ReachableStates = [] {
    // The tags' text, kept for the program's run.
    static QList<QByteArray> tags;
    QList<ClickPath> paths;
    const QList<oracle::Reached> reached = oracle::reachableStates();
    for (const oracle::Reached& state : reached)
        tags.append(state.state.page.isEmpty() ? QByteArray("start") : state.state.page.toUtf8());
    for (qsizetype i = 0; i < reached.size(); ++i)
        paths.append({ tags[i].constData(), reached[i].clicks });
    return paths;
}();

// A second window with a controller of its own, shown, for the tests that
// compare what two ways of reaching a state leave on the screen.
struct OwnWindow {
    explicit OwnWindow(const ImageLibrary& images)
        : window(images, controller)
    {
        window.show();
    }
    [[nodiscard]] bool exposed() { return QTest::qWaitForWindowExposed(&window); }

    NavigationController controller;
    MainWindow window;
};

class WindowFixture {
public:
    // From initTestCase.
    void loadPictures()
    {
        QString error;
        m_images = ImageLibrary::load(&error);
        QVERIFY2(m_images, qPrintable(error));
    }

    // From init: a new controller and a new window, shown.
    void openWindow()
    {
        m_window.reset();
        m_controller = std::make_unique<NavigationController>();
        m_window = std::make_unique<MainWindow>(*m_images, *m_controller);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // From cleanup.
    void closeWindow()
    {
        m_window.reset();
        m_controller.reset();
    }

    const ImageLibrary& images() const { return *m_images; }
    MainWindow& window() const { return *m_window; }
    const NavigationController& controller() const { return *m_controller; }

    static QPoint centreOf(const QWidget* widget) { return widget->mapTo(widget->window(), widget->rect().center()); }

    void clickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton) const
    {
        QTest::mouseClick(m_window->windowHandle(), button, {}, point);
    }

    // Clicks the named controls, each of which must be shown.
    void clickNames(const QStringList& names) const { clickNames(*m_window, names); }

    static void clickNames(MainWindow& window, const QStringList& names)
    {
        for (const QString& name : names) {
            auto* control = window.findChild<QWidget*>(name);
            QVERIFY2(control && control->isVisible(), qPrintable(name));
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centreOf(control));
        }
    }

    QImage grab() const { return m_window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private:
    std::unique_ptr<ImageLibrary> m_images;
    std::unique_ptr<NavigationController> m_controller;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace quelvara::testing
