// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The ten pages as the picture generator draws them, held to what a reader
// of a printed textbook page expects: ρ never looks like p, no word is split
// by a gap as wide as a space, and no text runs into a drawing or under a
// hand.
#include "navigationoracle.h"
#include "pagerenderer.h"
#include "qtstring.h"
#include "tables.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMap>
#include <QTest>

using namespace quelvara;
using namespace quelvara::tools;

namespace {

QString loadFamily(const QString& path)
{
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path)).value(0);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A pixel is ink when its brightest channel reaches half of the body
// green's; fainter edge pixels read as background.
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

// Pixels that are ink in one picture and background in the other.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += isInk(a.pixel(x, y)) != isInk(b.pixel(x, y));
    }
    return count;
}

} // namespace

class TestPageRender : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rhoDiffersFromP_data();
    void rhoDiffersFromP();
    void noGapInsideAWordIsAsWideAsASpace_data();
    void noGapInsideAWordIsAsWideAsASpace();
    void textMeetsNoDrawingNorHand_data();
    void textMeetsNoDrawingNorHand();
    void formulaTouchesNoRuleOfItsFrame_data();
    void formulaTouchesNoRuleOfItsFrame();

private:
    QImage render(const QString& source, PageLayout* layout = nullptr, int scale = 1);
    QImage renderPageFile(const QString& page, PageLayout* layout, int scale);

    PageStyle style;
    QHash<QString, QByteArray> drawings;
};

void TestPageRender::initTestCase()
{
    style.fontFamily = loadFamily(QStringLiteral(QUELVARA_PAGE_FONT));
    style.symbolFamily = loadFamily(QStringLiteral(QUELVARA_SYMBOL_FONT));
    QVERIFY(!style.fontFamily.isEmpty());
    QVERIFY(!style.symbolFamily.isEmpty());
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

// The same place on a page with ρ and with p must differ in enough pixels
// that a student copying the formula from the screen sees which is which.
void TestPageRender::rhoDiffersFromP_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<int>("fewestDiffering");

    QTest::addRow("body size") << "$%1$" << 12;
    QTest::addRow("body size in a formula's frame") << "[[ $h·%1·g$ ]]" << 12;
    QTest::addRow("subscript size") << "x_{$%1$}" << 8;
}

void TestPageRender::rhoDiffersFromP()
{
    QFETCH(QString, paragraph);
    QFETCH(int, fewestDiffering);
    const QString page = QStringLiteral("[title T]\n[text 10 10 200]\n");
    const QImage rho = render(page + paragraph.arg(QStringLiteral("\u03C1")));
    const QImage p = render(page + paragraph.arg(QStringLiteral("p")));
    QVERIFY(!rho.isNull() && !p.isNull());
    const int differing = differingPixels(rho, p);
    QVERIFY2(differing >= fewestDiffering, qPrintable(QStringLiteral("only %1 pixels differ").arg(differing)));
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

void TestPageRender::noGapInsideAWordIsAsWideAsASpace_data() { addEveryPageAtBothScales(); }

// Measured on the rendered picture, for the text of each size on the page:
// the widest run of columns without ink above the baseline between two
// letters of a word, against the narrowest such run between two words on
// one line.
void TestPageRender::noGapInsideAWordIsAsWideAsASpace()
{
    QFETCH(QString, page);
    QFETCH(int, scale);
    PageLayout layout;
    const QImage image = renderPageFile(page, &layout, scale);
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
    QFETCH(QString, page);
    QFETCH(int, scale);
    PageLayout layout;
    const QImage image = renderPageFile(page, &layout, scale);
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
