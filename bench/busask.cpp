// SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
// SPDX-License-Identifier: GPL-3.0-or-later
// Times the start-up's question to the session bus against a bus that
// answers: ASKS asks of ADDRESS, each in microseconds on its own line.
// Built by bench/bus-ask.sh against the program's own code and an earlier
// version of it, so that the two are timed side by side.
#include "sessionbus.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ADDRESS ASKS\n", argv[0]);
        return 2;
    }
    const int asks = std::atoi(argv[2]);
    for (int i = 0; i < asks; ++i) {
        const auto begun = std::chrono::steady_clock::now();
        const auto verdict = quelvara::askSessionBus(argv[1], std::chrono::milliseconds(1000));
        const auto took = std::chrono::steady_clock::now() - begun;
        static_cast<void>(verdict);
        std::printf("%.1f\n", std::chrono::duration<double, std::micro>(took).count());
    }
    return 0;
}
