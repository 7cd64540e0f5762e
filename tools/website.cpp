// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "website.h"

#include "captionblend.h"
#include "colourresolver.h"
#include "files.h"
#include "imageroles.h"
#include "layouttables.h"
#include "navigation.h"
#include "pagesource.h"
#include "qtstring.h"
#include "tables.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <map>
#include <stdexcept>
#include <vector>

namespace quelvara::tools {

namespace {

using namespace layout;

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", 0))
        fail(QStringLiteral("a picture of %1 × %2 cannot be written as PNG").arg(image.width()).arg(image.height()));
    return bytes;
}

QImage readImage(const QString& path)
{
    QImage image(path);
    if (image.isNull())
        fail(QStringLiteral("%1: cannot be read as a picture").arg(path));
    return image;
}

// The 32 × 32 image of an icon file, with its mask as transparency, as the
// program's icon reader decodes it.
QImage readIcon(const QString& path)
{
    QImageReader reader(path);
    do {
        const QImage image = reader.read();
        if (image.width() == ArrowSize && image.height() == ArrowSize)
            return image.convertToFormat(QImage::Format_ARGB32);
    } while (reader.jumpToNextImage());
    fail(QStringLiteral("%1: no 32 × 32 image").arg(path));
}

QString stem(std::string_view fileName)
{
    const QString name = toQString(fileName);
    return name.left(name.lastIndexOf(u'.'));
}

// A picture written into the document itself rather than read as a file of
// its own. Over file:// every file costs the browser a loader task and the
// page a request and a response on its main thread; the start's small
// pictures are written in, so that its first paint waits for none of them.
QString dataUrl(const QByteArray& png)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString html(const QString& text) { return text.toHtmlEscaped(); }
QString html(std::string_view text) { return html(toQString(text)); }

QString cssColour(const QColor& colour) { return colour.name(QColor::HexRgb); }

// A box placed in stage pixels; the stylesheet multiplies them by the scale.
QString box(int x, int y, int width, int height)
{
    return QStringLiteral("style=\"--x:%1;--y:%2;--w:%3;--h:%4\"").arg(x).arg(y).arg(width).arg(height);
}

struct Rect {
    int x, y, width, height;
};

Rect rectOf(const PictureRow& row) { return { px(row.left), px(row.top), px(row.width), px(row.height) }; }
Rect rectOf(const EntryRow& row) { return { px(row.left), px(row.top), px(row.width), px(row.height) }; }
Rect innerOf(const Rect& r)
{
    return { r.x + FrameWidth, r.y + FrameWidth, r.width - 2 * FrameWidth, r.height - 2 * FrameWidth };
}

// The sunken frame as the window draws it: shadow above and left, light
// below and right, one pixel each, and inside them the darker shadow and the
// midlight; each strip is drawn over the ones before it.
QString sunkenFrame(const Rect& outer, const QPalette& palette)
{
    QString out;
    auto bevel = [&](const Rect& r, const QColor& topLeft, const QColor& bottomRight) {
        const Rect strips[] = { { r.x, r.y, r.width, 1 }, { r.x, r.y, 1, r.height },
            { r.x, r.y + r.height - 1, r.width, 1 }, { r.x + r.width - 1, r.y, 1, r.height } };
        for (int i = 0; i < 4; ++i) {
            out += QStringLiteral("<div class=\"b\" %1 data-c=\"%2\"></div>\n")
                       .arg(box(strips[i].x, strips[i].y, strips[i].width, strips[i].height),
                           cssColour(i < 2 ? topLeft : bottomRight));
        }
    };
    bevel(outer, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    bevel({ outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2 }, palette.color(QPalette::Shadow),
        palette.color(QPalette::Midlight));
    return out;
}

// What every state shows, as the navigation controller gives it: for each
// page, the entry selected while it is shown and the page each visible arrow
// leads to; for each entry, the page it opens (none: Exit).
struct SiteStates {
    std::array<EntryId, PageCount> selectedOn {};
    std::array<std::vector<std::pair<ArrowId, PageId>>, PageCount> arrowsOn;
    std::array<std::optional<PageId>, EntryCount> opens;
};

SiteStates walkEveryState()
{
    SiteStates site;
    std::array<std::optional<ViewState>, PageCount> seen;
    std::vector<NavigationController> todo { NavigationController {} };
    for (std::size_t i = 0; i < todo.size(); ++i) {
        std::vector<std::string_view> clickable;
        for (EntryId entry : AllEntries)
            clickable.push_back(nameOf(entry));
        for (ArrowId arrow : AllArrows) {
            if (todo[i].state().isVisible(arrow))
                clickable.push_back(nameOf(arrow));
        }
        for (std::string_view control : clickable) {
            NavigationController next = todo[i];
            const ClickOutcome outcome = next.click(control);
            if (const auto entry = entryNamed(control)) {
                const std::optional<PageId> page
                    = outcome == ClickOutcome::EndRequested ? std::nullopt : next.state().page;
                if (i == 0)
                    site.opens[indexOf(*entry)] = page;
                else if (site.opens[indexOf(*entry)] != page)
                    fail(QStringLiteral("the entry %1 opens different pages in different states: a link cannot")
                             .arg(toQString(control)));
            }
            if (outcome == ClickOutcome::EndRequested || !next.state().page)
                continue;
            const ViewState& state = next.state();
            std::optional<ViewState>& known = seen[indexOf(*state.page)];
            if (known && *known != state)
                fail(QStringLiteral("the page %1 is shown in two different states, which one address cannot tell")
                         .arg(toQString(nameOf(*state.page))));
            if (!known) {
                known = state;
                todo.push_back(next);
            }
        }
    }
    for (PageId page : AllPages) {
        const std::optional<ViewState>& state = seen[indexOf(page)];
        if (!state || !state->selectedEntry)
            fail(QStringLiteral("the page %1 cannot be reached").arg(toQString(nameOf(page))));
        site.selectedOn[indexOf(page)] = *state->selectedEntry;
        for (ArrowId arrow : AllArrows) {
            if (!state->isVisible(arrow))
                continue;
            NavigationController there;
            // Reach the page again and follow the arrow.
            for (const NavigationController& reached : todo) {
                if (reached.state() == *state) {
                    there = reached;
                    break;
                }
            }
            (void)there.click(nameOf(arrow));
            site.arrowsOn[indexOf(page)].push_back({ arrow, *there.state().page });
        }
    }
    return site;
}

// Each entry's caption in one look, as the window tints it: the coverage of
// the caption masks blended in the look's colour over the entry's
// background, cut to the entry's size.
QImage tintedCaption(const QImage& masks, int scale, const EntryRow& row, bool selected, const QPalette& palette)
{
    const EntryStyle& style = selected ? SelectedStyle : NormalStyle;
    const QRgb colour = resolveColour(style.textColour, palette).rgba();
    const QRgb background = resolveColour(row.background, palette).rgb();
    const int cellWidth = CaptionCellWidth * scale;
    const int top = captionCellTop(row.entry, selected) * scale;
    QImage tinted(px(row.width) * scale, px(row.height) * scale, QImage::Format_RGB32);
    for (int y = 0; y < tinted.height(); ++y) {
        const uchar* first = masks.constScanLine(top + y);
        const uchar* second = first + cellWidth;
        auto* to = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x)
            to[x] = blendCaptionPixel(background, colour, { first[x], second[x] });
    }
    return tinted;
}

// A CUR file's hotspot, from its first directory entry.
std::pair<int, int> hotspotOf(const QByteArray& cur, const QString& path)
{
    if (cur.size() < 22 || cur[2] != 2)
        fail(path + QStringLiteral(": not a cursor file"));
    auto word = [&](int at) { return int(uchar(cur[at])) | int(uchar(cur[at + 1])) << 8; };
    return { word(10), word(12) };
}

// The picture of a sharp image at both resolutions: the browser takes the
// one with as many pixels as the screen shows at the current scale. The
// single-resolution picture is the file name.png, or oneX when given (a
// data: address).
QString sharpImage(const QString& name, int width, const QString& alt, const QString& extra, const QString& oneX = {})
{
    const QString single = oneX.isEmpty() ? name + QStringLiteral(".png") : oneX;
    return QStringLiteral("<img src=\"%1\" srcset=\"%1 %2w, %3@2x.png %4w\" "
                          "sizes=\"calc(%2 * min(100vw / %5, 100vh / %6))\" alt=\"%7\"%8>")
        .arg(single)
        .arg(width)
        .arg(name)
        .arg(2 * width)
        .arg(px(Window.clientWidth))
        .arg(px(Window.clientHeight))
        .arg(alt, extra);
}

const char* const Script = R"JS(
'use strict';
(() => {
  const entries = document.querySelectorAll('nav a');
  const pageShown = () => {
    // Page names are plain letters and digits: the hash is taken as it
    // stands, so that a mangled address is simply no page.
    const shown = document.getElementById(location.hash.slice(1));
    return shown && shown.classList.contains('page') ? shown : null;
  };
  // The selected entry is the page's; the others are not current.
  const showSelection = () => {
    const page = pageShown();
    for (const entry of entries) {
      if (page && entry.dataset.control === page.dataset.entry) entry.setAttribute('aria-current', 'page');
      else entry.removeAttribute('aria-current');
    }
  };
  // A hand paged by keyboard hides itself: the keyboard goes on from the
  // new page's hand on the same side, or the other side's.
  let keyboard = false;
  let pagedFrom = null;
  addEventListener('keydown', () => { keyboard = true; }, true);
  addEventListener('pointerdown', () => { keyboard = false; }, true);
  addEventListener('hashchange', () => {
    showSelection();
    const side = pagedFrom;
    pagedFrom = null;
    const page = pageShown();
    if (!side || !page) return;
    const hand = page.querySelector('.hand.' + side) || page.querySelector('.hand');
    if (hand) hand.focus();
  });
  // The second press of a double-click is not a click: a double-click on a
  // hand pages once, not twice.
  document.addEventListener('click', (event) => {
    if (event.detail > 1) {
      event.preventDefault();
      return;
    }
    const hand = event.target.closest('.hand');
    pagedFrom = hand && keyboard ? (hand.classList.contains('right') ? 'right' : 'left') : null;
  }, true);
  // Right and Page Down page forward, Left and Page Up back, where the page
  // shows that hand.
  const keys = { ArrowRight: 'right', PageDown: 'right', ArrowLeft: 'left', PageUp: 'left' };
  document.addEventListener('keydown', (event) => {
    const side = keys[event.key];
    const page = pageShown();
    if (!side || !page || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    const hand = page.querySelector('.hand.' + side);
    if (!hand) return;
    event.preventDefault();
    const focused = document.activeElement && document.activeElement.classList.contains('hand');
    location.hash = hand.hash;
    if (focused) {
      const next = pageShown().querySelector('.hand.' + side) || pageShown().querySelector('.hand');
      if (next) next.focus();
    }
  });
  showSelection();
  // The start shows only what it needs. Once it is loaded and its first
  // contentful paint is on the screen, the rest is read and decoded, as the
  // program decodes its pages after its first frame: a click then shows its
  // page without decoding it, and the start's first paint shares the
  // processor with neither. Where the browser reports no paints, the load
  // event alone lets it go.
  const readTheRest = () => {
    for (const picture of document.querySelectorAll('img[loading=lazy]')) {
      picture.loading = 'eager';
      picture.decode().catch(() => {});
    }
  };
  const painted = new Promise((resolve) => {
    if (typeof PerformanceObserver === 'undefined' || !(PerformanceObserver.supportedEntryTypes || []).includes('paint')) {
      resolve();
      return;
    }
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      resolve();
    }).observe({ type: 'paint', buffered: true });
  });
  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete') resolve();
    else addEventListener('load', resolve);
  });
  Promise.all([painted, loaded]).then(() => setTimeout(readTheRest, 0));
})();
)JS";

} // namespace

void writeWebSite(const WebSiteFolders& folders, const QPalette& palette)
{
    if (folders.out.isEmpty())
        fail(QStringLiteral("no folder given for the site (--out)"));
    const QDir out(folders.out);
    // The folder is emptied before it is written, so it must be one this
    // command wrote before (it holds index.html) or an empty one: a mistyped
    // --out must never empty someone's folder.
    if (out.exists() && !out.isEmpty() && !out.exists(QStringLiteral("index.html")))
        fail(folders.out + QStringLiteral(": holds files but no index.html; not a site folder, left as it is"));
    if (out.exists() && !QDir(folders.out).removeRecursively())
        fail(folders.out + QStringLiteral(": cannot be emptied"));
    if (!QDir().mkpath(folders.out))
        fail(folders.out + QStringLiteral(": cannot be created"));
    const QString in = folders.pictures + u'/';
    auto put = [&](const QString& name, const QByteArray& bytes) { writeFile(out.filePath(name), bytes); };

    const SiteStates site = walkEveryState();

    // The pictures, the same pixels as the program's.
    for (PageId page : AllPages) {
        const QString name = toQString(nameOf(page));
        put(name + QStringLiteral(".png"), pngOf(readImage(in + name + QStringLiteral(".bmp"))));
        put(name + QStringLiteral("@2x.png"), pngOf(readImage(in + name + QStringLiteral("@2x.bmp"))));
    }
    const QString banner = stem(imageRoleRow(ImageRole::Banner).fileName);
    put(banner + QStringLiteral(".png"), pngOf(readImage(in + banner + QStringLiteral(".bmp"))));
    put(banner + QStringLiteral("@2x.png"), pngOf(readImage(in + banner + QStringLiteral("@2x.bmp"))));
    // The hands are files, read once the start is shown; the decorative
    // icons are the start's own and are written into the document.
    std::map<ImageRole, QByteArray> iconPngs;
    for (const ImageRoleRow& row : ImageRoleTable) {
        if (row.kind != ImageKind::Icon || row.role == Window.icon)
            continue;
        const QByteArray png = pngOf(readIcon(in + toQString(row.fileName)));
        if (row.role == ImageRole::HandLeft || row.role == ImageRole::HandRight)
            put(stem(row.fileName) + QStringLiteral(".png"), png);
        else
            iconPngs[row.role] = png;
    }
    // The window's icon and the cursors are the program's files themselves.
    const QString icon = toQString(imageRoleRow(Window.icon).fileName);
    put(icon, readFile(in + icon));
    std::array<QString, 2> cursors;
    for (const ImageRole role : { ImageRole::RedCursor, ImageRole::BlackCursor }) {
        const QString file = toQString(imageRoleRow(role).fileName);
        const QByteArray bytes = readFile(in + file);
        const auto [x, y] = hotspotOf(bytes, in + file);
        put(file, bytes);
        cursors[role == ImageRole::RedCursor ? 0 : 1]
            = QStringLiteral("url(%1) %2 %3, default").arg(file).arg(x).arg(y);
    }
    auto cursorOf = [&](ImageRole role) { return cursors[role == ImageRole::RedCursor ? 0 : 1]; };
    // The captions as the start shows them, at the single resolution, are
    // written into the document; the rest are files.
    const QString captions = stem(imageRoleRow(ImageRole::Captions).fileName);
    std::map<EntryId, QByteArray> startCaptionPngs;
    for (int scale : { 1, 2 }) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        const QString masksPath = in + captions + suffix + QStringLiteral(".bmp");
        const QImage masks = readImage(masksPath);
        // Each caption is read from its cell, two 8-bit planes side by side.
        const ImageRoleRow& cells = imageRoleRow(ImageRole::Captions);
        if (masks.depth() != 8 || masks.width() != cells.width * scale || masks.height() != cells.height * scale)
            fail(QStringLiteral("%1: not the caption cells of %2 × %3 8-bit pixels")
                     .arg(masksPath)
                     .arg(cells.width * scale)
                     .arg(cells.height * scale));
        for (const EntryRow& row : Entries) {
            for (bool selected : { false, true }) {
                const QByteArray png = pngOf(tintedCaption(masks, scale, row, selected, palette));
                if (scale == 1 && !selected)
                    startCaptionPngs[row.entry] = png;
                else
                    put(QStringLiteral("%1%2%3.png")
                            .arg(toQString(nameOf(row.entry)), selected ? QStringLiteral("-selected") : QString(),
                                suffix),
                        png);
            }
        }
    }

    const int width = px(Window.clientWidth);
    const int height = px(Window.clientHeight);
    QString css = QStringLiteral(
        "html,body{margin:0;height:100%;overflow:hidden;background:#000}"
        ".stage{--u:min(calc(100vw / %1),calc(100vh / %2));position:absolute;"
        "width:calc(%1 * var(--u));height:calc(%2 * var(--u));"
        "left:calc((100vw - %1 * var(--u)) / 2);top:calc((100vh - %2 * var(--u)) / 2);"
        "background:%3;cursor:%4;overflow:hidden}"
        ".stage [style]{position:absolute;left:calc(var(--x) * var(--u));top:calc(var(--y) * var(--u));"
        "width:calc(var(--w) * var(--u));height:calc(var(--h) * var(--u));margin:0;padding:0}"
        ".stage img{display:block;width:100%;height:100%;border:0}"
        ".px{image-rendering:pixelated}"
        "h1{margin:0;font-size:1em}"
        "main{overflow:clip;background:%5}"
        ".page{display:none;position:absolute;inset:0}"
        ".page:target{display:block}"
        "nav ul{list-style:none;margin:0;padding:0}"
        "a{cursor:inherit;outline:none;overflow:hidden}"
        "a:focus-visible{outline:calc(2 * var(--u)) solid #ff0;outline-offset:calc(-2 * var(--u))}"
        ".stage .selected{display:none}"
        ".text{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}")
                      .arg(width)
                      .arg(height)
                      .arg(cssColour(resolveColour(Window.background, palette)), cursorOf(Window.cursor),
                          cssColour(resolveColour(*Picture1.background, palette)));
    // Colours of the frames' strips, by colour.
    QStringList stripColours;
    for (const QPalette::ColorRole role : { QPalette::Dark, QPalette::Light, QPalette::Shadow, QPalette::Midlight }) {
        const QString colour = cssColour(palette.color(role));
        if (!stripColours.contains(colour))
            stripColours << colour;
    }
    for (const QString& colour : stripColours)
        css += QStringLiteral(".b[data-c=\"%1\"]{background:%1}").arg(colour);
    // Each entry's selected look while one of its pages is shown.
    for (const EntryRow& row : Entries) {
        QStringList targets;
        for (PageId page : AllPages) {
            if (site.selectedOn[indexOf(page)] == row.entry)
                targets << QStringLiteral("#%1:target").arg(toQString(nameOf(page)));
        }
        const QString entry = toQString(nameOf(row.entry));
        css += QStringLiteral(".%1{background:%2;cursor:%3}")
                   .arg(entry, cssColour(resolveColour(row.background, palette)), cursorOf(row.cursor));
        if (targets.isEmpty())
            continue;
        css += QStringLiteral(".stage:has(%1) .%2 .normal{display:none}.stage:has(%1) .%2 .selected{display:block}")
                   .arg(targets.join(u','), entry);
    }

    QString body;
    // What nobody clicks, painted as the window paints it: the rules, the
    // banner's frame, the page area's frame and the decorative icons.
    body += QStringLiteral("<div class=\"stage\">\n<div aria-hidden=\"true\">\n");
    const QString rule = cssColour(resolveColour(RuleColour, palette));
    for (const RuleRow& row : Rules) {
        body += QStringLiteral("<div %1 data-rule=\"%2\"></div>\n")
                    .arg(box(px(std::min(row.x1, row.x2)), px(std::min(row.y1, row.y2)),
                             px(std::abs(row.x2 - row.x1)) + 1, px(std::abs(row.y2 - row.y1)) + 1),
                        html(row.name));
    }
    css += QStringLiteral("[data-rule]{background:%1}").arg(rule);
    body += sunkenFrame(rectOf(Picture2), palette);
    body += sunkenFrame(rectOf(Picture1), palette);
    for (const IconRow& row : Icons) {
        body += QStringLiteral("<img class=\"px\" %1 src=\"%2\" alt=\"\">\n")
                    .arg(box(px(row.left), px(row.top), px(IconTwips), px(IconTwips)),
                        dataUrl(iconPngs.at(row.picture)));
    }
    body += QStringLiteral("</div>\n");

    const Rect bannerArea = innerOf(rectOf(Picture2));
    body += QStringLiteral("<header><h1 %1>%2</h1></header>\n")
                .arg(box(bannerArea.x, bannerArea.y, bannerArea.width, bannerArea.height),
                    sharpImage(banner, BannerWidth,
                        html(QStringLiteral("%1 %2").arg(toQString(Window.title), folders.version)), QString()));

    // The menu, in the column's order; Exit goes back to the empty start. It
    // comes before the page area, so that Tab walks the entries from the top and
    // then the shown hands, as in the program.
    // Every page's source, read once: the menu names the pages its entries
    // open, and the page area shows them.
    std::vector<PageSource> sources;
    for (PageId page : AllPages) {
        const QString sourcePath = QStringLiteral("%1/pages/%2.page").arg(folders.sources, toQString(nameOf(page)));
        QString error;
        auto source = parsePageSource(QString::fromUtf8(readFile(sourcePath)), &error);
        if (!source)
            fail(sourcePath + QStringLiteral(": ") + error);
        sources.push_back(std::move(*source));
    }

    body += QStringLiteral("<nav aria-label=\"Ponuka\"><ul>\n");
    for (const EntryRow& row : Entries) {
        const QString entry = toQString(nameOf(row.entry));
        const std::optional<PageId> opens = site.opens[indexOf(row.entry)];
        const Rect r = rectOf(row);
        const QString caption = html(captionOf(row.entry));
        // Where the entry leads, as the program's tooltip and screen reader
        // description say it: the browser shows the title on a resting
        // pointer and gives it to assistive technology as the description.
        const QString leadsTo = html(opens ? sources[indexOf(*opens)].title : toQString(EndDescription));
        body += QStringLiteral("<li><a class=\"%1\" %2 href=\"#%3\" data-control=\"%1\" title=\"%6\">"
                               "%4%5</a></li>\n")
                    .arg(entry, box(r.x, r.y, r.width, r.height), opens ? toQString(nameOf(*opens)) : QString(),
                        sharpImage(entry, r.width, caption, QStringLiteral(" class=\"normal\""),
                            dataUrl(startCaptionPngs.at(row.entry))),
                        sharpImage(entry + QStringLiteral("-selected"), r.width, caption,
                            QStringLiteral(" class=\"selected\" loading=\"lazy\"")),
                        leadsTo);
    }
    body += QStringLiteral("</ul></nav>\n");

    // The page area: every page, shown while its address is the document's.
    const Rect pageArea = innerOf(rectOf(Picture1));
    body += QStringLiteral("<main %1>\n").arg(box(pageArea.x, pageArea.y, pageArea.width, pageArea.height));
    for (PageId page : AllPages) {
        const QString name = toQString(nameOf(page));
        const PageSource* source = &sources[indexOf(page)];
        body += QStringLiteral("<section id=\"%1\" class=\"page\" data-entry=\"%2\" aria-label=\"%3\">\n")
                    .arg(name, toQString(nameOf(site.selectedOn[indexOf(page)])), html(source->title));
        body += sharpImage(name, PageWidth, html(source->title), QStringLiteral(" loading=\"lazy\""));
        body += QStringLiteral("\n<div class=\"text\">");
        for (const QString& paragraph : spokenTextOf(*source).split(u'\n', Qt::SkipEmptyParts))
            body += QStringLiteral("<p>%1</p>").arg(html(paragraph));
        body += QStringLiteral("</div>\n");
        // The hands in reading order: back on the left, then forward.
        for (Side side : { Side::Left, Side::Right }) {
            for (const auto& [arrow, target] : site.arrowsOn[indexOf(page)]) {
                if (sideOf(arrow) != side)
                    continue;
                const HandPlacement& placed = arrowPlacement(arrow);
                body += QStringLiteral("<a class=\"hand %1\" %2 href=\"#%3\" data-control=\"%4\">"
                                       "<img class=\"px\" src=\"%5.png\" alt=\"%6\" loading=\"lazy\"></a>\n")
                            .arg(side == Side::Right ? QStringLiteral("right") : QStringLiteral("left"),
                                box(px(placed.left), px(placed.top), px(IconTwips), px(IconTwips)),
                                toQString(nameOf(target)), toQString(nameOf(arrow)),
                                stem(imageRoleRow(pictureOf(arrow) == HandPicture::PointingRight ? ImageRole::HandRight
                                                                                                 : ImageRole::HandLeft)
                                         .fileName),
                                html(handName(side)));
            }
        }
        body += QStringLiteral("</section>\n");
    }
    body += QStringLiteral("</main>\n");

    body += QStringLiteral("</div>\n");

    const QString document = QStringLiteral("<!DOCTYPE html>\n<html lang=\"sk\">\n<head>\n<meta charset=\"utf-8\">\n"
                                            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                            "<title>%1</title>\n<link rel=\"icon\" href=\"%2\">\n<style>%3</style>\n"
                                            "</head>\n<body>\n%4<script>%5</script>\n</body>\n</html>\n")
                                 .arg(html(Window.title), icon, css, body, QString::fromUtf8(Script));
    put(QStringLiteral("index.html"), document.toUtf8());
}

} // namespace quelvara::tools
