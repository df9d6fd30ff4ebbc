// The metamodel of tests: the type file shipped in the program folder, loaded into a
// metamodel that the application object holds, as start-up does.
#pragma once

#include "repository/metadata/jnmetadata.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ShippedMetamodel {
public:
    // Reads the program folder's type file; the application, and the operations through
    // which the types reach their objects, must outlive the metamodel.
    explicit ShippedMetamodel(TestApplication& app, const JnMdObjectOps& objectOps = JnModelObjectOps());
    ShippedMetamodel(const ShippedMetamodel&) = delete;
    ShippedMetamodel& operator=(const ShippedMetamodel&) = delete;
    ~ShippedMetamodel();

    JnMetaData& meta() { return *m_pMeta; }

private:
    TestApplication& m_app;
    std::unique_ptr<JnMetaData> m_pMeta;
};

// A test with the application and the shipped metamodel; the load's reports are cleared.
class MetamodelTest : public testing::Test {
protected:
    TestApplication app;
    ShippedMetamodel shipped{app};
    JnMetaData& meta() { return shipped.meta(); }
};

// A metamodel read from a type file of the test's own: the text is written as the type
// file of a temporary program folder, read, and the metamodel set in the application.
std::unique_ptr<JnMetaData> LoadTypeFileText(TestApplication& app, const TempDir& dir, const std::string& strText);

// The texts of the line errors (message kMsgLineError) reported so far.
std::vector<std::string> LineErrors(const RecordingCallbacks& callbacks);
