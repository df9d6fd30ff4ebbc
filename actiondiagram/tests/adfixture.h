// The fixture of the action diagram tests: the model with the query store manager, a
// function with its action diagram property, the statement table, files of bytes to write
// records into and read them from, and the live-object counters from a clean start.
#pragma once

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/table/jnadtable.h"

#include "repository/object/jntypedobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "repository/property/jnplainlargeprop.h"

#include "platform/ryutil/jnfiledesc.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ADTest : public StoreModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The bytes that the writer puts into a fresh file.
    std::string Written(const std::function<void(JnFileDesc&)>& fnWrite);
    // A file holding the bytes, open for reading at its start.
    JnFileDesc& ReadFrom(const std::string& strBytes);
    // A new block of the kind in the function's diagram, with a fresh record.
    JnADBlock* NewBlock(int eKind, JnADBlock* pParent = nullptr);
    // A token of the kind naming the object, owned by the caller.
    std::unique_ptr<JnADToken> NewToken(int iKind, JnObj* pObject = nullptr);
    // The block read back from the bytes, in the function's diagram.
    JnADBlock* ReadBack(const std::string& strBytes);
    int HasMessage(int iId) { return cb().HasMessage(iId); }

    JnADFunction* m_pFunction = nullptr;
    std::unique_ptr<JnPlainLargeProperty> m_pProp;
    JnADTable m_table;
    TempDir m_files;
    std::unique_ptr<JnFileDesc> m_pFile;
    int m_iFile = 0;
};

// The same with the statement tables read from the program's folder, and no message left.
class ADTableTest : public ADTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<JnADTable> m_pTable;
};

// The same with scripted dialogs and diagram trees built by the test, deleted at its end.
class ADTreeTest : public ADTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A function block of the function, kept by the test.
    JnADBlock* Root(JnObj* pFunction);
    // A new block of the kind as the parent's last child.
    JnADBlock* Child(JnADBlock* pParent, int eKind, JnObj* pFunction);

    std::unique_ptr<ScriptedUi> m_pUi;
    std::vector<JnADBlock*> m_keep;
};

// Hex of bytes, two digits and a blank each, for readable comparisons.
std::string Hex(const std::string& strBytes);

// A row of a table of the statement census, its cells trimmed.
using Row = std::vector<std::string>;
// The rows of the census table under the heading, without its header.
std::vector<Row> CensusRows(const std::string& strHeading);
