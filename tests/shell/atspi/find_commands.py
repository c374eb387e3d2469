#!/usr/bin/python3
"""Starts the program under Xvfb in a D-Bus session of its own with the AT-SPI bus, then finds
"Файл" > "Сохранить" in the main menu and a toolbar button by name through pyatspi.
Usage: find_commands.py <program>. Exits 77 (skipped) only when a needed tool is missing."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WAIT = 60


def missing_tool():
    for tool in ("dbus-run-session", "dbus-send", "Xvfb"):
        if not shutil.which(tool):
            return tool
    if not os.access(LAUNCHER, os.X_OK):
        return LAUNCHER
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        return "pyatspi"
    return None


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    display = b""
    with os.fdopen(read, "rb") as pipe:
        while not display.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            display += chunk
    return xvfb, ":" + display.decode().strip()


def descendants(node, depth=0):
    if node is None or depth > 25:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from descendants(child, depth + 1)


def find(root, role, name):
    for node in descendants(root):
        try:
            if node.name == name and node.getRoleName() == role:
                return node
        except Exception:
            continue
    return None


def wait_for(what, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = what()
        if found is not None:
            return found
        time.sleep(0.3)
    return None


def accessibility_bus_answers(env):
    try:
        answer = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
    except subprocess.TimeoutExpired:
        return None
    return True if answer.returncode == 0 else None


def program_app(pid):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def run(program):
    home = tempfile.mkdtemp(prefix="bp-atspi-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    processes = []
    try:
        xvfb, display = start_xvfb()
        processes.append(xvfb)
        env["DISPLAY"] = display
        launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(launcher)
        # The program and this script each ask the session bus once for the accessibility bus:
        # it must answer before either asks.
        if wait_for(lambda: accessibility_bus_answers(env)) is None:
            print("FAIL: the accessibility bus did not start")
            return 1
        app_process = subprocess.Popen([program], env=env, cwd=home,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(app_process)
        os.environ["DISPLAY"] = display

        app = wait_for(lambda: program_app(app_process.pid))
        if app is None:
            print("FAIL: the program did not appear on the accessibility bus")
            return 1
        file_menu = wait_for(lambda: find(app, "menu item", "Файл"))
        if file_menu is None:
            print("FAIL: no menu item \"Файл\"")
            return 1
        button = wait_for(lambda: find(app, "push button", "Открыть..."), 10)
        if button is None:
            print("FAIL: no toolbar button \"Открыть...\"")
            return 1
        file_menu.queryAction().doAction(0)
        save = wait_for(lambda: find(file_menu, "menu item", "Сохранить"), 20)
        if save is None:
            print("FAIL: no \"Сохранить\" in the menu \"Файл\"")
            return 1
        print("found \"Файл\" > \"Сохранить\" and the button \"Открыть...\"")
        print("1 passed, 0 failed")
        return 0
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(home, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if os.environ.get("BP_ATSPI_SESSION") != "1":
        tool = missing_tool()
        if tool:
            print("SKIP: %s is missing" % tool)
            return SKIP
        env = dict(os.environ, BP_ATSPI_SESSION="1")
        return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
                                sys.argv[1]], env=env)
    return run(os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
