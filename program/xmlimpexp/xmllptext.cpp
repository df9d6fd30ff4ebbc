// One large property of an object as a text of the flat model API: a label, narrative,
// value or message as its plain text, a layout as its DeviceDesign element and a diagram as
// its Diagram element, written and read through the engine with the single-property flag.
#include "program/xmlimpexp/xmlimpexp.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "repository/genobj/jnliteral.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/utils/jnapplication.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "winbase/error/errreport.h"
#include "resources/ids/xml.h"

#include <memory>
#include <string>

namespace {
// The object's main large property type; 12 counts as 9, -1 for none the text carries.
int MainType(JnObj* pObj)
{
    // A null object or one without a type gives -1, so callers that stop on a negative type never
    // dereference a null object afterwards.
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    if (!pType) return -1;
    int iType = static_cast<int>(pType->eGetLPType());
    if (iType == 12) iType = LP_MESSAGE;
    // Types from 18 upwards become -1 while those below pass unchanged: 18 gives -1, 17 stays 17.
    // A result of 0 or more is therefore not yet a kind that can be written, and the callers still
    // have to match it.
    return iType >= 18 ? -1 : iType;
}

// These four types go through LoadToBuf and SaveFromBuf without any XML. Type 12 needs no test of
// its own, since MainType has already turned it into LP_MESSAGE.
bool fPlainKind(int iType)
{
    return iType == LP_LABEL || iType == LP_NARRATIVE || iType == LP_VALUE || iType == LP_MESSAGE;
}

bool fLayoutKind(int iType) { return iType == LP_PANEL || iType == LP_REPORT || iType == LP_PAGE; }

} // namespace

// Returns 1 with the text, or 0 with strText empty. The text is assigned only just before a return
// of 1, so a failure half way leaves no partial text behind.
int XMLImpExp::fLargePropertyToText(JnQryObj* pQry, RyString& strText, int)
{
    JnObj* pObj = pQry ? pQry->pobjMakeReal(nullptr) : nullptr;
    const int iType = MainType(pObj);
    strText = "";
    if (iType < 0) return 0;
    if (fPlainKind(iType)) {
        // The buffer that LoadToBuf returns is owned here and freed with delete[]. A null buffer
        // counts as an empty text and still returns 1, unlike an object of an unsupported type.
        std::unique_ptr<char[]> p(pObj->LoadToBuf(static_cast<PropType>(iType), 0));
        strText = p ? p.get() : "";
        return 1;
    }
    try {
        RyXmlDocument doc;
        // The wrapper gives the diagram exporter and the design a parent to append to. It stays
        // out of the result, because the text is taken from its child.
        RyXmlElement lp = doc.CreateElement("LargeProperty");
        doc.AppendChild(lp);
        if (iType == LP_DIAGRAM) {
            if (!fExportDiagram(lp, pObj, nullptr, 1)) return 0;
            strText = lp.FirstChild().Xml().c_str();
            return 1;
        }
        if (fLayoutKind(iType)) {
            auto* pPnl = dynamic_cast<JnPnlObj*>(pObj);
            JnPanel* pPanel = pPnl ? pPnl->pkCreateDataInstance(1, PLM_ELEMENTS) : nullptr;
            if (!pPanel) return 0;
            RyXmlElement design = lp.AppendNewChild("DeviceDesign");
            // An instance with status 2 is not written, because the && stops before the writer is
            // called. Keeping the outcome in fOk lets the instance be deleted on the next line
            // before either result is returned. The element belongs to the document, so its text
            // can still be read after that.
            const bool fOk = pPanel->iGetStatus() != 2 && WriteDeviceDesignElement(design, pPanel, nullptr, 0);
            pPnl->DeleteDataInstance(1);
            if (!fOk) return 0;
            strText = design.Xml().c_str();
            return 1;
        }
    } catch (const RyXmlError&) {
        return 0;
    }
    // Reached by types from 0 to 17 that are neither plain, layout nor diagram.
    return 0;
}

// The reverse of fLargePropertyToText, with the same split into plain text, diagram and layout. An
// empty text is refused before the object is even looked up, and without a message.
int XMLImpExp::fLargePropertyFromText(JnQryObj* pQry, RyString& strText)
{
    if (strText.IsEmpty()) return 0;
    JnObj* pObj = pQry ? pQry->pobjMakeReal(nullptr) : nullptr;
    const int iType = MainType(pObj);
    // Past this line pObj is not null, since MainType gives -1 for a null object. The fMayEdit
    // lambda relies on that when it dereferences pObj.
    if (iType < 0 || (!fPlainKind(iType) && iType != LP_DIAGRAM && !fLayoutKind(iType))) return 0;
    // A plain text, like a layout or a diagram, is stored only where the user may edit.
    auto fMayEdit = [&] {
        JnLocalMdl* pMdl = JnAppLocalMdl();
        // Level -1, which also stands for having no local model, skips the level test and leaves
        // the decision to the object's own fCheckCanEdit.
        const LONG lLevel = pMdl ? pMdl->CurrentLevelId() : -1;
        return (lLevel == -1 || (pMdl && pMdl->CanUseLevel(lLevel, 1))) && pObj->fCheckCanEdit();
    };
    if (fPlainKind(iType)) {
        // A value that does not suit the object returns here, before the edit check and without
        // the message logged below.
        if (iType == LP_VALUE && !fJnValueLiteralStorable(pObj, strText.c_str(), 0)) return 0;
        // The && keeps SaveFromBuf from running when editing is not allowed. A refused edit and a
        // failed save end in the same message.
        if (fMayEdit() && pObj->SaveFromBuf(static_cast<PropType>(iType), strText.c_str(), strText.GetLength()))
            return 1;
        ErrorLog(kMsgXmlLargePropertyNotImported, LargePropertyTypeName(iType), FullName(pObj).c_str());
        return 0;
    }
    try {
        RyXmlDocument doc;
        // Adding the wrapper gives the importers the same shape that the export built. Text that
        // is not well formed throws RyXmlError, which ends in 0 with nothing stored.
        doc.LoadXml(std::string("<LargeProperty>") + strText.c_str() + "</LargeProperty>");
        // This comes after the parse and before the edit check: a malformed text does not reach
        // it, while an object that then proves not editable does.
        CloseLargePropertyEditor(pObj, iType);
        RyXmlElement lp = doc.DocumentElement();
        const bool fEditable = fMayEdit();
        // The diagram importer gets the wrapper, not its child, and its result is returned as it
        // is, with no message added here.
        if (fEditable && iType == LP_DIAGRAM) return fImportDiagram(lp, pObj, 1);
        if (fEditable) {
            if (!fIsElement(lp.FirstChild(), "DeviceDesign", 1)) return 0;
            auto* pPnl = dynamic_cast<JnPnlObj*>(pObj);
            // Asked before the data instance is made and filled, so it describes the object as it
            // was before this import.
            const int fNew = !pObj->fHasRealLP(static_cast<PropType>(iType));
            JnPanel* pPanel = pPnl ? pPnl->pkCreateDataInstance(1, PLM_ELEMENTS) : nullptr;
            if (pPanel && pPanel->iGetStatus() != 2) {
                fImportDeviceDesign(lp.FirstChild(), pPanel, fNew, 1);
                const int fSaved = pPanel->fSave(6);
                pPnl->DeleteDataInstance(1);
                return fSaved;
            }
            // An instance with status 2 is released here and then goes on to the same message as
            // an object that may not be edited.
            if (pPanel) pPnl->DeleteDataInstance(1);
        }
        ErrorLog(kMsgXmlLargePropertyNotImported, LargePropertyTypeName(iType), FullName(pObj).c_str());
        return 0;
    } catch (const RyXmlError&) {
        return 0;
    }
}
