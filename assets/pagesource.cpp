// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagesource.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <tuple>
#include <utility>

namespace quelvara {

namespace {

struct StyleRule {
    QRegularExpression pattern;
    QString html;
};

const QList<StyleRule>& styleRules()
{
    static const QList<StyleRule> rules {
        { QRegularExpression(QStringLiteral("\\*\\*(.+?)\\*\\*")),
            QStringLiteral("<span style=\"color:#ffffff\">\\1</span>") },
        { QRegularExpression(QStringLiteral("__(.+?)__")), QStringLiteral("<u>\\1</u>") },
        { QRegularExpression(QStringLiteral("//(.+?)//")), QStringLiteral("<i>\\1</i>") },
    };
    return rules;
}

// Replaces every x_{...} and x^{...} through rewrite(text, isSubscript).
// Scripts go first, so the underscore of "_{" is never taken for the start
// of an underline.
template<typename Rewrite> QString rewriteScripts(const QString& text, Rewrite rewrite)
{
    static const QRegularExpression script(QStringLiteral("([_^])\\{([^}]*)\\}"));
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& match : script.globalMatch(text)) {
        result += text.mid(last, match.capturedStart() - last);
        result += rewrite(match.captured(2), match.captured(1) == u"_");
        last = match.capturedEnd();
    }
    return result + text.mid(last);
}

// Quantity symbols are written between dollar signs: $p$, $F_{vz} = V·ρ·g$.
// Inside, every letter outside a script's braces is a symbol; digits,
// operators and the scripts stay upright. Each run of symbol letters is
// framed by open and close, which are not touched by HTML escaping.
QString markSymbols(const QString& text, const QString& open, const QString& close)
{
    static const QRegularExpression span(QStringLiteral("\\$([^$]*)\\$"));
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& match : span.globalMatch(text)) {
        result += text.mid(last, match.capturedStart() - last);
        int depth = 0;
        bool inSymbol = false;
        for (QChar c : match.capturedView(1)) {
            if (c == u'{')
                ++depth;
            else if (c == u'}')
                --depth;
            const bool symbol = depth == 0 && c.isLetter();
            if (symbol != inSymbol)
                result += symbol ? open : close;
            inSymbol = symbol;
            result += c;
        }
        if (inSymbol)
            result += close;
        last = match.capturedEnd();
    }
    return result + text.mid(last);
}

QString withoutSymbolMarks(const QString& text) { return markSymbols(text, QString(), QString()); }

// Sub- and superscripts in plain text: digits and signs as their Unicode
// forms (F₁, m⁻²), anything else after an underscore or caret (F_vz).
QString plainScript(const QString& text, bool subscript)
{
    static const QString plain = QStringLiteral("0123456789-\u2212+");
    static const QString lowered
        = QStringLiteral("\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089\u208B\u208B\u208A");
    static const QString raised
        = QStringLiteral("\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079\u207B\u207B\u207A");
    QString result;
    for (QChar c : text) {
        const qsizetype at = plain.indexOf(c);
        if (at < 0)
            return (subscript ? QStringLiteral("_") : QStringLiteral("^")) + text;
        result += (subscript ? lowered : raised)[at];
    }
    return result;
}

std::optional<PageBlock> parseHeader(const QString& header, QString* what)
{
    const QStringList words = header.mid(1, header.size() - 2).split(u' ', Qt::SkipEmptyParts);
    const QString neither = QStringLiteral("\"%1\" is neither [text X Y WIDTH] nor [image NAME X Y W H]").arg(header);
    if (words.isEmpty() || (words[0] != u"text" && words[0] != u"image")) {
        *what = neither;
        return std::nullopt;
    }
    PageBlock block;
    QList<int> numbers;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i].startsWith(QStringLiteral("size="))) {
            bool ok = false;
            block.fontPixels = words[i].mid(5).toInt(&ok);
            if (!ok || block.fontPixels < 12) {
                *what = QStringLiteral("\"%1\": text is never smaller than 12 px").arg(words[i]);
                return std::nullopt;
            }
            continue;
        }
        if (block.drawing.isEmpty() && words[0] == u"image" && i == 1) {
            block.drawing = words[i];
            continue;
        }
        bool ok = false;
        numbers.append(words[i].toInt(&ok));
        if (!ok) {
            *what = QStringLiteral("\"%1\" is not a whole number").arg(words[i]);
            return std::nullopt;
        }
    }
    if (words[0] == u"text" && numbers.size() == 3) {
        block.kind = PageBlock::Kind::Text;
        block.rect = QRect(numbers[0], numbers[1], numbers[2], 0);
        return block;
    }
    if (words[0] == u"image" && numbers.size() == 4 && !block.drawing.isEmpty()) {
        block.kind = PageBlock::Kind::Image;
        block.rect = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
        return block;
    }
    *what = neither;
    return std::nullopt;
}

PageParagraph paragraphFrom(const QStringList& lines)
{
    PageParagraph paragraph;
    QString text = lines.join(u' ').simplified();
    if (text.startsWith(QStringLiteral("[[")) && text.endsWith(QStringLiteral("]]"))) {
        paragraph.kind = PageParagraph::Kind::Formula;
        paragraph.centred = true;
        text = text.mid(2, text.size() - 4).trimmed();
    } else if (text.startsWith(QStringLiteral(">>"))) {
        paragraph.centred = true;
        text = text.mid(2).trimmed();
    }
    paragraph.markup = text;
    return paragraph;
}

} // namespace

std::optional<PageSource> parsePageSource(const QString& text, QString* error)
{
    PageSource page;
    QStringList pending;
    auto flush = [&] {
        if (!pending.isEmpty() && !page.blocks.isEmpty())
            page.blocks.last().paragraphs.append(paragraphFrom(pending));
        pending.clear();
    };

    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(u'#'))
            continue;
        if (line.isEmpty()) {
            flush();
            continue;
        }
        if (line.startsWith(QStringLiteral("[title ")) && line.endsWith(u']')) {
            page.title = line.mid(7, line.size() - 8).trimmed();
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']') && !line.startsWith(QStringLiteral("[["))) {
            flush();
            QString what;
            const auto block = parseHeader(line, &what);
            if (!block) {
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(what);
                return std::nullopt;
            }
            page.blocks.append(*block);
            continue;
        }
        if (page.blocks.isEmpty() || page.blocks.last().kind != PageBlock::Kind::Text) {
            *error = QStringLiteral("line %1: text outside a [text ...] block").arg(i + 1);
            return std::nullopt;
        }
        pending.append(line);
    }
    flush();

    // The opening paragraph is the page's first one set flush: a centred
    // caption or a formula before it does not take its indent.
    [&] {
        for (PageBlock& block : page.blocks) {
            for (PageParagraph& paragraph : block.paragraphs) {
                if (!paragraph.centred) {
                    paragraph.indented = true;
                    return;
                }
            }
        }
    }();
    if (page.blocks.isEmpty()) {
        *error = QStringLiteral("the page has no blocks");
        return std::nullopt;
    }
    if (page.title.isEmpty()) {
        *error = QStringLiteral("the page has no [title ...]");
        return std::nullopt;
    }
    return page;
}

QString markupToHtml(const QString& markup)
{
    // Private-use characters stand for the symbol tags until the text is
    // escaped.
    const QChar open(0xE000);
    const QChar close(0xE001);
    QString html = markSymbols(markup, open, close).toHtmlEscaped();
    html.replace(open, QStringLiteral("<var>"));
    html.replace(close, QStringLiteral("</var>"));
    // Greek letters have a face of their own (class "greek"): the pages'
    // italic ρ must not look like their italic p.
    static const QRegularExpression greek(QStringLiteral("([\\x{0370}-\\x{03FF}]+)"));
    html.replace(greek, QStringLiteral("<span class=\"greek\">\\1</span>"));
    html = rewriteScripts(html, [](const QString& text, bool subscript) {
        return subscript ? QStringLiteral("<sub>%1</sub>").arg(text) : QStringLiteral("<sup>%1</sup>").arg(text);
    });
    for (const StyleRule& rule : styleRules())
        html.replace(rule.pattern, rule.html);
    // A one-letter preposition or conjunction never ends a line, also when it
    // follows another one ("a v kvapaline") or an opening parenthesis. After
    // a '~' a single letter is a symbol bound to the word before it
    // ("obsahom~S"), not a preposition.
    static const QRegularExpression oneLetterWord(QStringLiteral("(?<![^\\s(])([aikosuvzAIKOSUVZ]) "));
    html.replace(oneLetterWord, QStringLiteral("\\1~"));
    html.replace(u'~', QChar(0x00A0));
    // Line breaking may still break after a dash even before a non-breaking
    // space; a word joiner keeps "h~–~hĺbka" whole.
    html.replace(QStringLiteral("\u2013\u00A0"), QStringLiteral("\u2013\u2060\u00A0"));
    return html;
}

QString markupToPlainText(const QString& markup)
{
    QString plain = rewriteScripts(withoutSymbolMarks(markup), plainScript);
    for (const StyleRule& rule : styleRules())
        plain.replace(rule.pattern, QStringLiteral("\\1"));
    plain.replace(u'~', QChar(0x00A0));
    return plain;
}

QString plainTextOf(const PageSource& page)
{
    QStringList paragraphs;
    for (const PageBlock& block : page.blocks) {
        for (const PageParagraph& paragraph : block.paragraphs)
            paragraphs.append(markupToPlainText(paragraph.markup));
    }
    return paragraphs.join(u'\n');
}

namespace {

QString spokenNumber(const QString& digits)
{
    static const QStringList words { QStringLiteral("nula"), QStringLiteral("jedna"), QStringLiteral("dva"),
        QStringLiteral("tri"), QStringLiteral("štyri"), QStringLiteral("päť"), QStringLiteral("šesť"),
        QStringLiteral("sedem"), QStringLiteral("osem"), QStringLiteral("deväť") };
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok && value >= 0 && value < 10 ? words[value] : digits;
}

// Powers as Slovak reads them: m^{−2} is "meter na mínus druhú".
QString spokenPower(const QString& exponent)
{
    static const QStringList ordinals { QString(), QStringLiteral("prvú"), QStringLiteral("druhú"),
        QStringLiteral("tretiu") };
    QString text = exponent;
    const bool negative = text.startsWith(QChar(0x2212)) || text.startsWith(u'-');
    if (negative)
        text = text.mid(1);
    bool ok = false;
    const int value = text.toInt(&ok);
    const QString power = ok && value > 0 && value < ordinals.size() ? ordinals[value] : text;
    return QStringLiteral(" na ") + (negative ? QStringLiteral("mínus ") : QString()) + power;
}

// A Latin letter's Slovak name, as a teacher reads a symbol aloud: "p = F/S"
// is "pé sa rovná ef lomeno es". Empty for any other character.
QString letterName(QChar letter)
{
    static const QStringList names { QStringLiteral("á"), QStringLiteral("bé"), QStringLiteral("cé"),
        QStringLiteral("dé"), QStringLiteral("é"), QStringLiteral("ef"), QStringLiteral("gé"), QStringLiteral("há"),
        QStringLiteral("í"), QStringLiteral("jé"), QStringLiteral("ká"), QStringLiteral("el"), QStringLiteral("em"),
        QStringLiteral("en"), QStringLiteral("ó"), QStringLiteral("pé"), QStringLiteral("kvé"), QStringLiteral("er"),
        QStringLiteral("es"), QStringLiteral("té"), QStringLiteral("ú"), QStringLiteral("vé"),
        QStringLiteral("dvojité vé"), QStringLiteral("iks"), QStringLiteral("ypsilon"), QStringLiteral("zet") };
    const char16_t lower = letter.toLower().unicode();
    return lower >= u'a' && lower <= u'z' ? names[lower - u'a'] : QString();
}

// Quantity symbols said by their letters' names: a voice reads a lone S or V
// before a word as the preposition "s" or "v" and runs it into that word.
// Greek letters are left to the symbol table below.
QString withSymbolsNamed(const QString& markup)
{
    const QChar open(0xE000);
    const QChar close(0xE001);
    QString text;
    bool inSymbol = false;
    bool letterBefore = false;
    for (QChar c : markSymbols(markup, open, close)) {
        if (c == open || c == close) {
            inSymbol = c == open;
            letterBefore = false;
            continue;
        }
        const QString name = inSymbol ? letterName(c) : QString();
        if (name.isEmpty()) {
            text += c;
            continue;
        }
        text += (letterBefore ? QStringLiteral(" ") : QString()) + name;
        letterBefore = true;
    }
    return text;
}

// A paragraph numbered "1. …" is said "Po prvé, …": "jeden. Tlak" would be
// heard as "jeden tlak".
QString withNumberSpoken(const QString& text)
{
    static const QStringList ordinals { QStringLiteral("Po prvé"), QStringLiteral("Po druhé"),
        QStringLiteral("Po tretie") };
    static const QRegularExpression numbered(
        QStringLiteral("^([1-3])\\. (\\p{Lu})"), QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = numbered.match(text);
    if (!match.hasMatch())
        return text;
    return ordinals[match.captured(1).toInt() - 1] + QStringLiteral(", ") + match.captured(2).toLower()
        + text.mid(match.capturedEnd());
}

QString spokenParagraph(const PageParagraph& paragraph)
{
    QString text = rewriteScripts(withSymbolsNamed(paragraph.markup), [](const QString& script, bool subscript) {
        return subscript ? QString(QStringLiteral(" index ") + spokenNumber(script) + u' ')
                         : QString(spokenPower(script) + u' ');
    });
    for (const StyleRule& rule : styleRules())
        text.replace(rule.pattern, QStringLiteral("\\1"));
    text.replace(u'~', u' ');

    // Symbols a voice would skip or misread, as words.
    static const QList<std::pair<QString, QString>> symbols {
        { QStringLiteral("\u00B7"), QStringLiteral(" krát ") },
        { QStringLiteral("="), QStringLiteral(" sa rovná ") },
        { QStringLiteral("/"), QStringLiteral(" lomeno ") },
        { QStringLiteral("\u2212"), QStringLiteral(" mínus ") },
        { QStringLiteral("\u00B1"), QStringLiteral(" plus mínus ") },
        { QStringLiteral("+"), QStringLiteral(" plus ") },
        { QStringLiteral("\u00D7"), QStringLiteral(" krát ") },
        { QStringLiteral("\u2264"), QStringLiteral(" je menšie alebo rovné ") },
        { QStringLiteral("\u2265"), QStringLiteral(" je väčšie alebo rovné ") },
        { QStringLiteral("<"), QStringLiteral(" je menšie ako ") },
        { QStringLiteral(">"), QStringLiteral(" je väčšie ako ") },
        { QStringLiteral("\u2260"), QStringLiteral(" sa nerovná ") },
        { QStringLiteral("\u2248"), QStringLiteral(" sa približne rovná ") },
        { QStringLiteral("%"), QStringLiteral(" percent") },
        { QStringLiteral("\u00B0C"), QStringLiteral(" stupňov Celzia") },
        { QStringLiteral("\u00B0"), QStringLiteral(" stupňov") },
        { QStringLiteral("@"), QStringLiteral(" zavináč ") },
        { QStringLiteral("\u03C1"), QStringLiteral("ró") },
    };
    for (const auto& [symbol, words] : symbols)
        text.replace(symbol, words);
    // Each unit's patterns are compiled once: compiling them for every
    // paragraph took most of the time a page's text took to read.
    struct Unit {
        QString name;
        QString dative; // what one unit equals: "sa rovná jednému newtonu"
        // The symbol standing alone, the symbol in parentheses after the
        // name, and "equals one" before the name.
        QRegularExpression alone;
        QRegularExpression afterName;
        QRegularExpression equalsOne;
    };
    static const QList<Unit> units = [] {
        const auto unicode = QRegularExpression::UseUnicodePropertiesOption;
        QList<Unit> all;
        for (const auto& [symbol, name, dative] :
            { std::tuple { QStringLiteral("Pa"), QStringLiteral("pascal"), QStringLiteral("pascalu") },
                std::tuple { QStringLiteral("N"), QStringLiteral("newton"), QStringLiteral("newtonu") },
                std::tuple { QStringLiteral("m"), QStringLiteral("meter"), QStringLiteral("metru") } })
            all.append({ name, dative, QRegularExpression(QStringLiteral("\\b%1\\b").arg(symbol), unicode),
                QRegularExpression(QStringLiteral("\\b%1 *\\(%2\\)").arg(name, symbol), unicode),
                QRegularExpression(QStringLiteral("sa rovná +1 +%1\\b").arg(name), unicode) });
        return all;
    }();
    if (paragraph.kind == PageParagraph::Kind::Formula) {
        // Unit symbols stand alone only in formulas. A unit times a negative
        // power of the metre is said per square or cubic metre, as N·m⁻² is
        // "newton na meter štvorcový".
        for (const Unit& unit : units)
            text.replace(unit.alone, unit.name);
        const auto unicode = QRegularExpression::UseUnicodePropertiesOption;
        static const std::array<std::pair<QRegularExpression, QString>, 2> perMetre {
            std::pair { QRegularExpression(QStringLiteral("krát +meter +na +mínus +druhú"), unicode),
                QStringLiteral("na meter štvorcový") },
            std::pair { QRegularExpression(QStringLiteral("krát +meter +na +mínus +tretiu"), unicode),
                QStringLiteral("na meter kubický") },
        };
        for (const auto& [pattern, words] : perMetre)
            text.replace(pattern, words);
        // What one unit equals is said in the dative, "sa rovná jednému
        // newtonu"; any other one of a unit is "jeden", as each unit's name
        // is masculine.
        for (const Unit& unit : units)
            text.replace(unit.equalsOne, QStringLiteral("sa rovná jednému ") + unit.dative);
        static const QRegularExpression one(QStringLiteral("\\b1 (?=pascal|newton|meter)"), unicode);
        text.replace(one, QStringLiteral("jeden "));
    } else {
        // A unit's symbol in parentheses after its name, "pascal (Pa)", is
        // for the eye; a voice would read the bare symbol as a syllable.
        for (const Unit& unit : units)
            text.replace(unit.afterName, unit.name);
    }
    // Abbreviations a voice would spell out letter by letter.
    static const QRegularExpression beforeOurEra(
        QStringLiteral("\\bpred +n\\. *l\\."), QRegularExpression::UseUnicodePropertiesOption);
    text.replace(beforeOurEra, QStringLiteral("pred naším letopočtom"));
    static const QRegularExpression spaceBeforePunctuation(QStringLiteral(" +([,.;:])"));
    return withNumberSpoken(text.simplified().replace(spaceBeforePunctuation, QStringLiteral("\\1")));
}

} // namespace

QString spokenTextOf(const PageSource& page)
{
    QStringList paragraphs;
    for (const PageBlock& block : page.blocks) {
        for (const PageParagraph& paragraph : block.paragraphs)
            paragraphs.append(spokenParagraph(paragraph));
    }
    return paragraphs.join(u'\n');
}

} // namespace quelvara
