// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures on a screen denser than the real size but not twice as dense
// (run with QT_SCALE_FACTOR 1.25, 1.5 and 1.75): the captions are text and
// come from the masks drawn at twice the resolution, scaled down, never from
// the real-size masks scaled up; the pages and the banner are the real-size
// pictures.
#include "imagelibrary.h"
#include "tables.h"

#include <QGuiApplication>
#include <QTest>

using namespace quelvara;

class TestFractionalScale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void captionsComeFromTheDenseMasks();
    void pagesAreTheRealSize();

private:
    std::unique_ptr<ImageLibrary> m_images;
};

void TestFractionalScale::initTestCase()
{
    const qreal density = qApp->devicePixelRatio();
    QVERIFY2(density > 1.0 && density < 2.0, qPrintable(QString::number(density)));
    QString error;
    m_images = ImageLibrary::load(&error);
    QVERIFY2(m_images, qPrintable(error));
}

// The masks the window tints are the generator's dense file, byte for byte.
void TestFractionalScale::captionsComeFromTheDenseMasks()
{
    const QImage& masks = m_images->image(ImageRole::Captions);
    const QImage file(QStringLiteral(QUELVARA_GENERATED_DIR "/captions@2x.bmp"));
    QVERIFY(!file.isNull());
    QCOMPARE(masks.devicePixelRatio(), 2.0);
    QCOMPARE(masks.size(), file.size());
    for (int y = 0; y < file.height(); ++y) {
        for (int x = 0; x < file.width(); ++x) {
            if (masks.pixelIndex(x, y) != file.pixelIndex(x, y))
                QFAIL(qPrintable(
                    QStringLiteral("the caption masks differ from captions@2x.bmp at (%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestFractionalScale::pagesAreTheRealSize()
{
    for (PageId page : AllPages)
        QCOMPARE(m_images->page(page).size(), QSize(405, 253));
    QCOMPARE(m_images->image(ImageRole::Banner).size(), QSize(405, 37));
}

QTEST_MAIN(TestFractionalScale)
#include "tst_fractionalscale.moc"
