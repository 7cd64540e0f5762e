// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The page-source reader, the inline markup and the spoken text, each checked
// against what the page format and the Slovak writing rules say the result
// must be: every expected value below is written out by hand.
#include "pagesource.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace quelvara;

namespace {

// U+00A0, the no-break space. The markup turns '~' and a bound one-letter word's following space
// into it, so expected strings in several tables are built by concatenating this constant.
const QString Nbsp = QStringLiteral("\u00A0");

// One line per block and per paragraph, so a whole parse compares as text.
QString describe(const PageSource& page)
{
    // The first line is the page title, already trimmed by the parser, so it compares against the
    // expected text exactly.
    QStringList lines { QStringLiteral("title ") + page.title };
    for (const PageBlock& block : page.blocks) {
        const QRect& r = block.rect;
        // A text block prints only x, y and width plus its font size, which makes an omitted size
        // show up as size=14. An image block prints its drawing name and all four numbers of its
        // rectangle.
        if (block.kind == PageBlock::Kind::Text)
            lines.append(
                QStringLiteral("[text %1 %2 %3 size=%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(block.fontPixels));
        else
            lines.append(QStringLiteral("[image %1 %2 %3 %4 %5]")
                             .arg(block.drawing)
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height()));
        // Each paragraph is indented two spaces under its block's header line, in source order.
        for (const PageParagraph& paragraph : block.paragraphs) {
            // Flags are written in a fixed order: the kind first, then "centred", then "indented".
            // An indented text paragraph therefore reads "  text indented: Prvý riadok druhý
            // riadok".
            QString flags
                = paragraph.kind == PageParagraph::Kind::Formula ? QStringLiteral("formula") : QStringLiteral("text");
            if (paragraph.centred)
                flags += QStringLiteral(" centred");
            if (paragraph.indented)
                flags += QStringLiteral(" indented");
            // The two-argument arg() fills both placeholders in one pass, so a '%1' inside the
            // markup itself is not substituted again.
            lines.append(QStringLiteral("  %1: %2").arg(flags, paragraph.markup));
        }
    }
    // The lines are joined without a trailing newline, so the expected strings in parses_data end
    // without one.
    return lines.join(u'\n');
}

// A page of one text block holding the given paragraphs.
PageSource pageOf(const QString& paragraphs)
{
    // Every paragraph lands in one text block at 0 0, 200 px wide, under a fixed title.
    QString error;
    const auto page = parsePageSource(QStringLiteral("[title T]\n[text 0 0 200]\n") + paragraphs, &error);
    // A parse failure yields a default-constructed PageSource instead of an empty optional, so
    // spoken() can still run its block count check rather than dereference nothing.
    return page.value_or(PageSource {});
}

// These are the five independent properties of one fragment's character format that the markup
// tests compare. Colour is reduced to white or not white.
struct Look {
    bool sub { false };
    bool super { false };
    bool white { false };
    bool underlined { false };
    bool italic { false };

    QString describe() const
    {
        QStringList parts;
        if (sub)
            parts.append(QStringLiteral("sub"));
        if (super)
            parts.append(QStringLiteral("super"));
        if (white)
            parts.append(QStringLiteral("white"));
        if (underlined)
            parts.append(QStringLiteral("underlined"));
        if (italic)
            parts.append(QStringLiteral("italic"));
        // Set flags join with '+' in declaration order, so a white subscript becomes "sub+white",
        // as the "**F_{vz}**" row expects. With no flag set, the result is "plain".
        return parts.isEmpty() ? QStringLiteral("plain") : parts.join(u'+');
    }
};

// The rich text as runs of text with one look each, "run{look}" joined by
// " | ", read back through Qt's own HTML reader so only the meaning counts.
QString runsOf(const QString& html)
{
    QTextDocument document;
    // The HTML is wrapped in a green div, so text counts as white only where the markup itself
    // sets white.
    document.setHtml(QStringLiteral("<div style=\"color:#008000\">%1</div>").arg(html));
    QStringList runs;
    // Qt starts a new fragment wherever the character format changes. Differences this test
    // ignores can split text whose Look is the same.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            Look look;
            look.sub = format.verticalAlignment() == QTextCharFormat::AlignSubScript;
            look.super = format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
            look.white = format.foreground().color() == QColor(Qt::white);
            look.underlined = format.fontUnderline();
            look.italic = format.fontItalic();
            const QString text = fragment.text();
            // Adjacent fragments with the same look are merged by inserting the new text just
            // before the last run's '{'. For example, "ab{plain}" followed by a plain "cd" becomes
            // "abcd{plain}".
            if (!runs.isEmpty() && runs.last().endsWith(u'{' + look.describe() + u'}')) {
                QString& last = runs.last();
                last.insert(last.lastIndexOf(u'{'), text);
            } else {
                runs.append(text + u'{' + look.describe() + u'}');
            }
        }
    }
    // Runs keep their own leading and trailing spaces. That is why the expected text has two
    // spaces after a bar, as in "vz{sub} |  = V{plain}".
    return runs.join(QStringLiteral(" | "));
}

// toRawText() keeps U+00A0 as it is, while toPlainText() would turn it into an ordinary space.
// Without that, lineBreaks could not see the bindings it checks.
QString rawTextOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toRawText();
}

} // namespace

// Each *_data slot fills the rows that QtTest then feeds, one at a time, to the slot of the same
// name without the suffix.
class TestPageSource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void rejects_data();
    void rejects();
    void markupLooks_data();
    void markupLooks();
    void lineBreaks_data();
    void lineBreaks();
    void dashNeverEndsALine_data();
    void dashNeverEndsALine();
    void plainText_data();
    void plainText();
    void spoken_data();
    void spoken();
    // This slot has no data function, so it runs once, on a page written out in full.
    void spokenWholePage();
};

void TestPageSource::parses_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    // Runs of spaces inside and around a line collapse, and the paragraph's lines join with a
    // single space. The page's first text paragraph is marked indented.
    QTest::addRow("text block with its size and an indented first paragraph")
        << "[title Tlak]\n[text 10 20 385 size=16]\nPrvý riadok\n   druhý   riadok  \n"
        << "title Tlak\n[text 10 20 385 size=16]\n  text indented: Prvý riadok druhý riadok";
    QTest::addRow("text block without size takes the 14 px default")
        << "[title T]\n[text 1 2 3]\nslovo"
        << "title T\n[text 1 2 3 size=14]\n  text indented: slovo";
    QTest::addRow("image block")
        << "[title T]\n[text 0 0 100]\nslovo\n[image cylinder 268 8 126 172]"
        << "title T\n[text 0 0 100 size=14]\n  text indented: slovo\n[image cylinder 268 8 126 172]";
    // Any number of blank lines makes one paragraph break. The paragraph opening the second text
    // block is not indented, because only the page's first plain paragraph is.
    QTest::addRow("blank lines split paragraphs; only the page's first is indented")
        << "[title T]\n[text 0 0 100]\nprvý\n\n\n\ndruhý\nriadok\n\ntretí\n[text 0 50 100]\nštvrtý"
        << "title T\n[text 0 0 100 size=14]\n  text indented: prvý\n  text: druhý riadok\n  text: tretí\n"
           "[text 0 50 100 size=14]\n  text: štvrtý";
    QTest::addRow("the first paragraph is the page's, even after an image")
        << "[title T]\n[image pascal 1 2 3 4]\n[text 0 0 100]\nprvý\n\ndruhý"
        << "title T\n[image pascal 1 2 3 4]\n[text 0 0 100 size=14]\n  text indented: prvý\n  text: druhý";
    // Centred captions are never indented and do not use up the indent. The first plain paragraph,
    // even in a later block, still receives it.
    QTest::addRow("a centred caption leaves the indent to the opening paragraph after it")
        << "[title T]\n[image archimedes 1 2 3 4]\n[text 0 0 100]\n>>Archimedes\n\n>>asi 287\n[text 0 50 100]\nprvý\n\n"
           "druhý"
        << "title T\n[image archimedes 1 2 3 4]\n[text 0 0 100 size=14]\n  text centred: Archimedes\n"
           "  text centred: asi 287\n[text 0 50 100 size=14]\n  text indented: prvý\n  text: druhý";
    // A formula paragraph is always centred and not indented. A centred paragraph after the
    // indented one stays unindented too.
    QTest::addRow("nor does a formula before it")
        << "[title T]\n[text 0 0 100]\n[[ p = F/S ]]\n\nprvý\n[text 0 50 100]\n>>ďalší"
        << "title T\n[text 0 0 100 size=14]\n  formula centred: p = F/S\n  text indented: prvý\n"
           "[text 0 50 100 size=14]\n  text centred: ďalší";
    QTest::addRow("centred paragraph")
        << "[title T]\n[text 0 0 100]\nprvý\n\n>> Blaise Pascal\n\n1623 – 1662"
        << "title T\n[text 0 0 100 size=14]\n  text indented: prvý\n  text centred: Blaise Pascal\n  text: 1623 – 1662";
    QTest::addRow("formula, also over two lines")
        << "[title T]\n[text 0 0 100]\nprvý\n\n[[ p = F/S ]]\n\n[[ W_{1} = W_{2},\nF_{1}·h_{1} = F_{2}·h_{2} ]]"
        << "title T\n[text 0 0 100 size=14]\n  text indented: prvý\n  formula centred: p = F/S\n"
           "  formula centred: W_{1} = W_{2}, F_{1}·h_{1} = F_{2}·h_{2}";
    // The line begins with "[[", so the "[Pa]" after it must not be read as a block header.
    QTest::addRow("a formula with a bracketed unit is not a block header")
        << "[title T]\n[text 0 0 100]\nprvý\n\n[[ [Pa] = N·m^{−2} ]]"
        << "title T\n[text 0 0 100 size=14]\n  text indented: prvý\n  formula centred: [Pa] = N·m^{−2}";
    // Comment lines are dropped wherever they appear, even indented or between two lines of a
    // paragraph. They break nothing: "prvý" and "riadok" still join.
    QTest::addRow("comments are skipped, even inside a paragraph")
        << "# hlavička\n[title T]\n  # odsadená poznámka\n[text 0 0 100]\nprvý\n# medzi riadkami\nriadok"
        << "title T\n[text 0 0 100 size=14]\n  text indented: prvý riadok";
    // CR LF line ends must parse exactly like LF ones, including the blank line between
    // paragraphs.
    QTest::addRow("Windows line ends")
        << "[title T]\r\n[text 0 0 100]\r\nprvý\r\nriadok\r\n\r\ndruhý\r\n"
        << "title T\n[text 0 0 100 size=14]\n  text indented: prvý riadok\n  text: druhý";
    // Only the title's outer spaces are trimmed; commas, the dash and inner spacing stay.
    QTest::addRow("title with commas and a dash, spaces trimmed")
        << "[title   Tlak v kvapaline, 2. časť – sila  ]\n[text 0 0 100]\nx"
        << "title Tlak v kvapaline, 2. časť – sila\n[text 0 0 100 size=14]\n  text indented: x";
}

void TestPageSource::parses()
{
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QString error;
    const auto page = parsePageSource(source, &error);
    // On a failed parse, the parser's own message is printed with the failure.
    QVERIFY2(page, qPrintable(error));
    QCOMPARE(describe(*page), expected);
}

// Every way a source can be wrong, with the line the message must name (0:
// a fault of the whole page, which names no line) and the gist of it.
void TestPageSource::rejects_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("gist");

    QTest::addRow("text too small") << "[title T]\n# poznámka\n\n[text 0 0 100 size=11]\nx" << 4 << "12 px";
    QTest::addRow("size that is no number") << "[title T]\n[text 0 0 100 size=veľa]\nx" << 2 << "size=veľa";
    QTest::addRow("coordinate that is no number")
        << "[title T]\n\n\n[image cylinder 1 2 x 4]" << 4 << "\"x\" is not a whole number";
    // Every malformed header shares the gist "neither", whatever is wrong with it.
    QTest::addRow("text header with too few numbers") << "[title T]\n[text 0 0]" << 2 << "neither";
    QTest::addRow("text header with too many numbers") << "[title T]\n[text 0 0 1 2]" << 2 << "neither";
    QTest::addRow("image without a drawing name") << "[title T]\n[image 1 2 3 4]" << 2 << "neither";
    QTest::addRow("unknown block kind") << "[title T]\n#\n[picture cylinder 1 2 3 4]" << 3 << "neither";
    QTest::addRow("title without a space") << "[title]\n[text 0 0 100]\nx" << 1 << "neither";
    QTest::addRow("text before any block") << "[title T]\n\nslovo" << 3 << "outside a [text";
    QTest::addRow("text after an image block")
        << "[title T]\n[image cylinder 1 2 3 4]\n# poznámka\nslovo" << 4 << "outside a [text";
    // These faults belong to the whole page, so the expected line is 0. An empty source fails the
    // same way as a source with only a title.
    QTest::addRow("no block at all") << "[title T]\n# nič\n" << 0 << "no blocks";
    QTest::addRow("empty source") << "" << 0 << "no blocks";
    QTest::addRow("no title") << "[text 0 0 100]\nslovo" << 0 << "no [title";
}

void TestPageSource::rejects()
{
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(QString, gist);
    QString error;
    QVERIFY(!parsePageSource(source, &error));
    // A fault with a line must begin with "line N: " exactly. A page fault must not begin with
    // "line " at all.
    if (line > 0)
        QVERIFY2(error.startsWith(QStringLiteral("line %1: ").arg(line)), qPrintable(error));
    else
        QVERIFY2(!error.startsWith(QStringLiteral("line ")), qPrintable(error));
    // Only a fragment of the message is fixed, so its wording can change around the gist.
    QVERIFY2(error.contains(gist), qPrintable(error));
}

void TestPageSource::markupLooks_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("runs");

    // The space around "=" belongs to the plain run after the subscript.
    QTest::addRow("subscript") << "F_{vz} = V"
                               << "F{plain} | vz{sub} |  = V{plain}";
    QTest::addRow("superscript") << "N·m^{-2}"
                                 << "N·m{plain} | -2{super}";
    QTest::addRow("subscript then superscript") << "x_{1}^{2}"
                                                << "x{plain} | 1{sub} | 2{super}";
    QTest::addRow("white") << "je **pascal** (Pa)"
                           << "je {plain} | pascal{white} |  (Pa){plain}";
    QTest::addRow("underlined") << "vyjadruje __Pascalov zákon__."
                                << "vyjadruje {plain} | Pascalov zákon{underlined} | .{plain}";
    QTest::addRow("italic") << "objem //V// valca"
                            << "objem {plain} | V{italic} |  valca{plain}";
    // "_{" opens a subscript while "__" opens an underline. The single underscore of F_{1} must
    // not begin underlining the rest.
    QTest::addRow("an underscore of a subscript does not start an underline")
        << "F_{1} je __tlak__"
        << "F{plain} | 1{sub} |  je {plain} | tlak{underlined}";
    QTest::addRow("subscript inside white") << "**F_{vz}**"
                                            << "F{white} | vz{sub+white}";
    QTest::addRow("underlined italic") << "__//h//__"
                                       << "h{underlined+italic}";
    // Inside $…$, letters turn italic while operators and the spaces around them stay upright.
    QTest::addRow("quantity symbols italic, operators upright") << "$p = h·ρ·g$"
                                                                << "p{italic} |  = {plain} | h{italic} | ·{plain} | "
                                                                   "ρ{italic} | ·{plain} | g{italic}";
    // An index inside a symbol is a subscript but not italic: "vz{sub}", not "vz{sub+italic}".
    QTest::addRow("the index of a symbol stays upright") << "$F_{vz} = F_{2}$"
                                                         << "F{italic} | vz{sub} |  = {plain} | F{italic} | 2{sub}";
    QTest::addRow("numbers and units outside symbols stay upright") << "1 Pa = 1 N·m^{−2}"
                                                                    << "1 Pa = 1 N·m{plain} | −2{super}";
    // The tilde appears in the output as U+00A0 at the end of the plain run.
    QTest::addRow("a symbol in running text") << "tlak~$p$, pôsobí"
                                              << "tlak\u00A0{plain} | p{italic} | , pôsobí{plain}";
    // <, & and > must be escaped in the HTML so Qt reads them back as one plain run of text.
    QTest::addRow("characters HTML gives meaning to stay text") << "p < F & h > 0"
                                                                << "p < F & h > 0{plain}";
}

void TestPageSource::markupLooks()
{
    QFETCH(QString, markup);
    QFETCH(QString, runs);
    QCOMPARE(runsOf(markupToHtml(markup)), runs);
}

// Slovak typography never leaves a one-letter preposition or conjunction at
// the end of a line: it is bound to the next word by a non-breaking space, as
// '~' binds any two words.
void TestPageSource::lineBreaks_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("text");

    // For each of the eight one-letter words, the expected string puts U+00A0 in place of the
    // space after it. The space before it stays ordinary.
    for (const char* word : { "a", "i", "k", "o", "s", "u", "v", "z" })
        QTest::addRow("\"%s\" binds to the next word", word)
            << QStringLiteral("slovo %1 slovo").arg(QLatin1String(word))
            << QStringLiteral("slovo %1%2slovo").arg(QLatin1String(word), Nbsp);
    // A capital V at the start of a paragraph binds just like a lowercase one.
    QTest::addRow("capital at the start of a paragraph") << "V hĺbke h"
                                                         << "V" + Nbsp + "hĺbke h";
    // Two bound words in a row each take a no-break space, so "a", "v" and "kvapaline" stay on one
    // line.
    QTest::addRow("two in a row both bind") << "tlak a v kvapaline"
                                            << "tlak a" + Nbsp + "v" + Nbsp + "kvapaline";
    QTest::addRow("after an opening parenthesis") << "sila (v smere hore)"
                                                  << "sila (v" + Nbsp + "smere hore)";
    QTest::addRow("tilde binds any two words") << "obsahom~S a"
                                               << "obsahom" + Nbsp + "S a";
    // A letter joined by '~' counts as a symbol, so S is not the preposition s and the space after
    // it stays breakable.
    QTest::addRow("a letter after a tilde is a symbol, not a preposition") << "obsahom~S vonkajšia"
                                                                           << "obsahom" + Nbsp + "S vonkajšia";
    // h and p are one-letter words outside the bound list, so they keep ordinary spaces.
    QTest::addRow("other one-letter words stay free") << "h je p"
                                                      << "h je p";
    QTest::addRow("two-letter prepositions stay free") << "na povrchu do nádoby"
                                                       << "na povrchu do nádoby";
    // The final "a" of "kvapalinu" is part of that word. Only the separate "a" binds to "sila".
    QTest::addRow("the last letter of a word is no word") << "kvapalinu a sila"
                                                          << "kvapalinu a" + Nbsp + "sila";
}

void TestPageSource::lineBreaks()
{
    QFETCH(QString, markup);
    QFETCH(QString, text);
    QCOMPARE(rawTextOf(markupToHtml(markup)), text);
}

// A legend item "g~–~tiažové zrýchlenie" keeps its symbol, dash and first
// word on one line at any column width, as the tildes ask.
void TestPageSource::dashNeverEndsALine_data()
{
    QTest::addColumn<QString>("markup");

    QTest::addRow("symbol, dash and word") << "kvapaliny, $g$~–~tiažové zrýchlenie.";
    QTest::addRow("two symbols before the dash") << "práce, $S_{1}$, $S_{2}$~–~obsahy plôch piestov";
}

void TestPageSource::dashNeverEndsALine()
{
    QFETCH(QString, markup);
    QTextDocument document;
    document.setHtml(markupToHtml(markup));
    // The test lays out the same paragraph at every integer width from 10 to 299 px, so any break
    // position the tildes permit would appear.
    for (int width = 10; width < 300; ++width) {
        document.setTextWidth(width);
        // Only the first block is examined, because each markup row is a single paragraph.
        const QTextBlock block = document.begin();
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // The line's text is trimmed, so a dash followed by the space at the break still
            // counts as ending the line.
            const QString text = block.text().mid(line.textStart(), line.textLength()).trimmed();
            // 0x2013 is the en dash. It must neither end nor begin a line, which keeps symbol,
            // dash and first word together.
            QVERIFY2(!text.endsWith(QChar(0x2013)), qPrintable(QStringLiteral("at %1 px: %2").arg(width).arg(text)));
            QVERIFY2(!text.startsWith(QChar(0x2013)), qPrintable(QStringLiteral("at %1 px: %2").arg(width).arg(text)));
        }
    }
}

void TestPageSource::plainText_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plain");

    // Digit indices become the Unicode subscript digits. Letter indices have no such form, so they
    // fall back to an underscore.
    QTest::addRow("digit subscripts as subscript digits") << "F_{1}/F_{2}"
                                                          << "F\u2081/F\u2082";
    QTest::addRow("letter subscripts after an underscore") << "F_{vz}"
                                                           << "F_vz";
    // Both U+2212 and a hyphen give the superscript minus U+207B before the superscript digit.
    QTest::addRow("negative power with a minus sign") << "N·m^{\u22122}"
                                                      << "N·m\u207B\u00B2";
    QTest::addRow("negative power with a hyphen") << "kg·m^{-3}"
                                                  << "kg·m\u207B\u00B3";
    QTest::addRow("letter power after a caret") << "x^{n}"
                                                << "x^n";
    QTest::addRow("styles taken out") << "**biele**, __podčiarknuté__ a //šikmé//"
                                      << "biele, podčiarknuté a šikmé";
    QTest::addRow("tilde as a non-breaking space") << "9,81~m"
                                                   << "9,81" + Nbsp + "m";
    // The $ marks disappear, the digits still turn into subscripts, and '~' becomes U+00A0.
    QTest::addRow("symbol marks taken out") << "$F_{1}/F_{2}$ a tlak~$p$"
                                            << "F\u2081/F\u2082 a tlak" + Nbsp + "p";
}

void TestPageSource::plainText()
{
    QFETCH(QString, markup);
    QFETCH(QString, plain);
    QCOMPARE(markupToPlainText(markup), plain);
}

// How a voice must read a paragraph: symbols as Slovak words, indices and
// powers spelled out, unit symbols as words only inside formulas.
void TestPageSource::spoken_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QString>("spoken");

    QTest::addRow("middle dot is times") << "[[ F = p·S ]]"
                                         << "F sa rovná p krát S";
    QTest::addRow("slash is divided by") << "[[ p = F/S ]]"
                                         << "p sa rovná F lomeno S";
    // Inside [[ ]] with no $ marks, a Latin letter is read as written. Only ρ takes its name,
    // "ró".
    QTest::addRow("rho") << "[[ p = h·ρ·g ]]"
                         << "p sa rovná h krát ró krát g";
    QTest::addRow("minus sign") << "[[ F_{vz} = F_{2} − F_{1} ]]"
                                << "F index vz sa rovná F index dva mínus F index jedna";
    // Inside $…$, letters are read by their Slovak names: p as "pé", h as "há". The index G stays
    // as written.
    QTest::addRow("plus and comparisons") << "[[ $p = p_{0} + h·ρ·g$, $F_{G} > F_{vz}$, $a < b$ ]]"
                                          << "pé sa rovná pé index nula plus há krát ró krát gé, ef index G je "
                                             "väčšie ako ef index vz, á je menšie ako bé";
    QTest::addRow("inequalities") << "[[ $a ≤ b$, $c ≥ d$, $e ≠ f$, $g ≈ h$ ]]"
                                  << "á je menšie alebo rovné bé, cé je väčšie alebo rovné dé, é sa nerovná ef, gé "
                                     "sa približne rovná há";
    // "°C" is read as degrees Celsius and a bare "°" as degrees. The $…$ here turns l into "el".
    QTest::addRow("plus or minus, times, percent, degrees") << "$l = 2 ± 1$, 3 × 4, 5 % pri 20 °C, 90°"
                                                            << "el sa rovná 2 plus mínus 1, 3 krát 4, 5 percent pri "
                                                               "20 stupňov Celzia, 90 stupňov";
    QTest::addRow("an address") << "Kontakt: info@quelvara.example"
                                << "Kontakt: info zavináč quelvara.example";
    // The no-break space is read as a space, and the dash stays as a pause instead of becoming
    // "mínus".
    QTest::addRow("a dash is a pause, not a minus") << "h~– hĺbka pod voľným povrchom"
                                                    << "h – hĺbka pod voľným povrchom";
    QTest::addRow("a range keeps its years") << "1623 – 1662"
                                             << "1623 – 1662";
    // The ">>" centring mark is not spoken, and "pred~n.~l." expands to the full phrase.
    QTest::addRow("before our era spelled out") << ">>asi 287 – 212 pred~n.~l."
                                                << "asi 287 – 212 pred naším letopočtom";
    QTest::addRow("before our era mid-sentence") << "v roku 212 pred n. l. zomrel"
                                                 << "v roku 212 pred naším letopočtom zomrel";
    QTest::addRow("letter index read as written") << "sila F_{vz} smeruje nahor"
                                                  << "sila F index vz smeruje nahor";
    QTest::addRow("digit indices and fractions") << "[[ F_{1}/F_{2} = S_{1}/S_{2} ]]"
                                                 << "F index jedna lomeno F index dva sa rovná S index jedna lomeno "
                                                    "S index dva";
    // After "sa rovná", the count and unit move into the dative, and m^{−2} becomes "na meter
    // štvorcový".
    QTest::addRow("one pascal in newtons per square metre")
        << "[[ 1 Pa = 1 N·m^{−2} ]]"
        << "jeden pascal sa rovná jednému newtonu na meter štvorcový";
    QTest::addRow("one unit after equals is in the dative") << "[[ 1 N = 1 Pa·m^{2} ]]"
                                                            << "jeden newton sa rovná jednému pascalu krát meter "
                                                               "na druhú";
    QTest::addRow("symbols by their letters' names") << "[[ $F_{vz} = V·ρ·g$ ]]"
                                                     << "ef index vz sa rovná vé krát ró krát gé";
    // The lone "s" before ~obsahom is a preposition and stays "s". $S$ is a symbol and is read
    // "es", and W is read "dvojité vé".
    QTest::addRow("a symbol before a word is not a preposition")
        << "plochu s~obsahom~$S$ a~je; $V$~je vtedy objem; $W_{1}$, $p_{h}$"
        << "plochu s obsahom es a je; vé je vtedy objem; dvojité vé index jedna, pé index h";
    QTest::addRow("letters outside symbols stay words") << "sila $F$ a tlak $p$ (Pa)"
                                                        << "sila ef a tlak pé (Pa)";
    // A bold number with a full stop opening a paragraph becomes "Po prvé," followed by the
    // heading in lower case.
    QTest::addRow("a numbered paragraph") << "**1. Tlak vyvolaný vonkajšou silou.** Ak"
                                          << "Po prvé, tlak vyvolaný vonkajšou silou. Ak";
    QTest::addRow("a number inside a paragraph stays") << "Na strane 2. Tlak"
                                                       << "Na strane 2. Tlak";
    // "(Pa)" is dropped only right after the name of that same unit. The next two rows keep it
    // after any other word.
    QTest::addRow("a unit's symbol after its name is not read") << "je **pascal** (Pa):"
                                                                << "je pascal:";
    QTest::addRow("a unit's symbol after another word stays") << "tlak (Pa) a sila (N)"
                                                              << "tlak (Pa) a sila (N)";
    QTest::addRow("a unit's symbol after another unit's name stays") << "newton (Pa)"
                                                                     << "newton (Pa)";
    // A hyphen in the power reads the same as the minus sign. The "kg" outside a recognised unit
    // name stays as written.
    QTest::addRow("per cubic metre, the power written with a hyphen") << "[[ kg·m^{-3} ]]"
                                                                      << "kg na meter kubický";
    QTest::addRow("a negative power alone") << "[[ m^{−1} ]]"
                                            << "meter na mínus prvú";
    QTest::addRow("positive powers") << "[[ V = a^{3}, S = a^{2} ]]"
                                     << "V sa rovná a na tretiu, S sa rovná a na druhú";
    // Outside formulas, unit letters stay letters and numbers stay digits.
    QTest::addRow("unit letters in running text stay letters") << "sila 1 N na 1 m"
                                                               << "sila 1 N na 1 m";
    QTest::addRow("styles and tildes are not read") << "**pascal** a __tlak__ na //plochu//~S"
                                                    << "pascal a tlak na plochu S";
    QTest::addRow("no space before a comma after an index") << "F_{1}, F_{2} – sily na piesty; S_{1}."
                                                            << "F index jedna, F index dva – sily na piesty; S index "
                                                               "jedna.";
    QTest::addRow("decimal comma stays inside the number") << "g = 9,81~m"
                                                           << "g sa rovná 9,81 m";
    QTest::addRow("non-breaking space is read as a space") << "9,81\u00A0m"
                                                           << "9,81 m";
}

void TestPageSource::spoken()
{
    QFETCH(QString, paragraph);
    QFETCH(QString, spoken);
    // pageOf() wraps the paragraph in a single text block. The block count check catches a
    // paragraph that failed to parse.
    const PageSource page = pageOf(paragraph);
    QCOMPARE(page.blocks.size(), 1);
    QCOMPARE(spokenTextOf(page), spoken);
}

// A whole small page: the title is not part of the text, images say nothing,
// and each paragraph is one line.
void TestPageSource::spokenWholePage()
{
    // Two text blocks and an image. The first paragraph spans two source lines that must come out
    // as one spoken line.
    const QString source = QStringLiteral("[title Statika kvapalín]\n"
                                          "[text 10 10 385]\n"
                                          "Stav kvapaliny v pokoji\n"
                                          "určuje __tlak__\n"
                                          "\n"
                                          "[[ p = F/S ]]\n"
                                          "[image cylinder 268 8 126 172]\n"
                                          "[text 268 184 104]\n"
                                          ">> **Blaise Pascal**\n"
                                          "\n"
                                          "[[ V = S·h ]]\n");
    QString error;
    const auto page = parsePageSource(source, &error);
    QVERIFY2(page, qPrintable(error));
    // The title and the image contribute nothing, and each paragraph becomes one line joined by
    // '\n' with no trailing newline.
    QCOMPARE(spokenTextOf(*page),
        QStringLiteral("Stav kvapaliny v pokoji určuje tlak\n"
                       "p sa rovná F lomeno S\n"
                       "Blaise Pascal\n"
                       "V sa rovná S krát h"));
    // The plain text has the same line structure but keeps formulas as written, "·" included, with
    // the ">>" and "**" marks removed.
    QCOMPARE(plainTextOf(*page),
        QStringLiteral("Stav kvapaliny v pokoji určuje tlak\n"
                       "p = F/S\n"
                       "Blaise Pascal\n"
                       "V = S·h"));
}

// QTEST_MAIN supplies main(), which runs the private slots in declaration order.
QTEST_MAIN(TestPageSource)
#include "tst_pagesource.moc"
