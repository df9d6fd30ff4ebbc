// The program started on a copy of the sample for the data diagram's tests: the open diagram
// editors closed unsaved and the program ended after each test.
#pragma once

#include "program/diagram/jndiagframe.h"
#include "program/main/jnwinmdi.h"
#include "program/tests/sample_fixture.h"
#include "repository/lclmdl/jnlocalmdl.h"

#include <memory>

class DataDiagramSampleTest : public SampleTest {
protected:
    void TearDown() override
    {
        if (m_pApp) {
            if (auto* pFrame = static_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
                for (int i = 0; i < 8; ++i) {
                    auto* p = dynamic_cast<JnWinDiagram*>(pFrame->poFindWindowByObj(nullptr, 1013));
                    if (!p) break;
                    p->ClearChanged();
                    p->CloseWindow();
                    pFrame->CleanUpWindows();
                }
            }
            if (m_pApp->pkLocalMdl) m_pApp->pkLocalMdl->ClearChanged();
            m_pApp->ExitInstance();
        }
        m_pApp.reset();
        SampleTest::TearDown();
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
