#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quelvara developers <maintainers@quelvara.example>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the real program beside the screen reader a blind student on a Linux
desktop uses: Orca, speaking through speech-dispatcher and espeak-ng, each
started here on buses of their own, and reads from Orca's debug log what it
said.

    orca.py WORK PROGRAM PLAN TEXTS

WORK is an empty folder for the session's files and logs, PLAN a file of
quelvara-tour-plan's output, TEXTS a folder with a file PAGE.txt per page: the
page's title on the first line and its spoken text after, as the page
sources say. DISPLAY must name a running X server with nothing on it.

The program is walked through the whole tour three times: by mouse clicks,
by the press actions a screen reader offers, with clicks that change
nothing in between, and by keys alone, as a blind student walks it: Tab and
Shift+Tab to each control and Enter on it. Orca must say the window's title
when it opens, each page's name and whole text once for every step that
shows a page, in the tour's order, and nothing for a click that changes
nothing; on the walk by keys it must say each control's name (an entry's
caption, "Ďalej" or "Späť") once as the focus comes to it, an entry's
followed by where it leads (the title of the page it opens, or that Exit
ends the program), and after Enter the new page once, after the hand the
focus passed to, if it passed; a round of Tab through every control first
says each name once, in order. Orca runs as a
Slovak user's does (LANG=sk_SK.UTF-8); speech-dispatcher's logs must show
that Orca asked for Slovak and espeak-ng spoke with its Slovak voice, and the
program must report Slovak (sk_SK) as its language on the accessibility bus.

Every wait has a time limit: when a part of the session does not start, the
test says which and why, and fails."""
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import tty

# How long a step may take to be spoken, and how long Orca must stay quiet
# before a step counts as done.
SPEECH_LIMIT = 10.0
QUIET = 1.2

ARROW_NAMES = {"right": "Ďalej", "left": "Späť"}
# What Exit says it does, where the other entries name their page.
LEADS_TO_END = "Ukončí program"


class Failure(Exception):
    pass


def tail(path, lines=15):
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return "".join("    " + line for line in file.readlines()[-lines:])
    except OSError:
        return "    (no log)\n"


def normalised(text):
    """Orca ends what it says with a full stop for the pause after it."""
    return " ".join(text.split()).rstrip(".")


class Session:
    """The processes started here, each in a process group of its own, so
    that whatever it starts in turn ends with it."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.env = dict(os.environ)
        for name in ("home", "config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(work, name), mode=0o700)
        self.env.update(
            HOME=os.path.join(work, "home"),
            XDG_CONFIG_HOME=os.path.join(work, "config"),
            XDG_DATA_HOME=os.path.join(work, "data"),
            XDG_CACHE_HOME=os.path.join(work, "cache"),
            XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
            NO_AT_BRIDGE="0",
        )
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "SPEECHD_ADDRESS",
                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "SESSION_MANAGER"):
            self.env.pop(name, None)
        # No sound card: the speech is played into ALSA's null device.
        with open(os.path.join(work, "home", ".asoundrc"), "w", encoding="utf-8") as file:
            file.write("pcm.!default { type null }\n")

    def start(self, name, argv, env=None, **kwargs):
        log = open(os.path.join(self.work, f"{name}.out"), "wb")
        kwargs.setdefault("stdout", log)
        kwargs.setdefault("stderr", subprocess.STDOUT)
        try:
            process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                       start_new_session=True, **kwargs)
        except OSError as error:
            raise Failure(f"{name} could not be started: {error}") from error
        finally:
            log.close()
        self.processes.append((name, process))
        return process

    def log(self, name):
        return os.path.join(self.work, f"{name}.out")

    def stop(self):
        for _, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        deadline = time.monotonic() + 3
        for _, process in reversed(self.processes):
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                pass
            # Whatever is left of the group (a bus's activated services, a
            # screen reader that does not end on request) goes now.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            try:
                process.wait(1)
            except subprocess.TimeoutExpired:
                pass

    def wait_for(self, what, ready, process, name, limit):
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            if ready():
                return
            if process is not None and process.poll() is not None:
                raise Failure(f"{what}: {name} ended with status {process.returncode}; it said:\n{tail(self.log(name))}")
            time.sleep(0.05)
        raise Failure(f"{what}: nothing after {limit:.0f} s; {name} said:\n{tail(self.log(name))}")


class OrcaLog:
    """Orca's debug log, read as Orca writes it. Orca writes the log through
    a buffered file unless the file is a terminal, so it is given one: the
    log then arrives line by line."""

    RECORD = re.compile(r"^\d\d:\d\d:\d\d\.\d{6} - ")
    # The voice comes after the text, as a dictionary or a list of them.
    # Orca's echo of a key typed ("tabulátor ", "enter ") is written with a
    # space between the text and the voice, and is not taken for speech: it
    # is Orca's, not the program's.
    SPEECH = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?:\{.*\}|\[.*\])?$", re.DOTALL)

    def __init__(self, path):
        self.path = path
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)
        self.terminal = os.ttyname(self.slave)
        self.spoken = []
        self._record_time = 0.0
        self.changed = threading.Condition()
        self.last_line = time.monotonic()
        self._partial = b""
        self._record = None
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def _read(self):
        with open(self.path, "wb") as file:
            while True:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                file.write(chunk)
                file.flush()
                self._partial += chunk
                *lines, self._partial = self._partial.split(b"\n")
                with self.changed:
                    for line in lines:
                        self._line(line.decode("utf-8", errors="replace").rstrip("\r"))
                    self.last_line = time.monotonic()
                    self.changed.notify_all()

    def _line(self, line):
        if self.RECORD.match(line):
            self._finish()
            self._record = line[len("00:00:00.000000 - "):]
            self._record_time = time.monotonic()
        elif self._record is not None and line.startswith(" " * 18):
            self._record += "\n" + line[18:]
        else:
            self._finish()

    def _finish(self):
        """Ends the record being read. A record is one write of Orca's, so
        it is whole once the next one begins or the log has gone quiet."""
        if self._record is None:
            return
        match = self.SPEECH.match(self._record)
        if match:
            self.spoken.append((self._record_time, match.group(1)))
        self._record = None

    def _said_since(self, mark):
        return [text for when, text in self.spoken if when > mark]

    @staticmethod
    def mark():
        return time.monotonic()

    def settle(self, mark, expect=None, limit=SPEECH_LIMIT, quiet=QUIET):
        """Waits until Orca has said expect (a function of what was said since
        mark) or, without expect, until it has written nothing for quiet
        seconds; then until it stays quiet. Returns what was said since
        mark."""
        deadline = time.monotonic() + limit
        with self.changed:
            while True:
                now = time.monotonic()
                silent = now - max(self.last_line, mark) >= quiet
                if silent:
                    self._finish()
                said = self._said_since(mark)
                if (silent and (expect is None or expect(said))) or now >= deadline:
                    return said
                self.changed.wait(0.1)


def run(argv, env, limit=10):
    try:
        return subprocess.run(argv, env=env, capture_output=True, text=True, timeout=limit, check=False)
    except subprocess.TimeoutExpired as error:
        raise Failure(f"{argv[0]} did not answer in {limit} s") from error


def start_buses(session):
    address_file = os.path.join(session.work, "bus.address")
    with open(address_file, "w", encoding="utf-8") as out:
        bus = session.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=out)
    session.wait_for("the session bus", lambda: os.path.getsize(address_file) > 0, bus, "dbus-daemon", 10)
    with open(address_file, encoding="utf-8") as file:
        session.env["DBUS_SESSION_BUS_ADDRESS"] = file.readline().strip()

    launcher = session.start("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

    def accessibility_bus_up():
        answer = run(["dbus-send", "--session", "--print-reply", "--reply-timeout=1000", "--dest=org.a11y.Bus",
                      "/org/a11y/bus", "org.a11y.Bus.GetAddress"], session.env)
        return answer.returncode == 0

    session.wait_for("the accessibility bus", accessibility_bus_up, launcher, "at-spi-bus-launcher", 15)


def start_speech(session):
    """speech-dispatcher with espeak-ng only, logging what it speaks and in
    which language, on a socket of this session's own."""
    config = os.path.join(session.work, "speechd")
    os.makedirs(os.path.join(config, "modules"))
    logs = os.path.join(session.work, "speechd-log")
    os.makedirs(logs)
    with open("/etc/speech-dispatcher/modules/espeak-ng.conf", encoding="utf-8") as file:
        module = file.read()
    # The module's own log names the espeak-ng voice it chose.
    with open(os.path.join(config, "modules", "espeak-ng.conf"), "w", encoding="utf-8") as file:
        file.write(re.sub(r"(?m)^Debug 0$", "Debug 1", module))
    with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as file:
        file.write(f'LogLevel 5\nLogDir "{logs}"\nAudioOutputMethod "alsa"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n')
    socket = os.path.join(session.work, "speechd.sock")
    speechd = session.start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                                  "--communication-method", "unix_socket", "--socket-path", socket,
                                                  "--config-dir", config])
    session.wait_for("speech-dispatcher", lambda: os.path.exists(socket), speechd, "speech-dispatcher", 15)
    session.env["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
    return os.path.join(logs, "speech-dispatcher.log")


def start_orca(session, orca_log):
    # A Slovak user's Orca speaks Slovak: it asks speech-dispatcher for the
    # language of its locale. Where the Slovak locale is not installed,
    # Python would replace it with C.UTF-8 (taken for English), unless told
    # not to.
    env = dict(session.env, LANG="sk_SK.UTF-8", LANGUAGE="sk", PYTHONCOERCECLOCALE="0")
    for name in ("LC_ALL", "LC_CTYPE", "LC_MESSAGES"):
        env.pop(name, None)
    orca = session.start("orca", ["orca", "--user-prefs", os.path.join(session.work, "orca-prefs"),
                                  f"--debug-file={orca_log.terminal}"], env=env)
    # Orca says that it is on when it is ready.
    try:
        session.wait_for("Orca, which says when it is ready", lambda: orca_log.settle(0, limit=0, quiet=0.3), orca, "orca", 30)
    except Failure as failure:
        raise Failure(f"{failure}\n  Orca's debug log ends:\n{tail(orca_log.path)}") from failure
    orca_log.settle(0, quiet=0.5)  # whatever it says at the start is said
    return orca


def application_locales():
    """The locales the Qt applications on the accessibility bus report for
    themselves (org.a11y.atspi.Application.GetLocale, for messages)."""
    from gi.repository import Gio, GLib  # pylint: disable=import-outside-toplevel

    def call(connection, name, path, interface, method, arguments=None):
        return connection.call_sync(name, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, 2000,
                                    None).unpack()

    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    locales = []
    for name in call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames")[0]:
        if not name.startswith(":"):
            continue
        root = "/org/a11y/atspi/accessible/root"
        try:
            toolkit = call(bus, name, root, "org.freedesktop.DBus.Properties", "Get",
                           GLib.Variant("(ss)", ("org.a11y.atspi.Application", "ToolkitName")))[0]
            if toolkit == "Qt":
                locales.append(call(bus, name, root, "org.a11y.atspi.Application", "GetLocale",
                                    GLib.Variant("(u)", (5,)))[0])
        except GLib.Error:
            continue
    return locales


def xdotool(*args, env):
    answer = run(["xdotool", *args], env)
    if answer.returncode != 0:
        raise Failure(f"xdotool {' '.join(args)} failed: {answer.stderr.strip()}")
    return answer.stdout


def main():
    work, program, plan_file, texts = sys.argv[1:5]

    entries, arrows, at, walk = {}, {}, {}, []
    with open(plan_file, encoding="utf-8") as file:
        for line in file:
            kind, *fields = line.rstrip("\n").split("\t")
            if kind == "entry":
                entries[fields[0]] = fields[1]
            elif kind == "arrow":
                arrows[fields[0]] = ARROW_NAMES[fields[1]]
            elif kind == "at":
                at[fields[0]] = (int(fields[1]), int(fields[2]))
            elif kind == "step":
                walk.append((fields[0], fields[1], fields[2]))
    pages = {}
    for control, page, _ in walk:
        with open(os.path.join(texts, f"{page}.txt"), encoding="utf-8") as file:
            title, text = file.read().rstrip("\n").split("\n", 1)
        pages[page] = (title, text)
    names = dict(entries, **arrows)

    session = Session(work)
    failures = []
    # Ended from outside (the time limit of orca.sh or CTest), the session
    # is still taken down.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("orca: FAIL: ended from outside"))

    def check(condition, message):
        if not condition:
            failures.append(message)
            print("orca: FAIL:", message, file=sys.stderr)

    try:
        start_buses(session)
        speech_log = start_speech(session)
        if shutil.which("openbox"):
            # A window manager activates the window when it opens, as on a
            # desktop; the screen reader announces the active window.
            session.start("openbox", ["openbox", "--sm-disable"])
        orca_log = OrcaLog(os.path.join(work, "orca.log"))
        start_orca(session, orca_log)
        # Only now the accessibility layer of the program is driven from
        # here: pyatspi connects to the bus named in the environment.
        os.environ.update(session.env)
        import pyatspi  # noqa: E402 pylint: disable=import-outside-toplevel

        mark = orca_log.mark()
        program_process = session.start("quelvara", [program])
        window = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and not window:
            if program_process.poll() is not None:
                raise Failure(f"the program ended with status {program_process.returncode}:\n"
                              f"{tail(session.log('quelvara'))}")
            answer = run(["xdotool", "search", "--onlyvisible", "--name", "^Quelvara$"], session.env)
            window = answer.stdout.split()[0] if answer.stdout.split() else None
            time.sleep(0.05)
        if not window:
            raise Failure("the program's window did not appear")
        said = orca_log.settle(mark, lambda said: any("Quelvara" in s for s in said))
        check([normalised(s) for s in said] == ["Quelvara"],
              f"when the window opened Orca said {said}, expected the window's title once")

        locales = application_locales()
        check(locales == ["sk_SK"], f"the program reports the locales {locales} on the accessibility bus, expected "
              "sk_SK")

        def find_app():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.name == "Quelvara":
                    return app
            return None

        def button(name):
            app = find_app()
            stack = [app] if app else []
            while stack:
                node = stack.pop()
                for child in node:
                    if child is None:
                        continue
                    if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == name \
                            and child.getState().contains(pyatspi.STATE_SHOWING):
                        return child
                    stack.append(child)
            raise Failure(f"no shown button named {name!r} on the accessibility bus")

        def click(control):
            x, y = at[control]
            xdotool("mousemove", "--window", window, str(x), str(y), env=session.env)
            xdotool("click", "1", env=session.env)

        def press(control):
            button(names[control]).queryAction().doAction(0)

        def step(how, control, page):
            """One step; page is the page it shows, or None when it must change
            nothing."""
            mark = orca_log.mark()
            (click if how == "click" else press)(control)
            if page is None:
                said = orca_log.settle(mark)
                check(not said, f"{how} {control}, which changes nothing, made Orca say {said}")
                return
            title, text = pages[page]
            said = orca_log.settle(mark, lambda said: any(normalised(text) in normalised(s) for s in said))
            spoken = [normalised(s) for s in said]
            right = spoken in ([normalised(title), normalised(text)], [normalised(title + ". " + text)])
            check(right, f"{how} {control} showed {page}; Orca said {said}, expected {title!r} and the page's "
                  "text once")
            return right

        hidden_arrows_tried = False
        for how in ("click", "press"):
            wrong = 0
            for control, page, sides in walk:
                wrong = 0 if step(how, control, page) else wrong + 1
                if wrong == 3:
                    raise Failure(f"three pages in a row were not spoken as they should; the rest of the {how} walk "
                                  "is left out")
                if how != "click":
                    continue
                if control in entries:
                    # The entry of the page shown, clicked again, changes
                    # nothing.
                    step(how, control, None)
                if sides == "-" and not hidden_arrows_tried:
                    # So does a click where a hidden arrow would be.
                    for arrow in sorted({min(c for c, side in arrows.items() if side == name)
                                         for name in ARROW_NAMES.values()}):
                        step(how, arrow, None)
                    hidden_arrows_tried = True

        # The walk by keys. Where the focus is, this works out from the
        # design: the entries top to bottom, then the hands shown, left
        # before right; a hand that is hidden passes the focus to the new
        # page's hand on its side, else the other hand, else the chapter's
        # entry. Nothing had the focus from a key yet, so the first Tab goes
        # to the top entry.
        exit_entry = [c for c, caption in entries.items() if caption == "Exit"][0]
        # Each entry is described by the title of the page it opens.
        leads_to_page = {control: pages[page][0] for control, page, _ in walk if control in entries}
        top_to_bottom = sorted(entries, key=lambda control: at[control][1])
        arrow_sides = {control: side for control, side in
                       ((c, next(s for s, n in ARROW_NAMES.items() if n == name)) for c, name in arrows.items())}
        shown_sides = walk[-1][2] if walk else "-"
        focus = None

        def order():
            sides = shown_sides.split(",")
            return top_to_bottom + [f"hand-{side}" for side in ("left", "right") if side in sides]

        def spoken_name(control):
            return ARROW_NAMES[control[len("hand-"):]] if control.startswith("hand-") else entries[control]

        def said_once(said, name):
            """One utterance for the focus: the name, and after it no more
            than the role Orca adds."""
            spoken = [normalised(s) for s in said]
            return len(spoken) == 1 and (spoken[0] == name or spoken[0].startswith(name + " "))

        def said_for_focus(said, control):
            """The control's name once, as said_once has it; after an
            entry's name, where it leads, unless its caption says it
            already."""
            name = spoken_name(control)
            leads_to = LEADS_TO_END if control == exit_entry else leads_to_page.get(control)
            if leads_to is None or normalised(leads_to) == name:
                return said_once(said, name)
            return len(said) == 2 and said_once(said[:1], name) and normalised(said[1]) == normalised(leads_to)

        def tab(backwards=False):
            nonlocal focus
            controls = order()
            if focus is None:
                focus = controls[-1] if backwards else controls[0]
            else:
                focus = controls[(controls.index(focus) + (-1 if backwards else 1)) % len(controls)]
            mark = orca_log.mark()
            xdotool("key", "shift+Tab" if backwards else "Tab", env=session.env)
            name = spoken_name(focus)
            said = orca_log.settle(mark, lambda said: any(normalised(s).startswith(name) for s in said))
            check(said_for_focus(said, focus), f"{'Shift+Tab' if backwards else 'Tab'} to {focus}: Orca said "
                  f"{said}, expected {name!r} once, and after an entry's name the title of the page it opens")

        def focus_on(target):
            controls = order()
            if focus is None:
                forward, backward = controls.index(target) + 1, len(controls) - controls.index(target)
            else:
                forward = (controls.index(target) - controls.index(focus)) % len(controls)
                backward = (controls.index(focus) - controls.index(target)) % len(controls)
            for _ in range(forward if forward <= backward else backward):
                tab(backwards=forward > backward)

        passed_spoken = [0, 0]
        xdotool("windowfocus", "--sync", window, env=session.env)
        for _ in range(len(order())):
            tab()
        chapter = None
        for control, page, sides in walk:
            target = f"hand-{arrow_sides[control]}" if control in arrow_sides else control
            focus_on(target)
            # A pressed hand is hidden, and the focus passes to another
            # control, which is spoken as it takes it.
            passed_to = None
            if control in entries:
                chapter = control
            else:
                new_sides = [] if sides == "-" else sides.split(",")
                side = arrow_sides[control]
                passed_to = f"hand-{side}" if side in new_sides else \
                    (f"hand-{new_sides[0]}" if new_sides else chapter)
            title, text = pages[page]
            mark = orca_log.mark()
            xdotool("key", "Return", env=session.env)
            said = orca_log.settle(mark, lambda said: any(normalised(text) in normalised(s) for s in said))
            spoken = [normalised(s) for s in said]
            expected = [normalised(title), normalised(text)]
            if passed_to:
                # The hand or entry that takes the focus over may be said
                # first, once; Orca leaves it out when the page's focus
                # event is already queued behind it, as it mostly is.
                for count in (2, 1):
                    if len(spoken) > count and said_for_focus(spoken[:count], passed_to):
                        spoken = spoken[count:]
                        passed_spoken[0] += 1
                        break
                passed_spoken[1] += 1
                focus = passed_to
            check(spoken in (expected, [normalised(title + ". " + text)]),
                  f"Enter on {control} showed {page}; Orca said {said}, expected {title!r} and the page's text once")
            shown_sides = sides

        print(f"orca: on the walk by keys the control the focus passed to was said before the page "
              f"{passed_spoken[0]} times of {passed_spoken[1]}")

        # Exit, by Enter, ends the program.
        focus_on(exit_entry)
        xdotool("key", "Return", env=session.env)
        try:
            check(program_process.wait(10) == 0, f"Enter on Exit ended the program with status "
                  f"{program_process.returncode}")
        except subprocess.TimeoutExpired:
            check(False, "the program still runs after Enter on Exit")

        with open(speech_log, encoding="utf-8", errors="replace") as file:
            languages = set(re.findall(r"SET self LANGUAGE (\S+)", file.read()))
        check(languages and all(language.lower().startswith("sk") for language in languages),
              f"Orca asked speech-dispatcher for the languages {sorted(languages)}, expected Slovak only")
        with open(os.path.join(os.path.dirname(speech_log), "espeak-ng.log"), encoding="utf-8",
                  errors="replace") as file:
            voices = set(re.findall(r'Successfully set voice to "([^"]*)"', file.read()))
        check(voices and all(voice.lower().startswith("sk") for voice in voices),
              f"espeak-ng spoke with the voices {sorted(voices)}, expected its Slovak voice only")
    except Failure as failure:
        failures.append(str(failure))
        print("orca: FAIL:", failure, file=sys.stderr)
    finally:
        session.stop()

    if failures:
        print(f"orca: {len(failures)} failures; the logs are in {work}", file=sys.stderr)
        sys.exit(1)
    print(f"orca: {3 * len(walk)} steps, each page spoken once, in order, and every control as Tab came to it")


if __name__ == "__main__":
    main()
