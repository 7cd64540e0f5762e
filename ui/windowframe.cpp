#include "windowframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace quelvara {

namespace {

int fitted(int start, int length, int screenStart, int screenLength)
{
    if (length >= screenLength)
        return screenStart;
    return std::clamp(start, screenStart, screenStart + screenLength - length);
}

// Moves the window onto its screen once the window system has framed and
// placed it. Qt learns the frame and the place the window manager chose in
// steps (the exposure, then the move the manager reports), so each step is
// looked at until the whole frame is seen on the screen; each correction is
// a move by what is still off, which comes out the same whichever way the
// manager counts the frame. After that the window is the user's to move.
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
            // Without a frame, there is nothing more to learn.
            if (placed() && m_window->windowHandle()->frameMargins().isNull())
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
        const QPoint target = framePosition(m_window->geometry(), frame, m_screen);
        const QPoint off = target - m_window->frameGeometry().topLeft();
        if (off.isNull() || ++m_moves > MostMoves)
            return true;
        m_window->move(m_window->pos() + off);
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
