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
// the fault it catches.
struct WrongPattern {
    const char* name;
    const char* pattern;
    const char* example;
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
};

} // namespace

class TestPageTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pages_data();
    void pages();
    void wrongPatternsCatchTheirExamples_data();
    void wrongPatternsCatchTheirExamples();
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
    QVERIFY(hunspell.waitForFinished());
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

    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'#'))
            continue;
        for (const WrongPattern& wrong : WrongPatterns) {
            if (page == u"ab" && QLatin1String(wrong.name) == QLatin1String("a decimal point"))
                continue;
            const QRegularExpressionMatch match = QRegularExpression(QString::fromUtf8(wrong.pattern)).match(line);
            QVERIFY2(!match.hasMatch(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(wrong.name), line)));
        }
    }
}

void TestPageTexts::wrongPatternsCatchTheirExamples_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("example");
    for (const WrongPattern& wrong : WrongPatterns)
        QTest::addRow("%s", wrong.name) << QString::fromUtf8(wrong.pattern) << QString::fromUtf8(wrong.example);
}

void TestPageTexts::wrongPatternsCatchTheirExamples()
{
    QFETCH(QString, pattern);
    QFETCH(QString, example);
    const QRegularExpression expression(pattern);
    QVERIFY(expression.isValid());
    QVERIFY(expression.match(example).hasMatch());
}

QTEST_GUILESS_MAIN(TestPageTexts)
#include "tst_pagetexts.moc"
