// The menu is drawn with the face built into the program, whatever fonts the
// system has installed: the font Qt picks for an entry has the very tables
// of the bold face kept in the repository.
#include "entrystyle.h"
#include "menutypeface.h"

#include <QFile>
#include <QRawFont>
#include <QTest>

using namespace quelvara;

class TestMenuTypeface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void entriesUseTheBuiltInFace_data();
    void entriesUseTheBuiltInFace();

private:
    QRawFont m_builtIn;
};

void TestMenuTypeface::initTestCase()
{
    QString error;
    QVERIFY2(registerMenuTypeface(&error), qPrintable(error));
    QFile file(QStringLiteral(QUELVARA_BOLD_FONT));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_builtIn = QRawFont(file.readAll(), 12);
    QVERIFY(m_builtIn.isValid());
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

QTEST_MAIN(TestMenuTypeface)
#include "tst_menutypeface.moc"
