#!/usr/bin/env python3
"""scripts/check-layers on a scratch tree that carries the real map: a tree that keeps the
map passes, and each include the map forbids, added to it, fails with its file, line and rule;
so does a number written where the resource data names the id, a panel property id written as
a number, and a language named in the program's code outside its descriptor."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")

# A tree that keeps the map: a library below another, a test with its fixtures.
CLEAN = {
    "platform/ryutil/rystring.h": "#pragma once\n#include <string>\n",
    "platform/rygui/rywindow.h": '#pragma once\n#include "platform/ryutil/rystring.h"\n#include <QWidget>\n',
    "repository/object/jnobj.h": '#pragma once\n#include "platform/ryutil/rystring.h"\n',
    "repository/utils/jnappstate.h": "#pragma once\n#include <queue>\n",
    "repository/utils/jnsur.cpp": '#include "repository/object/jnobj.h"\n#include "repository/utils/jnappstate.h"\n',
    "repository/tests/obj_test.cpp": '#include "repository/object/jnobj.h"\n#include "testsupport/testapp.h"\n',
    "testsupport/testapp.h": '#pragma once\n#include "repository/object/jnobj.h"\n',
    # Named ids, and code that names them; numbers in texts and comments are no ids.
    "resources/ui/menu.rys": 'menu 10 kMenuMain\n    popup "&File"\n        item 32879 kCmdDetails "&Details"\n'
                             "    end\nend\n",
    "resources/strings/messages.txt": "7001 kMsgSaved\tSaved\n",
    "repository/utils/jncmd.cpp": '#include "resources/ids/ui/menu.h"\n'
                                  'int iCommand = kCmdDetails; // 32879\nconst char* psz = "32879";\n'
                                  "constexpr int kLimit = 7001;\n",
    "repository/utils/jnsaved.cpp": '#include "resources/ids/messages.h"\n#include "resources/ryresids.h"\n'
                                    "int iSaved = kMsgSaved;\n",
    # Panel properties named by the generated header; numbers stand in tests and in the
    # diagrams' property sets, whose ids are their own.
    "tables/rypnp.tab": 'Property 5 "Text"\r\nType 13\r\n;\r\n',
    "panel/data/jnpnlelemtext.cpp": '#include "tables/rypnpids.h"\n'
                                    "int f(JnPnlElem* p) { return p->fIs(kPropText, 1); } // p->fIs(5, 1)\n",
    "panel/tests/elem_test.cpp": "int i = p->lGetEnumProp(59) + p->fIs(5, 1);\n",
    "program/diagram/jndiagramnode.cpp": "void f(JnPropSet* p) { p->fSetPropertyValue(1, 0, 1, 1); }\n",
    # The generators: a window-free base, families on it, the window side above them.
    "winbase/error/errreport.h": '#pragma once\n#include "repository/object/jnobj.h"\n',
    "winbase/dialogs/jnwindialog.h": '#pragma once\n#include "platform/rygui/rywindow.h"\n',
    "program/gen/base/jngnr.h": '#pragma once\n#include "repository/object/jnobj.h"\n#include "winbase/error/errreport.h"\n',
    "program/gen/base/jngnr.cpp": '#include "program/gen/base/jngnr.h"\n',
    "program/gen/cppgen/jncppgenerator.h": '#pragma once\n#include "program/gen/base/jngnr.h"\n',
    "program/gen/cppgen/wcppgen/jnwincppgenerator.cpp": '#include "program/gen/cppgen/jncppgenerator.h"\n',
    "program/gen/helpgen/jngentpc.h": '#pragma once\n#include "program/gen/base/jngnr.h"\n',
    "program/genui/genlst.h": '#pragma once\n#include "program/gen/cppgen/jncppgenerator.h"\n'
                              '#include "program/gen/helpgen/jngentpc.h"\n#include "winbase/dialogs/jnwindialog.h"\n'
                              "#include <QWidget>\n",
    "program/main/jnwinmdi.h": '#pragma once\n#include "program/genui/genlst.h"\n',
    # Languages: named by a descriptor, by a family for its own, in tests and comments.
    "program/gen/cppgen/jncpplang.cpp": 'const char* kNames[] = {"WinC", "HPUXC", "C#", "Java", "RPG400"};\n',
    "program/gen/cppgen/wcppgen/jngencpp.cpp": 'const char* kOwn = "WinCFnc"; // not "Java"\n'
                                               'const char* kPanel = "WinChild JavaHelp";\n',
    "program/tests/genlst_test.cpp": 'const char* kLanguage = "Java";\n',
}

# (what is added, the file it is added to, the text it must report)
FORBIDDEN = [
    ("a test including a layer above its library", "repository/tests/obj_test.cpp",
     '#include "winbase/main/jnwinmdibase.h"\n', "repository/tests/obj_test.cpp:3:"),
    ("a library including the test support", "repository/utils/jnsur.cpp",
     '#include "testsupport/testapp.h"\n', "repository/utils/jnsur.cpp:3:"),
    ("a library including another's tests", "repository/object/jnobj.h",
     '#include "repository/tests/model_fixture.h"\n', "repository/object/jnobj.h:3:"),
    ("a library below the windows including Qt", "repository/object/jnobj.h",
     "#include <QString>\n", "repository/object/jnobj.h:3: #include <QString>"),
    ("a generator family including Qt by a module's lower-case file name", "program/gen/cppgen/jncppgenerator.h",
     "#include <qstring.h>\n",
     "program/gen/cppgen/jncppgenerator.h:3: #include <qstring.h>: folder `program/gen/cppgen` may not include Qt"),
    ("the generator base including Qt by a path into a module", "program/gen/base/jngnr.h",
     "#include <QtCore/qstring.h>\n",
     "program/gen/base/jngnr.h:4: #include <QtCore/qstring.h>: folder `program/gen/base` may not include Qt"),
    ("the generator base including a module header", "program/gen/base/jngnr.cpp", "#include <QtCore>\n",
     "program/gen/base/jngnr.cpp:2: #include <QtCore>: folder `program/gen/base` may not include Qt"),
    ("a library below the windows including the window layer", "repository/object/jnobj.h",
     '#include "platform/rygui/rywindow.h"\n', "repository/object/jnobj.h:3:"),
    ("another library including a private header", "winbase/main/jnwinmdibase.h",
     '#include "repository/utils/jnappstate.h"\n', "winbase/main/jnwinmdibase.h:1: #include \"repository/utils/jnappstate.h\": private header"),
    ("a folder without a row", "repository/nowhere/jnnew.h", "#pragma once\n",
     "repository/nowhere/jnnew.h:1: folder `repository/nowhere` has no row"),
    ("a command written as its number", "repository/utils/jncmd.cpp", "int iOther = 32879;\n",
     "repository/utils/jncmd.cpp:5: 32879: use the generated name kCmdDetails"),
    ("a message constant defined as its number", "repository/utils/jncmd.cpp", "constexpr int kMsgDone = 7001;\n",
     "repository/utils/jncmd.cpp:5: kMsgDone = 7001: use the generated name kMsgSaved"),
    ("a folder whose row allows no resource ids including a data file's id header", "platform/ryutil/rystring.h",
     '#include "resources/ids/messages.h"\n',
     'platform/ryutil/rystring.h:3: #include "resources/ids/messages.h": folder `platform/ryutil` may include'),
    ("a library including a generated header beside the id headers", "repository/utils/jnsur.cpp",
     '#include "resources/idsextra.h"\n', 'repository/utils/jnsur.cpp:3: #include "resources/idsextra.h"'),
    ("a generator reading a panel property by its number", "program/gen/cppgen/wcppgen/jnwincppgenerator.cpp",
     "LONG l = pView->lGetEnumProp(5);\n",
     'program/gen/cppgen/wcppgen/jnwincppgenerator.cpp:2: lGetEnumProp(... 5 ...): name the panel property ("Text")'),
    ("the panel library writing a panel property by its number", "panel/data/jnpnlelemtext.cpp",
     'p->fSetPropertyValue(5, "x");\n', "panel/data/jnpnlelemtext.cpp:3: fSetPropertyValue(... 5 ...)"),
    ("a view reading an element's panel property by its number", "panel/data/jnpnlelemtext.cpp",
     "std::string s = strTextOf(pView->pGetElement(), 297);\n",
     "panel/data/jnpnlelemtext.cpp:3: strTextOf(... 297 ...): name the panel property from tables/rypnpids.h"),
    ("the layout reading a property the table lacks by its number", "panel/data/jnpnllayout.cpp",
     "const bool fWrap = lLayoutRead(this, 306) == 1;\n",
     "panel/data/jnpnllayout.cpp:1: lLayoutRead(... 306 ...): name the panel property from tables/rypnpids.h"),
    ("the layout writing a property pair of a nested element by its number", "panel/layout/rylayoutitem.cpp",
     "SetLayoutPair(Layout::DataElem(p), 5, m_x, m_y);\n",
     'panel/layout/rylayoutitem.cpp:1: SetLayoutPair(... 5 ...): name the panel property ("Text")'),
    ("the designer updating an element's property by its number", "panel/winedit/jnpnltabmode.cpp",
     "pWin->fUpdateProperty(5);\n",
     'panel/winedit/jnpnltabmode.cpp:1: fUpdateProperty(... 5 ...): name the panel property ("Text")'),
    ("an include not by path", "repository/utils/jnsur.cpp", '#include "jnobj.h"\n',
     "repository/utils/jnsur.cpp:3: #include \"jnobj.h\": includes go by path"),
    ("a generator family including a window header", "program/gen/cppgen/wcppgen/jnwincppgenerator.cpp",
     '#include "winbase/dialogs/jnwindialog.h"\n', "program/gen/cppgen/wcppgen/jnwincppgenerator.cpp:2:"),
    ("a generator family including the window layer", "program/gen/helpgen/jngentpc.h",
     '#include "platform/rygui/rywindow.h"\n', "program/gen/helpgen/jngentpc.h:3:"),
    ("a generator family including Qt", "program/gen/cppgen/jncppgenerator.h", "#include <QString>\n",
     "program/gen/cppgen/jncppgenerator.h:3: #include <QString>: folder `program/gen/cppgen` may not include Qt"),
    ("a generator family including the program's main frame", "program/gen/cppgen/jncppgenerator.h",
     '#include "program/main/jnwinmdi.h"\n', "program/gen/cppgen/jncppgenerator.h:3:"),
    ("a generator family including the list window", "program/gen/helpgen/jngentpc.h",
     '#include "program/genui/genlst.h"\n', "program/gen/helpgen/jngentpc.h:3:"),
    ("a generator family including another family", "program/gen/helpgen/jngentpc.h",
     '#include "program/gen/cppgen/jncppgenerator.h"\n', "program/gen/helpgen/jngentpc.h:3:"),
    ("the generator base including a family", "program/gen/base/jngnr.cpp",
     '#include "program/gen/cppgen/jncppgenerator.h"\n', "program/gen/base/jngnr.cpp:2:"),
    ("the generator base including a window header", "program/gen/base/jngnr.cpp",
     '#include "winbase/dialogs/jnwindialog.h"\n', "program/gen/base/jngnr.cpp:2:"),
    ("the list naming a language", "program/genui/genlst.h", 'const char* kJava = "Java";\n',
     'program/genui/genlst.h:6: "Java" names the language Java'),
    ("a family naming another family's language", "program/gen/helpgen/jngentpc.h",
     'const char* kSection = "WinCFnc";\n', 'program/gen/helpgen/jngentpc.h:3: "WinCFnc" names the language WinC'),
    ("the generator base naming a language", "program/gen/base/jngnr.cpp", 'int f = Remote(0, "SQLRPG400");\n',
     'program/gen/base/jngnr.cpp:2: "SQLRPG400" names the language SQLRPG400'),
    ("a place waiting for the C# family naming another language", "program/genui/buildevt.cpp",
     'const char* k = "CSharp build"; const char* j = "RPGIV";\n',
     'program/genui/buildevt.cpp:1: "RPGIV" names the language RPGIV'),
    ("a folder of the program that would take the row above it", "program/genui/newpart/jnnew.cpp",
     '#include "program/genui/genlst.h"\n', "program/genui/newpart/jnnew.cpp:1: folder `program/genui/newpart` has no row of its own"),
]


def make_tree(dest):
    os.makedirs(os.path.join(dest, "docs"))
    shutil.copy(os.path.join(ROOT, "docs", "architecture.md"), os.path.join(dest, "docs"))
    for path, text in CLEAN.items():
        write(dest, path, text)


def write(dest, path, text, append=False):
    full = os.path.join(dest, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "a" if append else "w", encoding="utf-8") as f:
        f.write(text)


def run(tree):
    return subprocess.run([sys.executable, SCRIPT, tree], capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        clean = os.path.join(scratch, "clean")
        make_tree(clean)
        got = run(clean)
        if got.returncode != 0:
            failures.append(f"the clean tree failed:\n{got.stdout}{got.stderr}")
        for i, (what, path, text, expected) in enumerate(FORBIDDEN):
            tree = os.path.join(scratch, f"case{i}")
            make_tree(tree)
            write(tree, path, text, append=True)
            got = run(tree)
            if got.returncode != 1 or expected not in got.stdout:
                failures.append(f"{what}: expected a failure with '{expected}', got {got.returncode}:\n{got.stdout}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
