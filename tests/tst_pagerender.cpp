// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages as the picture generator draws them, held to what a reader
// of a printed textbook page expects: ρ never looks like p, letters are the
// designed colour and not a darker shade, the text stands out from the black
// page as WCAG AA asks, no word is split by a gap as wide as a space, and no
// text runs into a drawing or under a hand.
#include "navigationoracle.h"
#include "pagerenderer.h"
#include "qtstring.h"
#include "tables.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMap>
#include <QTest>

#include <cmath>

using namespace quelvara;
using namespace quelvara::tools;

namespace {

// The pages' designed colours: green body text, white terms and formulas.
constexpr QRgb DesignedGreen = qRgb(0x00, 0xA0, 0x00);
constexpr QRgb DesignedWhite = qRgb(0xFF, 0xFF, 0xFF);

QString loadFamily(const QString& path)
{
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path)).value(0);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A pixel is ink when its brightest channel reaches a quarter of the
// screen's full brightness; fainter edge pixels read as background.
bool isInk(QRgb pixel) { return std::max({ qRed(pixel), qGreen(pixel), qBlue(pixel) }) >= 0x40; }

// Whether column x holds ink between top and baseline. Only the part above
// the baseline counts, so underlines and descenders join no two words.
bool inkColumn(const QImage& image, int x, int top, int baseline)
{
    for (int y = std::max(top, 0); y < std::min(baseline, image.height()); ++y) {
        if (isInk(image.pixel(x, y)))
            return true;
    }
    return false;
}

struct Ink {
    int first { -1 }; // first and last inked column, -1 when none
    int last { -1 };
    int widestGap { 0 }; // widest run of empty columns between them
};

Ink inkBetween(const QImage& image, const TextLine& line, qreal left, qreal right)
{
    Ink ink;
    const int from = std::max(int(std::floor(left)), 0);
    const int to = std::min(int(std::ceil(right)), image.width());
    for (int x = from; x < to; ++x) {
        if (!inkColumn(image, x, line.top, line.baseline))
            continue;
        if (ink.last >= 0)
            ink.widestGap = std::max(ink.widestGap, x - ink.last - 1);
        if (ink.first < 0)
            ink.first = x;
        ink.last = x;
    }
    return ink;
}

// The narrowest space between two words and the widest gap between the
// letters of one word, among the text of one size.
struct Spacing {
    int narrowestSpace { std::numeric_limits<int>::max() };
    QString narrowestAt;
    int widestInside { -1 };
    QString widestIn;
};

// The ink of one glyph: the pixels that are ink inside the rectangle around
// all of it.
QImage inkOf(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    QImage ink(box.size(), QImage::Format_Mono);
    ink.fill(0);
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x)
            ink.setPixel(x, y, isInk(image.pixel(box.x() + x, box.y() + y)) ? 1 : 0);
    }
    return ink;
}

// How many pixels two glyphs' ink differs by in shape: laid over each other
// at the shift where they agree best, the pixels that are ink in one and not
// the other. Where a glyph merely sits a pixel further along, the shift takes
// that out; what is left is what a reader sees differ.
int shapeDifference(const QImage& a, const QImage& b)
{
    int fewest = std::numeric_limits<int>::max();
    const int reach = 4;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            int differing = 0;
            const QRect both = QRect(QPoint(0, 0), a.size()) | QRect(QPoint(dx, dy), b.size());
            for (int y = both.top(); y <= both.bottom(); ++y) {
                for (int x = both.left(); x <= both.right(); ++x) {
                    const bool inA = a.valid(x, y) && a.pixelIndex(x, y) == 1;
                    const bool inB = b.valid(x - dx, y - dy) && b.pixelIndex(x - dx, y - dy) == 1;
                    differing += inA != inB;
                }
            }
            fewest = std::min(fewest, differing);
        }
    }
    return fewest;
}

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio of
// two luminances, the lighter over the darker, each with the flare 0.05.
double relativeLuminance(QRgb colour)
{
    auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrastRatio(double lighter, double darker) { return (lighter + 0.05) / (darker + 0.05); }

// The ink pixels of body text in the text blocks of a page, green and white
// apart, and how many of each are exactly the designed colour. A pixel is
// ink when the text covers at least half of it; frames' rules are not text.
struct TextInk {
    int green { 0 };
    int fullGreen { 0 };
    double greenLuminance { 0 }; // summed over the green ink pixels
    int white { 0 };
    int fullWhite { 0 };
    double whiteLuminance { 0 };
};

TextInk textInk(const QImage& image, const PageLayout& layout, int scale)
{
    TextInk ink;
    for (const QRect& block : layout.textBlocks) {
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x) {
                const bool rule
                    = std::any_of(layout.formulaFrames.cbegin(), layout.formulaFrames.cend(), [&](const QRect& frame) {
                          return frame.contains(x, y) && !frame.adjusted(scale, scale, -scale, -scale).contains(x, y);
                      });
                const QRgb pixel = image.pixel(x, y);
                if (rule)
                    continue;
                if (qRed(pixel) == 0 && qBlue(pixel) == 0 && qGreen(pixel) * 2 >= qGreen(DesignedGreen)) {
                    ++ink.green;
                    ink.fullGreen += pixel == DesignedGreen;
                    ink.greenLuminance += relativeLuminance(pixel);
                } else if (qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 0x80) {
                    ++ink.white;
                    ink.fullWhite += pixel == DesignedWhite;
                    ink.whiteLuminance += relativeLuminance(pixel);
                }
            }
        }
    }
    return ink;
}

} // namespace

class TestPageRender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rhoDiffersFromP_data();
    void rhoDiffersFromP();
    void stemsAreTheDesignedColour_data();
    void stemsAreTheDesignedColour();
    void textMeetsAaContrast_data();
    void textMeetsAaContrast();
    void indexOneHasAStemOfFullColour_data();
    void indexOneHasAStemOfFullColour();
    void noGapInsideAWordIsAsWideAsASpace_data();
    void noGapInsideAWordIsAsWideAsASpace();
    void textMeetsNoDrawingNorHand_data();
    void textMeetsNoDrawingNorHand();
    void formulaTouchesNoRuleOfItsFrame_data();
    void formulaTouchesNoRuleOfItsFrame();

private:
    QImage render(const QString& source, PageLayout* layout = nullptr, int scale = 1);
    QImage renderPageFile(const QString& page, PageLayout* layout, int scale);
    // The page and scale of the current row of addEveryPageAtBothScales(),
    // drawn.
    struct DrawnRow {
        QString page;
        int scale = 1;
        PageLayout layout;
        QImage image;
    };
    DrawnRow drawRow();

    PageStyle style;
    QHash<QString, QByteArray> drawings;
};

void TestPageRender::initTestCase()
{
    style.fontFamily = loadFamily(QStringLiteral(QUELVARA_PAGE_FONT));
    style.symbolFamily = loadFamily(QStringLiteral(QUELVARA_SYMBOL_FONT));
    style.greekFamily = loadFamily(QStringLiteral(QUELVARA_GREEK_FONT));
    QVERIFY(!style.fontFamily.isEmpty());
    QVERIFY(!style.symbolFamily.isEmpty());
    QVERIFY(!style.greekFamily.isEmpty());
    const QDir folder(QStringLiteral(QUELVARA_SOURCE_DIR "/assets/drawings"));
    for (const QString& name : folder.entryList({ QStringLiteral("*.svg") }))
        drawings.insert(name.chopped(4), readFile(folder.filePath(name)));
}

QImage TestPageRender::render(const QString& source, PageLayout* layout, int scale)
{
    QString error;
    const auto page = parsePageSource(source, &error);
    if (!page) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    PageStyle scaled = style;
    scaled.scale = scale;
    const QImage image = renderPage(*page, drawings, scaled, &error, layout);
    if (image.isNull())
        qWarning("%s", qPrintable(error));
    return image;
}

// The page as the build draws it, from its source in the repository.
QImage TestPageRender::renderPageFile(const QString& page, PageLayout* layout, int scale)
{
    return render(QString::fromUtf8(readFile(QStringLiteral(QUELVARA_SOURCE_DIR "/assets/pages/%1.page").arg(page))),
        layout, scale);
}

TestPageRender::DrawnRow TestPageRender::drawRow()
{
    QFETCH(QString, page);
    QFETCH(int, scale);
    DrawnRow row { page, scale, {}, {} };
    row.image = renderPageFile(page, &row.layout, scale);
    return row;
}

// ρ and p, each alone as in a legend line ("ρ – hustota kvapaliny"), where
// no p stands beside it to compare: their ink at real size must differ in
// shape by whole strokes — ρ's tail bent to the right against p's straight
// stem with its spur, some 16 pixels at body size, more in the larger
// subscript font, nearly half of either glyph's ink — not by the few pixels
// of a narrower bowl, which is all that told a p from a ρ of the same face
// (9 pixels at body size).
void TestPageRender::rhoDiffersFromP_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<int>("fewestDiffering");

    QTest::addRow("body size") << "$%1$" << 16;
    QTest::addRow("body size, white") << "**$%1$**" << 16;
    QTest::addRow("subscript size") << "x_{$%1$}" << 20;
}

void TestPageRender::rhoDiffersFromP()
{
    QFETCH(QString, paragraph);
    QFETCH(int, fewestDiffering);
    const QString page = QStringLiteral("[title T]\n[text 10 10 200]\n>>");
    // Without the x that carries the subscript.
    auto glyph = [&](const QString& symbol) {
        const QImage withX = render(page + paragraph.arg(symbol));
        const QImage x = render(page + paragraph.arg(QString()));
        QImage only = withX;
        for (int y = 0; y < only.height(); ++y) {
            for (int col = 0; col < only.width(); ++col) {
                if (isInk(x.pixel(col, y)))
                    only.setPixel(col, y, qRgb(0, 0, 0));
            }
        }
        return inkOf(only);
    };
    const QImage rho = glyph(QStringLiteral("\u03C1"));
    const QImage p = glyph(QStringLiteral("p"));
    QVERIFY(!rho.isNull() && !p.isNull());
    const int differing = shapeDifference(rho, p);
    if (qEnvironmentVariableIsSet("QUELVARA_SHOW_INK"))
        qInfo("ρ and p differ in %d pixels", differing);
    QVERIFY2(differing >= fewestDiffering,
        qPrintable(QStringLiteral("ρ (%1 × %2) and p (%3 × %4) differ in %5 pixels")
                       .arg(rho.width())
                       .arg(rho.height())
                       .arg(p.width())
                       .arg(p.height())
                       .arg(differing)));
}

// Every page at real size and at twice the resolution, the bitmap a dense
// screen shows.
static void addEveryPageAtBothScales()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("scale");
    for (PageId page : AllPages) {
        QTest::addRow("%s", nameOf(page).data()) << toQString(nameOf(page)) << 1;
        QTest::addRow("%s@2x", nameOf(page).data()) << toQString(nameOf(page)) << 2;
    }
}

void TestPageRender::stemsAreTheDesignedColour_data() { addEveryPageAtBothScales(); }

// Body text is its designed green and white terms #FFFFFF: most ink pixels
// of each, as counted on the page's histogram inside its text blocks, are
// exactly that colour. Only the edges may be shades.
void TestPageRender::stemsAreTheDesignedColour()
{
    const auto [page, scale, layout, image] = drawRow();
    QVERIFY(!image.isNull());
    const TextInk ink = textInk(image, layout, scale);
    QVERIFY(ink.green + ink.white > 0);
    QVERIFY2(ink.fullGreen * 2 > ink.green,
        qPrintable(QStringLiteral("%1 of %2 green ink pixels are %3")
                       .arg(ink.fullGreen)
                       .arg(ink.green)
                       .arg(QColor(DesignedGreen).name())));
    QVERIFY2(ink.white == 0 || ink.fullWhite * 2 > ink.white,
        qPrintable(QStringLiteral("%1 of %2 white ink pixels are #FFFFFF").arg(ink.fullWhite).arg(ink.white)));
    if (qEnvironmentVariableIsSet("QUELVARA_SHOW_INK"))
        qInfo("%s: green %d of %d (%.0f %%), white %d of %d (%.0f %%)", qPrintable(page), ink.fullGreen, ink.green,
            100.0 * ink.fullGreen / std::max(ink.green, 1), ink.fullWhite, ink.white,
            100.0 * ink.fullWhite / std::max(ink.white, 1));
}

void TestPageRender::textMeetsAaContrast_data() { addEveryPageAtBothScales(); }

// WCAG AA asks for 4.5 : 1 between body text and its background. Measured
// on the text as drawn, its smoothed edges included: the mean luminance of
// every ink pixel of each colour against the black page, and the stems, the
// designed colour itself, alone.
void TestPageRender::textMeetsAaContrast()
{
    const auto [page, scale, layout, image] = drawRow();
    QVERIFY(!image.isNull());
    const TextInk ink = textInk(image, layout, scale);
    const double black = relativeLuminance(qRgb(0, 0, 0));
    const double stems = contrastRatio(relativeLuminance(DesignedGreen), black);
    QVERIFY2(stems >= 4.5, qPrintable(QStringLiteral("the green's stems %1 : 1").arg(stems, 0, 'f', 2)));
    const double green = ink.green ? contrastRatio(ink.greenLuminance / ink.green, black) : 21.0;
    const double white = ink.white ? contrastRatio(ink.whiteLuminance / ink.white, black) : 21.0;
    if (qEnvironmentVariableIsSet("QUELVARA_SHOW_INK"))
        qInfo("%s: green ink %.2f : 1 over %d pixels, white %.2f : 1 over %d", qPrintable(page), green, ink.green,
            white, ink.white);
    QVERIFY2(green >= 4.5,
        qPrintable(
            QStringLiteral("the green ink as drawn %1 : 1 over %2 pixels").arg(green, 0, 'f', 2).arg(ink.green)));
    QVERIFY2(white >= 4.5,
        qPrintable(
            QStringLiteral("the white ink as drawn %1 : 1 over %2 pixels").arg(white, 0, 'f', 2).arg(ink.white)));
}

// The index 1 of F₁, S₁, h₁ and W₁ is a single upright stem. After each
// symbol, white or green, the stem is a column of the text's colour itself,
// at least four pixels long at real size, as the stem of a body-size letter
// is: not two columns of grey, each covered about half, beside an F₂ of
// full white.
void TestPageRender::indexOneHasAStemOfFullColour_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("white");
    QTest::addColumn<int>("scale");
    for (const char* symbol : { "F", "S", "h", "W", "V", "p" }) {
        QTest::addRow("%s₁ white", symbol) << QString::fromLatin1(symbol) << true << 1;
        QTest::addRow("%s₁ green", symbol) << QString::fromLatin1(symbol) << false << 1;
    }
    QTest::addRow("F₁ white @2x") << "F" << true << 2;
}

void TestPageRender::indexOneHasAStemOfFullColour()
{
    QFETCH(QString, symbol);
    QFETCH(bool, white);
    QFETCH(int, scale);
    const QString page = QStringLiteral("[title T]\n[text 10 10 200]\n") + (white ? "**" : "") + u'$' + symbol
        + QStringLiteral("%1$") + (white ? "**" : "");
    const QImage withIndex = render(page.arg(QStringLiteral("_{1}")), nullptr, scale);
    const QImage without = render(page.arg(QString()), nullptr, scale);
    QVERIFY(!withIndex.isNull() && !without.isNull());
    const QRgb colour = white ? DesignedWhite : DesignedGreen;
    int longest = 0;
    int inked = 0;
    for (int x = 0; x < withIndex.width(); ++x) {
        int full = 0;
        for (int y = 0; y < withIndex.height(); ++y) {
            const QRgb pixel = withIndex.pixel(x, y);
            if (pixel == without.pixel(x, y) || !isInk(pixel))
                continue;
            ++inked;
            full += pixel == colour;
        }
        longest = std::max(longest, full);
    }
    QVERIFY(inked > 0);
    QVERIFY2(longest >= 4 * scale,
        qPrintable(QStringLiteral("the index's longest column of full colour is %1 px").arg(longest)));
}

void TestPageRender::noGapInsideAWordIsAsWideAsASpace_data() { addEveryPageAtBothScales(); }

// Measured on the rendered picture, for the text of each size on the page:
// the widest run of columns without ink above the baseline between two
// letters of a word, against the narrowest such run between two words on
// one line.
void TestPageRender::noGapInsideAWordIsAsWideAsASpace()
{
    const auto [page, scale, layout, image] = drawRow();
    QVERIFY(!image.isNull());

    QMap<int, Spacing> bySize;
    for (const TextLine& line : layout.lines) {
        Spacing& spacing = bySize[line.fontPixels];
        Ink previous;
        QString previousText;
        for (const TextWord& word : line.words) {
            // Inside a word, only gaps between letters count: a digit, a
            // stop or an index keeps the room its face gives it.
            for (qsizetype start = 0; start < word.text.size();) {
                qsizetype end = start;
                while (end < word.text.size() && word.text[end].isLetter())
                    ++end;
                if (end - start > 1) {
                    const Ink letters = inkBetween(image, line, word.edges[start], word.edges[end]);
                    if (letters.widestGap > spacing.widestInside) {
                        spacing.widestInside = letters.widestGap;
                        spacing.widestIn = word.text;
                    }
                }
                start = end + 1;
            }
            const Ink ink = inkBetween(image, line, word.edges.first(), word.edges.last());
            if (ink.first < 0)
                continue;
            if (previous.last >= 0 && ink.first - previous.last - 1 < spacing.narrowestSpace) {
                spacing.narrowestSpace = ink.first - previous.last - 1;
                spacing.narrowestAt = previousText + u' ' + word.text;
            }
            previous = ink;
            previousText = word.text;
        }
    }
    QVERIFY(!bySize.isEmpty());
    for (auto it = bySize.cbegin(); it != bySize.cend(); ++it) {
        const Spacing& spacing = it.value();
        if (spacing.narrowestAt.isEmpty())
            continue; // no two words on one line at this size
        QVERIFY2(spacing.widestInside < spacing.narrowestSpace,
            qPrintable(
                QStringLiteral("at %1 px text, a %2 px gap inside \"%3\"; the narrowest space is %4 px, in \"%5\"")
                    .arg(it.key())
                    .arg(spacing.widestInside)
                    .arg(spacing.widestIn)
                    .arg(spacing.narrowestSpace)
                    .arg(spacing.narrowestAt)));
    }
}

// Each hand is a 32 × 32 square over a bottom corner of the page: the right
// one forward, the left one back, on the pages where the transition table
// shows them.
void TestPageRender::textMeetsNoDrawingNorHand_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QList<QRect>>("hands");

    const QRect right(376, 224, 32, 32);
    const QRect left(0, 224, 32, 32);
    const QList<oracle::Reached> states = oracle::reachableStates();
    for (PageId page : AllPages) {
        const QString pageName = toQString(nameOf(page));
        const auto shown = std::find_if(
            states.begin(), states.end(), [&](const oracle::Reached& state) { return state.state.page == pageName; });
        QVERIFY2(shown != states.end(), qPrintable(pageName + QStringLiteral(" is not in the transition table")));
        QList<QRect> hands;
        for (const QString& name : shown->state.arrows) {
            const auto arrow = arrowNamed(name.toStdString());
            QVERIFY2(arrow, qPrintable(name));
            hands.append(sideOf(*arrow) == Side::Right ? right : left);
        }
        QTest::addRow("%s", nameOf(page).data()) << pageName << hands;
    }
}

void TestPageRender::textMeetsNoDrawingNorHand()
{
    QFETCH(QString, page);
    QFETCH(QList<QRect>, hands);
    PageLayout layout;
    const QImage image = render(
        QString::fromUtf8(readFile(QStringLiteral(QUELVARA_SOURCE_DIR "/assets/pages/%1.page").arg(page))), &layout);
    QVERIFY(!image.isNull());
    QVERIFY(!layout.textBlocks.isEmpty());
    auto describe = [](const QRect& r) {
        return QStringLiteral("(%1, %2) to (%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    for (const QRect& text : layout.textBlocks) {
        for (const QRect& drawing : layout.images)
            QVERIFY2(!text.intersects(drawing),
                qPrintable(QStringLiteral("text %1 meets a drawing %2").arg(describe(text), describe(drawing))));
        for (const QRect& hand : hands)
            QVERIFY2(!text.intersects(hand),
                qPrintable(QStringLiteral("text %1 meets a hand %2").arg(describe(text), describe(hand))));
    }
}

void TestPageRender::formulaTouchesNoRuleOfItsFrame_data() { addEveryPageAtBothScales(); }

// Inside each formula's frame, the pixel next to the rule is background all
// round: a superscript or a descender never touches the frame.
void TestPageRender::formulaTouchesNoRuleOfItsFrame()
{
    const auto [page, scale, layout, image] = drawRow();
    QVERIFY(!image.isNull());
    for (const QRect& frame : layout.formulaFrames) {
        // The rule is scale pixels wide; the ring just inside it as wide.
        const QRect inner = frame.adjusted(scale, scale, -scale, -scale);
        const QRect free = inner.adjusted(scale, scale, -scale, -scale);
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                if (free.contains(x, y))
                    continue;
                QVERIFY2(!isInk(image.pixel(x, y)),
                    qPrintable(QStringLiteral("ink at (%1, %2), next to the frame from (%3, %4) to (%5, %6)")
                                   .arg(x)
                                   .arg(y)
                                   .arg(frame.left())
                                   .arg(frame.top())
                                   .arg(frame.right())
                                   .arg(frame.bottom())));
            }
        }
    }
}

QTEST_MAIN(TestPageRender)
#include "tst_pagerender.moc"
