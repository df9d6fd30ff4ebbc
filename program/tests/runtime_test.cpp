// The run time of generated programs runs what the generators write: a function in the
// generated forms, built as the local build builds an external function (against the program
// folder's "INCLUDE" and "LIB/libryrt.a"), is run by ryexe32 in its own folder and leaves its
// values in the message log; a numeric overflow, a text cut, a division by zero or an index
// outside its array is a run-time error in the log and exit code 3.
#include "program/tests/pgserver.h"

#include "platform/ryutil/ryprogdir.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
// The function's data: a work variable with numeric fields of the lengths the cases use, a
// text, a date, an array, and the called function's parameter blocks.
const char kHeader[] = R"(
RY_INTERNAL_FNC Twice(pRyFncParameter p_parameter);
#define RY_RTDI_Twice 1

class RyDat_Twice : public RyLocalVariable
{
public:
};
class RyIn_Twice : public RyParamVariable
{
public:
    RyIn_Twice() { SetSize(sizeof(RyIn_Twice)); }
    class cValue0 : public RyVariable
    {
    public:
        RyFixedDecFld Amount_1; /* Amount */
        cValue0() : Amount_1("00000.00") { }
    } Value0;
};
class RyOut_Twice : public RyParamVariable
{
public:
    RyOut_Twice() { SetSize(sizeof(RyOut_Twice)); }
    class cResult1 : public RyVariable
    {
    public:
        RyFixedDecFld Amount_1; /* Amount */
        cResult1() : Amount_1("0000000.00") { }
    } Result1;
};

class RyDat_Probe : public RyLocalVariable
{
public:
    class cRyIn_Twice : public RyParamVariable
    {
    public:
        cRyIn_Twice() { SetSize(sizeof(cRyIn_Twice)); }
        class cValue0 : public RyVariable
        {
        public:
            RyFixedDecFld Amount_1; /* Amount */
            cValue0() : Amount_1("00000.00") { }
        } Value0;
    } RyIn_Twice;
    class cRyOut_Twice : public RyParamVariable
    {
    public:
        cRyOut_Twice() { SetSize(sizeof(cRyOut_Twice)); }
        class cResult1 : public RyVariable
        {
        public:
            RyFixedDecFld Amount_1; /* Amount */
            cResult1() : Amount_1("0000000.00") { }
        } Result1;
    } RyOut_Twice;

    class cWork0 : public RyVariable
    {
    public:
        RyLongFld Count_1; /* Count */
        RyLongFld Sum_2; /* Sum */
        RyFixedDecFld A_3; /* A */
        RyFixedDecFld B_4; /* B */
        RyFixedDecFld C_5; /* C */
        RyFixedDecFld R_6; /* Result */
        RyIntFld I_7; /* Whole */
        RyCharFld Name_8; /* Name */
        RyDateFld Day_9; /* Day */
        RyIntFld Steps_10[3]; /* Steps */
        RyFixedDecFld Small_11; /* Small */
        RyCharFld Note_12; /* Note */
        RyCharFld Codes_13[2]; /* Codes */
        RyLongFld Few_14; /* Few */
        RyDblFld Price_15; /* Price */
        RyIntFld Marks_16[2]; /* Marks */
        RyLongFld Free_17; /* Free */
        cWork0()
            : A_3("00000.00"), B_4("00000.00"), C_5("00000.00"), R_6("00000.00"), Name_8(6), Small_11("00.0"),
              Note_12(40), Few_14(RyDigits(3, 0)), Price_15(RyDigits(9, 2))
        {
                {for( int imx_0=0; imx_0<2; imx_0++){Codes_13[imx_0].Construct( RyCharFld(3) );}}
                {for( int imx_1=0; imx_1<2; imx_1++){Marks_16[imx_1].Construct( RyIntFld(RyDigits(2, 0)) );}}
        }
    } Work0;
};
class RyIn_Probe : public RyParamVariable
{
public:
    RyIn_Probe() { SetSize(sizeof(RyIn_Probe)); }
};
class RyOut_Probe : public RyParamVariable
{
public:
    RyOut_Probe() { SetSize(sizeof(RyOut_Probe)); }
};
)";

// The called function and the function class of the probe, whose table of functions names
// the called one; the entry's body comes from the case.
const char kSourceHead[] = R"(
class RyFnc_Twice : public RyFunctionData
{
public:
    RyFnc_Twice(pRyFncParameter p) : RyFunctionData(p, new RyDat_Twice, "", "Twice", "Twice", 721)
    {
        IsValid(this, sizeof(RyIn_Twice), sizeof(RyOut_Twice), "Twice", RY_VRL);
        Entry();
    }
    RyParamVariable* GetInVariable() { if (!p_in) p_in = new RyIn_Twice; return p_in; }
    RyParamVariable* GetOutVariable() { if (!p_out) p_out = new RyOut_Twice; return p_out; }
    RyParamVariable* CopyInVariable(RyParamVariable* pToVar, RyParamVariable*) { return pToVar; }
};

RY_INTERNAL_FNC Twice(pRyFncParameter p_parameter)
{
    pRyFunctionData p_fnc_data = new RyFnc_Twice(p_parameter);
    RyDat_Twice *v = (RyDat_Twice*)p_fnc_data->GetDatVariable();
    RyIn_Twice *in = (RyIn_Twice*)p_fnc_data->GetInVariable();
    RyOut_Twice *out = (RyOut_Twice*)p_fnc_data->GetOutVariable();
    RyFncDataHandler o_fnc_handler(p_fnc_data);
    out->Result1.Amount_1 = in->Value0.Amount_1 * RyLongFld(2);
    in->Value0.Amount_1 = in->Value0.Amount_1 + RyFixedDecFld("1.00");
    v->st_returning = RyIntFld(7);
}

class RyFnc_Probe : public RyFunctionData
{
public:
    RyFnc_Probe(pRyFncParameter p) : RyFunctionData(p, new RyDat_Probe, "", "Probe", "Probe", 721)
    {
        IsValid(this, sizeof(RyIn_Probe), sizeof(RyOut_Probe), "Probe", RY_VRL);
        Entry();
    }
    RyParamVariable* GetInVariable() { if (!p_in) p_in = new RyIn_Probe; return p_in; }
    RyParamVariable* GetOutVariable() { if (!p_out) p_out = new RyOut_Probe; return p_out; }
    RyParamVariable* CopyInVariable(RyParamVariable* pToVar, RyParamVariable*) { return pToVar; }
    RY_RTDI_DECLARE_FNC( Probe);
};

RyPtrArray* RyFnc_Probe::SetRTDIFncArray()
{
    CreateRTDIFncArray(2);
    RY_RTDI_FNCD( 0    , 0xFFFFFFF8, "Probe", orders.Probe, Probe, External, WinC, "","", 0);
    RY_RTDI_FNCD( 1    , 0xFFFFFF95, "Twice", orders.Twice, Twice, Internal, WinC, "", "", Twice);
    return GetRTDIFncArray();
}
RyPtrArray* RyFnc_Probe::SetRTDIVarArray() { return GetRTDIVarArray(); }
RyPtrArray* RyFnc_Probe::SetRTDIFncVarMapArray() { return GetRTDIFncVarMapArray(); }
RyPtrArray* RyFnc_Probe::SetRTDIFldArray() { return GetRTDIFldArray(); }

void RySbr_Round(pRyFunctionData p_fnc_data);
void RySbr_Round(pRyFunctionData p_fnc_data)
{
    RyDat_Probe *v = (RyDat_Probe*)p_fnc_data->GetDatVariable();
    v->Work0.R_6 <<= v->Work0.A_3 / v->Work0.B_4;
}

// The message the cases log their values with, as a message instruction writes it.
#define SHOW(text) RyMessage::Log(0, (RyMsg::RyMsgType)0, 0UL, RyString("Show"), "%s", (text).GetText())

// The row of an Exec SQL result: one integer column.
static const vioFieldInfo ESQL_theFields[] = {{"N/A", VIO_INTEGER_TYPE, 10, 0, 0, SQL_C_LONG}};

RY_EXTERNAL_FNC PROBE(pRyFncParameter p_parameter)
{
    pRyFunctionData p_fnc_data = new RyFnc_Probe(p_parameter);
    RyDat_Probe *v = (RyDat_Probe*)p_fnc_data->GetDatVariable();
    RyViewDescription ViewDescription;
    RyViewIO *theWrapper = (RyViewIO*)NULL;
    RyFncDataHandler o_fnc_handler(p_fnc_data);
    (void)theWrapper;
)";

// A file that cannot be opened gives an empty string. For a run that wrote no message log, the
// comparison with the expected lines then fails for each case that expects some, and so does the
// search for an expected error.
std::string ReadFile(const std::string& strPath)
{
    std::ifstream file(strPath);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The process's exit code (-1 when it did not end normally), its output in strOutput.
int iRun(const std::string& strProgram, const QStringList& args, const std::string& strDir,
         std::string* pstrOutput = nullptr)
{
    QProcess process;
    // Relative names are resolved from this folder: the compiler's probe.cpp and probe.so, the
    // database file in the data source, and the RYSYRT.INI and RYMSG.LOG that the tests write and
    // read there.
    process.setWorkingDirectory(QString::fromStdString(strDir));
    // ryexe32 of the sanitizer build: what the ODBC driver keeps to the end is not ours.
    std::ofstream(strDir + "/lsan.supp") << "leak:psqlodbcw.so\nleak:libodbc.so\nleak:libsqlite3odbc\n";
    // Starts from the inherited environment because setProcessEnvironment() replaces the whole of
    // it; a set holding LSAN_OPTIONS alone would take PATH and the rest away from the compiler.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces a value of LSAN_OPTIONS that the caller's environment may hold. The file named here
    // has been written and closed by the statement above, before the process starts.
    environment.insert("LSAN_OPTIONS", QString::fromStdString("suppressions=" + strDir + "/lsan.supp"));
    process.setProcessEnvironment(environment);
    // Puts the error stream into the same output. The compiler writes its warnings there, and the
    // tests search this text for them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(strProgram), args);
    // Waits at most two minutes. A program that cannot be started, one that runs too long and one
    // ended by a signal all give -1, which no test expects, so none of them can pass for exit code
    // 3. A process still running is killed when the QProcess object goes out of scope.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return -1;
    // Reached after a normal end alone: when -1 is returned the caller's string keeps its former
    // text, such as the compiler's output of the step before.
    if (pstrOutput) *pstrOutput = process.readAll().toStdString();
    return process.exitCode();
}

// One run of the probe: the statements to build in and what the run must leave behind. The same
// table serves SQLite and PostgreSQL, so a case with fDataSource set needs SQL that both accept
// and results that are the same on both.
struct RunCase {
    // Goes into the failure message as the trace, since the cases share one test and its name
    // would not tell them apart.
    const char* pszName;
    // Statements that end up inside PROBE, after the lines at the end of kSourceHead. They can use
    // v, p_fnc_data, ViewDescription and theWrapper, the last of which starts as null. The closing
    // brace of the function is added by RunProbe and does not belong here.
    const char* pszBody;
    // The "Show" lines of the log, in order, each ended by a line end.
    const char* pszShown;
    // 0 for a run to the end and 3 for a run-time error. The cases with 3 give a text in pszLogged
    // and the cases with 0 leave it null; RunProbe then demands that the log holds no error mark.
    int iExit;
    // A text the log holds (the run-time error), or null.
    const char* pszLogged;
    // The run's runtime settings name its SQLite database "orders.db" as the data source.
    bool fDataSource;
};

// The Exec SQL forms of the cases: a statement, and a statement whose one integer column is
// read into Count by the status test of the Fetch Next after it.
#define EXEC                                                                                                           \
    "        if (!theWrapper)\n            theWrapper = ViewDescription.GetWrapper(p_fnc_data, \"probe\");\n"          \
    "        theWrapper -> ExecSql("
// Ends inside the call, like EXEC: the case goes on with the quoted statement, its arguments and
// the closing bracket, and the neighbouring literals join into one text. It allocates a new
// wrapper described by ESQL_theFields, the one integer column declared in kSourceHead, because
// COUNT_READ reads column 1 with that type. theWrapper is replaced even when it is set; an EXEC
// after it finds the pointer set and goes on with this wrapper.
#define COUNT_EXEC                                                                                                     \
    "        theWrapper = p_fnc_data->AllocateWrapper(\"probe\", \"ESQL\", 1, 0, ESQL_theFields, 0,\n"                 \
    "           ViewDescription.GetDatabaseConnectionName(), ViewDescription.GetAccessType());\n"                      \
    "        theWrapper -> ExecSql("
// The logging stands outside the status test, so a fetch without a row logs the value Count_1 held
// before. In the case with the quote Count_1 is 10 when the first count is read: the expected "1"
// shows both that a row was fetched and that the bound text and number matched one row.
#define COUNT_READ                                                                                                     \
    "        theWrapper->Fetch(0, VIO_NEXT, 0);\n"                                                                     \
    "        if(theWrapper->RySetVioStatus() == VIO_OK)\n"                                                             \
    "        {\n"                                                                                                      \
    "            v->Work0.Count_1 = *(vioInteger*)theWrapper->GetColumn(1);\n"                                         \
    "        }\n"                                                                                                      \
    "        SHOW(v->Work0.Count_1);\n"
// A complete statement, unlike the two forms above. The primary key is what makes the second
// insert of number 2 a duplicate, with status 3 after the 0 of the first, and NOTE has the same 40
// characters as the field Note_12. A case that uses it needs a database without the table.
#define CREATE EXEC "\"CREATE TABLE ORDERS (ORDER_NUMBER INTEGER PRIMARY KEY, NOTE VARCHAR(40))\");\n"

// The cases run as the statements of the probe's entry, in the forms the generators write.
const RunCase kCases[] = {
    {"a While counting 1 to 10 with a Set summing ends with 55",
     "        while ( v->Work0.Count_1 < RyLongFld(10) )\n"
     "        {\n"
     "            v->Work0.Count_1 = v->Work0.Count_1 + RyLongFld(1);\n"
     "            v->Work0.Sum_2 = v->Work0.Sum_2 + v->Work0.Count_1;\n"
     "        }\n"
     "        SHOW(v->Work0.Sum_2);\n",
     "55\n", 0, nullptr, false},
    {"a - b - c and a - (b - c) group from the left",
     "        v->Work0.A_3 = RyFixedDecFld(\"010.50\");\n"
     "        v->Work0.B_4 = RyFixedDecFld(\"004.25\");\n"
     "        v->Work0.C_5 = RyFixedDecFld(\"001.00\");\n"
     "        v->Work0.R_6 = v->Work0.A_3 - v->Work0.B_4 - v->Work0.C_5;\n"
     "        SHOW(v->Work0.R_6);\n"
     "        v->Work0.R_6 = v->Work0.A_3 - (v->Work0.B_4 - v->Work0.C_5);\n"
     "        SHOW(v->Work0.R_6);\n",
     "5.25\n7.25\n", 0, nullptr, false},
    {"a / b * c keeps the decimals of the quotient, = truncates and ROUND= rounds",
     "        v->Work0.A_3 = RyFixedDecFld(\"002.00\");\n"
     "        v->Work0.B_4 = RyFixedDecFld(\"003.00\");\n"
     "        v->Work0.C_5 = RyFixedDecFld(\"003.00\");\n"
     "        v->Work0.R_6 = v->Work0.A_3 / v->Work0.B_4 * v->Work0.C_5;\n"
     "        SHOW(v->Work0.R_6);\n"
     "        v->Work0.R_6 = v->Work0.A_3 / v->Work0.B_4;\n"
     "        SHOW(v->Work0.R_6);\n"
     "        v->Work0.R_6 <<= v->Work0.A_3 / v->Work0.B_4;\n"
     "        SHOW(v->Work0.R_6);\n"
     "        v->Work0.I_7 <<= RyFixedDecFld(\"-2.50\");\n"
     "        SHOW(v->Work0.I_7);\n"
     "        v->Work0.I_7 = RyFixedDecFld(\"-2.50\");\n"
     "        SHOW(v->Work0.I_7);\n"
     "        v->Work0.R_6 = RyFixedDecFld(\"0.10\") + RyFixedDecFld(\"0.20\");\n"
     "        SHOW(v->Work0.R_6);\n",
     "2.00\n0.66\n0.67\n-3\n-2\n0.30\n", 0, nullptr, false},
    {"ROUND= rounds half away from zero to the target's decimals, into integer and one-decimal targets",
     "        v->Work0.I_7 <<= RyFixedDecFld(\"2.50\");\n"
     "        SHOW(v->Work0.I_7);\n"
     "        v->Work0.Count_1 <<= RyFixedDecFld(\"-2.50\");\n"
     "        SHOW(v->Work0.Count_1);\n"
     "        v->Work0.I_7 <<= RyFixedDecFld(\"2.45\");\n"
     "        SHOW(v->Work0.I_7);\n"
     "        v->Work0.Small_11 <<= RyFixedDecFld(\"2.45\");\n"
     "        SHOW(v->Work0.Small_11);\n"
     "        v->Work0.Small_11 <<= RyFixedDecFld(\"-2.45\");\n"
     "        SHOW(v->Work0.Small_11);\n"
     "        v->Work0.Small_11 <<= RyFixedDecFld(\"0.49\") * RyLongFld(5);\n"
     "        SHOW(v->Work0.Small_11);\n"
     "        v->Work0.Small_11 <<= RyFixedDecFld(\"-2.5\");\n"
     "        SHOW(v->Work0.Small_11);\n"
     "        v->Work0.Small_11 = RyFixedDecFld(\"2.45\");\n"
     "        SHOW(v->Work0.Small_11);\n",
     "3\n-3\n2\n2.5\n-2.5\n2.5\n-2.5\n2.4\n", 0, nullptr, false},
    {"ROUND= that rounds past the field's digits is the run time's overflow",
     "        v->Work0.Small_11 <<= RyFixedDecFld(\"99.95\");\n"
     "        SHOW(RyCharFld(\"not reached\"));\n",
     "", 3, "numeric overflow: 100.0 does not fit", false},
    {"a floating field declared 9,2: = truncates to its decimals and ROUND= rounds half away from zero",
     "        v->Work0.Price_15 = RyFixedDecFld(\"1.25\") * RyFixedDecFld(\"1.03\");\n"
     "        SHOW(v->Work0.Price_15);\n"
     "        v->Work0.Price_15 <<= RyFixedDecFld(\"1.25\") * RyFixedDecFld(\"1.03\");\n"
     "        SHOW(v->Work0.Price_15);\n"
     "        v->Work0.Price_15 <<= RyFixedDecFld(\"-133.875\");\n"
     "        SHOW(v->Work0.Price_15);\n"
     "        v->Work0.Price_15 = RyDblFld(2.0) / RyDblFld(3.0);\n"
     "        SHOW(v->Work0.Price_15);\n"
     "        v->Work0.Few_14 <<= RyFixedDecFld(\"-2.50\");\n"
     "        SHOW(v->Work0.Few_14);\n"
     "        v->Work0.Few_14 = RyLongFld(998) + RyLongFld(1);\n"
     "        SHOW(v->Work0.Few_14);\n"
     "        v->Work0.Free_17 = RyLongFld(998) + RyLongFld(2);\n"
     "        SHOW(v->Work0.Free_17);\n"
     "        v->Work0.Marks_16[ RyIx( 2,2 -1 ) ] = RyIntFld(99);\n"
     "        SHOW(v->Work0.Marks_16[ RyIx( 2,2 -1 ) ]);\n"
     "        v->Work0.Price_15 = RyFixedDecFld(\"1234567.999\");\n"
     "        SHOW(v->Work0.Price_15);\n",
     "1.28\n1.29\n-133.88\n0.66\n-3\n999\n1000\n99\n1234567.99\n", 0, nullptr, false},
    {"999 + 1 into a field declared with 3 digits is the run time's overflow, not 1000",
     "        v->Work0.Few_14 = RyLongFld(999) + RyLongFld(1);\n"
     "        SHOW(RyCharFld(\"not reached\"));\n",
     "", 3, "numeric overflow: 1000 does not fit a field of at most 999", false},
    {"a floating field holds no more whole digits than declared",
     "        v->Work0.Price_15 <<= RyFixedDecFld(\"9999999.995\");\n"
     "        SHOW(RyCharFld(\"not reached\"));\n",
     "", 3, "numeric overflow: 10000000.00 does not fit a field of at most 9999999.99", false},
    {"an array element keeps the digits its initialiser declares",
     "        v->Work0.Marks_16[ RyIx( 2,1 -1 ) ] = RyIntFld(100);\n"
     "        SHOW(RyCharFld(\"not reached\"));\n",
     "", 3, "numeric overflow: 100 does not fit a field of at most 99", false},
    {"a Case takes its first true When, nested Ifs their branch",
     "        v->Work0.Name_8 = RyCharFld(\"S\");\n"
     "        RY_BEGIN_CASE\n"
     "        {\n"
     "            if ( v->Work0.Name_8  ==  RyCharFld(\"N\") )\n"
     "            {\n"
     "                SHOW(RyCharFld(\"normal\"));\n"
     "            }\n"
     "            else\n"
     "                if ( v->Work0.Name_8  ==  RyCharFld(\"S\") )\n"
     "                {\n"
     "                    if ( v->Work0.Count_1 > RyLongFld(0) )\n"
     "                    {\n"
     "                        SHOW(RyCharFld(\"special, counted\"));\n"
     "                    }\n"
     "                    else\n"
     "                    {\n"
     "                        SHOW(RyCharFld(\"special\"));\n"
     "                    }\n"
     "                }\n"
     "                else\n"
     "                {\n"
     "                    SHOW(RyCharFld(\"other\"));\n"
     "                }\n"
     "        }\n"
     "        RY_END_CASE;\n",
     "special\n", 0, nullptr, false},
    {"the handler an Exec SQL block makes again leaves the function's data to the entry's",
     "        {\n"
     "            RyFncDataHandler o_fnc_handler(p_fnc_data);\n"
     "        }\n"
     "        v->Work0.Count_1 = RyLongFld(3);\n"
     "        SHOW(v->Work0.Count_1);\n",
     "3\n", 0, nullptr, false},
    {"a Go Sub rounds in its subroutine",
     "        v->Work0.A_3 = RyFixedDecFld(\"001.00\");\n"
     "        v->Work0.B_4 = RyFixedDecFld(\"003.00\");\n"
     "        RySbr_Round(p_fnc_data);\n"
     "        if( p_fnc_data -> f_function_returned )\n"
     "            return;\n"
     "        SHOW(v->Work0.R_6);\n",
     "0.33\n", 0, nullptr, false},
    {"a Call copies its Input, gets its Output and the returned status, and its dual parameter back",
     "        v->RyIn_Twice.Value0.Amount_1 = RyFixedDecFld(\"021.25\");\n"
     "        RyCallMgr::Call(p_fnc_data, &v->RyIn_Twice, &v->RyOut_Twice, RY_RTDI_Twice);\n"
     "        SHOW(v->RyOut_Twice.Result1.Amount_1);\n"
     "        SHOW(v->RyIn_Twice.Value0.Amount_1);\n"
     "        SHOW(v->st_returned);\n",
     "42.50\n22.25\n7\n", 0, nullptr, false},
    {"texts are padded to their length and compare without the padding",
     "        v->Work0.Name_8 = RyCharFld(\"AB\");\n"
     "        v->Work0.Name_8 = v->Work0.Name_8 & RyCharFld(\"C\");\n"
     "        if ( v->Work0.Name_8 == RyCharFld(\"ABC\") )\n"
     "            RyMessage::Log(0, (RyMsg::RyMsgType)0, 0UL, RyString(\"Show\"), \"[%s]\", "
     "v->Work0.Name_8.GetText());\n"
     "        v->Work0.Name_8 = RyCharFld(\"X\") & RyCharFld(\" \") & RyCharFld(\"Y   \");\n"
     "        SHOW(v->Work0.Name_8);\n",
     "[ABC   ]\nX Y   \n", 0, nullptr, false},
    {"a date moves by days and two dates differ by their days",
     "        v->Work0.Day_9 = RyDateFld(\"2024-02-28\");\n"
     "        v->Work0.Day_9 = v->Work0.Day_9 + RyLongFld(2);\n"
     "        SHOW(v->Work0.Day_9);\n"
     "        v->Work0.Count_1 = v->Work0.Day_9 - RyDateFld(\"2023-12-31\");\n"
     "        SHOW(v->Work0.Count_1);\n",
     "2024-03-01\n61\n", 0, nullptr, false},
    {"an array element's index is checked against its occurrences",
     "        v->Work0.Steps_10[ RyIx( 3,3 -1 ) ] = RyIntFld(4);\n"
     "        SHOW(v->Work0.Steps_10[ RyIx( 3,3 -1 ) ]);\n"
     "        v->Work0.Steps_10[ RyIx( 3,4 -1 ) ] = RyIntFld(5);\n"
     "        SHOW(RyCharFld(\"not reached\"));\n",
     "4\n", 3, "array index 4 is outside 1 to 3", false},
    {"an element of a text array keeps the length its initialiser gives",
     "        v->Work0.Codes_13[ RyIx( 2,2 -1 ) ] = RyCharFld(\"AB\");\n"
     "        RyMessage::Log(0, (RyMsg::RyMsgType)0, 0UL, RyString(\"Show\"), \"[%s]\",\n"
     "                       v->Work0.Codes_13[ RyIx( 2,2 -1 ) ].GetText());\n"
     "        v->Work0.Codes_13[ RyIx( 2,1 -1 ) ] = RyCharFld(\"ABCD\");\n",
     "[AB ]\n", 3, "the text 'ABCD' is longer than its field of 3 characters", false},
    {"a numeric overflow is a run-time error, not wrapped",
     "        v->Work0.Small_11 = RyFixedDecFld(\"99.9\") + RyFixedDecFld(\"0.1\");\n"
     "        SHOW(RyCharFld(\"not reached\"));\n",
     "", 3, "numeric overflow: 100.0 does not fit", false},
    {"a text longer than its field is a run-time error",
     "        v->Work0.Name_8 = RyCharFld(\"LONGER NAME\");\n"
     "        SHOW(RyCharFld(\"not reached\"));\n",
     "", 3, "the text 'LONGER NAME' is longer than its field of 6 characters", false},
    {"a division by zero is a run-time error",
     "        v->Work0.R_6 = v->Work0.A_3 / v->Work0.B_4;\n"
     "        SHOW(RyCharFld(\"not reached\"));\n",
     "", 3, "division by zero", false},
    {"Exec SQL binds a text holding a quote: the statement and the tables stay as they were",
     CREATE
     "        v->Work0.Note_12 = RyCharFld(\"x'; DROP TABLE ORDERS; --\");\n"
     "        v->Work0.Count_1 = RyLongFld(10);\n" EXEC
     "\"INSERT INTO ORDERS (ORDER_NUMBER, NOTE) VALUES (%ld, '%s')\" ,\n"
     "        v->Work0.Count_1.GetData(),\n        v->Work0.Note_12.GetText()\n        );\n" COUNT_EXEC
     "\"SELECT COUNT(*) FROM ORDERS WHERE NOTE = '%s' AND ORDER_NUMBER = %ld\" ,\n"
     "        v->Work0.Note_12.GetText(),\n        v->Work0.Count_1.GetData()\n        );\n" COUNT_READ COUNT_EXEC
     "\"SELECT COUNT(*) FROM ORDERS\");\n" COUNT_READ,
     "1\n1\n", 0, nullptr, true},
    {"Exec SQL answers the VIO code of a duplicate key",
     CREATE EXEC "\"INSERT INTO ORDERS (ORDER_NUMBER) VALUES (2)\");\n"
                 "        theWrapper->RySetVioStatus(v->Work0.Count_1);\n        SHOW(v->Work0.Count_1);\n" EXEC
                 "\"INSERT INTO ORDERS (ORDER_NUMBER) VALUES (2)\");\n"
                 "        theWrapper->RySetVioStatus(v->Work0.Count_1);\n        SHOW(v->Work0.Count_1);\n",
     "0\n3\n", 0, nullptr, true},
    {"Exec SQL with a row limit reads no more rows than the limit",
     CREATE EXEC
     "\"INSERT INTO ORDERS (ORDER_NUMBER) VALUES (1)\");\n" EXEC
     "\"INSERT INTO ORDERS (ORDER_NUMBER) VALUES (2)\");\n" EXEC "\"INSERT INTO ORDERS (ORDER_NUMBER) VALUES (3)\");\n"
     "        theWrapper = p_fnc_data->AllocateWrapper(\"probe\", \"ESQL\", 1, 0, ESQL_theFields, 0,\n"
     "           ViewDescription.GetDatabaseConnectionName(), ViewDescription.GetAccessType());\n"
     "        theWrapper -> ExecSqlMaxRow(\"SELECT ORDER_NUMBER FROM ORDERS ORDER BY ORDER_NUMBER\", RyLongFld(2));\n"
     "        theWrapper->Fetch(0, VIO_NEXT, 0);\n"
     "        while( theWrapper->RySetVioStatus() == VIO_OK )\n"
     "        {\n"
     "            v->Work0.Sum_2 = v->Work0.Sum_2 + *(vioInteger*)theWrapper->GetColumn(1);\n"
     "            theWrapper->Fetch(0, VIO_NEXT, 0);\n"
     "        }\n"
     "        SHOW(v->Work0.Sum_2);\n",
     "3\n", 0, nullptr, true},
    {"an Exec SQL query answers whether it has a row before the Fetch Next reads it",
     CREATE COUNT_EXEC
     "\"SELECT ORDER_NUMBER FROM ORDERS\");\n"
     "        theWrapper->RySetVioStatus(v->Work0.Count_1);\n        SHOW(v->Work0.Count_1);\n" EXEC
     "\"INSERT INTO ORDERS (ORDER_NUMBER) VALUES (12)\");\n" COUNT_EXEC "\"SELECT ORDER_NUMBER FROM ORDERS\");\n"
     "        theWrapper->RySetVioStatus(v->Work0.Count_1);\n        SHOW(v->Work0.Count_1);\n" COUNT_READ,
     "1\n0\n12\n", 0, nullptr, true},
    {"a null column is a run-time error", COUNT_EXEC "\"SELECT NULL\");\n" COUNT_READ, "", 3,
     "E-RT: the column 1 of ESQL is null", true},
    {"a dropped table is a run-time error",
     CREATE EXEC "\"DROP TABLE ORDERS\");\n" COUNT_EXEC "\"SELECT COUNT(*) FROM ORDERS\");\n" COUNT_READ, "", 3,
     "E-RT: the statement 'SELECT COUNT(*) FROM ORDERS'", true},
    {"a missing data source is a run-time error", CREATE "        SHOW(RyCharFld(\"not reached\"));\n", "", 3,
     "no data source", false},
};

// The "Show" lines of a message log: the texts logged after "0 Show: ".
std::string Shown(const std::string& strLog)
{
    // Collects the texts in the order of the log, so a comparison with pszShown checks the order
    // and the number of the values as well as the values themselves.
    std::string strOut;
    // SHOW logs with the number 0 and the name "Show", which gives this start of a line. The mark
    // must stay in step with the macro in both source texts.
    const std::string strMark = "I 0 Show: ";
    size_t i = 0;
    while (i < strLog.size()) {
        size_t iEnd = strLog.find('\n', i);
        // A last line without a line end is still read to the end of the log.
        if (iEnd == std::string::npos) iEnd = strLog.size();
        const std::string strLine = strLog.substr(i, iEnd - i);
        // The mark must be at the very start, so lines of other kinds, such as run-time errors,
        // are left out. "I 0 Show: 5.25" gives "5.25". Blanks after the text are kept, which is
        // how the padding of "X Y   " to 6 characters is checked. A line shorter than the mark
        // just compares as unequal.
        if (strLine.compare(0, strMark.size(), strMark) == 0) strOut += strLine.substr(strMark.size()) + "\n";
        i = iEnd + 1;
    }
    return strOut;
}
} // namespace

namespace {
// Builds the probe with the case's body, runs it through ryexe32 in its own folder with the
// data source (when the case asks for one) and judges its exit code and message log.
void RunProbe(const RunCase& c, const std::string& strDataSource)
{
    // Names the case in each failure below, up to the end of this function.
    SCOPED_TRACE(c.pszName);
    const std::string strProgram = RyGetProgramDir();
    // A new folder for each case, so that its library, its log and an SQLite database with a
    // relative name start from nothing. The CREATE of one case does not meet the table of another,
    // and the log holds the lines of a single run.
    TempDir dir;
    // Written under the name that probe.cpp includes. The macro RY_RTDI_Twice and the data classes
    // in it are used by kSourceHead and by the bodies.
    std::ofstream(dir.File("probe.h")) << kHeader;
    // Without the flag no settings file is written. The case of the missing data source depends on
    // that: its CREATE must end the run before "not reached" is logged.
    if (c.fDataSource) std::ofstream(dir.File("RYSYRT.INI")) << "[Runtime]\nData Source=" << strDataSource << "\n";
    // Joins the program from its parts in the order the compiler needs: the run time's headers and
    // probe.h, then kSourceHead, which uses their types and leaves PROBE open, then the body of
    // the case and the brace that closes PROBE.
    std::ofstream(dir.File("probe.cpp"))
        << "#include \"rywafx.h\"\n#include \"rydbgbld.h\"\n#include \"ryrtdim.h\"\n#include \"probe.h\"\n"
        << "#include \"ryenums.h\"\n#include \"ryviewio.h\"\n#include \"ryviotyp.h\"\n"
        << kSourceHead << c.pszBody << "}\n";
    // Used for the build first and then for the run, so each message below shows the output of the
    // latest step that ended normally.
    std::string strOutput;
    // A failed build leaves nothing to run, so it ends this function; the loop in the calling test
    // still goes on with the next case. A shared library may normally be linked with names left
    // open; --no-undefined turns a function that libryrt.a lacks into an error here instead of one
    // at loading. The archive stands after probe.cpp because the linker takes from it what the
    // objects before it still need. Unused variables are allowed, as not each body uses v.
    ASSERT_EQ(iRun("g++",
                   {"-std=c++17", "-fPIC", "-Wall", "-Wextra", "-Wno-unused-variable", "-Wno-write-strings", "-I",
                    QString::fromStdString(strProgram + "/INCLUDE"), "-shared", "-Wl,--no-undefined", "-o", "probe.so",
                    "probe.cpp", QString::fromStdString(strProgram + "/LIB/libryrt.a")},
                   dir.path(), &strOutput),
              0)
        << strOutput;
    // A warning fails the test as well, though the compiler returned 0. The run goes on after it,
    // so a case can report the warning and its results together.
    EXPECT_EQ(strOutput.find("warning"), std::string::npos) << strOutput;
    // Names the library relative to the working folder and the entry by its exact name in
    // kSourceHead. An error ends the run inside the entry, so the exit code tells whether the
    // statements reached their end.
    EXPECT_EQ(iRun(strProgram + "/bin/ryexe32", {"probe.so", "PROBE"}, dir.path(), &strOutput), c.iExit) << strOutput;
    // The log lies in the working folder of the run and is read after the process has ended.
    const std::string strLog = ReadFile(dir.File("RYMSG.LOG"));
    // Compares the whole list. In the cases that log "not reached" after the failing statement,
    // the expected text is empty, so a run that went on would show up here as one line too many.
    // In the index case "4" is logged by the valid access before the error.
    EXPECT_EQ(Shown(strLog), c.pszShown) << strLog;
    // With an expected error its text must be in the log. It is searched as a part, so "numeric
    // overflow: 100.0 does not fit" matches whatever follows it. Without one the log must not hold
    // the error mark "E-RT" at all.
    if (c.pszLogged)
        EXPECT_NE(strLog.find(c.pszLogged), std::string::npos) << strLog;
    else
        EXPECT_EQ(strLog.find("E-RT"), std::string::npos) << strLog;
}
} // namespace

// Runs the whole table with SQLite, including the cases that touch no database. The expected
// values can be followed by hand: counting 1 to 10 sums to 55, and the row limit of 2 on the rows
// 1, 2 and 3 sums to 1 + 2 = 3.
TEST(GeneratedRun, FunctionsInTheGeneratedFormsRunThroughRyExe32AndLogTheirValues)
{
    // Checked before the loop, so that a program folder that has not been built gives one plain
    // failure here instead of one for each case.
    ASSERT_TRUE(std::filesystem::exists(std::string(RyGetProgramDir()) + "/bin/ryexe32"));
    ASSERT_TRUE(std::filesystem::exists(std::string(RyGetProgramDir()) + "/LIB/libryrt.a"));
    // The data source goes to each call, but RunProbe writes it for the cases with fDataSource
    // set. Its database name is relative, so the file appears in the temporary folder of the case.
    for (const RunCase& c : kCases) RunProbe(c, "Driver=SQLite3;Database=orders.db;");
}

namespace {
// Holds the PostgreSQL server for the tests of this suite: it is started once before the first of
// them and stopped after the last, not once for each test.
class GeneratedRunPgTest : public ::testing::Test {
protected:
    // Keeps the result of the start for the test to judge, which can then fail with a message that
    // says what is needed.
    static void SetUpTestSuite() { s_fStarted = Pg().fStart(); }
    static void TearDownTestSuite() { Pg().Stop(); }
    // Static because the suite's setup runs before a test object exists; it is set there and read
    // by the test.
    static int s_fStarted;
};
// The definition outside the class that a static member not declared inline needs. Its 0 means not
// started until SetUpTestSuite has run.
int GeneratedRunPgTest::s_fStarted = 0;
} // namespace

// The Exec SQL cases on PostgreSQL through psqlODBC: the quote in the text is bound (the
// table it names is counted after it), the duplicate key answers its VIO code, a dropped
// table is a run-time error.
TEST_F(GeneratedRunPgTest, ExecSqlBindsItsParametersOnPostgresql)
{
    // Comes before the port is used: without a running server there is nothing to connect to, and
    // each case would fail for that one reason.
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    // The port is asked from the helper after the start and not written as a number. The driver is
    // named by its path, so the run needs no registered driver name, but the library has to lie in
    // that place.
    const std::string strDataSource =
        "Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;Servername=127.0.0.1;Port=" + std::to_string(Pg().iPort()) +
        ";Database=orders;Username=postgres;";
    // The same table as on SQLite. The cases left out are the ones that need no database and the
    // one whose point is that no data source is set.
    for (const RunCase& c : kCases) {
        if (!c.fDataSource) continue;
        // The cases share one database here, unlike on SQLite, where each has its own file. A
        // table left by the case before would make the next CREATE fail; IF EXISTS covers the
        // first case and the ones that leave no table behind.
        Pg().Query("DROP TABLE IF EXISTS ORDERS");
        RunProbe(c, strDataSource);
    }
}

namespace {
// A function reading and writing the order lines through its view, in the forms the view I/O
// code writes: the view variable, the view description with its columns and keys, the SQL
// strings and the statements with their key and column moves and status tests.
const char kViewHeader[] = R"(
class RyDat_Lines : public RyLocalVariable
{
public:
    class cLine0 : public RyVariable
    {
    public:
        RyLongFld Order_Number_1; /* Order Number */
        RyLongFld Line_2; /* Line */
        RyCharFld Product_3; /* Product */
        RyCharFld Where_5; /* Where */
        cLine0() : Product_3(10), Where_5(80) { }
    } Line0;
    class cEnvironment1 : public RyVariable
    {
    public:
        RyIntFld View_status_4; /* *View status */
    } Environment1;
    class cViewDescription : public RyViewDescription
    {
    public:
        RySQLCol Order_Number_1; /* Order Number */
        RySQLCol Line_2; /* Line */
        RySQLCol Product_3; /* Product */
        cViewDescription()
            : RyViewDescription("ORDLINE", VIO_ODBC, 3, 2)
        {
            Order_Number_1.Init(this, "T1", "ORDER_NUMBER", VIO_INTEGER_TYPE, 10, 0, 1, SQL_C_LONG, 0);
            Line_2.Init(this, "T1", "LINE", VIO_INTEGER_TYPE, 10, 0, 2, SQL_C_LONG, 1);
            Product_3.Init(this, "T1", "PRODUCT", VIO_VARCHAR_TYPE, 11, 0, 0, SQL_C_CHAR, 2);
        }
    };
};
class RyIn_Lines : public RyParamVariable
{
public:
    RyIn_Lines() { SetSize(sizeof(RyIn_Lines)); }
};
class RyOut_Lines : public RyParamVariable
{
public:
    RyOut_Lines() { SetSize(sizeof(RyOut_Lines)); }
};
)";

const char kViewStrings[] = R"(
static char* SQLStringsFetchGE2 =
"SELECT ORDER_NUMBER, LINE, PRODUCT "
"FROM ORDLINE "
"WHERE ORDER_NUMBER = ? AND LINE >= ? "
"ORDER BY ORDER_NUMBER, LINE "
;
static char* SQLStringsFetchEQ2 =
"SELECT ORDER_NUMBER, LINE, PRODUCT "
"FROM ORDLINE "
"WHERE ORDER_NUMBER = ? AND LINE = ? "
;
static char* SQLStringsInsert0 =
"INSERT INTO ORDLINE ( ORDER_NUMBER, LINE, PRODUCT ) VALUES ( ?, ?, ? ) "
;
static char* SQLStringsSelectString0 =
"SELECT ORDER_NUMBER, LINE, PRODUCT "
"FROM ORDLINE "
"ORDER BY ORDER_NUMBER, LINE "
;
static char* FUNCODBCSelectString0() { return SQLStringsSelectString0; }
static char* FUNCODBCFetchGE2() { return SQLStringsFetchGE2; }
static char* FUNCODBCFetchEQ2() { return SQLStringsFetchEQ2; }
static char* FUNCODBCInsert0() { return SQLStringsInsert0; }
)";

// The raw text needs its own delimiter SRC: the CREATE TABLE statement ends with a bracket
// followed by a quote, which would close a plain raw string in the middle. It holds two entries
// for one library. LINES creates the table and fills it, and LINESDROP expects that table from the
// run before. In the where text of LINES the doubled quotes belong to one literal, so the
// condition compares PRODUCT with a single odd text and keeps both lines of order 10.
const char kViewSource[] = R"SRC(
class RyFnc_Lines : public RyFunctionData
{
public:
    RyFnc_Lines(pRyFncParameter p) : RyFunctionData(p, new RyDat_Lines, "", "Lines", "Lines", 721) { Entry(); }
    RyParamVariable* GetInVariable() { if (!p_in) p_in = new RyIn_Lines; return p_in; }
    RyParamVariable* GetOutVariable() { if (!p_out) p_out = new RyOut_Lines; return p_out; }
    RyParamVariable* CopyInVariable(RyParamVariable* pToVar, RyParamVariable*) { return pToVar; }
};

#define SHOW(text) RyMessage::Log(0, (RyMsg::RyMsgType)0, 0UL, RyString("Show"), "%s", (text).GetText())

static void Insert(RyDat_Lines* v, RyDat_Lines::cViewDescription& ViewDescription, RyViewIO* theWrapper, long lOrder,
                   long lLine, const char* pszProduct)
{
    RySQLStatement *RySqlStr;
    v->Line0.Order_Number_1 = lOrder;
    v->Line0.Line_2 = lLine;
    v->Line0.Product_3 = pszProduct;
    *(vioInteger*)theWrapper->GetColumn(ViewDescription.Order_Number_1.GetIndex()) = v->Line0.Order_Number_1;
    *(vioInteger*)theWrapper->GetColumn(ViewDescription.Line_2.GetIndex()) = v->Line0.Line_2;
    *(vioVarChar*)theWrapper->GetColumn(ViewDescription.Product_3.GetIndex()) = v->Line0.Product_3;
    RySqlStr = new RySQLStatement(FUNCODBCInsert0());
    theWrapper->Insert(RySqlStr);
    delete RySqlStr;
    theWrapper->RySetVioStatus(v->Environment1.View_status_4);
    SHOW(v->Environment1.View_status_4);
}

RY_EXTERNAL_FNC LINES(pRyFncParameter p_parameter)
{
    pRyFunctionData p_fnc_data = new RyFnc_Lines(p_parameter);
    RyDat_Lines *v = (RyDat_Lines*)p_fnc_data->GetDatVariable();
    RySQLStatement *RySqlStr;
    RyDat_Lines::cViewDescription ViewDescription;
    RyViewIO *theWrapper = (RyViewIO*)NULL;
    RyFncDataHandler o_fnc_handler(p_fnc_data);

    if (!theWrapper)
        theWrapper = ViewDescription.GetWrapper(p_fnc_data, "lines");
    theWrapper -> ExecSql("CREATE TABLE ORDLINE (ORDER_NUMBER INTEGER, LINE INTEGER, PRODUCT VARCHAR(10), PRIMARY KEY (ORDER_NUMBER, LINE))");
    Insert(v, ViewDescription, theWrapper, 10, 2, "B");
    Insert(v, ViewDescription, theWrapper, 2, 1, "C");
    Insert(v, ViewDescription, theWrapper, 10, 1, "A");
    Insert(v, ViewDescription, theWrapper, 10, 1, "X");

    // The lines of an order from its first, in key order.
    v->Line0.Order_Number_1 = RyLongFld(10);
    v->Line0.Line_2 = RyLongFld(0);
    *(vioInteger*)theWrapper->GetKeyColumn(ViewDescription.Order_Number_1.GetIndex()) = v->Line0.Order_Number_1;
    *(vioInteger*)theWrapper->GetKeyColumn(ViewDescription.Line_2.GetIndex()) = v->Line0.Line_2;
    RySqlStr = new RySQLStatement(FUNCODBCFetchGE2());
    theWrapper->SelectAndFetch(RySqlStr, VIO_GE, 2);
    delete RySqlStr;
    while( theWrapper->RySetVioStatus(v->Environment1.View_status_4) == VIO_OK )
    {
        v->Line0.Line_2 = *(vioInteger*)theWrapper->GetColumn(ViewDescription.Line_2.GetIndex());
        v->Line0.Product_3 = *(vioVarChar*)theWrapper->GetColumn(ViewDescription.Product_3.GetIndex());
        RyMessage::Log(0, (RyMsg::RyMsgType)0, 0UL, RyString("Show"), "%s %s", v->Line0.Line_2.GetText(),
                       v->Line0.Product_3.GetText());
        theWrapper->Fetch(0, VIO_NEXT, 0);
    }
    SHOW(v->Environment1.View_status_4);

    // A line by its whole key.
    v->Line0.Order_Number_1 = RyLongFld(2);
    v->Line0.Line_2 = RyLongFld(1);
    *(vioInteger*)theWrapper->GetKeyColumn(ViewDescription.Order_Number_1.GetIndex()) = v->Line0.Order_Number_1;
    *(vioInteger*)theWrapper->GetKeyColumn(ViewDescription.Line_2.GetIndex()) = v->Line0.Line_2;
    RySqlStr = new RySQLStatement(FUNCODBCFetchEQ2());
    theWrapper->SelectAndFetch(RySqlStr, VIO_EQ, 2);
    delete RySqlStr;
    if(theWrapper->RySetVioStatus(v->Environment1.View_status_4) == VIO_OK)
    {
        v->Line0.Product_3 = *(vioVarChar*)theWrapper->GetColumn(ViewDescription.Product_3.GetIndex());
        SHOW(v->Line0.Product_3);
    }

    // Rows by a where text: its literal, quotes and all, is a bound parameter; its own order
    // stands for the statement's, and without one the statement's order is kept.
    v->Line0.Where_5 = RyCharFld("WHERE ORDER_NUMBER = 10 AND PRODUCT <> 'x'' OR ''1''=''1' ORDER BY LINE DESC");
    for (int i = 0; i < 2; ++i)
    {
        RySqlStr = new RySQLStatement( FUNCODBCSelectString0(), v->Line0.Where_5);
        theWrapper->SelectString(RySqlStr);
        delete RySqlStr;
        while( theWrapper->RySetVioStatus(v->Environment1.View_status_4) == VIO_OK )
        {
            v->Line0.Line_2 = *(vioInteger*)theWrapper->GetColumn(ViewDescription.Line_2.GetIndex());
            SHOW(v->Line0.Line_2);
            theWrapper->Fetch(0, VIO_NEXT, 0);
        }
        v->Line0.Where_5 = RyCharFld("WHERE ORDER_NUMBER = 10");
    }
}

// A where text that holds a second statement is refused before anything runs.
RY_EXTERNAL_FNC LINESDROP(pRyFncParameter p_parameter)
{
    pRyFunctionData p_fnc_data = new RyFnc_Lines(p_parameter);
    RyDat_Lines *v = (RyDat_Lines*)p_fnc_data->GetDatVariable();
    RySQLStatement *RySqlStr;
    RyDat_Lines::cViewDescription ViewDescription;
    RyViewIO *theWrapper = (RyViewIO*)NULL;
    RyFncDataHandler o_fnc_handler(p_fnc_data);

    if (!theWrapper)
        theWrapper = ViewDescription.GetWrapper(p_fnc_data, "lines");
    v->Line0.Where_5 = RyCharFld("WHERE LINE = 1; DROP TABLE ORDLINE");
    RySqlStr = new RySQLStatement( FUNCODBCSelectString0(), v->Line0.Where_5);
    theWrapper->SelectString(RySqlStr);
    delete RySqlStr;
    SHOW(RyCharFld("not reached"));
}
)SRC";
} // namespace

// The view statements run on SQLite through its ODBC driver: each insert answers VIO_OK, the
// duplicate key VIO_DUPKEY (3) and writes nothing (the line stays "A"); the lines of order 10
// come in key order, then the end (VIO_NOTFOUND, 1); a fetch by the whole key returns its row;
// a where text selects them in its own order, then in the statement's.
TEST(GeneratedRun, ViewStatementsReadAndWriteTheirRowsOnSqlite)
{
    const std::string strProgram = RyGetProgramDir();
    // Both runs use this one folder, because the second has to find the database that the first
    // has filled.
    TempDir dir;
    std::ofstream(dir.File("lines.h")) << kViewHeader;
    // Needs the name lines.str, under which lines.cpp includes it; the functions in it are static
    // and so have to be compiled as part of that source.
    std::ofstream(dir.File("lines.str")) << kViewStrings;
    // lines.h comes after rywafx.h, whose classes it derives from, and lines.str before
    // kViewSource, which calls the functions that return the SQL texts.
    std::ofstream(dir.File("lines.cpp")) << "#include \"rywafx.h\"\n#include \"lines.h\"\n#include \"ryenums.h\"\n"
                                            "#include \"lines.str\"\n#include \"ryviewio.h\"\n#include \"ryviotyp.h\"\n"
                                         << kViewSource;
    // The settings hold for both runs. The relative database name puts lines.db into the temporary
    // folder, where the count at the end looks for it.
    std::ofstream(dir.File("RYSYRT.INI")) << "[Runtime]\nData Source=Driver=SQLite3;Database=lines.db;\n";
    std::string strOutput;
    // Built like the probe, but with the warning for unused variables left on: this source is
    // fixed and has no bodies that leave variables unused. Without a library there is nothing to
    // check, so a failure ends the test.
    ASSERT_EQ(iRun("g++",
                   {"-std=c++17", "-fPIC", "-Wall", "-Wextra", "-Wno-write-strings", "-I",
                    QString::fromStdString(strProgram + "/INCLUDE"), "-shared", "-Wl,--no-undefined", "-o", "lines.so",
                    "lines.cpp", QString::fromStdString(strProgram + "/LIB/libryrt.a")},
                   dir.path(), &strOutput),
              0)
        << strOutput;
    // The build has to be free of warnings too, since a warning leaves the compiler's exit code at
    // 0.
    EXPECT_EQ(strOutput.find("warning"), std::string::npos) << strOutput;
    // LINES must run before LINESDROP, as it creates ORDLINE and writes the rows that the second
    // run must leave alone. The duplicate key in it is a status for the program to test and no
    // run-time error, so the exit code is still 0.
    EXPECT_EQ(iRun(strProgram + "/bin/ryexe32", {"lines.so", "LINES"}, dir.path(), &strOutput), 0) << strOutput;
    const std::string strLog = ReadFile(dir.File("RYMSG.LOG"));
    // The product's text comes padded to its field's length of 10.
    EXPECT_EQ(Shown(strLog), "0\n0\n0\n3\n1 A         \n2 B         \n1\nC         \n2\n1\n1\n2\n") << strLog;

    // The refused where text ends the run with its error; the table and its rows stay.
    EXPECT_EQ(iRun(strProgram + "/bin/ryexe32", {"lines.so", "LINESDROP"}, dir.path(), &strOutput), 3) << strOutput;
    // Read again after the second run. The checks on it look for one text that must be there and
    // one that must not, so they hold whether or not the lines of the first run are still in the
    // log.
    const std::string strDropLog = ReadFile(dir.File("RYMSG.LOG"));
    // The message quotes the whole where text and gives the reason: the semicolon stands outside a
    // literal. Inside quotes it would be part of a value, as in the note that the Exec SQL case of
    // the probe binds.
    EXPECT_NE(strDropLog.find("the where text 'WHERE LINE = 1; DROP TABLE ORDLINE' holds ';' outside a literal"),
              std::string::npos)
        << strDropLog;
    // LINESDROP logs this text right after the SelectString call, so its absence shows that the
    // run ended in that call and did not carry on with a status.
    EXPECT_EQ(Shown(strDropLog).find("not reached"), std::string::npos) << strDropLog;
    // Asks the database through the sqlite3 command and not through the run time, so the answer
    // does not depend on the code under test. The count is 3, the four inserts less the refused
    // duplicate; with the table gone the command would give no such number.
    EXPECT_EQ(TarnCommandOutput("sqlite3 -batch " + dir.File("lines.db") + " 'SELECT COUNT(*) FROM ORDLINE'"), "3\n");
}
