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

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#endif

namespace quelvara {

namespace {

int fitted(int start, int length, int screenStart, int screenLength)
{
    return std::clamp(start, screenStart, std::max(screenStart, screenStart + screenLength - length));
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

#if QUELVARA_HAVE_XCB
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Maximising along one axis only, which Qt does not report as a window
// state, and full screen: where the window manager has set either, the
// window asks it to take them off again.
void dropStretchedStates(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || QGuiApplication::platformName() != u"xcb" || !window->windowHandle())
        return;
    static const xcb_atom_t state = atomNamed(connection, "_NET_WM_STATE");
    static const xcb_atom_t stretched[] = {
        atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
        atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"),
        atomNamed(connection, "_NET_WM_STATE_FULLSCREEN"),
    };
    const auto id = xcb_window_t(window->winId());
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (!reply)
        return;
    const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    for (int i = 0; i < count && root; ++i) {
        if (std::find(std::begin(stretched), std::end(stretched), held[i]) == std::end(stretched))
            continue;
        // _NET_WM_STATE_REMOVE, from a normal application.
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = state;
        message.data.data32[0] = 0;
        message.data.data32[1] = held[i];
        message.data.data32[3] = 1;
        xcb_send_event(connection, 0, root->root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
    }
    std::free(reply);
    xcb_flush(connection);
}
#else
void dropStretchedStates(QWidget*) { }
#endif

// Window managers that offer maximising or full screen whatever the window
// asks (openbox keeps its button and the title's double-click, and offers
// full screen and maximising along one axis in its menu) are answered by
// putting the window back the way it was.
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
        if (event->type() == QEvent::WindowStateChange && (m_window->windowState() & Stretched)) {
            QMetaObject::invokeMethod(
                m_window, [window = m_window] { window->setWindowState(window->windowState() & ~Stretched); },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize && event->spontaneous()) {
            QMetaObject::invokeMethod(
                m_window, [window = m_window] { dropStretchedStates(window); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static constexpr Qt::WindowStates Stretched = Qt::WindowMaximized | Qt::WindowFullScreen;
    QWidget* m_window;
};

} // namespace

QPoint framePosition(const QRect& client, const QMargins& frame, const QRect& screen)
{
    const QRect whole = client.marginsAdded(frame);
    // Wider than the screen: the right edge, with the menu, Exit and the
    // title bar's close button, stays on it.
    const int left = whole.width() > screen.width()
        ? screen.left() + screen.width() - whole.width()
        : fitted(whole.left(), whole.width(), screen.left(), screen.width());
    return QPoint(left, fitted(whole.top(), whole.height(), screen.top(), screen.height()));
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

std::optional<QString> screenColourProblem(QWidget* window)
{
#if QUELVARA_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || QGuiApplication::platformName() != u"xcb")
        return std::nullopt;
    // The class of each visual is in the setup the server sent at
    // connection: asking costs nothing where the screen is TrueColor.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto classOf = [setup](xcb_visualid_t id) -> int {
        for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
            for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
                for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                     xcb_visualtype_next(&visuals)) {
                    if (visuals.data->visual_id == id)
                        return visuals.data->_class;
                }
            }
        }
        return -1;
    };
    bool allTrueColour = true;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        allTrueColour = allTrueColour && classOf(screens.data->root_visual) == XCB_VISUAL_CLASS_TRUE_COLOR;
    if (allTrueColour)
        return std::nullopt;
    // Another default visual (DirectColor, say): Qt draws in a TrueColor
    // visual of the window's own where there is one, with a colour map of
    // its own, which must be the one shown.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, xcb_window_t(window->winId())), nullptr);
    if (!attributes)
        return std::nullopt;
    const int windowClass = classOf(attributes->visual);
    const xcb_colormap_t colours = attributes->colormap;
    std::free(attributes);
    if (windowClass != XCB_VISUAL_CLASS_TRUE_COLOR) {
        constexpr const char* names[]
            = { "StaticGray", "GrayScale", "StaticColor", "PseudoColor", "TrueColor", "DirectColor" };
        return QStringLiteral("the screen offers the window only a %1 visual (DISPLAY=%2); it needs TrueColor")
            .arg(QString::fromLatin1(windowClass >= 0 && windowClass < 6 ? names[windowClass] : "unknown"),
                qEnvironmentVariable("DISPLAY").left(80));
    }
    xcb_install_colormap(connection, colours);
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
    return std::nullopt;
}

} // namespace quelvara
