// The Java generator's view of a panel element: what the element becomes in the generated
// Java client (its run-time control data class, control kind and kind name, its member name
// "m_" + class + id, the model field it shows) and the lines of the panel's property
// resources its own properties give. The generation panel makes one per element for the
// Java language and owns it. It shares the C# view's reads and keeps the Java table.
#pragma once

#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "platform/ryutil/jncontainer.h"

class RyTypeLibStore;

class RyGenJavaPnlElem : public RyGenCSharpPnlElem {
public:
    // Classifies the element; pLogObj is the object the view's messages are logged against
    // (the generated function), null for none. The element may not be null.
    RyGenJavaPnlElem(int iId, JnPnlElem* pElem, JnObj* pLogObj = nullptr);
    ~RyGenJavaPnlElem() override = default;

    // Appends the resource lines of the control's own properties, each with its line end, keyed
    // by the language name, the resource number n and the view's id; the caller owns them.
    void GenControlProperties(JnContainer<RyString>& lines, int n);
    // The registered bean class of the hosted control into pszOut (at least 260 bytes), empty
    // when there is none; whether the control names a class.
    int fGetJavaClass(char* pszOut);
    // 2: no class, or not registered; 1: registered with a bean class; 0: registered without.
    int iJavaClassState();

    // The registration store the views read; the program's own until a generator sets one.
    static void SetRegistrationStore(const RyTypeLibStore* pStore);
    static std::unique_ptr<JnGenPnlElem> Make(int iId, JnPnlElem* pElem, JnGenPnl& genPnl);
    static void Register();

protected:
    std::unique_ptr<RyGenCSharpPnlElem> MakeView(JnPnlElem* pElem, int fPage) const override;
    int fScopeIndexes(JnObj* pScope) const override;

private:
    void Classify();
    void SetEdit();
};
