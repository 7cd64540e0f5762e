// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The presentation as a static web site: one index.html with its style and
// script inside, and the pictures it shows as PNG files beside it, written
// from the pictures the generator made for the program (the same pixels),
// the page sources (the pages' texts), the window's layout tables and the
// navigation controller (which page each link leads to and which entry is
// selected there).
//
// Every state of the program has its own address: index.html#Tk2 shows the
// page Tk2; index.html and index.html# show the empty start. Links and the
// CSS :target rule alone reach every page; the script adds what links
// cannot: the second press of a double-click is not a click, the arrow keys
// page a chapter, and aria-current follows the selected entry.
#pragma once

#include <QPalette>
#include <QString>

namespace quelvara::tools {

struct WebSiteFolders {
    QString pictures; // what "generate" wrote: the BMP, ICO and CUR files
    QString sources; // pages/*.page
    QString out; // the site's folder, emptied first
    QString version; // the program's, beside its name in the banner's text
};

// Colours the program takes from the desktop's palette are palette's. Throws
// std::runtime_error on a picture or source that cannot be read or written.
void writeWebSite(const WebSiteFolders& folders, const QPalette& palette);

} // namespace quelvara::tools
