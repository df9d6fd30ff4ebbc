// A local model of tests that is saved into a folder of the test and opened again from
// there as the program opens models, with a text of everything it holds to compare.
#pragma once

#include "testsupport/model_fixture.h"

#include "repository/lclmdl/jnmdlfile.h"
#include "testsupport/tempdir.h"

#include <string>
#include <vector>

class JnMetaData;

class SavedModelTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Objects (a function among them), scoped objects, triples of several verbs with a
    // continuation, large properties, an alias table and an object lock.
    void Fill();
    // Saves under a new name (the model's path by default); the result of the save.
    int SaveAs(const std::string& strPath = std::string());
    // Closes the model and opens the file; false when the open failed (no model then).
    bool Reopen(const std::string& strPath = std::string());
    // Closes the model: the application has none open afterwards.
    void Close() { m_pMdl.reset(); }

    // DescribeModel of this model.
    std::string Describe();
    // The object zone of a model file: the records in file order.
    static std::vector<JnObjRecord> ObjectZone(const std::string& strPath);
    // An unscoped object of the type by name, or null.
    static JnObj* Find(const char* pszName, JnObjType* pType = pk_TYPE_Entity);
    // The text of an object's large property of the type, "<none>" without one.
    static std::string PropText(JnObj* pObj, PropType eType);
    // Sets a large property's text, making the property when needed.
    static void SetPropText(JnObj* pObj, PropType eType, const char* pszText);

    TempDir dir;
    std::string strPath = dir.File("orders.mdl");
};

// Every object of the model with its record, scope, triples (depth first) and large
// properties, and every configuration table, alias table and object lock, as text. As saved:
// without the new objects and triples that were taken away, which a save leaves out.
std::string DescribeModel(JnLocalMdl& mdl, JnMetaData& md, bool fSaved = false);

// The file offset of a zone's directory field: 0 start, 1 end, 2 item count.
constexpr size_t DirFieldOffset(ZnType eZone, int iField)
{
    return JnMDLFile::kDirOff + JnMDLFile::kDirEntryLen * static_cast<size_t>(eZone) + 4 * static_cast<size_t>(iField);
}
