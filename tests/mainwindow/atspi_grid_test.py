#!/usr/bin/python3
"""The month grid as a screen reader meets it: through the desktop's accessibility bus (AT-SPI).

usage: atspi_grid_test.py CALENDAR SAMPLE.cdb

Runs itself again inside a private D-Bus session under Xvfb, with a fresh HOME and XDG_RUNTIME_DIR, starts
the accessibility bus and its registry, and the calendar on a copy of the sample. Then it finds the day cells
by their names, checks the table's shape and headings, gives one day the focus with the keyboard (Tab, Home,
arrows; keys sent through the X server, as a keyboard would), presses Space, answers the one-day dialog with
the keyboard and sees the new mark in the day's name. It listens to the bus's events as a screen reader does:
the focus landing on a day and a day's new name must be announced. Every wait has a deadline; exit status 0
is a pass.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

DEADLINE = 30.0  # seconds for any one thing to happen


def outer():
    calendar, sample = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ("xvfb-run", "dbus-run-session"):
        if not shutil.which(tool):
            print(f"{tool} is missing (Debian packages xvfb, dbus-daemon)", file=sys.stderr)
            return 1
    home = tempfile.mkdtemp(prefix="hs-atspi-")
    try:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "AT_SPI", "QT_", "XDG_"))}
        env.pop("DISPLAY", None)
        env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_STATE_HOME=os.path.join(home, ".local/state"), NO_AT_BRIDGE="1")
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "dbus-run-session", "--",
               "/usr/bin/python3", os.path.abspath(__file__), "--inner", calendar, sample]
        try:
            return subprocess.run(cmd, env=env, timeout=240).returncode
        except subprocess.TimeoutExpired:
            print("the accessibility test ran out of time", file=sys.stderr)
            return 1
    finally:
        shutil.rmtree(home, ignore_errors=True)


def pump():
    """Delivers the bus's events that have arrived to their listeners."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, deadline=DEADLINE):
    end = time.monotonic() + deadline
    last_error = None
    while time.monotonic() < end:
        pump()
        try:
            result = probe()
            if result:
                return result
        except Exception as e:  # the tree changes under us while the program works
            last_error = e
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}" + (f" (last error: {last_error})" if last_error else ""))


def inner(calendar, sample):
    helpers = []
    work = tempfile.mkdtemp(prefix="client-", dir=os.environ["HOME"])
    client = os.path.join(work, "Varied.cdb")
    shutil.copy(sample, client)
    # The accessibility bus and its registry, as a desktop session starts them.
    helpers.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]))
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    wait_for("the accessibility bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)
    helpers.append(subprocess.Popen(["/usr/libexec/at-spi2-registryd"]))
    Atspi.set_timeout(5000, 30000)

    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    # In a sanitizer build: libxkbcommon-x11, under Qt's X11 connection, copies X replies with strndup from
    # buffers that hold no terminating zero, which strict string checks report in every X11 program.
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
    program = subprocess.Popen([calendar, client], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        check(Atspi, program)
        print("PASS: cells found by name, focused with the keyboard, marked with Space, focus and change announced")
        return 0
    except AssertionError as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        program.terminate()
        try:
            _, err = program.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()
            _, err = program.communicate()
        if err:
            sys.stderr.write(err.decode(errors="replace")[-2000:])
        for h in reversed(helpers):
            h.terminate()
            try:
                h.wait(timeout=5)
            except subprocess.TimeoutExpired:
                h.kill()
        shutil.rmtree(work, ignore_errors=True)


def descendants(node, role, depth=0):
    """Every descendant of `node` with `role`, through windows, panels and the grid."""
    found = []
    if depth > 12:
        return found
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        r = child.get_role()
        if r == role:
            found.append(child)
        # A table's cells are its children; its headers come with them.
        if r != Atspi.Role.TABLE_CELL and r != Atspi.Role.MENU_ITEM:
            found.extend(descendants(child, role, depth + 1))
    return found


def check(AtspiModule, program):
    global Atspi
    Atspi = AtspiModule
    from Xlib import X, XK, display
    from Xlib.ext import xtest

    def program_app():
        if program.poll() is not None:
            raise AssertionError(f"the calendar ended with status {program.returncode}")
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None

    app = wait_for("the calendar on the accessibility bus", program_app)

    # What a screen reader is told without asking: the focus moving onto a day and a day's name changing.
    heard = []

    def on_event(event):
        try:
            name = event.any_data if isinstance(event.any_data, str) and event.any_data else event.source.get_name()
        except Exception:
            name = ""
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        heard.append((event.type, name or ""))

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:state-changed:focused")
    listener.register("object:property-change:accessible-name")

    def announced(kind, prefix):
        return any(t.startswith(kind) and n.startswith(prefix) for t, n in heard)

    def the_grid():
        tables = [t for t in descendants(app, Atspi.Role.TABLE) if (t.get_name() or "").startswith("Days of ")]
        return tables[0] if tables else None

    grid = wait_for("the month grid", the_grid)
    assert grid.get_name() == "Days of September 2025", grid.get_name()
    table = grid  # the accessible object carries its table interface
    assert table.get_n_rows() == 6 and table.get_n_columns() == 7, (table.get_n_rows(), table.get_n_columns())
    headings = [table.get_column_header(c).get_name() for c in range(7)]
    assert headings == ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"], headings

    def cell_named(prefix):
        for r in range(6):
            for c in range(7):
                cell = table.get_accessible_at(r, c)
                if cell is not None and (cell.get_name() or "").startswith(prefix):
                    return cell
        return None

    # The sample's first week, as the cells name themselves.
    friday = wait_for("September 5", lambda: cell_named("Friday, September 5, 2025: "))
    expected = ("Friday, September 5, 2025: overnight stay, Weekend, pickup 7:00 PM; "
                "day visit, Dinner, no nap, 5:08 PM to 8:52 PM")
    assert friday.get_name() == expected, friday.get_name()
    target = cell_named("Thursday, September 4, 2025: ")
    assert target is not None and target.get_name() == "Thursday, September 4, 2025: no visit", \
        target and target.get_name()

    # The keyboard: the window gets the X input focus, Tab walks to the grid, Home and arrows to the day.
    d = display.Display()
    frames = [w for w in descendants(app, Atspi.Role.FRAME)]
    title = frames[0].get_name() if frames else "Calendar File="

    def window_of(title):
        def walk(w):
            try:
                if (w.get_wm_name() or "") == title and w.get_attributes().map_state == X.IsViewable:
                    return w
            except Exception:
                return None
            for child in w.query_tree().children:
                found = walk(child)
                if found:
                    return found
            return None
        return walk(d.screen().root)

    xwin = wait_for("the calendar's X window", lambda: window_of(title))
    xwin.set_input_focus(X.RevertToParent, X.CurrentTime)
    d.sync()

    def press(name, shift=False):
        code = d.keysym_to_keycode(XK.string_to_keysym(name))
        shift_code = d.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
        if shift:
            xtest.fake_input(d, X.KeyPress, shift_code)
        xtest.fake_input(d, X.KeyPress, code)
        xtest.fake_input(d, X.KeyRelease, code)
        if shift:
            xtest.fake_input(d, X.KeyRelease, shift_code)
        d.sync()
        time.sleep(0.05)

    def grid_focused():
        return grid.get_state_set().contains(Atspi.StateType.FOCUSED)

    for _ in range(80):
        if grid_focused():
            break
        press("Tab")
        wait_for("the key to be handled", lambda: True, 1)
        time.sleep(0.1)
    assert grid_focused(), "Tab never reached the month grid"

    def focused_name():
        cell = wait_for("a focused day", lambda: next(
            (cell for r in range(6) for c in range(7)
             for cell in [table.get_accessible_at(r, c)]
             if cell is not None and cell.get_state_set().contains(Atspi.StateType.FOCUSED)), None), 5)
        return cell.get_name()

    press("Home")
    wait_for("the first day focused", lambda: focused_name().startswith("Monday, September 1, 2025: "))
    for _ in range(3):
        press("Right")
    wait_for("September 4 focused", lambda: focused_name() == "Thursday, September 4, 2025: no visit")
    wait_for("the focus on September 4 announced",
             lambda: announced("object:state-changed:focused", "Thursday, September 4, 2025: no visit"), 10)

    # Space is a left click in overnight mode: the one-day dialog asks for the reason.
    press("space")

    def dialog():
        return next((w for w in descendants(app, Atspi.Role.DIALOG) if w.get_state_set().contains(
            Atspi.StateType.SHOWING)), None)

    wait_for("the one-day dialog", dialog)
    time.sleep(0.3)
    for ch in "Visit":
        press(ch, shift=ch.isupper())
    press("Return")
    wait_for("the new mark in the day's name", lambda: (cell_named("Thursday, September 4, 2025: ") or grid)
             .get_name().startswith("Thursday, September 4, 2025: overnight stay, Visit"))
    wait_for("the new name of September 4 announced",
             lambda: announced("object:property-change:accessible-name",
                               "Thursday, September 4, 2025: overnight stay, Visit"), 10)
    print("marked:", cell_named("Thursday, September 4, 2025: ").get_name())


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "--inner":
        sys.exit(inner(sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(outer())
