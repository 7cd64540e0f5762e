// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The menu is drawn in the face built into the program, whatever fonts the
// system has installed. The picture generator draws the captions with the
// bold face kept in the repository (the font Qt picks for an entry has that
// file's very tables), and the window shows them exactly as that text drawn
// straight onto the entry would look: the reference here is drawn with Qt's
// font machinery, as an entry drew its caption before it became a picture.
#include "colourresolver.h"
#include "entrystyle.h"
#include "imagelibrary.h"
#include "mainwindow.h"
#include "menuentry.h"
#include "menutable.h"
#include "menutypeface.h"
#include "qtstring.h"
#include "windowlayout.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <QTest>

#include <map>
#include <memory>

using namespace quelvara;

namespace {

// A palette in which the selected text is not white and Exit's background not
// black, so that a caption tinted or blended wrongly cannot pass for right.
QPalette unusualPalette()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::HighlightedText, QColor(255, 214, 40));
    palette.setColor(QPalette::ButtonText, QColor(24, 52, 140));
    return palette;
}

// What the entry shows, in device pixels at scale.
QImage rendered(QWidget* widget, int scale)
{
    QImage image(widget->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    widget->render(&image);
    return image;
}

// The caption as text in the menu font, drawn as an entry drew it before its
// caption became a picture.
QImage drawnWithTheFace(
    EntryId entry, const EntryStyle& style, const QColor& background, const QColor& colour, int scale)
{
    const QRect label(QPoint(0, 0), layout::pixelRect(layout::entryRow(entry)).size());
    QImage image(label.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.fillRect(label, background);
    painter.setPen(colour);
    painter.setFont(menuFont(style.pointSize));
    painter.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, toQString(captionOf(entry)));
    return image;
}

} // namespace

class TestMenuTypeface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void entriesUseTheBuiltInFace_data();
    void entriesUseTheBuiltInFace();
    void captionsFitTheirLabels_data();
    void captionsFitTheirLabels();
    void captionsAreTheFacePixelForPixel_data();
    void captionsAreTheFacePixelForPixel();

private:
    const ImageLibrary& libraryAt(int scale);

    QRawFont m_builtIn;
    QPalette m_defaultPalette;
    std::map<int, std::unique_ptr<ImageLibrary>> m_libraries;
};

void TestMenuTypeface::initTestCase()
{
    QString error;
    QVERIFY2(registerMenuTypeface(QStringLiteral(QUELVARA_BOLD_FONT), &error), qPrintable(error));
    QFile file(QStringLiteral(QUELVARA_BOLD_FONT));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_builtIn = QRawFont(file.readAll(), 12);
    QVERIFY(m_builtIn.isValid());
    m_defaultPalette = QApplication::palette();
}

const ImageLibrary& TestMenuTypeface::libraryAt(int scale)
{
    std::unique_ptr<ImageLibrary>& library = m_libraries[scale];
    if (!library) {
        QString error;
        library = ImageLibrary::loadFrom(
            [](const QString& fileName) -> std::optional<QByteArray> {
                QFile file(QStringLiteral(":/images/") + fileName);
                if (!file.open(QIODevice::ReadOnly))
                    return std::nullopt;
                return file.readAll();
            },
            &error, scale);
        if (!library)
            qFatal("%s", qPrintable(error));
    }
    return *library;
}

void TestMenuTypeface::entriesUseTheBuiltInFace_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QByteArray>("table");
    for (const EntryStyle& style : { NormalStyle, SelectedStyle }) {
        // "head" tells one font file from another, "glyf" and "hmtx" are the
        // outlines and advances the captions are drawn and laid out with.
        for (const char* table : { "head", "glyf", "hmtx" })
            QTest::addRow("%s at %d pt", table, style.pointSize) << style.pointSize << QByteArray(table);
    }
}

void TestMenuTypeface::entriesUseTheBuiltInFace()
{
    QFETCH(int, pointSize);
    QFETCH(QByteArray, table);
    const QByteArray expected = m_builtIn.fontTable(table.constData());
    QVERIFY(!expected.isEmpty());
    const QRawFont chosen = QRawFont::fromFont(menuFont(pointSize));
    QVERIFY2(chosen.fontTable(table.constData()) == expected,
        qPrintable(QStringLiteral("the entries are drawn with %1 %2").arg(chosen.familyName(), chosen.styleName())));
}

void TestMenuTypeface::captionsFitTheirLabels_data()
{
    QTest::addColumn<EntryId>("entry");
    QTest::addColumn<int>("pointSize");
    for (EntryId entry : AllEntries) {
        for (const EntryStyle& style : { NormalStyle, SelectedStyle })
            QTest::addRow("%s at %d pt", nameOf(entry).data(), style.pointSize) << entry << style.pointSize;
    }
}

// Every caption stays on one line, dots included, with its underline inside
// the label, in both styles: bold, underlined, upright.
void TestMenuTypeface::captionsFitTheirLabels()
{
    QFETCH(EntryId, entry);
    QFETCH(int, pointSize);
    const QFont font = menuFont(pointSize);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Quelvara Sans"));
    QCOMPARE(font.bold(), true);
    QCOMPARE(font.underline(), true);
    QCOMPARE(font.italic(), false);
    const QFontMetrics metrics(font);
    const QRect label = layout::pixelRect(layout::entryRow(entry));
    const QString caption = toQString(captionOf(entry));
    QVERIFY2(metrics.horizontalAdvance(caption) <= label.width(),
        qPrintable(QStringLiteral("%1 px wide").arg(metrics.horizontalAdvance(caption))));
    QVERIFY(metrics.ascent() + metrics.underlinePos() + metrics.lineWidth() <= label.height());
}

void TestMenuTypeface::captionsAreTheFacePixelForPixel_data()
{
    QTest::addColumn<EntryId>("entry");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("unusual");
    for (EntryId entry : AllEntries) {
        for (bool selected : { false, true }) {
            for (int scale : { 1, 2 }) {
                for (bool unusual : { false, true }) {
                    QTest::addRow("%s %s at %dx, %s palette", nameOf(entry).data(), selected ? "selected" : "normal",
                        scale, unusual ? "unusual" : "default")
                        << entry << selected << scale << unusual;
                }
            }
        }
    }
}

// The caption the window shows, and the picture of it in either look, are
// the text drawn in the face: over the entry's background, in the look's
// colour from the palette, at the real and at twice the density.
void TestMenuTypeface::captionsAreTheFacePixelForPixel()
{
    QFETCH(EntryId, entry);
    QFETCH(bool, selected);
    QFETCH(int, scale);
    QFETCH(bool, unusual);
    QApplication::setPalette(unusual ? unusualPalette() : m_defaultPalette);
    const ImageLibrary& images = libraryAt(scale);
    NavigationController controller;
    MainWindow window(images, controller);
    const EntryStyle style = selected ? SelectedStyle : NormalStyle;
    const QColor background = resolveColour(layout::entryRow(entry).background, window.palette());
    const QColor colour = resolveColour(style.textColour, window.palette());
    const QImage expected = drawnWithTheFace(entry, style, background, colour, scale);

    MenuEntry alone(toQString(captionOf(entry)), background, nullptr);
    alone.setGeometry(layout::pixelRect(layout::entryRow(entry)));
    alone.setLook(
        style.pointSize, colour, tintedCaption(images.image(ImageRole::Captions), entry, selected, colour, background));
    QCOMPARE(rendered(&alone, scale), expected);

    // The window's own entry, in the look a click gives it where one does;
    // Exit ends the program instead of taking the selected look.
    if (selected && entry == EntryId::Label6)
        return;
    if (selected)
        window.entry(entry)->click();
    QCOMPARE(window.entry(entry)->pointSize(), style.pointSize);
    QCOMPARE(rendered(window.entry(entry), scale), expected);
}

QTEST_MAIN(TestMenuTypeface)
#include "tst_menutypeface.moc"
