#!/usr/bin/env python3
"""The real program run from a copy of its folder: a genbuild of a copy of the bundled sample
writes nothing into the program's folder (temporary files, caches and settings go to the user's
folders). The copy is made of hard links, so that the program's folder is the copy's; as root
a read-only folder stops nothing, so the folder is compared before and after.

    readonlybin_test.py <tarn> <sample folder> <scratch folder>"""

import os
import shutil
import subprocess
import sys


def fail(text):
    print("FAILED: " + text)
    sys.exit(1)


def state(folder):
    """Each file and folder below the folder, with its size and modification time."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            st = os.lstat(path)
            found[os.path.relpath(path, folder)] = (st.st_size, st.st_mtime_ns)
    return found


def changes(before, after):
    return sorted(set(before.items()) ^ set(after.items()))


def main():
    tarn, sample, scratch = sys.argv[1:4]
    folder = os.path.realpath(os.path.join(scratch, "readonlybin"))
    shutil.rmtree(folder, ignore_errors=True)
    program = os.path.join(folder, "bin")
    os.makedirs(program)
    source = os.path.dirname(os.path.realpath(tarn))
    # The program, its libraries and its data; the test programs stay behind.
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(program, name), copy_function=os.link)
        elif name == "tarn" or name.endswith(".so") or not os.access(path, os.X_OK):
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

    # The comparison can say no: a file written into the folder is seen.
    before = state(program)
    probe = os.path.join(program, "written.tmp")
    with open(probe, "w") as f:
        f.write("x")
    if not changes(before, state(program)):
        fail("a file written into the program's folder went unseen")
    os.remove(probe)

    before = state(program)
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
    print("passed")


if __name__ == "__main__":
    main()
