// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The processor's wide vector registers, left "in use" by code that does not
// clear them, make every SSE instruction run afterwards pay for it: Qt's
// SSE code runs several times slower until the upper halves are cleared.
#pragma once

namespace quelvara {

// Clears the upper halves of the 256-bit vector registers where the
// processor has them (x86 with AVX); does nothing elsewhere. Call it between
// functions, never inside code that keeps values in those registers.
void clearVectorUpperHalves();

} // namespace quelvara
