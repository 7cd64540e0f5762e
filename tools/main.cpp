// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds every picture the program carries from its editable sources:
//   quelvara-assets generate --sources DIR --out DIR --font FILE --bold-font FILE
//                            --symbol-font FILE --greek-font FILE
//     writes every picture into DIR, with pictures.qrc, the list of those the
//     build puts into the program, and removes any other file there
//   quelvara-assets contact-sheet --in DIR --out FILE.png --font FILE
//   quelvara-assets spoken-text --sources DIR --page NAME
//   quelvara-assets pages
//   quelvara-assets web --in DIR --sources DIR --out DIR
// Run it with the offscreen platform; it needs no display.
#include "banner.h"
#include "bmpwriter.h"
#include "captions.h"
#include "contactsheet.h"
#include "files.h"
#include "iconwriter.h"
#include "imageroles.h"
#include "menutypeface.h"
#include "pagegeometry.h"
#include "pagerenderer.h"
#include "palette.h"
#include "pixelgrid.h"
#include "qtstring.h"
#include "tables.h"
#include "website.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using namespace quelvara;
using namespace quelvara::tools;

namespace {

constexpr quint32 BannerSeed = 0x51E1A7A5;

class Failure {
public:
    explicit Failure(QString message)
        : text(std::move(message))
    {
    }
    QString text;
};

// The files written by this run, by path, with a digest of what each holds.
QMap<QString, QByteArray>& filesWritten()
{
    static QMap<QString, QByteArray> written;
    return written;
}

// Writes a file of the generator's output and notes it as this run's.
void writeOutput(const QString& path, const QByteArray& bytes)
{
    writeFile(path, bytes);
    filesWritten().insert(
        QFileInfo(path).absoluteFilePath(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}

// Registers a typeface file and gives its family. Text must then be drawn
// with this very file: a font of the same family and style installed on the
// build machine could otherwise be taken instead, and the pages would depend
// on what that machine has installed.
QString loadFont(const QString& path, QFont::Weight weight)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        throw Failure(QStringLiteral("%1: not a usable font").arg(path));
    QFont font(families.first());
    font.setWeight(weight);
    const QRawFont chosen = QRawFont::fromFont(font);
    const QRawFont file(readFile(path), 12);
    if (chosen.fontTable("head") != file.fontTable("head"))
        throw Failure(QStringLiteral("%1: another font of the family \"%2\" (%3) is taken in its place")
                          .arg(path, families.first(), chosen.styleName()));
    return families.first();
}

QString fileStem(std::string_view fileName)
{
    const QString name = toQString(fileName);
    return name.left(name.lastIndexOf(u'.'));
}

// Every pixel outside the margins, and under each hand shown on the page,
// must be background.
void checkPageLayout(PageId page, const QImage& image, int scale, const QString& path)
{
    // Places are given in pixels of the real size, at whatever scale the
    // picture was drawn.
    auto background = [&](int x, int y) { return image.pixelIndex(x, y) == 0; };
    const auto where = [&](int x, int y) {
        return QStringLiteral("%1: at %2× something is drawn at (%3, %4)")
            .arg(path)
            .arg(scale)
            .arg(x / scale)
            .arg(y / scale);
    };
    const int margin = PageMargin * scale;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inMargin
                = x < margin || y < margin || x >= image.width() - margin || y >= image.height() - margin;
            if (inMargin && !background(x, y))
                throw Failure(QStringLiteral("%1, inside the %2 px margin").arg(where(x, y)).arg(PageMargin));
        }
    }
    for (ArrowId arrow : AllArrows) {
        if (!arrowSetOf(page).contains(arrow))
            continue;
        const int left = arrowLeft(sideOf(arrow)) * scale;
        for (int y = ArrowTop * scale; y < image.height(); ++y) {
            for (int x = left; x < std::min(left + ArrowSize * scale, image.width()); ++x) {
                if (!background(x, y))
                    throw Failure(QStringLiteral("%1, under the hand %2").arg(where(x, y), toQString(nameOf(arrow))));
            }
        }
    }
}

// "Tk1.bmp" at the real size, "Tk1@2x.bmp" at twice the resolution.
QString scaleSuffix(int scale) { return scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale); }

// The drawings' lettering is in the pages' typeface or, for quantity
// symbols, in their italic face: a drawing that names another family would
// be lettered in whatever the build machine has.
QHash<QString, QByteArray> readDrawings(const QString& folder, const QString& family, const QString& symbolFamily)
{
    static const QRegularExpression familyAttribute(QStringLiteral("font-family=\"([^\"]*)\""));
    QHash<QString, QByteArray> drawings;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({ QStringLiteral("*.svg") }, QDir::Files, QDir::Name)) {
        const QByteArray svg = readFile(dir.filePath(name));
        for (const QRegularExpressionMatch& match : familyAttribute.globalMatch(QString::fromUtf8(svg))) {
            if (match.captured(1) != family && match.captured(1) != symbolFamily)
                throw Failure(QStringLiteral("%1: font-family \"%2\" is neither the pages' typeface \"%3\" nor \"%4\"")
                                  .arg(dir.filePath(name), match.captured(1), family, symbolFamily));
        }
        drawings.insert(name.chopped(4), svg);
    }
    return drawings;
}

// The page sources are exactly the pages of the program's page list: a
// source without a page there would never be shown.
void checkPageSourcesAreListed(const QString& folder)
{
    QSet<QString> listed;
    for (PageId page : AllPages)
        listed.insert(toQString(nameOf(page)));
    for (const QString& file : QDir(folder).entryList({ QStringLiteral("*.page") }, QDir::Files, QDir::Name)) {
        if (!listed.contains(file.chopped(5)))
            throw Failure(
                QStringLiteral("%1/%2: no page of that name is listed in model/identifiers.h").arg(folder, file));
    }
}

void generatePages(const QString& sources, const QString& out, const QString& family, const QString& symbolFamily,
    const QString& greekFamily)
{
    checkPageSourcesAreListed(sources + QStringLiteral("/pages"));
    const QHash<QString, QByteArray> drawings
        = readDrawings(sources + QStringLiteral("/drawings"), family, symbolFamily);
    for (PageId page : AllPages) {
        const QString name = toQString(nameOf(page));
        const QString sourcePath = QStringLiteral("%1/pages/%2.page").arg(sources, name);
        QString error;
        const auto source = parsePageSource(QString::fromUtf8(readFile(sourcePath)), &error);
        if (!source)
            throw Failure(sourcePath + QStringLiteral(": ") + error);
        // The same source at twice the resolution serves high-density
        // screens; its lines may break elsewhere, so each scale is checked.
        for (int scale : { 1, 2 }) {
            const QImage rendered
                = renderPage(*source, drawings, PageStyle { family, symbolFamily, greekFamily, scale }, &error);
            if (rendered.isNull())
                throw Failure(sourcePath + QStringLiteral(": ") + error);
            // Black first, so index 0 is the background; the body green and
            // white stay exact.
            const QImage indexed = quantize(rendered, { qRgb(0, 0, 0), BodyTextColour, FormulaColour });
            checkPageLayout(page, indexed, scale, sourcePath);
            writeOutput(QStringLiteral("%1/%2%3.bmp").arg(out, name, scaleSuffix(scale)),
                indexedBmp(indexed, PagePixelsPerMetre * scale));
        }
    }
}

std::vector<PixelGrid> iconGrids(const QString& folder, const QString& stem)
{
    const QString path = QStringLiteral("%1/%2.icon").arg(folder, stem);
    QString error;
    const auto source = parsePixelSource(QString::fromUtf8(readFile(path)), &error);
    if (!source)
        throw Failure(path + QStringLiteral(": ") + error);
    if (!source->mirrorOf.isEmpty()) {
        std::vector<PixelGrid> grids = iconGrids(folder, source->mirrorOf);
        for (PixelGrid& grid : grids)
            grid = grid.mirrored();
        return grids;
    }
    std::vector<PixelGrid> grids;
    for (int size : { 32, 16 }) {
        const PixelGrid* grid = source->grid(size);
        if (!grid)
            throw Failure(QStringLiteral("%1: there is no %2×%2 grid").arg(path).arg(size));
        if (std::count(grid->pixels.begin(), grid->pixels.end(), CursorFill) > 0)
            throw Failure(QStringLiteral("%1: '#' belongs in cursors only").arg(path));
        grids.push_back(*grid);
    }
    if (source->grids.size() != 2)
        throw Failure(QStringLiteral("%1: an icon has exactly a 32×32 and a 16×16 grid").arg(path));
    return grids;
}

void generateIconsAndCursors(const QString& sources, const QString& out)
{
    const QString folder = sources + QStringLiteral("/icons");
    for (const ImageRoleRow& row : ImageRoleTable) {
        if (row.kind != ImageKind::Icon)
            continue;
        const QString stem = fileStem(row.fileName);
        writeOutput(QStringLiteral("%1/%2.ico").arg(out, stem), iconFile(iconGrids(folder, stem)));
    }

    // The book is also the program's icon on the desktop: PNGs from the same
    // grids, the 64 × 64 one the 32 × 32 grid with every pixel doubled.
    const std::vector<PixelGrid> book = iconGrids(folder, QStringLiteral("book"));
    for (const auto& [size, grid] : { std::pair(16, &book[1]), std::pair(32, &book[0]), std::pair(64, &book[0]) }) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        grid->toImage().scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(&buffer, "PNG");
        writeOutput(QStringLiteral("%1/book-%2.png").arg(out).arg(size), png);
    }

    const QString path = folder + QStringLiteral("/arrow.cursor");
    QString error;
    const auto source = parsePixelSource(QString::fromUtf8(readFile(path)), &error);
    if (!source)
        throw Failure(path + QStringLiteral(": ") + error);
    const PixelGrid* grid = source->grid(32);
    if (!grid || source->grids.size() != 1 || !source->hotspot)
        throw Failure(path + QStringLiteral(": a cursor has one 32×32 grid and a hotspot"));
    const auto [hotX, hotY] = *source->hotspot;
    if (grid->at(hotX, hotY) == Transparent)
        throw Failure(path + QStringLiteral(": the hotspot is on a transparent pixel"));
    constexpr int RedIndex = 9;
    constexpr int BlackIndex = 0;
    for (const auto& [role, index] :
        { std::pair(ImageRole::RedCursor, RedIndex), std::pair(ImageRole::BlackCursor, BlackIndex) }) {
        const std::string_view name = imageRoleRow(role).fileName;
        writeOutput(out + u'/' + toQString(name), cursorFile(grid->filled(index), hotX, hotY));
    }
}

// The pictures built into the program: every BMP, ICO and CUR written, in
// the resource list the build hands to Qt's resource compiler, uncompressed.
// The desktop icons (PNG) are installed beside the program instead.
//
// A picture that comes out the same is not written again, and the build
// follows what changed by the files' times: the list carries a digest of
// every picture in it, so that it changes, and the pictures are built in
// again, exactly when one of them does.
void writePictureList(const QString& out)
{
    QStringList names;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (auto it = filesWritten().cbegin(); it != filesWritten().cend(); ++it) {
        const QString name = QFileInfo(it.key()).fileName();
        if (name.endsWith(u".bmp") || name.endsWith(u".ico") || name.endsWith(u".cur")) {
            names.append(name);
            digest.addData(name.toUtf8());
            digest.addData(it.value());
        }
    }
    names.sort();
    QByteArray list = "<!DOCTYPE RCC>\n<!-- pictures " + digest.result().toHex()
        + " -->\n<RCC version=\"1.0\">\n"
          "<qresource prefix=\"/images\">\n";
    for (const QString& name : names)
        list += "<file>" + name.toUtf8() + "</file>\n";
    list += "</qresource>\n</RCC>\n";
    writeOutput(out + QStringLiteral("/pictures.qrc"), list);
}

// A picture whose source or page is gone (another branch checked out, a
// page taken off the list) would stay in the folder and be built in with
// the rest; whatever this run did not write goes.
void removeFilesNotWritten(const QString& out)
{
    const QDir dir(out);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!filesWritten().contains(entry.absoluteFilePath()) && !QFile::remove(entry.absoluteFilePath()))
            throw Failure(entry.absoluteFilePath() + QStringLiteral(": cannot be removed"));
    }
}

// An option every command that has it needs: a missing folder would
// otherwise mean the current one, which "generate" would clear of files.
QString required(const QCommandLineParser& options, const QString& name)
{
    const QString value = options.value(name);
    if (value.isEmpty())
        throw Failure(QStringLiteral("--%1 is missing or empty").arg(name));
    return value;
}

void generate(const QCommandLineParser& options)
{
    const QString sources = required(options, QStringLiteral("sources"));
    const QString out = required(options, QStringLiteral("out"));
    if (!QDir().mkpath(out))
        throw Failure(out + QStringLiteral(": cannot be created"));
    const QString family = loadFont(options.value(QStringLiteral("font")), QFont::Normal);
    // The banner's letters are the bold face of the same family.
    if (loadFont(options.value(QStringLiteral("bold-font")), QFont::Bold) != family)
        throw Failure(QStringLiteral("the regular and the bold font are of different families"));
    // Quantity symbols on the pages and in the drawings are set in a serif
    // italic; Greek ones in an italic whose ρ cannot be taken for that p.
    const QString symbolFamily = loadFont(options.value(QStringLiteral("symbol-font")), QFont::Normal);
    const QString greekFamily = loadFont(options.value(QStringLiteral("greek-font")), QFont::Normal);
    // The menu captions are the bold face too, drawn under the family name
    // the window is designed for.
    useForMenu(family);

    generatePages(sources, out, family, symbolFamily, greekFamily);
    for (int scale : { 1, 2 }) {
        const QImage banner
            = renderBanner(QStringLiteral("Quelvara"), QStringLiteral(QUELVARA_VERSION), family, BannerSeed, scale);
        writeOutput(QStringLiteral("%1/banner%2.bmp").arg(out, scaleSuffix(scale)),
            trueColourBmp(banner, BannerPixelsPerMetre * scale));
        writeOutput(QStringLiteral("%1/captions%2.bmp").arg(out, scaleSuffix(scale)),
            indexedBmp(captionMasks(scale), PagePixelsPerMetre * scale));
    }
    generateIconsAndCursors(sources, out);
    writePictureList(out);
    removeFilesNotWritten(out);
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt's platform looks for a runtime folder and, where XDG_RUNTIME_DIR is
    // not set (a build as root, a build machine), makes one in the temporary
    // folder that outlives the run: a build must leave nothing there.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace();
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addPositionalArgument(
        QStringLiteral("command"), QStringLiteral("generate, web, contact-sheet, spoken-text or pages"));
    options.addOption({ QStringLiteral("sources"), QStringLiteral("Folder with pages/, drawings/ and icons/."),
        QStringLiteral("dir") });
    options.addOption({ QStringLiteral("out"), QStringLiteral("Output folder or file."), QStringLiteral("path") });
    options.addOption({ QStringLiteral("in"), QStringLiteral("Folder of generated pictures."), QStringLiteral("dir") });
    options.addOption(
        { QStringLiteral("page"), QStringLiteral("A page's name, for spoken-text."), QStringLiteral("name") });
    options.addOption({ QStringLiteral("font"), QStringLiteral("Regular typeface file."), QStringLiteral("file") });
    options.addOption({ QStringLiteral("bold-font"), QStringLiteral("Bold typeface file."), QStringLiteral("file") });
    options.addOption(
        { QStringLiteral("symbol-font"), QStringLiteral("Italic face of quantity symbols."), QStringLiteral("file") });
    options.addOption(
        { QStringLiteral("greek-font"), QStringLiteral("Italic face of Greek symbols."), QStringLiteral("file") });
    options.process(app);

    try {
        const QString command = options.positionalArguments().value(0);
        if (command == u"generate") {
            generate(options);
        } else if (command == u"spoken-text") {
            // What a screen reader should read for one page: its title, then
            // its spoken text.
            const QString page = options.value(QStringLiteral("page"));
            const QString path = QStringLiteral("%1/pages/%2.page").arg(options.value(QStringLiteral("sources")), page);
            QString error;
            const auto source = parsePageSource(QString::fromUtf8(readFile(path)), &error);
            if (!source)
                throw Failure(path + QStringLiteral(": ") + error);
            std::printf("%s\n%s\n", qUtf8Printable(source->title), qUtf8Printable(spokenTextOf(*source)));
        } else if (command == u"pages") {
            // The program's pages in their fixed order, one name a line, for
            // scripts that walk them.
            for (PageId page : AllPages)
                std::printf("%.*s\n", int(nameOf(page).size()), nameOf(page).data());
        } else if (command == u"web") {
            // The same presentation as a static web site, from the pictures
            // "generate" wrote into --in.
            writeWebSite({ required(options, QStringLiteral("in")), required(options, QStringLiteral("sources")),
                             required(options, QStringLiteral("out")), QStringLiteral(QUELVARA_VERSION) },
                QGuiApplication::palette());
        } else if (command == u"contact-sheet") {
            const QString family = loadFont(options.value(QStringLiteral("font")), QFont::Normal);
            writeContactSheet(
                required(options, QStringLiteral("in")), required(options, QStringLiteral("out")), family);
        } else {
            throw Failure(
                QStringLiteral("unknown command \"%1\"; use generate, web, contact-sheet, spoken-text or pages")
                    .arg(command));
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "quelvara-assets: %s\n", qUtf8Printable(failure.text));
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quelvara-assets: %s\n", failure.what());
        return 1;
    }
    return 0;
}
