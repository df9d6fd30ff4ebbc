// What the sample builds on its hosts, and the build file's settings that send it there.
#include "samples/hostsample.h"

#include "samples/samplebuilder.h"
#include "samples/samplediagram.h"

#include "actiondiagram/table/jnadtable.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Compares whole names, case included, and returns the first match or nullptr. Objects without a
// name are passed over before strcmp could read a null pointer.
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// Adds find-or-make to the builder, so that systems and names the model already holds are used
// again.
class HostMaker : public SampleBuilder {
public:
    using SampleBuilder::SampleBuilder;

    // The type is part of the search: "ORDHIST" as a name would not match an object of another
    // type called the same.
    JnObj* Shared(const char* pszName, JnObjType* pType)
    {
        JnObj* pObj = Find(pType, pszName);
        return pObj ? pObj : Obj(pszName, pType);
    }
};
} // namespace

int fAddHostBuildSample(JnLocalMdl& mdl, LONG lDate)
{
    HostMaker m(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pOrder = Find(pk_TYPE_Entity, "Order");
    // The comma expression prints the message and then yields 0 as the result. Nothing has been
    // added to the model at this point.
    if (!pList || !pOrder) return std::fprintf(stderr, "tarn_sample: the list Order Entry or Order is missing\n"), 0;
    // Its internal functions "Ship Line" and "Ship Note" are generated and made with it.
    JnObj* pShip = Find(pk_TYPE_Function, "Ship Order");
    if (!pShip) return std::fprintf(stderr, "tarn_sample: the function Ship Order is missing\n"), 0;
    m.Trp(pList, pk_VERB_LstContainsFnc, pShip);

    JnObj* pPost = m.Obj("Post Order", pk_TYPE_Function);
    m.Trp(pPost, pk_VERB_FncTypeSys, m.Shared("External", pk_TYPE_System));
    m.Trp(pPost, pk_VERB_FncLanguageSys, m.Shared("WinNTC", pk_TYPE_System));
    m.Trp(pPost, pk_VERB_FncFileNme, m.Shared("PSTORD", pk_TYPE_Name));
    m.Trp(pList, pk_VERB_LstContainsFnc, pPost);

    // The orders posted on the NT server, kept in its database.
    JnObj* pHistory = m.Obj("Order History", pk_TYPE_Table, pOrder);
    m.Trp(pOrder, pk_VERB_EntTableTbl, pHistory);
    m.Trp(pHistory, pk_VERB_TblLanguageSys, m.Shared("ODBCWinNT", pk_TYPE_System));
    m.Trp(pHistory, pk_VERB_TblFileNme, m.Shared("ORDHIST", pk_TYPE_Name));
    // Goes through Shared a second time, so the lookup comes first and one "ORDHIST" can serve as
    // file and implementation name.
    m.Trp(pHistory, pk_VERB_TblImplNme, m.Shared("ORDHIST", pk_TYPE_Name));
    m.Trp(pList, pk_VERB_LstContainsTbl, pHistory);
    if (m.fFailed()) return 0;

    // Made only when myTABLE is null. Declared before the diagram, it is destroyed after it.
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    SampleDiagram d(pPost);
    d.Comment(d.pkRoot(), "Posts the order to the order history on the server");
    return d.fSave(lDate);
}

void WriteHostBuildOptions()
{
    // The host's panel help is a panel group of the System i.
    SetBuildOption("UIMTopic", "os400obj", "1");
    SetBuildOption("UIMTopic", "sourcelib", "ORDSRC");
    SetBuildOption("UIMTopic", "sourcefile", "QPNLSRC");
    SetBuildOption("UIMTopic", "objectlib", "ORDLIB");
    const struct {
        const char* pszGroup;
        const char* pszSystem;
    } hosts[] = {{"AS400", "LOCALHOST"}, {"HPUX", "HPUXHOST"}, {"WINNT", "127.0.0.2"}};
    for (const auto& host : hosts) {
        SetBuildOption("Build Systems", host.pszGroup, host.pszSystem);
        // Gives the sections "RemoteAS400", "RemoteHPUX" and "RemoteWINNT". The temporary string
        // lives until the call returns, which keeps c_str() valid.
        SetBuildOption((std::string("Remote") + host.pszGroup).c_str(), "Active System", host.pszSystem);
    }
    // The section name is the host followed by its group and " build", so it must change together
    // with the WINNT row above.
    SetBuildOption("127.0.0.2WINNT build", "srvsrcdir", "orders");
    SetBuildOption("127.0.0.2WINNT build", "datasource", "TarnOrders");
}
