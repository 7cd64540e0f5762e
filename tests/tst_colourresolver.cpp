// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colourresolver.h"

#include <QTest>

using namespace quelvara;

// Table-driven check of resolveColour: each row of resolve_data pairs a 32-bit word with the
// colour it should give, and resolve runs once per row.
class TestColourResolver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resolve_data();
    void resolve();
};

void TestColourResolver::resolve_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QColor>("colour");
    QTest::addRow("red") << quint32(0x000000FF) << QColor(255, 0, 0);
    QTest::addRow("black") << quint32(0x00000000) << QColor(0, 0, 0);
    // A plain word keeps red in its lowest byte, so 0x00112233 gives red 0x33, green 0x22 and blue
    // 0x11.
    QTest::addRow("bytes are blue, green, red") << quint32(0x00112233) << QColor(0x33, 0x22, 0x11);
    QTest::addRow("white") << quint32(0x00FFFFFF) << QColor(255, 255, 255);
    QTest::addRow("desktop falls back to teal") << quint32(0x80000001) << QColor(0x00, 0x80, 0x80);
    // These two rows pass only if the colour is read from the palette passed in, since they expect
    // exactly the values resolve sets.
    QTest::addRow("highlight text from the palette") << quint32(0x8000000E) << QColor(0x12, 0x34, 0x56);
    QTest::addRow("button text from the palette") << quint32(0x80000012) << QColor(0x65, 0x43, 0x21);
    // An index outside the ones the program uses should give black rather than fail.
    QTest::addRow("an index the program never uses") << quint32(0x80000005) << QColor(0, 0, 0);
}

void TestColourResolver::resolve()
{
    QFETCH(quint32, word);
    QFETCH(QColor, colour);
    // Only the Active group's two roles are set, matching the two palette rows above.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0x65, 0x43, 0x21));
    QCOMPARE(resolveColour(word, palette), colour);
}

// The test builds only colours and a palette, never a window, so no GUI is needed.
QTEST_GUILESS_MAIN(TestColourResolver)
#include "tst_colourresolver.moc"
