// The words and forms in which the C# family's two dialects, C# and Java, differ where the
// statement is the same: each dialect fills one table once (kCSharpDialect here,
// kJavaDialect in javagen), and the bodies the dialects share write from the generator's
// table. Where a statement's shape differs, the Java generator overrides the hook instead.
#pragma once

#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenpnl.h"

#include <span>
#include <string>
#include <unordered_map>

struct RyCSharpDialect {
    // The map of member identifiers the dialect keeps (CSharpNameMap, JavaNameMap).
    std::unordered_map<std::string, std::string>& (*pfnNameMap)();
    // The declaration of a name constant, before its name.
    const char* pszNameConstDecl;
    // Control characters of a literal as octal escapes (CSharpEscapeLiteral).
    int fOctalEscapes;

    // ---- Panel data access. ----

    // The access mode parameter's name and its type's prefix of the mode constants.
    const char* pszAccessMode;
    const char* pszAccessModeClass;
    // A page variable has access methods of its own.
    int fPageAccess;
    // A field that includes fields has its controls exchange its value as well.
    int fGroupFieldExchange;
    // The region's access call; its method's and its field's access declarations (%s the
    // identifier); the field's access call and method head (%s%d identifier and number).
    const char* pszRegionAccessCall;
    const char* pszRegionAccessDecl;
    const char* pszFieldAccessDecl;
    const char* pszFieldAccessCall;
    const char* pszFieldAccessHead;
    // The first lines of a field's access method: its result and the mode of its sub-fields.
    const char* pszAccessResult;
    const char* pszFieldModeDecl;
    // The heads of the loops over a list's selected entries and over a grid's rows.
    const char* pszListLoop;
    const char* pszRowLoop;
    // The start of the set-focus sequence (%s the panel prefix), its end (null for none).
    const char* pszStartFocus;
    const char* pszEndFocus;

    // ---- View access. ----

    // The database manager's prefix of its calls and the function argument they take.
    const char* pszDbMgr;
    const char* pszFunction;
    // The row limit argument when the statement gives none; null: no argument.
    const char* pszNoRowLimit;
    // The new key field list, a key field added to it (%s the field), the where text (%s).
    const char* pszNewKeyFields;
    const char* pszAddKeyField;
    const char* pszWhereString;
    // The function class's key sequence: its declaration, an entry (%s), its hand-over.
    const char* pszKeySequenceDecl;
    const char* pszKeySequenceAdd;
    const char* pszKeySequenceSet;

    // ---- Variables and their fields. ----

    // The usage of a page variable's fields; the type of a structure's usage parameter.
    const char* pszPageUsage;
    const char* pszUsageType;
    // The application a field is made with; whether the service wrapper's name follows.
    const char* pszFieldApp;
    int fFieldWrapper;
    // A view field's column is first the name allocated for the field, else its identifier.
    int fColumnByAllocatedName;
    // The heads of a local and of a shared variable group class (%s_%s base and group).
    const char* pszLocalGroupHead;
    const char* pszGroupHead;
    // A shared group is serializable, with a constructor from its serialized form.
    int fSerializableGroups;
    // A group's constructors: head (%s_%s) and the base class call (%s the group type),
    // before the body or (fBaseCallInBody) as its first line.
    struct GroupConstructor {
        const char* pszHead;
        const char* pszBaseCall;
    };
    GroupConstructor groupConstructors[3];
    int fBaseCallInBody;
    // A called function's result variables are matched by the call's base function and the
    // function holding the call, as inheritance left them.
    int fCallResultsByBase;
    // The assertion's place when a called function has no variable store.
    int iCalledStoreAssert;

    // ---- Messages and source code objects. ----

    // A value's text as a message parameter: open, close; the open of the first value when it
    // is an And/Or condition's, which a blank leads.
    const char* pszTextOpen;
    const char* pszTextClose;
    const char* pszSpacedTextOpen;
    // The parameters' array (%d its length), the application the message goes through and
    // the assignment method of an enquiry's answer.
    const char* pszMsgParmsDecl;
    const char* pszMsgApp;
    const char* pszAssign;
    // A source code object's line that names what the file uses: its keyword, and whether
    // the keyword may follow blanks.
    const char* pszHeaderKeyword;
    int fIndentedHeaderLines;
    // The assertions' places of the prepared and the direct embedded SQL statement: no call
    // data, no target, no called function of a call result, no source.
    int iPreparedSqlAsserts[4];
    int iDirectSqlAsserts[4];

    // ---- Expressions. ----

    // The groups of the function's input and output variables.
    const char* pszInGroup;
    const char* pszOutGroup;
    // A qualified call's returns are in the called function's output group.
    int fQualifiedResultsInOutput;
    // The suffixes of a long and of a double field's literal; the kind argument of a decimal
    // literal without special value.
    const char* pszLongSuffix;
    const char* pszDoubleSuffix;
    const char* pszDecimalKind;

    // ---- The function class. ----

    // A subroutine's call (%s its name), the access of its method before "void", the
    // function its body works on; the panel the body of a panel function's subroutine names.
    const char* pszSubroutineCall;
    const char* pszSubroutineAccess;
    const char* pszSubroutineFunction;
    int fSubroutinePanel;
    // Before the type of a field value member and of a name constant.
    const char* pszStaticMember;

    // ---- Further words and forms. ----

    // A call's result written ahead of the expression that uses it, as in any other.
    int fResultCallsAhead;
    // The value of an integer field; a view column's correlated and column name.
    const char* pszIntValue;
    const char* pszCorrelatedName;
    const char* pszColumnName;
    // A field's design length and decimals; COM properties are named in a data move.
    const char* pszDesignLength;
    const char* pszDesignDecimals;
    int fComProperties;
    // The reserved words; the language group the package keyword message names.
    std::span<const char* const> keywords;
    JnGenGroup eGenGroup;
    // A called function's output group is written only after its input group.
    int fOutputNeedsInput;
    // The generation panel's language; the current action (with the panel's prefix when
    // fPanelAction) of an event condition.
    JnGenPnl::Language eGenPnlLanguage;
    int fPanelAction;
    const char* pszCurrentAction;
    // A state is addressed by the resource id of the element's state.
    int fStatesById;
    // A key's state (%s the prefix, the key, and pszFalse or pszTrue for enabled).
    const char* pszKeyState;
    const char* pszFalse;
    const char* pszTrue;
    // The called functions of the dialect's own language get no parameter classes.
    int fOwnLanguageCallsLeftOut;
};

extern const RyCSharpDialect kCSharpDialect;
extern const RyCSharpDialect kJavaDialect;
