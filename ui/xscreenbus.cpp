// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xscreenbus.h"

#if QUELVARA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace quelvara {

// Opens a connection to DISPLAY of its own and closes it on every return through the deleter; each
// failed step gives an empty string.
std::string accessibilityBusOnXScreen()
{
#if QUELVARA_HAVE_XCB
    int screenNumber = 0;
    // With a null display name xcb_connect reads DISPLAY and sets screenNumber, e.g. 1 for ":0.1";
    // failure still returns a connection object, hence the error check.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return {};
    // Only an atom that exists can name a property that is set.
    constexpr char Name[] = "AT_SPI_BUS";
    // The second argument, 1, asks only for an existing atom, never creating one.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection.get(), xcb_intern_atom(connection.get(), 1, std::strlen(Name), Name), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // A screen number past the last screen leaves rem at zero, which the check below turns into an
    // empty string.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem <= 0)
        return {};
    // 128 units of four bytes, of type STRING: what Qt's X platform asks.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection.get(),
            xcb_get_property(connection.get(), 0, screens.data->root, atom->atom, XCB_ATOM_STRING, 0, 128), nullptr),
        &std::free);
    if (!property)
        return {};
    // The value carries no terminating zero, so its length bounds the string below.
    const int length = xcb_get_property_value_length(property.get());
    if (length <= 0)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())), std::size_t(length));
#else
    return {};
#endif
}

} // namespace quelvara
