// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tables.h"

#include <QTest>

#include <set>

using namespace quelvara;

Q_DECLARE_METATYPE(ArrowSet)
Q_DECLARE_METATYPE(ArrowId)

class TestTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrowSets_data();
    void arrowSets();
    void entries_data();
    void entries();
    void arrows_data();
    void arrows();
    void chaptersAreLinkedAndDisjoint();
    void namesRoundTrip();
    void otherNamesAreNotFound_data();
    void otherNamesAreNotFound();
};

// Which page shows which arrows is checked click by click in
// tst_navigation; these are the sets the design singles out.
void TestTables::arrowSets_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<ArrowSet>("arrows");
    using enum ArrowId;
    QTest::addRow("Tk2 has a forward and a back arrow") << "Tk2" << ArrowSet { I2, I3 };
    QTest::addRow("Az2 has a forward and a back arrow") << "Az2" << ArrowSet { I6, I7 };
    for (const char* page : { "Vlas", "Hd", "Apl", "ab" })
        QTest::addRow("%s has none", page) << QString::fromLatin1(page) << ArrowSet {};
}

void TestTables::arrowSets()
{
    QFETCH(QString, page);
    QFETCH(ArrowSet, arrows);
    const auto id = pageNamed(page.toStdString());
    QVERIFY(id);
    QVERIFY(arrowSetOf(*id) == arrows);
}

// Captions are compared with their UTF-8 bytes written out, so a source file
// saved in another encoding cannot slip through.
void TestTables::entries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("captionUtf8");
    QTest::addColumn<QString>("opens");
    QTest::addRow("Label1") << "Label1" << QByteArray("Vlastnosti kvapal\xc3\xadn") << "Vlas";
    QTest::addRow("Label2") << "Label2" << QByteArray("Quelvara") << "Hd";
    QTest::addRow("Label3") << "Label3" << QByteArray("Tlak v kvapaline") << "Tk1";
    QTest::addRow("Label4") << "Label4" << QByteArray("Archimedov z\xc3\xa1kon") << "Az1";
    QTest::addRow("Label5") << "Label5" << QByteArray("About ...") << "ab";
    QTest::addRow("Label6 ends the program") << "Label6" << QByteArray("Exit") << "";
    QTest::addRow("Label7") << "Label7"
                            << QByteArray("Aplik\xc3\xa1"
                                          "cia Quelvara...")
                            << "Apl";
}

void TestTables::entries()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, captionUtf8);
    QFETCH(QString, opens);

    const auto id = entryNamed(entry.toStdString());
    QVERIFY(id);
    const std::string_view caption = captionOf(*id);
    QCOMPARE(QByteArray(caption.data(), qsizetype(caption.size())), captionUtf8);

    const EntryAction action = actionOf(*id);
    if (opens.isEmpty()) {
        QVERIFY(std::holds_alternative<EndRequest>(action));
    } else {
        QVERIFY(std::holds_alternative<PageId>(action));
        QCOMPARE(nameOf(std::get<PageId>(action)), opens.toStdString());
    }
}

// Forward hands sit on the right and point right, back hands on the left:
// a right hand leads one page on in its chapter, a left one one page back.
void TestTables::arrows_data()
{
    QTest::addColumn<ArrowId>("arrow");
    for (ArrowId arrow : AllArrows)
        QTest::addRow("%s", nameOf(arrow).data()) << arrow;
}

void TestTables::arrows()
{
    QFETCH(ArrowId, arrow);
    const Side side = sideOf(arrow);
    QCOMPARE(pictureOf(arrow), side == Side::Right ? HandPicture::PointingRight : HandPicture::PointingLeft);
    const int step = pageRow(targetOf(arrow)).placeInChapter - pageRow(arrowRow(arrow).visibleOn).placeInChapter;
    QCOMPARE(step, side == Side::Right ? 1 : -1);
}

// Starting from each page an entry opens, the arrows reach exactly the pages
// of that chapter, and no arrow serves two chapters.
void TestTables::chaptersAreLinkedAndDisjoint()
{
    std::set<ArrowId> arrowsSeen;
    std::set<PageId> pagesSeen;
    for (const PageRow& first : PageTable) {
        if (!first.openedBy)
            continue;
        std::set<PageId> chapter { first.page };
        std::vector<PageId> toVisit { first.page };
        while (!toVisit.empty()) {
            const PageId page = toVisit.back();
            toVisit.pop_back();
            for (ArrowId arrow : AllArrows) {
                if (!arrowSetOf(page).contains(arrow))
                    continue;
                QVERIFY2(arrowsSeen.insert(arrow).second, nameOf(arrow).data());
                if (chapter.insert(targetOf(arrow)).second)
                    toVisit.push_back(targetOf(arrow));
            }
        }
        QCOMPARE(int(chapter.size()), first.chapterLength);
        for (PageId page : chapter) {
            QCOMPARE(pageRow(page).chapterLength, first.chapterLength);
            QVERIFY2(pagesSeen.insert(page).second, nameOf(page).data());
        }
    }
    QCOMPARE(pagesSeen.size(), PageCount);
    QCOMPARE(arrowsSeen.size(), ArrowCount);
}

void TestTables::namesRoundTrip()
{
    for (PageId page : AllPages)
        QCOMPARE(pageNamed(nameOf(page)), std::optional(page));
    for (EntryId entry : AllEntries)
        QCOMPARE(entryNamed(nameOf(entry)), std::optional(entry));
    for (ArrowId arrow : AllArrows)
        QCOMPARE(arrowNamed(nameOf(arrow)), std::optional(arrow));
}

// Near misses of real names, and names of one kind asked for as another.
void TestTables::otherNamesAreNotFound_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("page");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<bool>("arrow");
    // The entry and the arrow one past the last listed, whatever the lists.
    const QStringList pastTheLists { QStringLiteral("Label%1").arg(EntryCount + 1),
        QStringLiteral("I%1").arg(ArrowCount + 1) };
    for (const QString& name : QStringList { "", "Picture1", "Line3", "label3", "LABEL1", "Label0", "I0", "i1", " I1",
                                   "I1 ", "tk1", "Tk0", "AB", "Vlas ", "Image4" }
            + pastTheLists)
        QTest::addRow("\"%s\" names nothing", qPrintable(name)) << name << false << false << false;
    QTest::addRow("Tk1 is only a page") << "Tk1" << true << false << false;
    QTest::addRow("Label6 is only an entry") << "Label6" << false << true << false;
    QTest::addRow("I8 is only an arrow") << "I8" << false << false << true;
}

void TestTables::otherNamesAreNotFound()
{
    QFETCH(QString, name);
    QFETCH(bool, page);
    QFETCH(bool, entry);
    QFETCH(bool, arrow);
    const std::string text = name.toStdString();
    QCOMPARE(pageNamed(text).has_value(), page);
    QCOMPARE(entryNamed(text).has_value(), entry);
    QCOMPARE(arrowNamed(text).has_value(), arrow);
}

QTEST_APPLESS_MAIN(TestTables)
#include "tst_tables.moc"
