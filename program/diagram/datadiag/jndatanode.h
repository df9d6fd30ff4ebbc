// The data diagram's shapes: a node that stands for one stored object (or is a comment
// note), whose sub-nodes stand for the triples joining their objects to their parent's
// through the element's verb, and a link that stands for one triple of a link element's
// verb. Building them may create triples; deleting them removes triples.
#pragma once

#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <vector>

class JnDataLink;

class JnDataNode : public JnDiagramNode {
public:
    // The longest comment text.
    static constexpr int kMaxComment = 128;

    // A node of the element at the point (or the record's), under the parent; without an
    // object or record the developer names it (a comment asks for its text). It stays
    // unshown when its object, its parent's verb or its component triple (checked when
    // fCheckComponent is set) cannot be had: the caller deletes it then.
    JnDataNode(JnDiagramElem* pElem, int x, int y, JnWinDiagram* pWindow, JnDiagramNode* pParent,
               const JnDiagNodeRecord* pRecord, JnObj* pObj, int fCheckComponent);
    // The model import's: a comment built without a record takes the text given, unasked.
    JnDataNode(JnWinDiagram* pWindow, JnDiagramElem* pElem, int x, int y, JnDiagramNode* pParent,
               const JnDiagNodeRecord* pRecord, JnObj* pObj, int fCheckComponent, const char* pszComment);

    void UpdateText() override;
    void DeleteTriple(int fForce) override;
    void UnDeleteTriple() override;
    int fIsValid() override;
    int fHasHiddenSubNodes() override { return m_fHasHiddenSubNodes; }
    void CheckHiddenSubNodes() override;
    void Reload() override;
    // A comment opens its editor; another node its object's details.
    void Edit() override;

    // The out-link that shows the triple; null when none.
    JnDataLink* pFindLink(JnTriple* pTriple);
    int fHasInLink(JnTriple* pTriple);
    // A parent with a stored object, the component triple and a stored object of its own.
    int fCanUnlinkSubNode();
    // The links of the model the node lacks, to and from the shown nodes.
    void AddModelLinks();
    // The component triple of a sub-node: looked for while a diagram loads, else found or
    // made. TRUE for a top-level node or an element without a verb.
    int fCheckComponentTriple();
    // The comment dialog on the node; its result (1 for OK).
    int iEditComment();
    // The object the developer names for the node in the node name dialog; null when none.
    JnObj* pobjAskObject();

private:
    void Build(JnDiagNodeRecord const* pRecord, int fCheckComponent, const char* pszComment, int fTwin);

    int m_fHasHiddenSubNodes = 0;
    JnTriple* m_pRemovedTriple = nullptr;
};

class JnDataLink : public JnDiagramLink {
public:
    // A link of the element between the nodes: for the triple when one is given (or the
    // record names one), else a new triple of the element's verb, refused with E-DGM-1034
    // when an unqualified link of the verb already joins the nodes. Unshown when it has no
    // triple: the caller deletes it then.
    JnDataLink(JnDiagramElem* pElem, JnDiagramNode* pFrom, JnDiagramNode* pTo, int x, int y, JnWinDiagram* pWindow,
               JnTriple* pTriple, const JnDiagLinkRecord* pRecord);

    void UpdateText() override;
    void Edit() override { fEditQualifier(0); }
    void Delete(int, int) override;
    int fIsValid() override;
    int fIsQualified() override;
    // The qualifier dialog of the triple; FALSE when a new link's dialog changed nothing (the
    // new triple is removed again).
    int fEditQualifier(int fNew);
    // Whether the label shows a qualifier.
    int fLabelShowsQualifier() const { return m_fShowsQualifier; }

private:
    int m_fShowsQualifier = 0;
};

// The attribute objects of the entity that its resolved keys (fKeys) or its virtual
// attributes show, in the order of its relations' ranks.
std::vector<JnObj*> EntityAttributeObjects(JnWinDiagram* pWindow, JnObj* pEntity, int fKeys);

// The text, border and centring of a comment node.
class JnWinDlgEditComment : public JnWinDialog {
public:
    JnWinDlgEditComment(JnDiagramNode* pNode, Window* pParent);
    void OKed() override;

private:
    JnDiagramNode* m_pNode;
    MultiLineEdit m_text;
    CheckBox m_border;
    CheckBox m_centre;
    RyString m_strOld;
};
