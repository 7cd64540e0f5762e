// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The web site as the site writer writes it, read as a document: every link
// leads where the hand-written transition table says, each page holds
// exactly the hands shown on it, back before forward, each with its own
// side's picture. The browser test checks the same in Chromium, in minutes;
// this finds a fault of the writer in a second.
#include "navigationoracle.h"
#include "website.h"

#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quelvara;

namespace {

struct Hand {
    QString side; // "left" or "right", as the link's class says
    QString control;
    QString target;
    QString picture;
};

} // namespace

class TestWebSite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void menuLinksLeadWhereTheEntriesDo();
    void eachPageHoldsItsHandsBackBeforeForward_data();
    void eachPageHoldsItsHandsBackBeforeForward();

private:
    QTemporaryDir m_folder;
    QString m_document;
};

void TestWebSite::initTestCase()
{
    QVERIFY(m_folder.isValid());
    tools::writeWebSite({ QStringLiteral(QUELVARA_GENERATED_DIR), QStringLiteral(QUELVARA_SOURCE_DIR "/assets"),
                            m_folder.filePath(QStringLiteral("site")), QStringLiteral("1.01") },
        QGuiApplication::palette());
    QFile index(m_folder.filePath(QStringLiteral("site/index.html")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    m_document = QString::fromUtf8(index.readAll());
    QVERIFY(!m_document.isEmpty());
}

// Each entry's link goes to the page the entry opens; Exit's back to the
// empty start.
void TestWebSite::menuLinksLeadWhereTheEntriesDo()
{
    const int navStart = m_document.indexOf(QStringLiteral("<nav"));
    const int navEnd = m_document.indexOf(QStringLiteral("</nav>"));
    QVERIFY(navStart >= 0 && navEnd > navStart);
    const QString nav = m_document.mid(navStart, navEnd - navStart);
    static const QRegularExpression link(QStringLiteral("<a [^>]*href=\"#([^\"]*)\" data-control=\"([^\"]*)\""));
    QMap<QString, QString> leadsTo;
    for (const QRegularExpressionMatch& match : link.globalMatch(nav))
        leadsTo.insert(match.captured(2), match.captured(1));
    QCOMPARE(leadsTo.size(), oracle::entries().size());
    for (const QString& entry : oracle::entries())
        QCOMPARE(leadsTo.value(entry, QStringLiteral("(no link)")), oracle::rowOf(entry)->page);
}

void TestWebSite::eachPageHoldsItsHandsBackBeforeForward_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("arrows");
    QMap<QString, QStringList> shownOn;
    for (const oracle::Transition& row : oracle::transitions()) {
        if (!row.page.isEmpty())
            shownOn.insert(row.page, row.arrows);
    }
    QVERIFY(!shownOn.isEmpty());
    for (auto it = shownOn.cbegin(); it != shownOn.cend(); ++it)
        QTest::addRow("%s", qPrintable(it.key())) << it.key() << it.value();
}

// The hands in a page's section are the arrows the table shows on it, each
// leading where the table says, in reading order: the back hand on the left
// before the forward hand on the right, each with its side's picture.
void TestWebSite::eachPageHoldsItsHandsBackBeforeForward()
{
    QFETCH(QString, page);
    QFETCH(QStringList, arrows);
    const int start = m_document.indexOf(QStringLiteral("<section id=\"%1\"").arg(page));
    QVERIFY2(start >= 0, "the page has no section");
    const QString section = m_document.mid(start, m_document.indexOf(QStringLiteral("</section>"), start) - start);
    static const QRegularExpression hand(QStringLiteral("<a class=\"hand ([a-z]+)\" [^>]*href=\"#([^\"]*)\" "
                                                        "data-control=\"([^\"]*)\"><img [^>]*src=\"([^\"]*)\\.png\""));
    QList<Hand> hands;
    for (const QRegularExpressionMatch& match : hand.globalMatch(section))
        hands.append({ match.captured(1), match.captured(3), match.captured(2), match.captured(4) });

    QStringList controls;
    for (const Hand& shown : hands) {
        controls.append(shown.control);
        const oracle::Transition* row = oracle::rowOf(shown.control);
        QVERIFY2(row, qPrintable(shown.control));
        QCOMPARE(row->on, page);
        QCOMPARE(shown.target, row->page);
        QVERIFY2(shown.side == u"left" || shown.side == u"right", qPrintable(shown.side));
        QCOMPARE(shown.picture, QStringLiteral("hand-%1").arg(shown.side));
    }
    std::sort(controls.begin(), controls.end());
    QStringList expected = arrows;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(controls, expected);
    if (hands.size() == 2) {
        QCOMPARE(hands[0].side, QStringLiteral("left"));
        QCOMPARE(hands[1].side, QStringLiteral("right"));
    }
}

QTEST_MAIN(TestWebSite)
#include "tst_website.moc"
