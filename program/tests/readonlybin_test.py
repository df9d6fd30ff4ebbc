#!/usr/bin/env python3
"""The real program run from a copy of its folder: a genbuild of a copy of the bundled sample
writes nothing into the program's folder (temporary files, caches and settings go to the user's
folders). The copy is made of hard links, so that the program's folder is the copy's; as root
a read-only folder stops nothing, so the folder is compared, file by file and byte by byte,
before and after.

With the test program named too, the copy holds it, and its walk of the wizard and add-in
commands in the program's window (ProgramFolderWalk) runs from there instead of the batches:
the folder stays as it was, and the user's data and cache folders hold what the walk wrote.

    readonlybin_test.py <tarn> <sample folder> <scratch folder> [<tarnapp_tests>]"""

import hashlib
import os
import shutil
import subprocess
import sys


def fail(text):
    print("FAILED: " + text)
    sys.exit(1)


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def state(folder):
    """Each file and folder below the folder, with its size, modification time and contents."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            contents = digest(path) if name in files and not os.path.islink(path) else ""
            found[os.path.relpath(path, folder)] = (st.st_size, st.st_mtime_ns, contents)
    return found


def writable(folder, on):
    """The folders of the copy made read-only, as an installation leaves them, or writable again
    (the files are the build's own, through their links, and keep their modes)."""
    for root, dirs, _ in os.walk(folder):
        os.chmod(root, 0o755 if on else 0o555)


def listing(folder):
    """The files below the folder, relative to it."""
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, files in os.walk(folder) for name in files)


def changes(before, after):
    return sorted(set(before.items()) ^ set(after.items()))


def main():
    tarn, sample, scratch = sys.argv[1:4]
    tests = sys.argv[4] if len(sys.argv) > 4 else ""
    folder = os.path.realpath(os.path.join(scratch, "readonlywalk" if tests else "readonlybin"))
    program = os.path.join(folder, "bin")
    if os.path.isdir(program):
        writable(program, True)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(program)
    source = os.path.dirname(os.path.realpath(tarn))
    # The program, its libraries and its data; the test programs stay behind.
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(program, name), copy_function=os.link)
        elif name in ("tarn", os.path.basename(tests)) or name.endswith(".so") or not os.access(path, os.X_OK):
            os.link(path, os.path.join(program, name))
    os.chmod(folder, 0o700)
    model = os.path.join(folder, "model")
    with open(os.path.join(folder, "odbc.ini"), "w") as f:
        f.write("[TarnOrders]\nDriver=TarnSQLite\nDatabase=%s\n" % os.path.join(model, "ORDERS.db"))
    with open(os.path.join(folder, "odbcinst.ini"), "w") as f:
        f.write("[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n")
    env = dict(os.environ)
    env.update({"QT_QPA_PLATFORM": "offscreen", "XDG_CONFIG_HOME": os.path.join(folder, "config"),
                "XDG_DATA_HOME": os.path.join(folder, "data"), "XDG_CACHE_HOME": os.path.join(folder, "cache"),
                "XDG_RUNTIME_DIR": folder, "ODBCINI": os.path.join(folder, "odbc.ini"), "ODBCSYSINI": folder})
    if tests:
        temporary = os.path.join(folder, "tmp")
        for name in ("data", "cache", "tmp"):
            os.makedirs(os.path.join(folder, name))
        env.update({"TMPDIR": temporary, "TARN_PROGRAM_FOLDER_WALK": "1"})

    # The comparison can say no: a file written into the folder is seen.
    before = state(program)
    probe = os.path.join(program, "written.tmp")
    with open(probe, "w") as f:
        f.write("x")
    if not changes(before, state(program)):
        fail("a file written into the program's folder went unseen")
    # Nor does a change of contents that keeps the size and the modification time.
    before = state(program)
    st = os.stat(probe)
    with open(probe, "w") as f:
        f.write("y")
    os.utime(probe, ns=(st.st_atime_ns, st.st_mtime_ns))
    if not changes(before, state(program)):
        fail("a file changed in the program's folder went unseen")
    os.remove(probe)

    writable(program, False)
    try:
        run(folder, program, model, sample, env, tests, source)
    finally:
        writable(program, True)
    print("passed")


def run(folder, program, model, sample, env, tests, source):
    before = state(program)
    if tests:
        walk(folder, program, os.path.basename(tests), env, before, source)
        return
    for mode in ("gen", "genbuild"):
        # A batch saves the model beside it and removes the file it opened: a fresh copy each.
        shutil.rmtree(model, ignore_errors=True)
        os.makedirs(model)
        for name in ("ORDERS.mdl", "ORDERS.bld"):
            shutil.copy(os.path.join(sample, name), model)
        for name in ("ORDERS", "images"):
            shutil.copytree(os.path.join(sample, name), os.path.join(model, name))
        with open(os.path.join(folder, "output.txt"), "ab") as out:
            code = subprocess.call([os.path.join(program, "tarn"), os.path.join(model, "ORDERS.mdl"), mode], env=env,
                                   stdout=out, stderr=out, cwd=model, timeout=900)
        if code != 0:
            fail("%s ended with %d:\n%s" % (mode, code, open(os.path.join(folder, "output.txt")).read()))
        changed = changes(before, state(program))
        if changed:
            fail("%s wrote into the program's folder:\n%s" % (mode, "\n".join(str(c) for c in changed)))


def walk(folder, program, tests, env, before, source):
    """The walk of the wizard and add-in commands, run by the copy's test program."""
    with open(os.path.join(folder, "output.txt"), "wb") as out:
        code = subprocess.call([os.path.join(program, tests), "--gtest_filter=ProgramFolderWalk.*"], env=env,
                               stdout=out, stderr=out, cwd=folder, timeout=800)
    output = open(os.path.join(folder, "output.txt"), errors="replace").read()
    if code != 0 or "[  PASSED  ] 1 test" not in output or "SKIPPED" in output:
        fail("the walk ended with %d:\n%s" % (code, output))
    changed = changes(before, state(program))
    if changed:
        fail("the walk wrote into the program's folder:\n%s" % "\n".join(str(c) for c in changed))
    data = listing(os.path.join(folder, "data"))
    cache = listing(os.path.join(folder, "cache"))
    print("user's data folder:", data)
    print("user's cache folder:", cache)
    print("temporary folder:", listing(os.path.join(folder, "tmp")))
    for name in ("tarn/Wizards/layouts.txt", "tarn/Wizards/layouts.so"):
        if name not in data:
            fail("the wizards are not in the user's data folder: %s" % data)
    if "tarn/wizard-ran" not in cache:
        fail("the library wizard wrote nothing into the user's cache folder: %s" % cache)
    # The walk's pictures, beside the other tests' in the build folder.
    pictures = os.path.join(os.path.dirname(source), "test-pictures")
    made = os.path.join(folder, "test-pictures")
    for name in sorted(os.listdir(made)) if os.path.isdir(made) else []:
        os.makedirs(pictures, exist_ok=True)
        shutil.copy(os.path.join(made, name), os.path.join(pictures, name))


if __name__ == "__main__":
    main()
