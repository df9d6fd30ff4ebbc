// The sample's fixture.
#include "program/tests/sample_fixture.h"

void SampleTest::SetUp()
{
    ProgramTest::SetUp();
    for (const char* pszName : {"ORDERS.mdl", "ORDERS.bld"})
        WriteFileBytes(m_dir.File(pszName), ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/" + pszName));
    ASSERT_FALSE(ReadFileBytes(Model()).empty()) << "the build writes the sample into " TARN_SAMPLE_DIR;
}
