// The parameter expanders: "&(n)" and "%s" references replaced by the parameters' texts, and
// the C# and Java declarations around an expanded text.
#include "program/gen/base/ryparmexp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using Parameters = std::vector<std::pair<const char*, const char*>>;

// The expander's result for the text with the parameters numbered from 1.
template <class TExpander> std::string Expanded(TExpander& expander, const char* pszText, const Parameters& parameters)
{
    // The numbers start at 1, so the first pair answers "&(1)". The expander keeps its state after
    // the return, and callers go on to ask it for counts, results or declarations.
    int n = 0;
    for (const auto& [pszValue, pszExpression] : parameters) expander.AddSubParameter(++n, pszValue, pszExpression);
    expander.SetInput(pszText);
    expander.Parse();
    RyString s;
    expander.GetExpandedText(s);
    return s.c_str();
}
} // namespace

TEST(ParameterExpander, ReferencesAreReplacedAndAnythingElseIsCopied)
{
    struct Case {
        const char* pszText;
        Parameters parameters;
        const char* pszExpanded;
        int iSubstitutions;
    };
    // A number without a parameter, as "&(3)" with two given, expands to nothing and is not
    // counted, while a malformed or unclosed reference is copied as it stands. A colon is accepted
    // when the bracket closes right after it, so "&(2:)" is replaced but "&(1:x)" is not. "&(12)"
    // is read as the number twelve, not as parameter 1 and a 2.
    const Case cases[] = {
        {"a &(1) b", {{"X", ""}}, "a X b", 1},
        {"&(1)&(2:) and &(1)", {{"X", ""}, {"Y", ""}}, "XY and X", 3},
        {"&(3)", {{"X", ""}, {"Y", ""}}, "", 0},
        {"&&(1)", {{"X", ""}}, "&X", 1},
        {"&(x", {{"X", ""}}, "&(x", 0},
        {"&(1", {{"X", ""}}, "&(1", 0},
        {"&(1:x)", {{"X", ""}}, "&(1:x)", 0},
        {"100&", {}, "100&", 0},
        {"a & b", {{"X", ""}}, "a & b", 0},
        {"&(12)", {{"X", ""}}, "", 0},
        {"", {{"X", ""}}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        // A new expander for each case, so that no parameters or counts carry over from the one
        // before.
        RySrcCodeObjExpander expander;
        EXPECT_EQ(Expanded(expander, c.pszText, c.parameters), c.pszExpanded);
        EXPECT_EQ(expander.iGetSubstitutionCount(), c.iSubstitutions);
    }
}

TEST(ParameterExpander, TheOlderSyntaxTakesTheParametersInTurn)
{
    struct Case {
        const char* pszText;
        const char* pszExpanded;
    };
    // With X and Y given, the third "%s" of "%s %s %s" finds no parameter left and expands to
    // nothing, which leaves "X Y ". A "%d" is copied without using up a parameter, so the "%s"
    // after it still gets X.
    const Case cases[] = {
        {"%s and %s", "X and Y"}, {"50% ", "50% "},   {"%%s", "%%s"},   {"%d %s", "%d X"},
        {"%s %s %s", "X Y "},     {"end %", "end %"}, {"&(1)", "&(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        RyOldSrcCodeObjExpander expander;
        EXPECT_EQ(Expanded(expander, c.pszText, {{"X", ""}, {"Y", ""}}), c.pszExpanded);
        // The count stays 0 even where both markers were replaced, unlike with the "&(n)" syntax.
        EXPECT_EQ(expander.iGetSubstitutionCount(), 0);
    }
}

TEST(ParameterExpander, TheResultAppendsTheSubstitutedExpressions)
{
    RySrcCodeObjExpander expander;
    EXPECT_EQ(Expanded(expander, "x = &(2) + &(1)", {{"a", "A;"}, {"b", "B;"}}), "x = b + a");
    RyString s;
    expander.GetResult(s);
    // The expressions follow after one space in the order of the references, 2 and then 1, not in
    // the order of the parameters' numbers.
    EXPECT_STREQ(s.c_str(), "x = b + a B;A;");

    RySrcCodeObjExpander plain;
    Expanded(plain, "x", {});
    // The string still holds the result above, so this also shows that GetResult replaces its
    // content; without expressions no space is added.
    plain.GetResult(s);
    EXPECT_STREQ(s.c_str(), "x");
}

TEST(ParameterExpander, CSharpAndJavaDeclareTheFieldsAndTheMessageParameters)
{
    RyString s;
    // Without parameters nothing is declared.
    RyCSharpSrcCodeObjExpander csEmpty;
    Expanded(csEmpty, "none", {});
    csEmpty.GetSqlFieldsDecl(s);
    EXPECT_STREQ(s.c_str(), "");
    csEmpty.GetMsgParmsDecl(s);
    EXPECT_STREQ(s.c_str(), "");
    RyJavaSrcCodeObjExpander javaEmpty;
    Expanded(javaEmpty, "none", {});
    javaEmpty.GetSqlFieldsDecl(s);
    EXPECT_STREQ(s.c_str(), "");
    javaEmpty.GetMsgParmsDecl(s);
    EXPECT_STREQ(s.c_str(), "");

    RyCSharpSrcCodeObjExpander cs;
    // Braces are not references and pass through. Only parameter 1 is referenced, which sets apart
    // the two declarations below.
    EXPECT_EQ(Expanded(cs, "{0} of {1}: &(1)", {{"?", "a"}, {"?", "b"}}), "{0} of {1}: ?");
    cs.GetMsgParmsDecl(s);
    // Each added parameter gets a slot, b too, although the text never refers to it.
    EXPECT_STREQ(s.c_str(), "Object[] msgParms = new Object[2];\r\nmsgParms[0] = a;\r\nmsgParms[1] = b;\r\n");
    cs.GetSqlFieldsDecl(s);
    // Here only the expression of the substituted parameter follows, so b is absent.
    EXPECT_STREQ(s.c_str(), "System.Collections.ArrayList sqlFields = new System.Collections.ArrayList();\na");

    RyJavaSrcCodeObjExpander java;
    // Parameters added out of order are declared in the order of their numbers.
    java.AddSubParameter(2, "?", "b");
    java.AddSubParameter(1, "?", "a");
    java.SetInput("&(2)");
    java.Parse();
    java.GetMsgParmsDecl(s);
    EXPECT_STREQ(
        s.c_str(),
        "Object[] msgParms = new Object[2];\r\nmsgParms[0] = new String(a);\r\nmsgParms[1] = new String(b);\r\n");
    // Only "&(2)" was substituted, so the field list holds b alone.
    java.GetSqlFieldsDecl(s);
    EXPECT_STREQ(s.c_str(), "Vector<RyField> sqlFields = new Vector<RyField>();\nb");
}
