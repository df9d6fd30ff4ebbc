// The action diagram library's shared resources, statement tables, clipboard and jump.
#include "actiondiagram/project/adproj.h"

#include "actiondiagram/project/adreport.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/dim.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/adtable.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase-dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace {
// Keeps one shared project object whose use count decides when replaced statement tables are
// flushed. InitAD builds it, topics register and unregister through it, and OpenADTables hands it
// the old table set before building a new one. JnKillAD deletes the object and both table globals,
// after which the topic and cleanup calls do nothing. The clipboard functions and the jump to a
// block work without that object.
constexpr const char* kSource = "Src\\Project\\Adproj";
// The position is the lookup key: index 10 gives 2013, 11 gives 0 and 12 gives 2014. Inserting or
// removing an entry shifts the result of every later index.
constexpr int kInstructionKinds[17] = {2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010,
                                       2011, 2013, 0,    2014, 2015, 2016, 2017, 2018};

const char* Section() { return RyResText(kTxtActionDiagramSection); }

void ClearProgress()
{
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks()) {
        char szEmpty[1] = "";
        pCallbacks->ShowProgressf(szEmpty);
    }
}

// Menus are widgets: they exist only with the window system's application.
std::unique_ptr<Menu> LoadMenu(int iId)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return std::make_unique<Menu>(iId);
}

QClipboard* Clipboard()
{
    // Null under a plain core application, so callers test the result before using it.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

JnADProject* pkADProject = nullptr;

void DimReportFault() { fADErrorLog(nullptr, nullptr, kMsgInternalFault, ""); }

// An index outside 0 to 16 gives 0, the same answer as slot 11, so callers can't tell the two
// apart.
int iGetInstructionKind(int iIndex) { return iIndex >= 0 && iIndex < 17 ? kInstructionKinds[iIndex] : 0; }

// The brushes are built from m_patterns, and members initialise in declaration order, so the class
// must declare the patterns first. The system colours are read once here and stay as they were at
// construction.
JnADProject::JnADProject()
    : m_pOperatorMenu(LoadMenu(kMenuADOperators)), m_pPaletteMenu(LoadMenu(kMenuADPalette)),
      m_pVariablePaletteMenu(LoadMenu(kMenuVariablePalette)), m_patterns{Bitmap(kBmpADPatternDots),
                                                                         Bitmap(kBmpADPatternDiagonal),
                                                                         Bitmap(kBmpADPatternGrid)},
      m_patternBrushes{Brush(m_patterns[0]), Brush(m_patterns[1]), Brush(m_patterns[2])},
      m_paletteAccel(kAccelADPalette), m_variablePaletteAccel(kAccelVariablePalette),
      m_highlightBrush(Color(GetSysColor(COLOR_HIGHLIGHT))), m_backgroundBrush(Color(GetSysColor(COLOR_WINDOW))),
      m_fSortedFields(GetDefault(Section(), "Sorted Fields", 0))
{
}

JnADProject::~JnADProject() { m_retired.FlushData(); }

void JnADProject::Register()
{
    // -1 marks the cleaned-up state and must not enter the count: a first topic goes from -1 to 0
    // to 1, and its unregistering goes to 0 and, through Cleanup, back to -1.
    if (m_iUseCount == -1) m_iUseCount = 0;
    ++m_iUseCount;
}

void JnADProject::Unregister()
{
    // Decrementing from -1 would give -2, which Register does not reset, so an unmatched call
    // stops here.
    RY_ASSERT_AT(m_iUseCount != -1, 117, return);
    --m_iUseCount;
    Cleanup();
}

void JnADProject::Cleanup()
{
    // Runs at exactly 0: a positive count means topics are still registered, and -1 means the work
    // is already done.
    if (m_iUseCount != 0) return;
    ClearProgress();
    m_retired.FlushData();
    m_iUseCount = -1;
}

QTextCharFormat* pGetElementCharFormat(int eKind)
{
    // One static format serves every call, so the next call recolours what earlier callers still
    // point to. Copy it to keep a colour; never delete it.
    static QTextCharFormat format;
    format.setForeground(GetConfigColor(static_cast<ElementType>(eKind)).ToQt());
    return &format;
}

void InitAD()
{
    RyTraceStep("InitAD");
    // Calling this again discards the old use count together with the old object, whose destructor
    // flushes the retired tables whatever that count was.
    delete pkADProject;
    pkADProject = new JnADProject;
}

void JnKillAD()
{
    RyTraceStep("JnKillAD");
    delete pkADProject;
    // The globals are nulled after deletion so that later null tests hold and a second call is
    // harmless.
    pkADProject = nullptr;
    delete myTABLE;
    myTABLE = nullptr;
    delete VAR_TABLES;
    VAR_TABLES = nullptr;
}

void OpenADTables()
{
    RyTraceStep("OpenADTables");
    if (JnADTable* pOld = myTABLE) {
        myTABLE = nullptr;
        // Without the shared resources no diagram can hold the old set.
        if (pkADProject)
            pkADProject->Retire(pOld);
        else
            delete pOld;
    }
    new JnADTable(1);
}

void CleanupADProject()
{
    RyTraceStep("CleanupADProject");
    if (pkADProject) pkADProject->Cleanup();
}

void JNRegisterTopic()
{
    if (pkADProject) pkADProject->Register();
}

void JNUnRegisterTopic()
{
    if (pkADProject) pkADProject->Unregister();
}

int fGetClipboardText(Window*, char** ppszText)
{
    QClipboard* pClipboard = Clipboard();
    if (!pClipboard || !ppszText) return 0;
    const QString strText = pClipboard->text();
    if (strText.isEmpty()) return 0;
    const std::string strBytes = RyUtf8ToCp1252(strText.toUtf8().toStdString());
    // The caller's buffer must be null or come from malloc, since it is freed here; the caller
    // then owns the replacement. The earlier returns of 0 leave it untouched.
    std::free(*ppszText);
    *ppszText = DupStr(strBytes.c_str());
    // Counts code page 1252 bytes, not UTF-8 ones: "é" takes two bytes in UTF-8 but counts as 1
    // here.
    return static_cast<int>(std::strlen(*ppszText));
}

int fSetClipboardText(Window*, const char* pszText)
{
    QClipboard* pClipboard = Clipboard();
    // Empty text is refused, so the clipboard keeps its content instead of being cleared.
    if (!pszText || !*pszText || !pClipboard) return 0;
    pClipboard->setText(QString::fromUtf8(RyCp1252ToUtf8(pszText).c_str()));
    return 1;
}

int PositionAD(JnADFunction* pFunction, JnObj* pObj, LONG surBlock)
{
    if (!pObj || !pk_TYPE_Function || pObj->pkGetObjType() != pk_TYPE_Function) return 0;
    ClearProgress();
    {
        // Off while the editor opens, put back whatever the opening does.
        struct EditPointDialogOff {
            int fWasOn = GetDefault(Section(), "Edit Point Dialog", 1);
            EditPointDialogOff()
            {
                if (fWasOn) SetDefault(Section(), "Edit Point Dialog", 0);
            }
            // Runs at the end of the enclosing block, also when an exception leaves it. A setting
            // that was already off is never written.
            ~EditPointDialogOff()
            {
                if (fWasOn) SetDefault(Section(), "Edit Point Dialog", 1);
            }
        } off;
        pObj->EditDiagram();
    }
    JnWinMDIBase* pFrame = JnAppMainFrame();
    auto* pEditor =
        pFrame ? dynamic_cast<JnWinActionDiagram*>(pFrame->poFindWindowByObj(pObj, kADEditorKind)) : nullptr;
    // Whether the diagram opened is judged by finding its editor window, as EditDiagram's outcome
    // is not examined.
    if (!pEditor) return 0;
    pEditor->Show();
    pFrame->SetActiveMDIChild(pEditor, 1);
    JnADBlock* pRoot = pEditor->pkGetRootBlock();
    if (!pRoot) return 0;
    // The statement the message was reported against: owned by the block's function, which
    // for an inherited statement is the ancestor.
    JnObj* pOwner = pFunction ? static_cast<JnObj*>(pFunction) : pObj;
    pEditor->PositionAtBlock(pRoot->pkFindBlock(pOwner, surBlock));
    return 1;
}
