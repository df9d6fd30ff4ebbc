#!/usr/bin/env python3
"""The real program's batches on a copy of the bundled sample, killed with SIGKILL (now and then
stopped with SIGTERM or SIGINT) at random points: 2 s after each kill no process of the run (ninja, a compiler, a user's command: any
process whose folder or command line is the copy's) is left, and the next batch leaves no
temporary of the program's naming ("<file>.tarn~XXXXXX") in the copy, while a user's files of
similar names stay.

    batchkills_test.py <tarn> <sample folder> <scratch folder>

TARN_BATCH_KILLS gives the number of kills of each of "genbuild" and "gen" (default 10 and
6); the points are random, the seed is printed so that a failing run can be repeated with
TARN_BATCH_KILL_SEED."""

import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

TEMP = re.compile(r"\.tarn~[A-Za-z0-9]{6}$")
# A user's files beside the program's: similar names, none of the program's naming.
USER_FILES = ["ORDERS.mdl.aB3dE6", "ORDERS.bld.backup", "ORDERS.bld.tarn-old", "src/winc/ListCust.cpp.tarn~1",
              "src/odbc/CUSTOMER.sql.XXXXXX"]


def fail(text):
    print("FAILED: " + text)
    sys.exit(1)


def copy_sample(sample, folder):
    if not os.path.exists(os.path.join(folder, "ORDERS.mdl")):
        shutil.copy(os.path.join(sample, "ORDERS.mdl"), folder)
    if not os.path.exists(os.path.join(folder, "ORDERS")):
        shutil.copytree(os.path.join(sample, "ORDERS"), os.path.join(folder, "ORDERS"))
    # The build file names its resource folder relative to the model's.
    if not os.path.exists(os.path.join(folder, "images")):
        shutil.copytree(os.path.join(sample, "images"), os.path.join(folder, "images"))


def environment(folder):
    env = dict(os.environ)
    env.update({"QT_QPA_PLATFORM": "offscreen", "XDG_CONFIG_HOME": os.path.join(folder, "config"),
                "XDG_RUNTIME_DIR": folder, "ODBCINI": os.path.join(folder, "odbc.ini"), "ODBCSYSINI": folder})
    return env


def processes_of(folder):
    """The processes whose folder, program or command line lies in the folder."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
            if state == "Z":
                continue
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmdline = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
            cwd = ""
            try:
                cwd = os.readlink("/proc/%s/cwd" % pid)
            except OSError:
                pass
        except (OSError, IndexError):
            continue
        if folder in cmdline or cwd.startswith(folder):
            found.append("%s [%s] %s" % (pid, cwd, cmdline.strip()))
    return found


def temporaries(folder):
    found = []
    for root, _, files in os.walk(folder):
        found += [os.path.join(root, name) for name in files if TEMP.search(name)]
    return found


def run(tarn, folder, mode, kill_after=None, sig=signal.SIGKILL, in_build=False):
    # run.children: the processes of the batch's own when it was stopped.
    """The batch's exit code; None when it was stopped by the signal. in_build: after kill_after,
    the stop waits for a process of the batch's own, so that it falls while the build runs."""
    with open(os.path.join(folder, "output.txt"), "ab") as out:
        started = time.monotonic()
        p = subprocess.Popen([tarn, os.path.join(folder, "ORDERS.mdl"), mode], env=environment(folder),
                             stdout=out, stderr=out, cwd=folder)
        run.at = kill_after
        if kill_after is None:
            return p.wait(timeout=600)
        try:
            return p.wait(timeout=kill_after)
        except subprocess.TimeoutExpired:
            # What the batch had started, seen just before it is stopped.
            while True:
                run.children = [line for line in processes_of(folder) if not line.startswith("%d " % p.pid)]
                if run.children or not in_build or p.poll() is not None:
                    break
                time.sleep(0.02)
            if p.poll() is not None:
                return p.returncode
            run.at = time.monotonic() - started
            p.send_signal(sig)
            p.wait(timeout=60)
            return None


run.children = []
run.at = None


def watch(tarn, folder, mode):
    """An unkilled batch: its exit code and when the first process of its own was seen."""
    first = None
    with open(os.path.join(folder, "output.txt"), "ab") as out:
        p = subprocess.Popen([tarn, os.path.join(folder, "ORDERS.mdl"), mode], env=environment(folder),
                             stdout=out, stderr=out, cwd=folder)
        deadline = time.monotonic() + 600
        while p.poll() is None and time.monotonic() < deadline:
            if first is None and any(not line.startswith("%d " % p.pid) for line in processes_of(folder)):
                first = time.monotonic()
            time.sleep(0.05)
        return p.wait(timeout=60), first


def main():
    tarn, sample, scratch = sys.argv[1:4]
    folder = os.path.realpath(os.path.join(scratch, "batchkills"))
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "config", "tarn"))
    # Two compilers at a time: the machine is shared.
    with open(os.path.join(folder, "config", "tarn", "Tarn.ini"), "w") as f:
        f.write("[Build]\nJobs=2\n")
    shutil.copy(os.path.join(sample, "ORDERS.bld"), folder)
    with open(os.path.join(folder, "odbc.ini"), "w") as f:
        f.write("[TarnOrders]\nDriver=TarnSQLite\nDatabase=%s\n" % os.path.join(folder, "ORDERS.db"))
    with open(os.path.join(folder, "odbcinst.ini"), "w") as f:
        f.write("[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n")
    kills = os.environ.get("TARN_BATCH_KILLS", "")
    genbuild_kills, gen_kills = (int(kills), int(kills)) if kills else (10, 6)
    seed = int(os.environ.get("TARN_BATCH_KILL_SEED", str(random.randrange(1 << 30))))
    print("seed %d" % seed)
    rnd = random.Random(seed)

    # A whole run first: how long a batch takes, and that it goes through when nobody kills it.
    copy_sample(sample, folder)
    start = time.monotonic()
    code, build_start = watch(tarn, folder, "genbuild")
    whole = time.monotonic() - start
    if code != 0:
        fail("the unkilled genbuild ended with %s:\n%s" % (code, open(os.path.join(folder, "output.txt")).read()))
    if build_start is None:
        fail("the unkilled genbuild started no process of its build")
    print("a genbuild takes %.1f s, its build starting at %.1f s" % (whole, build_start - start))
    build_start -= start
    for name in USER_FILES:
        with open(os.path.join(folder, name), "w") as f:
            f.write("the user's\n")

    # The check can fail: at least one stop must find the build's processes running.
    stopped_with_children = 0
    for mode, count in (("genbuild", genbuild_kills), ("gen", gen_kills)):
        for i in range(count):
            run.children = []
            copy_sample(sample, folder)
            # Every other stop of a genbuild falls in its build, which under the sanitizers is a
            # few seconds after a long generation: it waits past its point for a compiler or a
            # command of the build. The others fall anywhere.
            in_build = mode == "genbuild" and i % 2 == 0
            if in_build:
                point = rnd.uniform(build_start, build_start + (whole - build_start) * 0.75)
            else:
                point = rnd.uniform(0.2, whole)
            # Mostly killed; now and then stopped as a user stops it.
            sig = signal.SIGTERM if i % 5 == 3 else signal.SIGINT if i % 5 == 4 else signal.SIGKILL
            code = run(tarn, folder, mode, point, sig, in_build)
            time.sleep(2)
            left = processes_of(folder)
            stopped_with_children += bool(run.children)
            print("%s stopped by %s at %.2f s%s, %d processes of its own running: %d left" %
                  (mode, sig.name, run.at, "" if code is None else " (it had ended)", len(run.children), len(left)))
            if left:
                fail("2 s after %s of %s at %.2f s these run on:\n%s" % (sig.name, mode, run.at, "\n".join(left)))
    if genbuild_kills and not stopped_with_children:
        fail("no stop came while the build's processes ran: the points prove nothing")
    print("temporaries the kills left: %d" % len(temporaries(folder)))

    # The next batch removes what the killed ones left, and nothing of the user's.
    copy_sample(sample, folder)
    code = run(tarn, folder, "gen")
    if code != 0:
        fail("the gen after the kills ended with %s" % code)
    left = temporaries(folder)
    if left:
        fail("temporaries left after the next batch:\n" + "\n".join(left))
    for name in USER_FILES:
        if not os.path.exists(os.path.join(folder, name)):
            fail("the user's file %s was removed" % name)
    print("passed")


if __name__ == "__main__":
    main()
