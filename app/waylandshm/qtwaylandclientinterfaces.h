// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The two interfaces of Qt's Wayland client that a client-buffer integration
// plugin implements, declared here as Qt 6.4.2 declares them in its private
// headers (hardwareintegration/qwaylandclientbufferintegration_p.h and
// ...plugin_p.h), which Debian does not package. Their layout is Qt's private
// ABI: it is right for Qt 6.4.2 only, and the build and the program both make
// sure nothing else is used with it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWaylandClient/qtwaylandclientglobal.h>

QT_BEGIN_NAMESPACE

class QWindow;
class QPlatformOpenGLContext;
class QSurfaceFormat;

namespace QtWaylandClient {

class QWaylandWindow;
class QWaylandDisplay;

class Q_WAYLANDCLIENT_EXPORT QWaylandClientBufferIntegration {
public:
    QWaylandClientBufferIntegration();
    virtual ~QWaylandClientBufferIntegration();

    virtual void initialize(QWaylandDisplay* display) = 0;

    virtual bool isValid() const { return true; }

    virtual bool supportsThreadedOpenGL() const { return false; }
    virtual bool supportsWindowDecoration() const { return false; }

    virtual QWaylandWindow* createEglWindow(QWindow* window) = 0;
    virtual QPlatformOpenGLContext* createPlatformOpenGLContext(
        const QSurfaceFormat& glFormat, QPlatformOpenGLContext* share) const = 0;

    enum NativeResource { EglDisplay, EglConfig, EglContext };
    virtual void* nativeResource(NativeResource) { return nullptr; }
    virtual void* nativeResourceForContext(NativeResource, QPlatformOpenGLContext*) { return nullptr; }
};

#define QWaylandClientBufferIntegrationFactoryInterface_iid                                                            \
    "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3"

// Its meta-object is Qt's own, in libQt6WaylandClient: this header is kept
// away from moc.
class Q_WAYLANDCLIENT_EXPORT QWaylandClientBufferIntegrationPlugin : public QObject {
    Q_OBJECT
public:
    explicit QWaylandClientBufferIntegrationPlugin(QObject* parent = nullptr);
    ~QWaylandClientBufferIntegrationPlugin() override;

    virtual QWaylandClientBufferIntegration* create(const QString& key, const QStringList& paramList) = 0;
};

} // namespace QtWaylandClient

QT_END_NAMESPACE
