// The program's main frame.
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "platform/ryutil/rylog.h"
#include "resources/ryresids.h"

#include "repository/cmpmgr/rycompmgr.h"

#include <cstring>
#include <string>

JnWinMDI::JnWinMDI(const char* pszHelpFile) : JnWinMDIBase(pszHelpFile)
{
    pk_APP->pkMetaData = new JnMetaData();
    Construct();
}

JnWinMDI::~JnWinMDI()
{
    delete pk_APP->pkLocalMdl;
    pk_APP->pkLocalMdl = nullptr;
}

void JnWinMDI::SetWindowCaption(const char* pszCaption)
{
    // The base cuts the caption to its 255 characters.
    std::string strCaption;
    if (pk_APP->pkLocalMdl && !pszCaption) {
        strCaption = std::string(pk_APP->pkLocalMdl->Title()) + " - " + RyResText(kTxtProductName);
        pszCaption = strCaption.c_str();
    }
    JnWinMDIBase::SetWindowCaption(pszCaption);
}

void JnWinMDI::OpenLocalMDL(const char* pszFile)
{
    if (!pszFile) return;
    std::string strName(pszFile, strnlen(pszFile, 259));
    if (!fCloseLocalMDL(1)) return;
    if (strName.find('.') == std::string::npos) strName += ".MDL";
    Progressf("%s", "");
    CleanUpWindows();
    if (pk_APP->pkCompMgr) pk_APP->pkCompMgr->ReSet();
    if (!JnLocalMdl::pkOpen(strName.c_str())) {
        DeleteLocalMDL();
        return;
    }
    SetWindowCaption(nullptr);
}

void JnWinMDI::DeleteLocalMDL()
{
    delete pk_APP->pkLocalMdl;
    pk_APP->pkLocalMdl = nullptr;
    SetWindowCaption(nullptr);
}

int JnWinMDI::fCloseLocalMDL(int)
{
    if (!pk_APP->pkLocalMdl || !pk_APP->pkMetaData) return 1;
    if (pk_APP->pkLocalMdl->fHasBeenChanged()) return 0;
    DeleteLocalMDL();
    return 1;
}
