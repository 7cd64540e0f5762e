// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The page texts, read from the same sources the page bitmaps are drawn
// from: every word is spelled as the Slovak dictionary has it, symbols are
// real symbols, and the program's own name stays on the About page.
#include "identifiers.h"
#include "pagesource.h"
#include "qtstring.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <array>

using namespace quelvara;

namespace {

QString readSource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSet<QString> allowedWords()
{
    QSet<QString> words;
    const QStringList lines
        = readSource(QStringLiteral(QUELVARA_SOURCE_DIR "/tests/spelling-allowed.txt")).split(u'\n');
    for (const QString& line : lines) {
        if (!line.isEmpty() && !line.startsWith(u'#'))
            words.insert(line.trimmed());
    }
    return words;
}

// Patterns that are wrong in a Slovak physics text, each with an example of
// the fault it catches. Some are looked for only outside the symbols between
// dollar signs, where a single letter is a quantity, not a word.
struct WrongPattern {
    const char* name;
    const char* pattern;
    const char* example;
    bool outsideSymbols { false };
};

constexpr std::array WrongPatterns {
    // Square brackets hold a quantity, [p] = Pa; "[Pa]" would be the unit
    // of the pascal.
    WrongPattern { "a unit in square brackets", "\\[(Pa|N|m|kg|J|W|s)\\]", "[[ [Pa] = N·m^{−2} ]]" },
    WrongPattern { "straight quotes", "[\"']", "sa nazýva \"hladinová plocha\"" },
    WrongPattern { "a hyphen as a dash", "\\s-\\s|\\d-\\d", "h - hĺbka; 1623-1662" },
    // Slovak writes a decimal comma; only the version number on the About
    // page has a full stop.
    WrongPattern { "a decimal point", "\\d\\.\\d", "g = 9.81~m·s^{−2}" },
    // A one-letter preposition or conjunction is bound to the next word with
    // '~' in the source itself, so that no edit of the text can leave it at
    // the end of a line.
    WrongPattern { "a one-letter word before an ordinary space or a line end", "(?<![^\\s(~])[aikosuvzAIKOSUVZ]( |$)",
        "ktorá je v styku s kvapalinou a", true },
    // A symbol stays on the line of the word it names: "sila~$F_{1}$". (A
    // whole relation after a word, "preto $S·h = V$", may start a line.)
    WrongPattern { "a symbol parted from the word before it by an ordinary space", "(\\p{L}|\\*\\*|__) \\$[^$ ~=]*\\$",
        "vzniká __vztlaková~sila__ $F_{vz}$" },
    // A relation in running text is bound with '~' on both sides of its
    // sign, so that no line ends or starts with "=". (In a frame a long
    // relation wraps inside the frame, flush left.)
    WrongPattern { "a relation in running text parted at its sign",
        "^(?!\\[\\[).*\\$[^$]*( [=<>≤≥≠≈]|[=<>≤≥≠≈] )[^$]*\\$", "keďže $V = S·h$, má veľkosť" },
    // Underlining marks the laws and the people; a new term is white.
    WrongPattern { "an underline that marks neither a law nor a name",
        "__(?! )(?!(Pascalov~zákon|Archimedov~zákon|Archimedes|Blaise Pascal|Quelvara 1\\.01)__)[^_]+(?<! )__",
        "určuje __tlak__~$p$:" },
    // Pressure is a quantity of a place; a force acts on a surface.
    WrongPattern { "a pressure on a surface", "\\b[Tt]lak\\p{L}* na (ňu|neho|ne|podstav|plochu|piest)",
        "preto je tlak na ňu väčší" },
    // Inside a frame a comma right after an index reads as a mark on it and
    // runs two relations together; they are joined by a word.
    WrongPattern { "two relations in a frame parted by a comma after an index", "^\\[\\[.*\\}\\$?, \\$",
        "[[ $W_{1} = W_{2}$, $F_{1}·h_{1} = F_{2}·h_{2}$ ]]" },
};

// What of a spoken text a voice would not say as words: anything but
// letters, digits, spaces and the punctuation a voice pauses at.
QString unspoken(const QString& spoken)
{
    static const QRegularExpression other(QStringLiteral("[^\\p{L}\\p{N} \n.,;:?!()\u2013\u201E\u201C-]"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString found;
    for (const QRegularExpressionMatch& match : other.globalMatch(spoken))
        found += match.captured();
    return found;
}

// The line with every symbol between dollar signs taken out.
QString withoutSymbols(const QString& line)
{
    static const QRegularExpression symbols(QStringLiteral("\\$[^$]*\\$"));
    return QString(line).remove(symbols);
}

} // namespace

class TestPageTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pages_data();
    void pages();
    void wrongPatternsCatchTheirExamples_data();
    void wrongPatternsCatchTheirExamples();
    void unspokenSymbolsAreFound();
};

void TestPageTexts::pages_data()
{
    QTest::addColumn<QString>("page");
    for (PageId page : AllPages) {
        const std::string_view name = nameOf(page);
        QTest::addRow("%s", name.data()) << toQString(name);
    }
}

void TestPageTexts::pages()
{
    QFETCH(QString, page);
    const QString text = readSource(QStringLiteral(QUELVARA_SOURCE_DIR "/assets/pages/%1.page").arg(page));
    QVERIFY(!text.isEmpty());
    QString error;
    const auto source = parsePageSource(text, &error);
    QVERIFY2(source, qPrintable(error));
    const QString plain = source->title + u'\n' + plainTextOf(*source);

    QProcess hunspell;
    // The text goes in as UTF-8 whatever the locale: without a locale
    // hunspell would split words at every letter beyond ASCII.
    hunspell.start(QStringLiteral("hunspell"),
        { QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-d"), QStringLiteral("sk_SK"),
            QStringLiteral("-l") });
    QVERIFY2(hunspell.waitForStarted(), "hunspell with the Slovak dictionary (hunspell-sk) is needed");
    hunspell.write(plain.toUtf8());
    hunspell.closeWriteChannel();
    // No limit of its own: on a loaded machine hunspell takes longer than
    // QProcess's 30 s default, and CTest's timeout stops a real hang.
    QVERIFY(hunspell.waitForFinished(-1));
    QCOMPARE(hunspell.exitCode(), 0);
    const QSet<QString> allowed = allowedWords();
    QStringList unknown;
    for (const QString& word : QString::fromUtf8(hunspell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!allowed.contains(word))
            unknown.append(word);
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("not in the dictionary: ") + unknown.join(u", ")));

    // ASCII stand-ins for symbols, F1 for F₁, Fvz for F_vz, m^-2 or m-2 for
    // m⁻², or an asterisk for the multiplication dot. Real scripts read as
    // F₁, F_vz and m⁻² in the plain text.
    static const QRegularExpression standIns(QStringLiteral("\\b[FSWhVp][0-9]|\\bF[a-z]{2}\\b|\\^-|m-[0-9]|\\*"));
    const QRegularExpressionMatch standIn = standIns.match(plain);
    QVERIFY2(!standIn.hasMatch(), qPrintable(standIn.captured()));

    QCOMPARE(plain.contains(QStringLiteral("Quelvara")), page == u"ab");

    // Every symbol the page uses has words in the spoken text.
    const QString notWords = unspoken(spokenTextOf(*source));
    QVERIFY2(notWords.isEmpty(), qPrintable(QStringLiteral("spoken as they stand: ") + notWords));

    static const QRegularExpression header(QStringLiteral("^\\[(title|text|image) "));
    QStringList faults;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'#') || header.match(line).hasMatch())
            continue;
        for (const WrongPattern& wrong : WrongPatterns) {
            if (page == u"ab" && QLatin1String(wrong.name) == QLatin1String("a decimal point"))
                continue;
            const QRegularExpressionMatch match = QRegularExpression(QString::fromUtf8(wrong.pattern))
                                                      .match(wrong.outsideSymbols ? withoutSymbols(line) : line);
            if (match.hasMatch())
                faults.append(QStringLiteral("%1: \"%2\" in: %3")
                                  .arg(QLatin1String(wrong.name), match.captured(), line.trimmed()));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(u'\n' + faults.join(u'\n')));
}

void TestPageTexts::wrongPatternsCatchTheirExamples_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("example");
    for (const WrongPattern& wrong : WrongPatterns) {
        const QString example = QString::fromUtf8(wrong.example);
        QTest::addRow("%s", wrong.name) << QString::fromUtf8(wrong.pattern)
                                        << (wrong.outsideSymbols ? withoutSymbols(example) : example);
    }
}

void TestPageTexts::wrongPatternsCatchTheirExamples()
{
    QFETCH(QString, pattern);
    QFETCH(QString, example);
    const QRegularExpression expression(pattern);
    QVERIFY(expression.isValid());
    QVERIFY(expression.match(example).hasMatch());
}

// What the check on the spoken text must find, and what it must let be.
void TestPageTexts::unspokenSymbolsAreFound()
{
    QCOMPARE(unspoken(QStringLiteral("ef index G > ef index vz; 1 ∝ 2")), QStringLiteral(">∝"));
    QCOMPARE(unspoken(QStringLiteral("h – hĺbka (napríklad 10 m), BY-SA 4.0: „áno“?\nÁno!")), QString());
}

QTEST_GUILESS_MAIN(TestPageTexts)
#include "tst_pagetexts.moc"
