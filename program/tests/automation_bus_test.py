#!/usr/bin/env python3
"""The automation server of the real program on a private session bus, from outside: a
Python client and dbus-send call it as scripts and add-ins would.

    automation_bus_test.py <program> <sample folder>

Starts its own dbus-daemon, with its own data, configuration and runtime folders, so that
nothing of the user's bus or registration is touched; every process it starts (or that the
bus starts for it) is ended by its id.
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

import dbus

PROGRAM = SAMPLE = ""
TARN_PYTHON = sys.executable
S_OK = 0
E_INVALIDARG = -2147024809
DISP_E_MEMBERNOTFOUND = -2147352573
DISP_E_UNKNOWNNAME = -2147352570
SERVICE = "TarnAPI.Server"
SLOW = 180  # seconds a call may wait on a sanitizer build's start


def flat(value):
    """A reply's values as plain Python values."""
    if isinstance(value, (list, tuple, dbus.Array)):
        return [flat(v) for v in value]
    if isinstance(value, dbus.String):
        return str(value)
    if isinstance(value, (dbus.Int32, dbus.Int64, dbus.UInt32)):
        return int(value)
    if isinstance(value, dbus.Double):
        return float(value)
    return value


class Bus:
    """A private session bus whose daemon knows the scratch data folder."""

    def __init__(self, env):
        self.env = env
        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=env, check=True, capture_output=True, text=True).stdout.split()
        self.address, self.pid = out[0], int(out[1])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        self.conn = dbus.bus.BusConnection(self.address)

    def close(self):
        self.conn.close()
        os.kill(self.pid, signal.SIGTERM)

    def owner_pid(self):
        dbus_obj = self.conn.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
        bus = dbus.Interface(dbus_obj, "org.freedesktop.DBus")
        try:
            return int(bus.GetConnectionUnixProcessID(SERVICE))
        except dbus.DBusException:  # no owner, or it left since
            return None

    def wait_for_owner(self, proc=None):
        deadline = time.time() + SLOW
        while time.time() < deadline:
            pid = self.owner_pid()
            # An owner that was ended a moment ago may not have left yet.
            if pid and (not proc or pid == proc.pid):
                return pid
            if proc and proc.poll() is not None:
                raise AssertionError(f"the program ended with {proc.returncode} before owning {SERVICE}")
            time.sleep(0.2)
        raise AssertionError(f"nobody owns {SERVICE}")

    def call(self, path, interface, member, *args, signature=None):
        obj = self.conn.get_object(SERVICE, path, introspect=False)
        reply = obj.get_dbus_method(member, interface)(*args, signature=signature, timeout=SLOW)
        # dbus-python gives a reply of one value as that value, of several as a tuple.
        return flat(reply) if isinstance(reply, tuple) else [flat(reply)]

    @staticmethod
    def client(address):
        """A client connection of its own (its own unique name) on the bus."""
        return dbus.bus.BusConnection(address)

    def send(self, *words):
        """dbus-send on the bus: its exit code, output and error text."""
        r = subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={SERVICE}", *words],
                           env=self.env, capture_output=True, text=True, timeout=SLOW)
        return r.returncode, r.stdout, r.stderr


def call(conn, path, interface, member, *args, signature=None):
    """A call on one client connection, its reply as a list of plain values."""
    obj = conn.get_object(SERVICE, path, introspect=False)
    reply = obj.get_dbus_method(member, interface)(*args, signature=signature, timeout=SLOW)
    return flat(reply) if isinstance(reply, tuple) else [flat(reply)]


def end(pid):
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class AutomationTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="tarn-automation-")
        cls.env = dict(os.environ)
        for name in ("config", "data", "run"):
            os.makedirs(os.path.join(cls.tmp, name), mode=0o700)
        cls.env.update(XDG_CONFIG_HOME=os.path.join(cls.tmp, "config"), XDG_DATA_HOME=os.path.join(cls.tmp, "data"),
                       XDG_RUNTIME_DIR=os.path.join(cls.tmp, "run"), QT_QPA_PLATFORM="offscreen")
        cls.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        cls.model = os.path.join(cls.tmp, "model", "ORDERS.mdl")
        os.makedirs(os.path.dirname(cls.model))
        for name in ("ORDERS.mdl", "ORDERS.bld"):
            shutil.copy(os.path.join(SAMPLE, name), os.path.dirname(cls.model))
        shutil.copytree(os.path.join(SAMPLE, "ORDERS"), os.path.join(os.path.dirname(cls.model), "ORDERS"))
        cls.bus = Bus(cls.env)
        cls.services = os.path.join(cls.tmp, "data", "dbus-1", "services", "TarnAPI.Server.service")
        cls.interfaces = os.path.join(cls.tmp, "data", "dbus-1", "interfaces", "TarnAPI.xml")
        cls.description = os.path.join(os.path.dirname(PROGRAM), "TarnAPI.xml")

    @classmethod
    def tearDownClass(cls):
        cls.bus.close()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def start(self, *args):
        proc = subprocess.Popen([PROGRAM, *args], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (end(proc.pid), proc.wait()))
        return proc

    def register(self, *args):
        return subprocess.run([PROGRAM, *args], env=self.env, timeout=SLOW,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode

    def test_a_client_works_on_the_model_through_the_server(self):
        proc = self.start("-Embedding")
        self.assertEqual(self.bus.wait_for_owner(proc), proc.pid)
        hr, path = self.bus.call("/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance")
        self.assertEqual(hr, S_OK)
        self.assertRegex(path, r"^/TarnAPI/[0-9]+$")
        api = lambda member, *args, signature=None: self.bus.call(path, "TarnAPI.ITarnAPI", member, *args,
                                                                  signature=signature)
        self.assertEqual(api("GetProcessId"), [S_OK, proc.pid])
        # The position query asks the active diagram window; none is open here.
        query = lambda name, code: self.bus.call(path, "TarnAPI.ITarnAPI4", "QueryDiagramNode", name, code,
                                                 signature="si")
        self.assertEqual(query("", 1002), [S_OK, -1])
        self.assertEqual(query("Customer", 1000), [S_OK, -1])
        self.assertEqual(api("OpenModel", self.model), [S_OK])
        hr, customer = api("FindObj", "Customer", 0)
        self.assertEqual(hr, S_OK)
        self.assertEqual(api("GetObjName", customer), [S_OK, "Customer"])
        hr, entity = api("GetObjType", customer)
        self.assertEqual(hr, S_OK)

        # A name with a character of Windows-1252 goes in and comes back byte for byte, and
        # reaches the file on a save.
        hr, cafe = api("AddObj", 0, "Café", entity)
        self.assertEqual(hr, S_OK)
        self.assertEqual(api("GetObjName", cafe), [S_OK, "Café"])
        self.assertEqual(api("FindObj", "Café", 0), [S_OK, cafe])
        self.assertEqual(api("SaveModel"), [S_OK])
        with open(self.model, "rb") as f:
            self.assertIn(b"Caf\xe9", f.read())
        # Its change date is an automation date (days from 30 December 1899), none before
        # 1970, which stands for a date the model does not keep.
        hr, date = api("GetObjLastChangeDate", cafe)
        self.assertEqual(hr, S_OK)
        self.assertIsInstance(date, float)
        self.assertGreaterEqual(date, 25569.0)
        # A character Windows-1252 lacks is refused before the model sees it.
        self.assertEqual(api("FindObj", "Ω", 0), [E_INVALIDARG, 0])
        self.assertEqual(api("AddObj", 0, "Caf€\u0100", entity)[0], E_INVALIDARG)
        # Arrays of handles come as arrays.
        hr, handles = api("EnumSafearrayNamedObjects", "Café", 0)
        self.assertEqual((hr, handles), (S_OK, [cafe]))

        # The description served is the shipped one.
        introspected = self.bus.call(path, "org.freedesktop.DBus.Introspectable", "Introspect")[0]
        with open(self.description, encoding="utf-8") as f:
            self.assertEqual(introspected, f.read())
        methods = {i.get("name"): len(i.findall("method")) for i in ET.fromstring(introspected).findall("interface")}
        self.assertEqual(methods["TarnAPI.ITarnAPI"], 87)
        self.assertEqual(methods["TarnAPI.ITarnAPI4"], 12)

        # A call with a wrong signature gets a bus error, and the server goes on.
        for member, args, signature, error in (("FindObj", (1, 2), "ii", "InvalidArgs"),
                                               ("NoSuchMethod", (), None, "UnknownMethod")):
            with self.subTest(member=member):
                with self.assertRaises(dbus.DBusException) as caught:
                    api(member, *args, signature=signature)
                self.assertEqual(caught.exception.get_dbus_name(), "org.freedesktop.DBus.Error." + error)
        self.assertEqual(api("GetProcessId"), [S_OK, proc.pid])
        code, _, err = self.bus.send("/TarnAPI/999999", "TarnAPI.ITarnAPI.GetProcessId")
        self.assertIn("org.freedesktop.DBus.Error.UnknownObject", err)
        # dbus-send is another client: the instance is not its own.
        code, _, err = self.bus.send(path, "TarnAPI.ITarnAPI.GetProcessId")
        self.assertNotEqual(code, 0)
        self.assertIn("org.freedesktop.DBus.Error.AccessDenied", err)

        # Release frees the object.
        self.assertEqual(self.bus.call(path, "TarnAPI.Dispatch", "Release"), [S_OK])
        with self.assertRaises(dbus.DBusException) as caught:
            api("GetProcessId")
        self.assertEqual(caught.exception.get_dbus_name(), "org.freedesktop.DBus.Error.UnknownObject")

        # An object whose client leaves the bus is freed too.
        code, out, _ = self.bus.send("/TarnAPI", "TarnAPI.ClassFactory.CreateInstance")
        self.assertEqual(code, 0)
        left = out.split('object path "')[1].split('"')[0]
        # Another client is refused it while it stands, and told there is none once it is freed.
        deadline = time.time() + 30
        while time.time() < deadline:
            code, _, err = self.bus.send(left, "TarnAPI.ITarnAPI.GetProcessId")
            if "org.freedesktop.DBus.Error.UnknownObject" in err:
                break
            self.assertIn("org.freedesktop.DBus.Error.AccessDenied", err)
            time.sleep(0.2)
        self.assertIn("org.freedesktop.DBus.Error.UnknownObject", err)

    def test_dispatch_routes_ids_between_the_two_interfaces(self):
        proc = self.start("-Embedding")
        self.bus.wait_for_owner(proc)
        _, path = self.bus.call("/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance")
        api = lambda member, *args: self.bus.call(path, "TarnAPI.ITarnAPI", member, *args)
        self.assertEqual(api("OpenModel", self.model), [S_OK])
        _, customer = api("FindObj", "Customer", 0)
        invoke = lambda dispid, *args: self.bus.call(path, "TarnAPI.Dispatch", "Invoke", dispid,
                                                     dbus.Array(args, signature="v"), signature="iav")
        # Before any name lookup both tags are 0: an id of the description (high word 0)
        # tries ITarnAPI first, then ITarnAPI4.
        self.assertEqual(invoke(12, dbus.Int32(customer)), [S_OK, S_OK, ["Customer"]])
        hr, result, values = invoke(1, "Customer", dbus.Int32(0))  # GetCurrentUser takes nothing: FindRealObj
        self.assertEqual((hr, result), (S_OK, S_OK))
        self.assertGreater(values[0], 0)
        self.assertEqual(invoke(88)[0], DISP_E_MEMBERNOTFOUND)
        # The first lookup tags the interfaces 1 and 2.
        dispatch = lambda name: self.bus.call(path, "TarnAPI.Dispatch", "GetIDsOfNames", name)
        self.assertEqual(dispatch("FindRealObj"), [S_OK, (2 << 16) | 1])
        self.assertEqual(dispatch("getobjname"), [S_OK, (1 << 16) | 12])
        self.assertEqual(dispatch("NoSuchName")[0], DISP_E_UNKNOWNNAME)
        self.assertEqual(invoke((2 << 16) | 1, "Customer", dbus.Int32(0))[:2], [S_OK, S_OK])
        self.assertEqual(invoke((1 << 16) | 12, dbus.Int32(customer)), [S_OK, S_OK, ["Customer"]])
        self.assertEqual(invoke(12, dbus.Int32(customer))[0], DISP_E_MEMBERNOTFOUND)
        self.assertEqual(invoke((3 << 16) | 1)[0], DISP_E_MEMBERNOTFOUND)

    def test_an_instance_serves_only_the_client_that_made_it(self):
        proc = self.start("-Embedding")
        self.bus.wait_for_owner(proc)
        a = Bus.client(self.bus.address)
        b = Bus.client(self.bus.address)
        self.addCleanup(b.close)
        hr, path_a = call(a, "/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance")
        self.assertEqual(hr, S_OK)
        hr, path_b = call(b, "/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance")
        self.assertEqual(hr, S_OK)
        # B may neither call, look into nor release A's instance; A's goes on working.
        for interface, member in (("TarnAPI.ITarnAPI", "GetProcessId"), ("TarnAPI.Dispatch", "Release"),
                                  ("org.freedesktop.DBus.Introspectable", "Introspect")):
            with self.subTest(member=member):
                with self.assertRaises(dbus.DBusException) as caught:
                    call(b, path_a, interface, member)
                self.assertEqual(caught.exception.get_dbus_name(), "org.freedesktop.DBus.Error.AccessDenied")
        code, _, err = self.bus.send(path_a, "TarnAPI.ITarnAPI.GetProcessId")
        self.assertIn("org.freedesktop.DBus.Error.AccessDenied", err)
        self.assertEqual(call(a, path_a, "TarnAPI.ITarnAPI", "GetProcessId"), [S_OK, proc.pid])
        # The root shows each client its own instances only.
        root = call(b, "/TarnAPI", "org.freedesktop.DBus.Introspectable", "Introspect")[0]
        names = [n.get("name") for n in ET.fromstring(root).findall("node")]
        self.assertEqual(names, [path_b.rsplit("/", 1)[1]])
        # A's leaving frees A's instance and not B's.
        a.close()
        deadline = time.time() + 30
        while time.time() < deadline:
            try:
                call(b, path_a, "TarnAPI.ITarnAPI", "GetProcessId")
            except dbus.DBusException as e:
                if e.get_dbus_name() == "org.freedesktop.DBus.Error.UnknownObject":
                    break
            time.sleep(0.2)
        else:
            self.fail("the instance of a client that left is still there")
        self.assertEqual(call(b, path_b, "TarnAPI.ITarnAPI", "GetProcessId"), [S_OK, proc.pid])

    def test_a_damaged_model_answers_its_message_at_once_and_the_server_goes_on(self):
        proc = self.start("-Embedding")
        self.bus.wait_for_owner(proc)
        _, path = self.bus.call("/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance")
        api = lambda member, *args: self.bus.call(path, "TarnAPI.ITarnAPI", member, *args)
        damaged = os.path.join(self.tmp, "damaged.mdl")
        with open(damaged, "wb") as f:
            f.write(random.Random(122).randbytes(1024))
        # No box waits on the program's display: the call answers the failure and the texts.
        started = time.time()
        with self.assertRaises(dbus.DBusException) as caught:
            api("OpenModel", damaged)
        self.assertLess(time.time() - started, 5)
        self.assertEqual(caught.exception.get_dbus_name(), "org.freedesktop.DBus.Error.Failed")
        # The result, then each box with its caption, which holds the message's code.
        self.assertRegex(caught.exception.get_dbus_message(),
                         r"^0x80004005: Error: [A-Z]{3}[0-9]+: '[^']*damaged.mdl' is not a valid local model\n")
        self.assertEqual(api("OpenModel", self.model), [S_OK])
        self.assertEqual(api("FindObj", "Customer", 0)[0], S_OK)

    def test_a_client_of_another_user_is_refused_though_the_bus_lets_it_in(self):
        if os.geteuid() != 0:
            self.skipTest("a second user id needs root; the server's refusal is tested through its seam "
                          "that reports the caller's user id (tarnapi_tests)")
        # A bus whose policy lets every user connect, on a socket every user can reach.
        folder = tempfile.mkdtemp(prefix="tarn-open-bus-")
        self.addCleanup(shutil.rmtree, folder, True)
        os.chmod(folder, 0o755)
        config = os.path.join(folder, "bus.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
        env = dict(self.env)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        out = subprocess.run(["dbus-daemon", f"--config-file={config}", "--fork", "--print-address=1",
                              "--print-pid=1"], env=env, check=True, capture_output=True, text=True).stdout.split()
        address, daemon = out[0], int(out[1])
        self.addCleanup(end, daemon)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        proc = subprocess.Popen([PROGRAM, "-Embedding"], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (end(proc.pid), proc.wait()))
        conn = Bus.client(address)
        self.addCleanup(conn.close)
        bus = dbus.Interface(conn.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"),
                             "org.freedesktop.DBus")
        deadline = time.time() + SLOW
        while not bus.NameHasOwner(SERVICE):
            self.assertLess(time.time(), deadline, f"nobody owns {SERVICE}")
            self.assertIsNone(proc.poll())
            time.sleep(0.2)
        # The program's own user is served on this bus.
        hr, path = call(conn, "/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance")
        self.assertEqual(hr, S_OK)
        # Another user's client is let in by the bus and refused by the server, for a new
        # instance and for the instance of the program's user.
        client = f"""
import dbus
conn = dbus.bus.BusConnection({address!r})
for path, interface, member in (("/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance"),
                                ({path!r}, "TarnAPI.ITarnAPI", "GetProcessId"),
                                ({path!r}, "TarnAPI.Dispatch", "Release")):
    try:
        conn.get_object({SERVICE!r}, path, introspect=False).get_dbus_method(member, interface)(timeout={SLOW})
        print("served", member)
    except dbus.DBusException as e:
        print(e.get_dbus_name(), member)
"""
        nobody = 65534
        r = subprocess.run([TARN_PYTHON, "-c", client], capture_output=True, text=True, timeout=SLOW, cwd="/",
                           env={"PATH": "/usr/bin:/bin"}, preexec_fn=lambda: (os.setgroups([]), os.setgid(nobody), os.setuid(nobody)))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout.split("\n")[:3],
                         ["org.freedesktop.DBus.Error.AccessDenied CreateInstance",
                          "org.freedesktop.DBus.Error.AccessDenied GetProcessId",
                          "org.freedesktop.DBus.Error.AccessDenied Release"])
        self.assertEqual(call(conn, path, "TarnAPI.ITarnAPI", "GetProcessId"), [S_OK, proc.pid])

    def test_registration_writes_the_service_and_the_bus_starts_the_program(self):
        for path in (self.services, self.interfaces):
            self.assertFalse(os.path.exists(path))
        self.assertEqual(self.register("-RegServer"), 0)
        with open(self.services, encoding="utf-8") as f:
            service = f.read()
        self.assertIn("Name=TarnAPI.Server\n", service)
        self.assertIn(f"Exec={os.path.realpath(PROGRAM)} -Embedding\n", service)
        with open(self.interfaces, "rb") as f, open(self.description, "rb") as g:
            self.assertEqual(f.read(), g.read())

        # A call to the name starts the program by activation.
        dbus_obj = self.bus.conn.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
        dbus.Interface(dbus_obj, "org.freedesktop.DBus").ReloadConfig()
        self.assertIsNone(self.bus.owner_pid())
        hr, path = self.bus.call("/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance")
        pid = self.bus.owner_pid()
        self.addCleanup(end, pid)
        self.assertEqual(hr, S_OK)
        self.assertEqual(self.bus.call(path, "TarnAPI.ITarnAPI", "GetProcessId"), [S_OK, pid])
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            self.assertEqual(f.read().split(b"\0")[1], b"-Embedding")
        end(pid)
        deadline = time.time() + 30
        while self.bus.owner_pid() and time.time() < deadline:
            time.sleep(0.2)

        # The unregistration removes both files; the switch is found without regard to case.
        self.assertEqual(self.register("-UnregServer"), 0)
        for path in (self.services, self.interfaces):
            self.assertFalse(os.path.exists(path))
        self.assertEqual(self.register("-regserver"), 0)
        self.assertTrue(os.path.exists(self.services))
        self.assertEqual(self.register("/UNREGSERVER"), 0)
        self.assertFalse(os.path.exists(self.services))
        # A further word after the switch: no registration, the program starts normally.
        proc = self.start("-RegServer", "x")
        self.assertEqual(self.bus.wait_for_owner(proc), proc.pid)
        self.assertFalse(os.path.exists(self.services))


if __name__ == "__main__":
    PROGRAM, SAMPLE = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"])
