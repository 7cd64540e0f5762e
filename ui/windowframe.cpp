// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

#if QUELVARA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace quelvara {

namespace {

int fitted(int start, int length, int screenStart, int screenLength)
{
    if (length >= screenLength)
        return screenStart;
    return std::clamp(start, screenStart, screenStart + screenLength - length);
}

// Where the client area is on the screen. Qt learns it from the window
// manager's notices, and while the manager is still framing and placing a
// new window Qt's figure can be off by the frame; on X the server itself is
// asked.
QPoint clientTopLeft(QWidget* window)
{
#if QUELVARA_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection && QGuiApplication::platformName() == u"xcb") {
        const auto id = xcb_window_t(window->winId());
        xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
        if (geometry) {
            xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
                connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr);
            std::free(geometry);
            if (place) {
                const qreal ratio = window->devicePixelRatioF();
                const QPoint topLeft(qRound(place->dst_x / ratio), qRound(place->dst_y / ratio));
                std::free(place);
                return topLeft;
            }
        }
    }
#endif
    return window->geometry().topLeft();
}

// Moves the window onto its screen once the window system has framed and
// placed it: when it is first exposed, and again after each move the window
// manager reports, until the whole frame is seen on the screen (a few
// attempts at most). After that the window is the user's to move.
class FirstPlacement final : public QObject {
public:
    FirstPlacement(QWidget* window, const QRect& screen)
        : QObject(window)
        , m_window(window)
        , m_screen(screen)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_exposed && m_window->windowHandle()->isExposed()) {
            m_exposed = true;
            if (placed())
                finish();
        } else if (event->type() == QEvent::Move && event->spontaneous() && m_exposed && placed()) {
            finish();
        }
        return false;
    }

private:
    // Whether the frame is where it belongs; if not, moves it there.
    bool placed()
    {
        const QMargins frame = m_window->windowHandle()->frameMargins();
        const QRect client(clientTopLeft(m_window), m_window->size());
        const QPoint off = framePosition(client, frame, m_screen) - client.marginsAdded(frame).topLeft();
        if (off.isNull() || ++m_moves > MostMoves)
            return true;
        m_window->setGeometry(QRect(client.topLeft() + off, client.size()));
        return false;
    }

    void finish()
    {
        m_window->removeEventFilter(this);
        m_window->windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    static constexpr int MostMoves = 4;
    QWidget* m_window;
    QRect m_screen;
    bool m_exposed = false;
    int m_moves = 0;
};

// Window managers that offer maximising whatever the window asks (openbox
// keeps its button and the title's double-click) are answered by putting
// the window back the way it was.
class MaximiseRefusal final : public QObject {
public:
    explicit MaximiseRefusal(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && m_window->isMaximized()) {
            QMetaObject::invokeMethod(
                m_window, [window = m_window] { window->setWindowState(window->windowState() & ~Qt::WindowMaximized); },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

QPoint framePosition(const QRect& client, const QMargins& frame, const QRect& screen)
{
    const QRect whole = client.marginsAdded(frame);
    return QPoint(fitted(whole.left(), whole.width(), screen.left(), screen.width()),
        fitted(whole.top(), whole.height(), screen.top(), screen.height()));
}

void showOnScreen(QWidget* window)
{
    // Without CustomizeWindowHint Qt adds a maximise button to every window.
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowMaximizeButtonHint);
    window->installEventFilter(new MaximiseRefusal(window));

    // On Wayland the compositor alone places windows.
    if (QGuiApplication::platformName() != u"wayland") {
        const QRect designed = window->geometry();
        QScreen* screen = QGuiApplication::screenAt(designed.topLeft());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect free = screen->availableGeometry();
        window->setGeometry(QRect(framePosition(designed, {}, free), designed.size()));
        // The native window exists from here, so its exposure can be watched.
        window->winId();
        auto* placement = new FirstPlacement(window, free);
        window->windowHandle()->installEventFilter(placement);
        window->installEventFilter(placement);
    }
    window->show();
}

} // namespace quelvara
