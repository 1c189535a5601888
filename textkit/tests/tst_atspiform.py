#!/usr/bin/python3
"""What a screen reader hears of each text control, read over AT-SPI.

Starts its own session bus (dbus-run-session), X server (Xvfb), accessibility
bus (at-spi-bus-launcher, which brings up at-spi2-registryd) and the host form
(accessible_form_host, on xcb: offscreen has no AT-SPI bridge), in each
region, and reads the form's fields through the GObject AT-SPI library as a
screen reader does. Exits 77 (skipped) with the reason when this machine
cannot start an accessibility bus.

Usage: tst_atspiform.py <accessible_form_host>
"""

import os
import select
import shutil
import subprocess
import sys
import time

SKIPPED = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# How long anything may take to reach the client; a wait ends when it does.
PATIENCE = 30.0
TYPES = ("KMText", "QVText", "QVTextArea")


def skip(reason):
    print("SKIP: " + reason, flush=True)
    sys.exit(SKIPPED)


def fail(reason):
    print("FAIL: " + reason, flush=True)
    sys.exit(1)


def atspi():
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    return Atspi


def main():
    host = os.path.abspath(sys.argv[1])
    if os.environ.get("ZUNEL_ATSPI_SESSION") == "1":
        return in_session(host)
    for tool in ("dbus-run-session", "dbus-daemon", "Xvfb"):
        if not shutil.which(tool):
            skip(tool + " is missing (packages dbus, xvfb)")
    if not os.access(LAUNCHER, os.X_OK):
        skip(LAUNCHER + " is missing (package at-spi2-core)")
    try:
        atspi()
    except (ImportError, ValueError) as error:
        skip("no GObject AT-SPI library (packages python3-gi, gir1.2-atspi-2.0): %s" % error)
    env = dict(os.environ, ZUNEL_ATSPI_SESSION="1")
    for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY"):
        env.pop(name, None)
    return subprocess.call(["dbus-run-session", "--", sys.executable, __file__, host], env=env)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,),
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], PATIENCE)
    number = os.read(read_end, 64).decode().strip() if ready else ""
    os.close(read_end)
    if not number:
        server.kill()
        skip("Xvfb did not start")
    return server, ":" + number


class Client:
    """The screen reader's side: the form's fields by name, and the changes told."""

    def __init__(self, Atspi, application_name):
        self.Atspi = Atspi
        self.application_name = application_name
        self.told = []
        self.listener = Atspi.EventListener.new(self.hear)
        self.listener.register("object:property-change:accessible-description")
        self.listener.register("object:property-change:accessible-name")

    def hear(self, event):
        # Qt sends no new value with the change: the source says it.
        self.told.append((event.type, event.source.get_name()))

    def pump(self):
        from gi.repository import GLib

        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_for(self, what, check):
        deadline = time.monotonic() + PATIENCE
        while True:
            self.pump()
            try:
                result = check()
            except Exception:  # an object that went away while it was read
                result = None
            if result:
                return result
            if time.monotonic() > deadline:
                fail(what)
            time.sleep(0.05)

    def application(self):
        desktop = self.Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(index)
            if child is not None and child.get_name() == self.application_name:
                return child
        return None

    def fields(self, roles=None):
        """Every editable text of the form (or every object of `roles`), by its name."""
        roles = roles or (self.Atspi.Role.TEXT,)
        found = {}
        pending = [self.application()]
        while pending:
            node = pending.pop()
            if node is None:
                continue
            if node.get_role() in roles:
                found.setdefault(node.get_name(), []).append(node)
            pending.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
        return found


class Form:
    """The host form, driven by its commands."""

    def __init__(self, host, display, region):
        env = dict(
            os.environ,
            DISPLAY=display,
            QT_QPA_PLATFORM="xcb",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        )
        self.process = subprocess.Popen(
            [host, region], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env, text=True
        )
        if self.answer() != "ready":
            fail("the host form did not come up in " + region)

    def answer(self):
        ready, _, _ = select.select([self.process.stdout], [], [], PATIENCE)
        return self.process.stdout.readline().strip() if ready else ""

    def command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        if self.answer() != "ok":
            fail("the host refused: " + line)

    def close(self):
        self.process.stdin.close()
        status = self.process.wait(timeout=PATIENCE)
        if status != 0:
            fail("the host form ended with status %d" % status)


def check(condition, what):
    if not condition:
        fail(what)
    print("PASS: " + what, flush=True)


def read_text(Atspi, field):
    return Atspi.Text.get_text(field, 0, -1)


def hear_region(client, form, region):
    expected = []
    for type_ in TYPES:
        expected += [
            "Fecha de alta " + type_,
            "Código postal " + type_,
            "Observaciones " + type_,
            "Teléfono " + type_,
        ]
    fields = client.wait_for(
        "the form's fields are named in " + region,
        lambda: (lambda found: found if all(name in found for name in expected) else None)(
            client.fields()
        ),
    )

    def field(name):
        return client.wait_for(name + " is on the form", lambda: client.fields().get(name, [None])[0])

    def description_becomes(name, description, what):
        client.wait_for(what, lambda: field(name).get_description() == description)
        print("PASS: " + what, flush=True)

    containers = client.fields((client.Atspi.Role.FILLER, client.Atspi.Role.PANEL))
    for type_ in TYPES:
        check("Fecha de alta " + type_ not in containers,
              "%s is heard once, on its editor, not on the control around it (%s)"
              % (type_, region))
        check(len(fields["Fecha de alta " + type_]) == 1,
              "%s is named by its buddy label, without the mnemonic (%s)" % (type_, region))
        check(fields["Fecha de alta " + type_][0].get_description() == "",
              "%s says nothing more of a plain field (%s)" % (type_, region))
        check("Código postal " + type_ in fields and "Etiqueta " + type_ not in fields,
              "%s is named by its own accessible name over its label (%s)" % (type_, region))
        check("Observaciones " + type_ in fields,
              "%s without a label is named by ZMsgName (%s)" % (type_, region))
        check(fields["Teléfono " + type_][0].get_description() == "obligatorio",
              "%s says a required field is required (%s)" % (type_, region))

    impossible = "31/02/1990" if region == "es_ES" else "02/31/1990"
    typed, shown = ("1234,5", "1.234,50") if region == "es_ES" else ("1234.5", "1,234.50")
    for type_ in TYPES[:2]:
        date, number = "Nacimiento " + type_, "Importe " + type_
        form.command("type %s.date %s" % (type_, impossible))
        description_becomes(date, "entrada no válida",
                            "%s says an impossible date is not acceptable (%s)" % (type_, region))
        form.command("type %s.number %s" % (type_, typed))
        client.wait_for("%s reads %r" % (number, shown), lambda: read_text(client.Atspi, field(number)) == shown)
        check(field(number).get_description() == "",
              "%s reads a typed number as shown, %s, and acceptable (%s)" % (type_, shown, region))
        form.command("set %s.number 12345678901234567890" % type_)
        description_becomes(number, "entrada no válida",
                            "%s says a number of more digits than it holds is not acceptable (%s)"
                            % (type_, region))

    form.command("set QVTextArea.limited más de tres")
    description_becomes("Nota QVTextArea", "entrada no válida",
                        "QVTextArea says a text beyond its limit is not acceptable (%s)" % region)

    # Changes reach the screen reader as they happen, not only when it asks.
    client.told.clear()
    form.command("required QVTextArea.required 0")
    description_becomes("Teléfono QVTextArea", "",
                        "QVTextArea tells that a field is no longer required (%s)" % region)
    client.wait_for("the change is told to the screen reader",
                    lambda: any(source == "Teléfono QVTextArea" and
                                kind.endswith("accessible-description")
                                for kind, source in client.told))
    form.command("name KMText.labelled Fecha de baja KMText")
    form.command("type KMText.labelled ")
    client.wait_for("the new name is told to the screen reader",
                    lambda: any(kind.endswith("accessible-name") and source == "Fecha de baja KMText"
                                for kind, source in client.told))
    check("Fecha de baja KMText" in client.fields(),
          "KMText is heard by the name its host gave it since (%s)" % region)


def in_session(host):
    server, display = start_xvfb()
    os.environ["DISPLAY"] = display
    launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
    try:
        Atspi = atspi()
        if Atspi.init() not in (0, 1):
            skip("the AT-SPI client could not start")
        client = Client(Atspi, os.path.basename(host))
        for region in ("es_ES", "en_US"):
            if launcher.poll() is not None:
                skip("the accessibility bus did not start (at-spi-bus-launcher ended)")
            form = Form(host, display, region)
            try:
                client.wait_for("the host form joins the accessibility bus", client.application)
                hear_region(client, form, region)
            finally:
                form.close()
            client.wait_for("the host form leaves the accessibility bus",
                            lambda: client.application() is None)
    finally:
        launcher.terminate()
        server.terminate()
        launcher.wait()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
