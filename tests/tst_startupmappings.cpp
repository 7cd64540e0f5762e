// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Nothing heavy is loaded to show the window: once its first frame is out,
// the process maps no image plugin it does not need, no SVG module, no font
// file and no font configuration cache. The captions are pictures and the
// pages are decoded later, so neither the font machinery nor a guess at an
// image's format is ever started. Run with no other test in the process.
#include "imagelibrary.h"
#include "mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace quelvara;

class TestStartupMappings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nothingHeavyIsMapped_data();
    void nothingHeavyIsMapped();

private:
    std::unique_ptr<ImageLibrary> m_images;
    NavigationController m_controller;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_mapped;
};

// The window is built and shown as the program does; the files are read
// from /proc/self/maps in the event loop's next turn after its first paint.
void TestStartupMappings::initTestCase()
{
    QString error;
    m_images = ImageLibrary::load(&error);
    QVERIFY2(m_images, qPrintable(error));
    m_window = std::make_unique<MainWindow>(*m_images, m_controller);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    bool read = false;
    QTimer::singleShot(0, [&] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (maps.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : maps.readAll().split('\n')) {
                const qsizetype path = line.indexOf('/');
                if (path >= 0)
                    m_mapped.append(QString::fromLocal8Bit(line.mid(path)));
            }
        }
        read = true;
    });
    QTRY_VERIFY(read);
    m_mapped.removeDuplicates();
    QVERIFY(!m_mapped.isEmpty());
    // The table below can only be trusted if it can find something.
    QVERIFY(m_mapped.filter(QRegularExpression(QStringLiteral("libQt6Widgets"))).size() > 0);
}

void TestStartupMappings::nothingHeavyIsMapped_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("SVG image plugin") << QStringLiteral("/imageformats/libqsvg[^/]*\\.so");
    QTest::newRow("GIF image plugin") << QStringLiteral("/imageformats/libqgif[^/]*\\.so");
    QTest::newRow("JPEG image plugin") << QStringLiteral("/imageformats/libqjpeg[^/]*\\.so");
    QTest::newRow("JPEG library") << QStringLiteral("/libjpeg[^/]*\\.so");
    QTest::newRow("Qt's SVG module") << QStringLiteral("/libQt6Svg[^/]*\\.so");
    QTest::newRow("fontconfig cache") << QStringLiteral("fontconfig/.*\\.cache-\\d+$");
    QTest::newRow("TrueType font file") << QStringLiteral("\\.ttf$");
    QTest::newRow("OpenType font file") << QStringLiteral("\\.otf$");
}

void TestStartupMappings::nothingHeavyIsMapped()
{
    QFETCH(QString, pattern);
    const QStringList found = m_mapped.filter(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestStartupMappings)
#include "tst_startupmappings.moc"
