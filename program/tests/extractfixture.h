// The fixture of the host model extract import's tests: extracts written byte by byte,
// run through the progress dialog on a model opened by the program's frame.
#pragma once

#include "program/import/jnextractimport.h"
#include "program/import/jnimportdlgs.h"
#include "program/main/jnwinmdi.h"
#include "program/tests/programfixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/ui/mainframe.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// A header of the record count and version, in Windows mode.
inline std::string Header(const char* pszCount = "10", const char* pszVersion = "721", const char* pszMode = "*WIN")
{
    return std::string("RCDCNT<") + pszCount + "><" + pszVersion + "><X><><><><><><><" + pszMode + "><><><><><N>\r\n";
}

inline std::string Obj(const char* pszName, int iType, int iNumber, int iScope = 0, const char* pszOption = "O")
{
    return "OBJ<" + std::string(pszName) + "><" + std::to_string(iType) + "><" + std::to_string(iNumber) + "><" +
           std::to_string(iScope) + "><N><N><" + pszOption + ">\r\n";
}

inline std::string Trp(int iSource, int iVerb, int iTarget, int iTriple)
{
    return "TRP<" + std::to_string(iSource) + "><" + std::to_string(iVerb) + "><" + std::to_string(iTarget) + "><" +
           std::to_string(iTriple) + ">\r\n";
}

inline std::string Repeat(const std::string& str, int n)
{
    std::string strOut;
    for (int i = 0; i < n; ++i) strOut += str;
    return strOut;
}

// Whether the menu or one of its sub-menus offers the command enabled.
inline bool Offers(Menu& menu, int iId)
{
    if (menu.HasItem(iId) && menu.isEnabled(iId)) return true;
    for (int i = 0; i < menu.GetItemCount(); ++i)
        if (Menu* pSub = menu.GetSubMenu(i); pSub && Offers(*pSub, iId)) return true;
    return false;
}

inline JnObj* Stored(JnObjType* pType, const char* pszName)
{
    for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext())
        if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

inline std::string Text(JnObj* pObj, PropType e)
{
    std::unique_ptr<char[]> p(pObj ? pObj->LoadToBuf(e, 0) : nullptr);
    return p ? p.get() : "";
}

inline int Triples(JnObj* pSource)
{
    int i = 0;
    for (JnTriple* p = pSource ? pSource->pkGetTriples() : nullptr; p; p = p->pkNext())
        if (p->fIsStored()) ++i;
    return i;
}

class ExtractImportTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        m_strFile = m_dir.File("extract.ifm");
        SetDefault("Import", "AutoSave", 0);
    }
    // Runs the import of the bytes; the run's object lives until the next run.
    JnExtractImport& Run(const std::string& strBytes, std::function<void(JnImportProgressDlg&)> fnBefore = {})
    {
        WriteFileBytes(m_strFile, strBytes);
        m_pRun.reset();
        m_pDialog = std::make_unique<JnImportProgressDlg>(&frame(), m_strFile.c_str());
        if (fnBefore) fnBefore(*m_pDialog);
        m_pRun = std::make_unique<JnExtractImport>(m_pDialog.get(), RyString(m_strFile.c_str()));
        return *m_pRun;
    }
    // The main menu's command, as the user chooses it.
    void Choose(int iId)
    {
        Menu menu(kMenuMain);
        MenuInitEvt init(&menu);
        frame().Dispatch(init);
        EXPECT_TRUE(Offers(menu, iId)) << "the main menu offers " << iId;
        MenuCommandEvt evt(iId, 0);
        frame().Dispatch(evt);
    }
    // Ends the run object: its message file, save and events.
    void End()
    {
        m_pRun.reset();
        m_pDialog.reset();
    }
    void TearDown() override
    {
        End();
        OpenedProgramTest::TearDown();
    }

    std::string m_strFile;
    std::unique_ptr<JnImportProgressDlg> m_pDialog;
    std::unique_ptr<JnExtractImport> m_pRun;
};
