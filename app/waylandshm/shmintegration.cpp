// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// A client-buffer integration for Qt's Wayland platform that offers no GL at
// all. The program draws only with QPainter into shared-memory buffers, which
// Qt's Wayland platform handles without any integration; but Qt 6.4 draws its
// own window decoration (title, minimise, close) only while an integration is
// loaded that says it supports one. Qt's default integration sets up EGL,
// which loads the GL driver and its compiler, some 50 MiB resident that the
// program never uses. This one says yes to the decoration and has nothing
// else: a window asking for GL cannot be made while it is in use.
#include "qtwaylandclientinterfaces.h"

#include <QLibraryInfo>
#include <QVersionNumber>

namespace {

using namespace QtWaylandClient;

class ShmOnlyIntegration final : public QWaylandClientBufferIntegration {
public:
    void initialize(QWaylandDisplay*) override { }
    bool supportsWindowDecoration() const override { return true; }
    QWaylandWindow* createEglWindow(QWindow*) override { return nullptr; }
    QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat&, QPlatformOpenGLContext*) const override
    {
        return nullptr;
    }
};

} // namespace

class QuelvaraShmIntegrationPlugin final : public QWaylandClientBufferIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandClientBufferIntegrationFactoryInterface_iid FILE "shmintegration.json")
public:
    QWaylandClientBufferIntegration* create(const QString&, const QStringList&) override
    {
        // The interfaces above are Qt 6.4.2's private ones; under any other Qt
        // nothing is made, and Qt goes on without an integration.
        if (QLibraryInfo::version() != QVersionNumber(QT_VERSION_MAJOR, QT_VERSION_MINOR, QT_VERSION_PATCH))
            return nullptr;
        return new ShmOnlyIntegration;
    }
};

#include "shmintegration.moc"
