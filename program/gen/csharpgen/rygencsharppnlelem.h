// The C# generator's view of a panel element: what the element becomes in the generated WPF
// client (its run-time control data class, control kind and kind name, its member name "m_"
// + class + id, the model field it shows) and the XAML setters its own properties give its
// style. The generation panel makes one per element for the C# language and owns it.
#pragma once

#include "panel/data/jnpnlelemgen.h"

#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class JnGenPnl;
class JnObj;

class RyGenCSharpPnlElem : public JnGenPnlElem {
public:
    // Classifies the element; pLogObj is the object the view's messages are logged against
    // (the generated function), null for none. The element may not be null.
    RyGenCSharpPnlElem(int iId, JnPnlElem* pElem, int fPage, JnObj* pLogObj = nullptr);
    ~RyGenCSharpPnlElem() override = default;

    const char* pszGetFlyOverHint(RyString& str) override;
    JnObj* pobjGetFieldFromCtrl() override;

    // Appends the "<Setter Property=... />" lines (each with its line end) of the element's
    // own properties, for the style of the state; fDisplay while the read-only display style
    // of a grid column is written. The state's ids do not change the lines: the element is
    // already in that state.
    void GenControlSetters(std::vector<RyString>& setters, int iState, int iResourceId, int fDisplay);
    void GetMemberName(RyString& str) const { str = pszGetImplName(); }
    const char* pszGetKindName() const { return m_pszKindName; }
    int fIsPage() const { return m_fPage; }
    // The first Column Heading among the children the panel's filter passes; null for none.
    JnPnlElem* pkGetFirstColumnHeading() const;

    // The generation panel's maker of C# views; set by the C# generator before it makes one.
    static std::unique_ptr<JnGenPnlElem> Make(int iId, JnPnlElem* pElem, JnGenPnl& genPnl);
    static void Register();

protected:
    // A view another language classifies itself: nothing is read yet.
    struct Unclassified {};
    RyGenCSharpPnlElem(Unclassified, int iId, JnPnlElem* pElem, JnObj* pLogObj)
        : JnGenPnlElem(iId, pElem), m_pLogObj(pLogObj)
    {
    }
    // Class, kind name and kind together.
    void Set(const char* pszClass, const char* pszKindName, CtrlType eKind);
    JnObj* pkGetLogObj() const { return m_pLogObj; }
    // The field of an array element or scoped field; each dialect's constructor calls it, so
    // the views it makes are the dialect's.
    void CorrectArrayField() override;
    // A view of another element in this dialect (fPage as for the constructor).
    virtual std::unique_ptr<RyGenCSharpPnlElem> MakeView(JnPnlElem* pElem, int fPage) const;
    // Whether an element under an indexed element takes its field from pScope's fields.
    virtual int fScopeIndexes(JnObj* pScope) const;

private:
    void Classify();
    void SetStatic(LONG lStaticType, int fLabel);
    void SetEdit();
    int fIsDateField();

    int m_fPage = 0;
    const char* m_pszKindName = "";
    JnObj* m_pLogObj = nullptr;
};
