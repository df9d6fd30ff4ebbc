// Generated C# and Java programs run: one table of diagrams, each generated as C# and as Java,
// compiled (all rows in one mcs and one javac) against the run times the program ships
// ("LIB/cs/RyRun.dll", "RyJava/lib/RyRun.jar"), run through the launchers
// ("bin/Ry.NET/Release/TarnRuntimeLauncher.exe" under mono, "RyRun.RyPanel.RyLaunch" under
// java) with input values, and their output lines, exit codes and message logs compared.
#include "program/tests/csharpgenfixture.h"
#include "program/tests/pgserver.h"

#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/gen/javagen/ryjavagenerator.h"

#include "platform/ryutil/ryprogdir.h"
#include "tables/ryopids.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cctype>
#include <functional>

namespace {
// WriteBuild puts this section into the build settings, and RunTable later looks for the Java
// sources under the same folder, Root() + "/src/java/Src". A change of sourcedir has to be made in
// both places.
constexpr const char* kJavaSection = "[JavaFunction]\nsourcedir=src/java\nsourceext=java\n";

// What one run gives: the exit code, standard output and the run's message log.
struct RunResult {
    // Stays -1 when the process did not start, and is set to -1 when it ended by a crash. The
    // table expects codes of 0, 2 and 3, so either case fails the comparison instead of passing as
    // a result.
    int iExit = -1;
    std::string strOutput;
    // Holds the text of RYMSG.LOG and, after a nonzero exit, standard error behind it. A refusal
    // can therefore be looked for here whichever of the two it went to.
    std::string strLog;
};

// Declared ahead because the two depend on each other: the class names Row only in the return type
// of RoundingRows, while Row stores functions that take the class and its RunDiagram, so its
// definition has to follow the class.
struct Row;

// The fixture builds a fresh model in SetUp for each test, while the PostgreSQL server is shared
// by the whole suite. The helpers work on m_pFunction, the function whose diagram is being filled,
// so whoever moves on to another function sets that member first.
class CSharpJavaRunTest : public CSharpSourceTest {
protected:
    // The view rows run on SQLite and on the suite's PostgreSQL server, started by the first
    // test that needs it.
    static void TearDownTestSuite()
    {
        // Any value from 0 up means a start was tried, so Stop is also called when the start gave
        // 0. The reset to -1 lets the suite start the server anew if it is run again in the same
        // process.
        if (s_iPgStarted >= 0) Pg().Stop();
        s_iPgStarted = -1;
    }
    // The outcome of the first call is kept, so later tests share one server, and a start that
    // gave 0 is not tried a second time.
    static int fPgStarted()
    {
        if (s_iPgStarted < 0) s_iPgStarted = Pg().fStart();
        return s_iPgStarted;
    }
    // The value -1 means not tried yet, 0 means tried and failed, anything above means running. It
    // is static because the server outlives the fixture object, which is made anew for each test.
    static inline int s_iPgStarted = -1;

    void SetUp() override
    {
        CSharpSourceTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the lines below would go on building on a half-made model.
        if (HasFatalFailure()) return;
        WriteBuild(kJavaSection);
        // Cleared here and again in TearDown, so the Java names one test gathers do not change the
        // names the next one gets.
        ClearJavaNameMap();
        // Has to exist before RunFunction is called below, because that puts its function into
        // this package.
        m_pRuns = Package("Runs");
        // The fields carry their names as implementation names, so the output lines read
        // "<variable><Sum>=55".
        m_pCounted = Named(Field("Counted", "Numeric", 5, 0, "Integer"), "Counted");
        // Seven digits are needed: MomentDiagram writes six comparison outcomes as the digits of
        // one Sum, up to 100110 in the table, which Counted with its five digits could not hold.
        m_pSum = Named(Field("Sum", "Numeric", 7, 0, "Integer"), "Sum");
        // Five digits with two decimals hold at most 999.99. The overflow row counts on it: 10.50
        // cubed is 1157.625 and must not fit.
        m_pA = Named(Field("Term A", "Numeric", 5, 2, "Fixed_decimal"), "TermA");
        m_pB = Named(Field("Term B", "Numeric", 5, 2, "Fixed_decimal"), "TermB");
        m_pC = Named(Field("Term C", "Numeric", 5, 2, "Fixed_decimal"), "TermC");
        m_pResult = Named(Field("Result", "Numeric", 9, 2, "Fixed_decimal"), "Result");
        m_pTotal = Named(Field("Total", "Numeric", 9, 2, "Fixed_decimal"), "Total");
        m_pName = Named(Field("Name", "Character", 6, -1, nullptr), "Name");
        m_pNote = Named(Field("Note", "Character", 20, -1, nullptr), "Note");
        m_pPart = Named(Field("Part", "Character", 6, -1, nullptr), "Part");
        // A field whose implementation name is a reserved word of C++, C# and Java alike: its
        // id takes the C++ rule's "_" ("class_").
        m_pKind = Named(Field("Kind", "Numeric", 5, 0, "Integer"), "class");
        // Both fields get the same five values because a statement names a value through its own
        // field: <Counted.Zero> beside a Counted, <Sum.Zero> beside a Sum.
        for (JnObj* pField : {m_pCounted, m_pSum})
            for (const auto& [pszName, pszLiteral] :
                 {std::pair{"Zero", "0"}, {"One", "1"}, {"Three", "3"}, {"Five", "5"}, {"Ten", "10"}})
                Value(pField, pszName, pszLiteral);
        Value(m_pA, "Ten Half", "10.50");
        Value(m_pA, "Two", "2.00");
        Value(m_pA, "Quarter Past", "1.25");
        Value(m_pB, "Quarter", "4.25");
        Value(m_pB, "Three", "3.00");
        Value(m_pB, "Rate", "1.03");
        Value(m_pC, "One", "1.00");
        Value(m_pC, "Three", "3.00");
        Value(m_pName, "Ann", "Ann");
        // Nine characters for a field of six, so that assigning the value has to cut it to
        // "Annabe".
        Value(m_pName, "Long", "Annabelle");
        Value(m_pTotal, "One", "1.00");
        // The leading blank is part of the value: "Ann" joined with it gives "Ann Lee", and the
        // blank left in the result shows that only the padding of the first text was dropped.
        Value(m_pNote, "Lee", " Lee");
        // The distance by which MomentDiagram moves its field: 20 days for a date, 20 seconds for
        // a time or a timestamp.
        Value(m_pCounted, "Twenty", "20");
        // A date, a time and a timestamp, each with an earlier value.
        m_pDay = Named(Field("Day", "Date", 0, -1, nullptr), "Day");
        m_pClock = Named(Field("Clock", "Time", 0, -1, nullptr), "Clock");
        m_pStamp = Named(Field("Stamp", "Timestamp", 0, -1, nullptr), "Stamp");
        // The three early values are the fixed end of each distance MomentDiagram counts, so the
        // Total values expected in the moment rows change with them.
        Value(m_pDay, "Early", "2024-01-01");
        Value(m_pClock, "Early", "12:00:00");
        Value(m_pStamp, "Early", "2024-02-28 00:00:00");
        // Only the function and its parameters are made here; RunTable gives it its diagram and
        // generates it along with the probes that call it.
        m_pAddTen = RunFunction("Add Ten", "Internal", "AddTen");
        Variable(pk_VERB_FncInputFld, "Given", {m_pA}, 1, m_pAddTen);
        Variable(pk_VERB_FncDualFld, "Carry", {m_pSum}, 1, m_pAddTen);
        // The &(1:) stands for the first parameter, while {braced} must come out unchanged. It
        // would show if a run time treated the message as a format string with placeholders in
        // braces.
        m_pShown = Source(pk_TYPE_Message, "Sum Shown", "The sum is &(1:), {braced}.", {m_pSum});
        // The clients of the view rows: a key, a name and a balance.
        JnObj* pEntity = ModelObjects::Obj("Client", pk_TYPE_Entity);
        m_pCode = Named(Field("Client Code", "Character", 6, -1, nullptr), "Code");
        m_pClient = Named(Field("Client Name", "Character", 30, -1, nullptr), "Client");
        m_pOwed = Named(Field("Owed", "Numeric", 9, 2, "Fixed_decimal"), "Owed");
        // The name with its asterisk is the one the statements in Access use on both sides,
        // Environment<*View status> and the output variable. In the output lines the field goes by
        // its implementation name, Status.
        m_pStatus = Named(Field("*View status", "Character", 2, -1, nullptr), "Status");
        Value(m_pClient, "Nobody", "nobody");
        Value(m_pOwed, "Zero", "0.00");
        Value(m_pOwed, "Ten", "10.00");
        ModelObjects::Trp(pEntity, pk_VERB_EntKnownFld, m_pCode);
        ModelObjects::Trp(pEntity, pk_VERB_EntHasFld, m_pClient);
        ModelObjects::Trp(pEntity, pk_VERB_EntHasFld, m_pOwed);
        JnObj* pTable = ModelObjects::Obj("Clients", pk_TYPE_Table, pEntity);
        ModelObjects::Trp(pEntity, pk_VERB_EntTableTbl, pTable);
        ModelObjects::Trp(pTable, pk_VERB_TblLanguageSys, System("ODBC"));
        ModelObjects::Trp(pTable, pk_VERB_TblFileNme, Name("CLIENTS"));
        ModelObjects::Trp(pTable, pk_VERB_TblImplNme, Name("CLIENTS"));
        // RunTable creates a plain table that stands for this view. Its name CLIENTVW and its
        // columns Code, Client and Owed are the implementation names given to the view and its
        // fields here, so the model and the CREATE TABLE texts have to change together.
        m_pView = ModelObjects::Obj("Client View", pk_TYPE_View, pEntity);
        ModelObjects::Trp(m_pView, pk_VERB_VwLanguageSys, System("ODBC"));
        ModelObjects::Trp(m_pView, pk_VERB_VwOrderedSys, System("Selected"));
        ModelObjects::Trp(ModelObjects::Trp(m_pView, pk_VERB_VwKeyFld, m_pCode), pk_VERB_TrpPrecedenceNbr, Number("1"));
        ModelObjects::Trp(m_pView, pk_VERB_VwFileNme, Name("CLIENTVW"));
        ModelObjects::Trp(m_pView, pk_VERB_VwImplNme, Name("CLIENTVW"));
    }
    void TearDown() override
    {
        ClearJavaNameMap();
        CSharpSourceTest::TearDown();
    }
    // Returns the field it was given, so that a field can be created, named and stored in one
    // expression.
    JnObj* Named(JnObj* pField, const char* pszImpl)
    {
        ModelObjects::Trp(pField, pk_VERB_FldImplNme, Name(pszImpl));
        return pField;
    }
    // The language is set to C# although RunTable also feeds the function to the Java generator:
    // the generator class picked there decides what is written, and one model serves both runs.
    JnObj* RunFunction(const char* pszName, const char* pszType, const char* pszFile)
    {
        JnObj* pFunction = Function(pszName, pszType, "C#", pszFile);
        Holds(m_pRuns, pFunction);
        return pFunction;
    }

public:
    using RunDiagram = Diagram;
    // A probe function of the table: "In" its input, "Work" its data, "Out" its output.
    JnObj* Probe(const std::string& strFile, JnObj* pPackage = nullptr, const char* pszLanguage = "C#")
    {
        // FileOf gets the file name back by cutting this name after its first blank, so the word
        // in front must stay a single one.
        JnObj* pFunction = Function(("Probe " + strFile).c_str(), "External", pszLanguage, strFile.c_str());
        Holds(pPackage ? pPackage : m_pRuns, pFunction);
        // Each probe gets the same three variables, whether its row uses them or not. This lets a
        // row name a field alone: an input then belongs to "In", and the C++ test reads an output
        // as one of "Out".
        Variable(pk_VERB_FncInputFld, "In", {m_pCounted, m_pA}, 1, pFunction);
        // Rows rely on numeric fields here starting at zero: the While row counts from an unset
        // Counted, and the division row gets its zero divisor from an unset Term B.
        Variable(pk_VERB_FncLocalFld, "Work", {m_pCounted, m_pSum, m_pA, m_pB, m_pC, m_pName, m_pNote}, 1, pFunction);
        Variable(pk_VERB_FncOutputFld, "Out", {m_pResult, m_pTotal, m_pSum, m_pName, m_pPart}, 1, pFunction);
        return pFunction;
    }
    // An instruction with its parameters, fields of the function's variables.
    void Do(Diagram& d, int iCode, const std::vector<Param>& params, JnADBlock* pParent = nullptr)
    {
        CSharpInstructionTest::Add(d, iCode, params, pParent);
    }
    // A call of Add Ten: its input from Work<Term A>, its dual parameter from Work<Sum>.
    void CallAddTen(Diagram& d)
    {
        // The binding looks up "Work" in m_pFunction, so that member must already be the probe
        // whose diagram is passed in. RunTable sets it before it calls a row's fnDiagram.
        auto* pCall = static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL));
        pCall->SetBaseCalled(m_pAddTen);
        JnContainer<JnADBind> list;
        // Each pair is a parameter of Add Ten and the field bound to it. The field stands on both
        // sides of the bind, so caller and called function exchange values of one and the same
        // type.
        for (const auto& [pszParameter, pField] : {std::pair{"Given", m_pA}, {"Carry", m_pSum}}) {
            auto* pBind = new JnADBind;
            pBind->SetVariables(&Var(m_pAddTen, pszParameter)->rKey(), pField, &Var(m_pFunction, "Work")->rKey(),
                                pField);
            list.AddToTail(pBind);
        }
        pCall->SetBinding(1, m_pAddTen, &list);
    }
    // The client view and the variables of the view row: "Ask" its input, the outputs "Got"
    // and one for the status of each access.
    void ClientsOf(JnObj* pFunction)
    {
        Variable(pk_VERB_FncUsesVw, "Client", {m_pView}, 1, pFunction);
        // The input is not called "In" here, so the runs of the view row spell their inputs with
        // the variable in front, as in "Ask<Code".
        Variable(pk_VERB_FncInputFld, "Ask", {m_pCode, m_pClient, m_pOwed}, 1, pFunction);
        Variable(pk_VERB_FncOutputFld, "Got", {m_pClient, m_pOwed}, 1, pFunction);
        for (const char* pszVar : kAccesses) Variable(pk_VERB_FncOutputFld, pszVar, {m_pStatus}, 1, pFunction);
    }
    // The row's calls of Access and its expected lines ("Again<Status") use these names. One
    // variable per step is needed because the next access replaces the status in the environment.
    // "Fetched" serves two fetches and ends with the status of the second.
    static constexpr const char* kAccesses[] = {"Inserted", "Again", "Fetched", "Updated", "Deleted", "Gone"};
    // A view access with its key variable when given, its status kept in the output variable.
    void Access(Diagram& d, int iCode, const char* pszKey, const char* pszKept)
    {
        std::vector<Param> params;
        // A null field passes the variable as a whole, not one of its fields. Without a key the
        // list stays empty, as for the insert, the update and the delete.
        if (pszKey) params.push_back({pszKey, nullptr});
        Do(d, iCode, params);
        // Copied right behind the access, before another one can overwrite the environment's
        // status.
        d.Statement(BLK_ASSIGNMENT, (std::string(pszKept) + "<*View status> = Environment<*View status>").c_str());
    }
    // The moment rows' variables: "Given" their input, "Seen" and "Mark" outputs, each with the
    // date, the time and the timestamp (Seen with a sum too).
    void Moments(JnObj* pFunction)
    {
        // As the input is called "Given", the moment rows write "Given<Day" and the like, and each
        // row uses one of the three fields and leaves the others unset.
        Variable(pk_VERB_FncInputFld, "Given", {m_pDay, m_pClock, m_pStamp}, 1, pFunction);
        Variable(pk_VERB_FncOutputFld, "Seen", {m_pDay, m_pClock, m_pStamp, m_pSum}, 1, pFunction);
        Variable(pk_VERB_FncOutputFld, "Mark", {m_pDay, m_pClock, m_pStamp}, 1, pFunction);
    }
    // The moment row of the field: Seen takes the input, Mark the field's early value; the six
    // comparisons of Mark with Seen (EQ NE LT LE GE GT) leave their outcomes as the digits of
    // Out<Sum> (1 true), and again as those of Seen<Sum> once Mark is Seen; then Mark is Seen
    // moved by 20 and Out<Total> its distance from the early value.
    static void MomentDiagram(Diagram& d, const std::string& strField)
    {
        // For Day with the input 2024-02-28 against the early 2024-01-01 the outcomes are 0 1 1 1
        // 0 0, read as the number 11100. Once Mark equals Seen they are 1 0 0 1 1 0, or 100110. An
        // input before the early value, 2023-12-31, gives 0 1 0 0 1 1, or 10011.
        const std::string strMark = "Mark<" + strField + ">", strSeen = "Seen<" + strField + ">";
        // Collects the outcomes in Work<Sum> and copies them to the target at the end. Less and
        // greater are written doubled in the statement text, since a single angle bracket encloses
        // a field name.
        auto compareSix = [&](const char* pszInto) {
            // The lambda runs twice in a diagram, so the digits of the first pass must be cleared
            // before the second.
            d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.Zero>");
            for (const char* pszOp : {"==", "!=", "<<", "<=", ">=", ">>"}) {
                // Moves the digits gathered so far one place to the left; the If below then adds 1
                // when the comparison holds. A false outcome leaves a 0 in its place, so the
                // position of each operator is kept.
                d.Statement(BLK_ASSIGNMENT, "Work<Sum> = Work<Sum> * <Sum.Ten>");
                JnADBlock* pIf = d.Statement(BLK_CONDITION, (strMark + " " + pszOp + " " + strSeen).c_str());
                d.Statement(BLK_ASSIGNMENT, "Work<Sum> = Work<Sum> + <Sum.One>", pIf);
            }
            d.Statement(BLK_ASSIGNMENT, (std::string(pszInto) + " = Work<Sum>").c_str());
        };
        d.Statement(BLK_ASSIGNMENT, (strSeen + " = Given<" + strField + ">").c_str());
        d.Statement(BLK_ASSIGNMENT, (strMark + " = <" + strField + ".Early>").c_str());
        compareSix("Out<Sum>");
        // Has to come after the first six comparisons, which need the two values to differ, and
        // before the second six, which need them equal.
        d.Statement(BLK_ASSIGNMENT, (strMark + " = " + strSeen).c_str());
        compareSix("Seen<Sum>");
        // From 2024-02-28 twenty days lead over the leap day to 2024-03-19. A time wraps at
        // midnight, 23:59:50 becoming 00:00:10, while a timestamp goes on into the next day.
        d.Statement(BLK_ASSIGNMENT, (strMark + " = " + strSeen + " + <Counted.Twenty>").c_str());
        // The distance carries a sign and is counted in the field's own unit: 78 days from
        // 2024-01-01 to 2024-03-19, but -43190 seconds from 12:00:00 to 00:00:10, because the time
        // has wrapped to before noon.
        d.Statement(BLK_ASSIGNMENT, ("Out<Total> = " + strMark + " - <" + strField + ".Early>").c_str());
    }
    // An output variable "Flag" of the field named by a reserved word.
    void Flagged(JnObj* pFunction) { Variable(pk_VERB_FncOutputFld, "Flag", {m_pKind}, 1, pFunction); }
    // The message "Sum Shown" logged with Work<Sum>.
    void LogSum(Diagram& d) { AddCall(d, 1604, m_pShown, nullptr, nullptr, {{"Work", m_pSum, 0, m_pSum}}); }

    // The input value of the function's variable "In" (or the one named, "Ask<Code") as the
    // launchers take it.
    template <class Generator> std::string Input(JnObj* pFunction, const char* pszField, const char* pszValue)
    {
        // A field given alone belongs to "In". "Ask<Code" is split at its bracket into the
        // variable Ask and the field Code, and the closing bracket is added when the argument is
        // put together, so callers leave it out.
        std::string strVar = "In", strField = pszField;
        if (const size_t i = strField.find('<'); i != std::string::npos) {
            strVar = strField.substr(0, i);
            strField.erase(0, i + 1);
        }
        // Made just to ask how this language names the variable; nothing is generated with it. The
        // argument therefore follows the generator's naming rule instead of repeating it here.
        Generator gen(pFunction, 0);
        RyString str;
        return std::string(gen.pszGetVarMemberName(Var(pFunction, strVar.c_str()), str, 0)) + "<" + strField +
               ">=" + pszValue;
    }

    // The file name of a function of the table.
    static std::string FileOf(JnObj* pFunction)
    {
        // "Probe Run3" gives "Run3". Add Ten needs its own case, because the cut after the blank
        // would give "Ten" while its file is AddTen.
        const std::string str = pFunction->pszGetName();
        return str == "Add Ten" ? "AddTen" : str.substr(str.find(' ') + 1);
    }
    // The folder the model lies in, under which the generators write their "src" tree.
    std::string Root() const { return fs::path(m_strModel).parent_path().string(); }
    // The files of the folder and of the folders below it.
    static std::vector<std::string> Files(const std::string& strFolder, const std::string& strSuffix)
    {
        // A folder that does not exist gives an empty list, where the iterator would throw. A
        // suffix may begin with a slash to match a whole file name, as the C++ test does with
        // "/CppRun1.cpp".
        std::vector<std::string> files;
        if (fs::exists(strFolder))
            for (const auto& e : fs::recursive_directory_iterator(strFolder)) {
                const std::string str = e.path().string();
                if (str.size() > strSuffix.size() &&
                    str.compare(str.size() - strSuffix.size(), strSuffix.size(), strSuffix) == 0)
                    files.push_back(str);
            }
        // The order in which a directory is walked is unspecified; sorting gives the compilers the
        // same command line each time.
        std::sort(files.begin(), files.end());
        return files;
    }
    // Runs one program in the folder, where its message log is expected too, and gathers what the
    // checks compare. It makes no check itself: a program that cannot be started comes back with
    // exit code -1 and empty texts.
    static RunResult Start(const QString& strProgram, const QStringList& args, const std::string& strFolder,
                           const QProcessEnvironment& env)
    {
        RunResult r;
        // Takes away the log of the run before, so a line found afterwards was written by this
        // run. Removing a file that is not there is no error.
        fs::remove(strFolder + "/RYMSG.LOG");
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(strFolder));
        process.setProcessEnvironment(env);
        process.start(strProgram, args);
        if (!process.waitForStarted(30000)) return r;
        process.waitForFinished(60000);
        r.strOutput = process.readAllStandardOutput().toStdString();
        r.strLog = fs::exists(strFolder + "/RYMSG.LOG") ? ReadFileBytes(strFolder + "/RYMSG.LOG") : "";
        // A crash has no exit code of its own and is turned into -1, which no row expects.
        r.iExit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // Lets a failed run explain itself in the test's output, and lets the expected text of a
        // refusal be found when the program wrote it to standard error.
        if (r.iExit != 0) r.strLog += process.readAllStandardError().toStdString();
        return r;
    }

    // Works in a fixed order: all diagrams are saved, then generated, then compiled together, then
    // the same sources are tried against a run time that lacks one method, and after the data
    // sources are made each run is started and compared. The ASSERTs end it at the first stage the
    // later ones cannot do without.
    void RunTable(bool fJava);
    // Static and apart from the other rows because the C++ test runs these as well, with the same
    // diagrams and expected values.
    static const std::vector<Row>& RoundingRows();

    JnObj* m_pRuns = nullptr;
    JnObj *m_pCounted = nullptr, *m_pSum = nullptr, *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr;
    JnObj *m_pResult = nullptr, *m_pTotal = nullptr, *m_pName = nullptr, *m_pNote = nullptr, *m_pPart = nullptr;
    JnObj* m_pKind = nullptr;
    JnObj *m_pDay = nullptr, *m_pClock = nullptr, *m_pStamp = nullptr;
    JnObj* m_pAddTen = nullptr;
    JnObj* m_pShown = nullptr;
    JnObj *m_pCode = nullptr, *m_pClient = nullptr, *m_pOwed = nullptr, *m_pStatus = nullptr, *m_pView = nullptr;
};

// One run of a row: the input values (field, value) of "In", the output lines' fields and
// values, the exit code and a text the message log holds.
struct ProbeRun {
    // A field goes by its implementation name, "TermA" and not "Term A", with its variable in
    // front when that is not "In". Values are text as typed, so a run can also pass one that is no
    // number.
    std::vector<std::pair<const char*, const char*>> inputs;
    std::vector<std::pair<const char*, const char*>> shown;
    // In the table 0 is a run that ended well, 2 an argument the launcher refuses, and 3 an error
    // raised by the run time, such as an overflow.
    int iExit = 0;
    // Null is a check too: the log must then hold no "E-RT" at all.
    const char* pszLogged = nullptr;
    // Arguments given as they stand.
    std::vector<const char*> raw = {};
    // The data source of the view rows: PostgreSQL, else SQLite.
    bool fPostgres = false;
    // The C++ run's exit code and logged text where they differ: an input its field cannot
    // hold is the C++ run time's error (3), as every input ryexe32 refuses.
    int iCppExit = -1;
    // Looked at only when iCppExit is 0 or more; otherwise the C++ run is held to iExit and
    // pszLogged like the other two languages.
    const char* pszCppLogged = nullptr;
};
// One diagram with the runs made of it. The position of a row in the table matters, since it gives
// the default file name and the name the launcher is called with.
struct Row {
    const char* pszName;
    // Gets the fixture as a parameter instead of capturing it, and finds m_pFunction already set
    // to the row's probe.
    std::function<void(CSharpJavaRunTest&, CSharpJavaRunTest::RunDiagram&)> fnDiagram;
    // All runs of a row use the same built function with other inputs, so a further case here
    // costs one more process but no compilation.
    std::vector<ProbeRun> runs;
    // More variables of the probe, made before its diagram.
    std::function<void(CSharpJavaRunTest&, JnObj*)> fnVariables = nullptr;
    // The probe's package (Windows-1252) and file name, and the function as the launchers take
    // it (UTF-8); none: "Runs", "Run<n>", "Runs.Run<n>".
    const char* pszPackage = nullptr;
    const char* pszFile = nullptr;
    // A row with its own package or file must give this as well, because the default "Runs.Run<n>"
    // would no longer name its function.
    const char* pszLaunched = nullptr;
};

// The rows of ROUND= and of overflow per target kind (integer, fixed-decimal, floating): run
// in C# and Java with the table, and in C++ through ryexe32, each language to the same lines.
const std::vector<Row>& CSharpJavaRunTest::RoundingRows()
{
    // Built once and shared by the tests. That works because the lambdas capture nothing: model
    // objects belong to one test's fixture, so they are reached through the fixture passed in on
    // each call.
    static const std::vector<Row> s_rows = {
        {"1.25 * 1.03 into a 9,2 fixed-decimal or floating field: = cuts to 1.28, ROUND= rounds to 1.29",
         [](CSharpJavaRunTest&, CSharpJavaRunTest::RunDiagram& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = <Term A.Quarter Past>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term B> = <Term B.Rate>");
             // The exact product is 1.2875. Cut to two decimals it is 1.28, rounded it is 1.29, so
             // the two operators can be told apart in one run. The Rnd fields repeat the check
             // with a floating domain.
             d.Statement(BLK_ASSIGNMENT, "Out<Result> = Work<Term A> * Work<Term B>");
             d.Statement(BLK_ASSIGNMENT, "Out<Total> ROUND= Work<Term A> * Work<Term B>");
             d.Statement(BLK_ASSIGNMENT, "Rnd<Cut> = Work<Term A> * Work<Term B>");
             d.Statement(BLK_ASSIGNMENT, "Rnd<Near> ROUND= Work<Term A> * Work<Term B>");
         },
         {{{}, {{"Result", "1.28"}, {"Total", "1.29"}, {"Rnd<Cut", "1.28"}, {"Rnd<Near", "1.29"}}}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) {
             t.Variable(pk_VERB_FncOutputFld, "Rnd",
                        {t.Named(t.Field("Cut", "Numeric", 9, 2, "Double"), "Cut"),
                         t.Named(t.Field("Near", "Numeric", 9, 2, "Double"), "Near")},
                        1, pFunction);
         }},
        {"ROUND= into an integer field rounds half away from zero, = cuts toward zero",
         [](CSharpJavaRunTest&, CSharpJavaRunTest::RunDiagram& d) {
             // A product: a field alone of another domain is not assigned.
             d.Statement(BLK_ASSIGNMENT, "Out<Sum> ROUND= In<Term A> * <Term C.One>");
             // The same product with the plain assignment: 2.50 gives 2 beside the 3 above, and
             // -2.50 gives -2 beside -3. Rounding down instead of cutting would give -3 here too.
             d.Statement(BLK_ASSIGNMENT, "Flag<Kind> = In<Term A> * <Term C.One>");
         },
         {{{{"TermA", "2.50"}}, {{"Sum", "3"}, {"Flag<class_", "2"}}},
          {{{"TermA", "-2.50"}}, {{"Sum", "-3"}, {"Flag<class_", "-2"}}},
          {{{"TermA", "2.49"}}, {{"Sum", "2"}, {"Flag<class_", "2"}}}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) { t.Flagged(pFunction); }},
        {"ROUND= rounds half away from zero to each target's decimals: integer, one-decimal and floating",
         [](CSharpJavaRunTest&, CSharpJavaRunTest::RunDiagram& d) {
             // Each target rounds at its own decimals: 2.45 is 2 as a whole number but 2.5 with
             // one decimal. Rounding half to even would give 2.4 there, and -2.45 shows that the
             // sign does not change the direction away from zero.
             for (const char* pszField : {"Whole", "Tenth", "Floating"})
                 d.Statement(BLK_ASSIGNMENT,
                             (std::string("Rnd<") + pszField + "> ROUND= In<Term A> * <Term C.One>").c_str());
         },
         {{{{"TermA", "2.50"}}, {{"Rnd<Whole", "3"}, {"Rnd<Tenth", "2.5"}, {"Rnd<Floating", "2.5"}}},
          {{{"TermA", "-2.50"}}, {{"Rnd<Whole", "-3"}, {"Rnd<Tenth", "-2.5"}, {"Rnd<Floating", "-2.5"}}},
          {{{"TermA", "2.45"}}, {{"Rnd<Whole", "2"}, {"Rnd<Tenth", "2.5"}, {"Rnd<Floating", "2.5"}}},
          {{{"TermA", "-2.45"}}, {{"Rnd<Whole", "-2"}, {"Rnd<Tenth", "-2.5"}, {"Rnd<Floating", "-2.5"}}}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) {
             t.Variable(pk_VERB_FncOutputFld, "Rnd",
                        {t.Named(t.Field("Whole", "Numeric", 5, 0, "Integer"), "Whole"),
                         t.Named(t.Field("Tenth", "Numeric", 5, 1, "Fixed_decimal"), "Tenth"),
                         t.Named(t.Field("Floating", "Numeric", 9, 1, "Double"), "Floating")},
                        1, pFunction);
         }},
        {"ROUND= that rounds past the field's digits is the run time's overflow",
         [](CSharpJavaRunTest&, CSharpJavaRunTest::RunDiagram& d) {
             // 9.52 * 10.50 is 99.96. Cut to one decimal it would fit as 99.9, the most a field of
             // three digits with one decimal holds, but it rounds to 100.0. The digits therefore
             // have to be checked after the rounding.
             d.Statement(BLK_ASSIGNMENT, "Rnd<Small> ROUND= In<Term A> * <Term A.Ten Half>");
         },
         {{{{"TermA", "9.52"}}, {}, 3, "numeric overflow"}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) {
             t.Variable(pk_VERB_FncOutputFld, "Rnd",
                        {t.Named(t.Field("Small", "Numeric", 3, 1, "Fixed_decimal"), "Small")}, 1, pFunction);
         }},
        {"999 + 1 into a 3-digit integer field is the run time's overflow, -998 fits; an input past its 5 digits "
         "or with decimals its field has not is refused",
         [](CSharpJavaRunTest&, CSharpJavaRunTest::RunDiagram& d) {
             // 998 + 1 is 999 and fits, 999 + 1 is 1000 and does not, and -999 + 1 is -998, the
             // sign taking no digit. The input 123456 is already too long for Counted itself, so
             // it is refused as an input.
             d.Statement(BLK_ASSIGNMENT, "Rnd<Few> = In<Counted> + <Counted.One>");
         },
         {{{{"Counted", "998"}}, {{"Rnd<Few", "999"}}},
          {{{"Counted", "999"}}, {}, 3, "numeric overflow"},
          {{{"Counted", "-999"}}, {{"Rnd<Few", "-998"}}},
          {{{"Counted", "123456"}}, {}, 2, "does not fit", {}, false, 3, "numeric overflow: 123456 does not fit"},
          {{{"Counted", "1.5"}}, {}, 2, "does not fit", {}, false, 3, "takes no value '1.5'"}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) {
             t.Variable(pk_VERB_FncOutputFld, "Rnd", {t.Named(t.Field("Few", "Numeric", 3, 0, "Integer"), "Few")}, 1,
                        pFunction);
         }},
    };
    return s_rows;
}

// The table, generated in one language, built and run through that language's launcher.
void CSharpJavaRunTest::RunTable(bool fJava)
{
    using D = Diagram;
    // The rows of C# and Java alone, after the rounding rows all three languages run.
    const Row others[] = {
        {"a While counting 1 to 10 with a Set summing ends with 55",
         [](CSharpJavaRunTest&, D& d) {
             JnADBlock* pLoop = d.Statement(BLK_WHILE, "Work<Counted> << <Counted.Ten>");
             // Counting comes before summing, and the condition is tested ahead of both. The last
             // pass starts with 9, makes it 10 and adds 10, giving 1 + 2 + ... + 10 = 55; with the
             // two statements swapped the sum would be 45.
             d.Statement(BLK_ASSIGNMENT, "Work<Counted> = Work<Counted> + <Counted.One>", pLoop);
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = Work<Sum> + Work<Counted>", pLoop);
             d.Statement(BLK_ASSIGNMENT, "Out<Sum> = Work<Sum>");
         },
         {{{}, {{"Sum", "55"}}}}},
        {"a Case takes its first true When, a nested If its branch, Otherwise the rest",
         [](CSharpJavaRunTest&, D& d) {
             JnADBlock* pCase = d.Add(BLK_CASE);
             JnADBlock* pZero = d.Statement(BLK_CONDITION, "In<Counted> == <Counted.Zero>", pCase);
             d.Statement(BLK_ASSIGNMENT, "Out<Sum> = <Sum.One>", pZero);
             JnADBlock* pOne = d.Statement(BLK_CONDITION, "In<Counted> == <Counted.One>", pCase);
             // For the input 1 the first When is not taken, so Out<Sum> is still zero here and the
             // nested If sets 10. Had the first branch run as well, Out<Sum> would be 1 and the If
             // would fail.
             JnADBlock* pIf = d.Statement(BLK_CONDITION, "Out<Sum> == <Sum.Zero>", pOne);
             d.Statement(BLK_ASSIGNMENT, "Out<Sum> = <Sum.Ten>", pIf);
             // Taken for the input 3, which matches neither When. The runs after that one pass
             // malformed or unknown inputs and expect exit code 2 with a text that names the
             // trouble.
             JnADBlock* pOther = d.Add(BLK_OTHERWISE, pCase);
             d.Statement(BLK_ASSIGNMENT, "Out<Sum> = <Sum.Five>", pOther);
         },
         {{{{"Counted", "1"}}, {{"Sum", "10"}}},
          {{{"Counted", "3"}}, {{"Sum", "5"}}},
          {{{"Counted", "abc"}}, {}, 2, "'abc' is no number"},
          {{{"Counted", "1.5"}}, {}, 2, "does not fit"},
          {{}, {}, 2, "no input variable 'Nope'", {"Nope<Counted>=1"}},
          {{{"Nope", "1"}}, {}, 2, "has no field 'Nope'"},
          {{}, {}, 2, "is no <variable><<field>>=<value>", {"Counted=1"}}}},
        {"AND binds before OR, NOT before AND",
         [](CSharpJavaRunTest&, D& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Counted> = <Counted.One>");
             // Counted is 1 and Sum is 0. With AND first this is true OR (false AND false), which
             // is true. Grouped from the left it would be (true OR false) AND false, and Out<Sum>
             // would stay 0.
             JnADBlock* pOr = d.Statement(
                 BLK_CONDITION,
                 "Work<Counted> == <Counted.One> OR Work<Counted> == <Counted.Zero> AND Work<Sum> == <Sum.One>");
             d.Statement(BLK_ASSIGNMENT, "Out<Sum> = <Sum.Ten>", pOr);
             // NOT applied to the first comparison alone gives true AND false, so Total stays
             // 0.00. Applied to the whole condition it would give true, and Total would be 1.00.
             JnADBlock* pNot =
                 d.Statement(BLK_CONDITION, "NOT Work<Counted> == <Counted.Zero> AND Work<Sum> == <Sum.One>");
             d.Statement(BLK_ASSIGNMENT, "Out<Total> = <Total.One>", pNot);
         },
         {{{}, {{"Sum", "10"}, {"Total", "0.00"}}}}},
        {"a - b - c groups from the left, parentheses first",
         [](CSharpJavaRunTest&, D& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = <Term A.Ten Half>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term B> = <Term B.Quarter>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term C> = <Term C.One>");
             // 10.50 - 4.25 - 1.00 is 5.25 from the left. Grouping from the right would give 7.25,
             // the value the parentheses ask for in the next statement.
             d.Statement(BLK_ASSIGNMENT, "Out<Result> = Work<Term A> - Work<Term B> - Work<Term C>");
             d.Statement(BLK_ASSIGNMENT, "Out<Total> = Work<Term A> - (Work<Term B> - Work<Term C>)");
         },
         {{{}, {{"Result", "5.25"}, {"Total", "7.25"}}}}},
        {"a / b * c takes the quotient at the target's decimals; ROUND= of a quotient does not round",
         [](CSharpJavaRunTest&, D& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = <Term A.Two>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term B> = <Term B.Three>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term C> = <Term C.Three>");
             // 2 / 3 is cut to 0.66 before the multiplication, so the result is 1.98; a quotient
             // kept at full length would lead to 2.00 or 1.99. The statement below shows that
             // ROUND= leaves 0.66 and does not make it 0.67.
             d.Statement(BLK_ASSIGNMENT, "Out<Result> = Work<Term A> / Work<Term B> * Work<Term C>");
             d.Statement(BLK_ASSIGNMENT, "Out<Total> ROUND= Work<Term A> / Work<Term B>");
         },
         {{{}, {{"Result", "1.98"}, {"Total", "0.66"}}}}},
        {"an input value goes through: 2.50 + 10.50",
         [](CSharpJavaRunTest&, D& d) { d.Statement(BLK_ASSIGNMENT, "Out<Result> = In<Term A> + <Term A.Ten Half>"); },
         {{{{"TermA", "-2.5"}}, {{"Result", "8.00"}}}}},
        {"a text is cut to its field, joined without its padding, and a Substring counts from 1",
         [](CSharpJavaRunTest& t, D& d) {
             d.Statement(BLK_ASSIGNMENT, "Out<Name> = <Name.Long>");
             d.Statement(BLK_ASSIGNMENT, "Work<Name> = <Name.Ann>");
             // Work<Name> is six characters wide and holds "Ann" with padding. The join drops the
             // padding, which gives "Ann Lee"; kept, it would push "Lee" further back and the
             // Substring below would miss it.
             d.Statement(BLK_ASSIGNMENT, "Work<Note> = Work<Name> & <Note.Lee>");
             d.Statement(BLK_ASSIGNMENT, "Work<Counted> = <Counted.Three>");
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.Five>");
             // Here the length, 3, comes before the start, 5. Counted from 1, the fifth character
             // of "Ann Lee" is the L, so the part is "Lee"; counted from 0 it would be "ee".
             t.Do(d, 1603, {{"Out", t.m_pPart}, {"Work", t.m_pNote}, {"Work", t.m_pCounted}, {"Work", t.m_pSum}});
         },
         {{{}, {{"Name", "Annabe"}, {"Part", "Lee"}}}}},
        {"a call copies its input in and its dual parameter in and back: 10 added to 5 is 15",
         [](CSharpJavaRunTest& t, D& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.Five>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = <Term A.Two>");
             t.CallAddTen(d);
             d.Statement(BLK_ASSIGNMENT, "Out<Sum> = Work<Sum>");
             // Add Ten sets its own Given to 10.50, but as an input it is not copied back.
             // Work<Term A> must still be 2.00, and the unset Term C adds nothing.
             d.Statement(BLK_ASSIGNMENT, "Out<Result> = Work<Term A> + Work<Term C>");
         },
         {{{}, {{"Sum", "15"}, {"Result", "2.00"}}}}},
        {"a message goes to the run's log with its parameter",
         [](CSharpJavaRunTest& t, D& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.Ten>");
             t.LogSum(d);
         },
         {{{}, {}, 0, "I The sum is 10, {braced}.\n"}}},
        {"a division by zero is a run-time error, not a value",
         [](CSharpJavaRunTest&, D& d) { d.Statement(BLK_ASSIGNMENT, "Out<Result> = Work<Term A> / Work<Term B>"); },
         {{{}, {}, 3, "division by zero"}}},
        {"an overflow is a run-time error, not wrapped",
         [](CSharpJavaRunTest&, D& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = <Term A.Ten Half>");
             // 10.50 * 10.50 is 110.25 and would still fit the field; times 10.50 again it is
             // 1157.625, beyond 999.99. The run must end with exit code 3 and not store a
             // shortened number.
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = Work<Term A> * Work<Term A> * Work<Term A>");
         },
         {{{}, {}, 3, "numeric overflow"}}},
        {"a view inserts a row (a second time a duplicate key), fetches it by key, updates and deletes it",
         [](CSharpJavaRunTest& t, D& d) {
             for (const char* pszField : {"Client Code", "Client Name", "Owed"})
                 d.Statement(BLK_ASSIGNMENT, (std::string("View<") + pszField + "> = Ask<" + pszField + ">").c_str());
             t.Access(d, kOpInsert, nullptr, "Inserted");
             // The same row again: the status is 3 and a warning goes to the log, but the run
             // carries on and ends with exit code 0.
             t.Access(d, kOpInsert, nullptr, "Again");
             // The view's fields are overwritten before the fetch, so the name shown afterwards
             // must have come from the data source and not from what was inserted a moment ago.
             d.Statement(BLK_ASSIGNMENT, "View<Client Name> = <Client Name.Nobody>");
             d.Statement(BLK_ASSIGNMENT, "View<Owed> = <Owed.Zero>");
             t.Access(d, kOpFetchEQ, "Ask", "Fetched");
             d.Statement(BLK_ASSIGNMENT, "Got<Client Name> = View<Client Name>");
             d.Statement(BLK_ASSIGNMENT, "View<Owed> = View<Owed> + <Owed.Ten>");
             t.Access(d, kOpUpdate, nullptr, "Updated");
             // Reads the row back after the update. 12.50 plus 10.00 is 22.50; if the update had
             // not reached the data source, this fetch would bring 12.50 again.
             t.Access(d, kOpFetchEQ, "Ask", "Fetched");
             d.Statement(BLK_ASSIGNMENT, "Got<Owed> = View<Owed>");
             t.Access(d, kOpDelete, nullptr, "Deleted");
             // Must give status 1, no row found, which proves the delete did its work.
             t.Access(d, kOpFetchEQ, "Ask", "Gone");
         },
         {{{{"Ask<Code", "C'1"}, {"Ask<Client", "O'Brien & \"Sons\""}, {"Ask<Owed", "12.50"}},
           {{"Inserted<Status", "0"},
            {"Again<Status", "3"},
            {"Fetched<Status", "0"},
            {"Updated<Status", "0"},
            {"Deleted<Status", "0"},
            {"Gone<Status", "1"},
            {"Client", "O'Brien & \"Sons\""},
            {"Owed", "22.50"}},
           0,
           "W-RT: duplicate key"},
          {{{"Ask<Code", "C'1"}, {"Ask<Client", "O'Brien & \"Sons\""}, {"Ask<Owed", "12.50"}},
           {{"Inserted<Status", "0"},
            {"Again<Status", "3"},
            {"Fetched<Status", "0"},
            {"Updated<Status", "0"},
            {"Deleted<Status", "0"},
            {"Gone<Status", "1"},
            {"Client", "O'Brien & \"Sons\""},
            {"Owed", "22.50"}},
           0,
           "W-RT: duplicate key",
           {},
           true}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) { t.ClientsOf(pFunction); }},
        {"a date is set from the input, compared six ways, moved by days and its distance counted",
         [](CSharpJavaRunTest&, D& d) { MomentDiagram(d, "Day"); },
         {{{{"Given<Day", "2024-02-28"}},
           {{"Seen<Day", "2024-02-28"},
            {"Sum", "11100"},
            {"Seen<Sum", "100110"},
            {"Mark<Day", "2024-03-19"},
            {"Total", "78.00"}}},
          {{{"Given<Day", "2023-12-31"}},
           {{"Sum", "10011"}, {"Seen<Sum", "100110"}, {"Mark<Day", "2024-01-20"}, {"Total", "19.00"}}},
          {{{"Given<Day", "2024-02-30"}}, {}, 2, "'2024-02-30' is no date"}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) { t.Moments(pFunction); }},
        {"a time moves round the clock by seconds",
         [](CSharpJavaRunTest&, D& d) { MomentDiagram(d, "Clock"); },
         {{{{"Given<Clock", "23:59:50"}},
           {{"Seen<Clock", "23:59:50"},
            {"Sum", "11100"},
            {"Seen<Sum", "100110"},
            {"Mark<Clock", "00:00:10"},
            {"Total", "-43190.00"}}}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) { t.Moments(pFunction); }},
        {"a timestamp moves by seconds into the next day",
         [](CSharpJavaRunTest&, D& d) { MomentDiagram(d, "Stamp"); },
         {{{{"Given<Stamp", "2024-02-28-23.59.50"}},
           {{"Seen<Stamp", "2024-02-28-23.59.50.000000"},
            {"Sum", "11100"},
            {"Seen<Sum", "100110"},
            {"Mark<Stamp", "2024-02-29-00.00.10.000000"},
            {"Total", "86410.00"}}}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) { t.Moments(pFunction); }},
        {"a function whose file is a reserved word, in a package whose name leaves ASCII, calls one of another "
         "package",
         [](CSharpJavaRunTest& t, D& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.Five>");
             t.CallAddTen(d);
             d.Statement(BLK_ASSIGNMENT, "Out<Sum> = Work<Sum>");
             // Add Ten lives in the package "Runs", so the 15 that comes back proves the call
             // across packages, and 15 * 3 gives the expected 45. The field's id is "class_" and
             // the function's "goto_", both reserved words with the underscore added.
             d.Statement(BLK_ASSIGNMENT, "Flag<Kind> = Work<Sum> * <Sum.Three>");
         },
         {{{{"Counted", "1"}}, {{"Sum", "15"}, {"Flag<class_", "45"}}}},
         [](CSharpJavaRunTest& t, JnObj* pFunction) { t.Flagged(pFunction); },
         "\xDC"
         "berweisung",
         "goto",
         "\xC3\x9C"
         "berweisung.goto_"},
    };
    // A copy, because the shared rows are constant. The five rounding rows come first, so the
    // While row is the sixth and gets the name Run6.
    std::vector<Row> rows = RoundingRows();
    rows.insert(rows.end(), std::begin(others), std::end(others));
    // The called function adds 10 to its dual parameter and changes its input, which its
    // caller does not see.
    {
        // The helpers follow m_pFunction, so it is moved to Add Ten for this block; the loop below
        // sets it again for each probe.
        m_pFunction = m_pAddTen;
        Diagram d(m_pAddTen);
        d.Statement(BLK_ASSIGNMENT, "Carry<Sum> = Carry<Sum> + <Sum.Ten>");
        d.Statement(BLK_ASSIGNMENT, "Given<Term A> = <Term A.Ten Half>");
        ASSERT_TRUE(d.Save());
    }
    // Runs parallel to rows: the launch loop takes probes[i] for rows[i] when it spells the
    // inputs. Nothing may be added here that has no row.
    std::vector<JnObj*> probes;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // The number is the row's position counted from 1, and the launch loop works it out again
        // in the same way. A row with a file name of its own still uses up its number.
        m_pFunction = Probe(row.pszFile ? row.pszFile : "Run" + std::to_string(probes.size() + 1),
                            row.pszPackage ? Package(row.pszPackage) : nullptr);
        probes.push_back(m_pFunction);
        if (row.fnVariables) row.fnVariables(*this, m_pFunction);
        Diagram d(m_pFunction);
        row.fnDiagram(*this, d);
        ASSERT_TRUE(d.Save());
    }
    // A separate list, so that Add Ten can be generated with the probes without disturbing the
    // pairing of probes and rows.
    std::vector<JnObj*> functions = probes;
    functions.push_back(m_pAddTen);
    const std::string strCsSrc = Src(), strJavaSrc = Root() + "/src/java/Src";
    for (JnObj* pFunction : functions) {
        // Starts at -1, so the comparison with 0 below fails if Generate leaves the count
        // untouched.
        int iErrors = -1;
        if (fJava)
            EXPECT_EQ(Generate<RyJavaGenerator>(pFunction, &iErrors), 1);
        else
            EXPECT_EQ(Generate<RyCSharpGenerator>(pFunction, &iErrors), 1);
        EXPECT_EQ(iErrors, 0) << ReadFileBytes((fJava ? strJavaSrc : strCsSrc) + "/Runs/" + FileOf(pFunction) +
                                               (fJava ? "_RyFnc.java" : "_RyFnc.cs"));
    }
    // Every path written is UTF-8, the package that leaves ASCII among them.
    for (const auto& e : fs::recursive_directory_iterator(Root() + "/src")) {
        const std::string str = e.path().string();
        // Reading invalid UTF-8 puts a replacement character in its place, so the way there and
        // back returns the same bytes only for valid text. A folder still named with the
        // Windows-1252 byte DC would differ.
        EXPECT_EQ(QString::fromUtf8(str).toUtf8().toStdString(), str) << str;
    }
    EXPECT_TRUE(fs::is_directory((fJava ? strJavaSrc : strCsSrc) + "/\xC3\x9C"
                                                                   "berweisung"));

    // All rows in one library beside the launcher, or in one class folder.
    const std::string strProgram = RyGetProgramDir();
    // strBld is the working folder of the runs in both languages, so their message log is found
    // there too. For C# it also holds the launcher, its settings and the built library.
    const std::string strBld = m_dir.path() + "/Bld", strClasses = m_dir.path() + "/classes";
    const std::string strPath = m_dir.path() + "/props";
    const std::string strJar = strProgram + "/RyJava/lib/RyRun.jar";
    const QString strLibs = QString::fromStdString(strProgram + "/LIB/cs");
    fs::create_directories(strBld);
    QProcess compiler;
    // Puts the compiler's errors into the same stream as its output, so the readAll calls below
    // can show or search them.
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    if (fJava) {
        // The sources are read as windows-1252 although their paths are UTF-8: contents and file
        // names follow different encodings here. Stopping at the first compiler tier shortens the
        // start of a short-lived Java process.
        QStringList javac = {"-J-XX:TieredStopAtLevel=1",
                             "--release",
                             "17",
                             "-encoding",
                             "windows-1252",
                             "-nowarn",
                             "-cp",
                             QString::fromStdString(strJar),
                             "-d",
                             QString::fromStdString(strClasses)};
        // All sources go into one call because the probes refer to Add Ten, one of them from
        // another package.
        for (const std::string& str : Files(strJavaSrc, ".java")) javac << QString::fromStdString(str);
        compiler.start(TARN_JAVAC, javac);
        // The Java message texts are read from the settings folder the launcher names.
        fs::create_directories(strPath);
        for (const std::string& str : Files(Root() + "/src/java/Src/Res", ".resource"))
            fs::copy_file(str, strPath + "/" + fs::path(str).filename().string());
    } else {
        // Copied because the launcher is started by its bare name in strBld, with Runs.dll and its
        // .config file beside it. RyRun.dll is not copied but found through MONO_PATH.
        for (const char* pszFile : {"TarnRuntimeLauncher.exe", "Tarn.Controls.dll"})
            fs::copy_file(strProgram + "/bin/Ry.NET/Release/" + pszFile, strBld + "/" + pszFile);
        for (const std::string& str : Files(strCsSrc, ".restext"))
            fs::copy_file(str, strBld + "/" + fs::path(str).filename().string());
        QStringList mcs = {"-langversion:5",
                           "-codepage:1252",
                           "-target:library",
                           "-nologo",
                           "-r:" + strLibs + "/RyRun.dll",
                           "-out:" + QString::fromStdString(strBld + "/Runs.dll")};
        for (const std::string& str : Files(strCsSrc, ".cs")) mcs << QString::fromStdString(str);
        compiler.start(TARN_MCS, mcs);
    }
    ASSERT_TRUE(compiler.waitForStarted(30000));
    compiler.waitForFinished(180000);
    ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAll().toStdString();
    if (!fJava) {
        // The judge says no: a run time without the sized division the rows call does not
        // build them, and mcs names the member.
        const std::string strStub = std::string(TARN_SOURCE_ROOT) + "/program/gen/tests/csstub";
        const std::string strLess = m_dir.path() + "/less";
        fs::create_directories(strLess);
        std::string strTypes = ReadFileBytes(strStub + "/RyRun/RyRTTypes.cs");
        const std::string strMember = "public RyField divide(RyField value, int length, int decimals)";
        const size_t iMember = strTypes.find(strMember);
        // The signature is searched for letter by letter. If the source spells it otherwise, the
        // test stops here instead of erasing at a position that does not exist.
        ASSERT_NE(iMember, std::string::npos);
        // Erases from the signature to the end of its line, which leaves valid source as long as
        // the whole method stands on that one line.
        strTypes.erase(iMember, strTypes.find('\n', iMember) - iMember);
        QStringList less = {"-langversion:5",
                            "-codepage:1252",
                            "-target:library",
                            "-nologo",
                            "-r:System.Configuration.dll",
                            "-r:System.Data.dll",
                            "-r:" + strLibs + "/RyWpfStandIn.dll",
                            "-out:" + QString::fromStdString(strLess + "/RyRun.dll")};
        // The untouched RyRTTypes.cs is left out, since the shortened copy added below declares
        // the same types.
        for (const std::string& str : Files(strStub + "/RyRun", ".cs"))
            if (fs::path(str).filename() != "RyRTTypes.cs") less << QString::fromStdString(str);
        WriteFileBytes(strLess + "/RyRTTypes.cs", strTypes);
        less << QString::fromStdString(strLess + "/RyRTTypes.cs");
        compiler.start(TARN_MCS, less);
        ASSERT_TRUE(compiler.waitForStarted(30000));
        compiler.waitForFinished(120000);
        // The shortened run time has to build by itself; otherwise the failure expected next would
        // prove nothing about the rows.
        ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAll().toStdString();
        // This list hides the table's rows until the end of the block, where the name means the
        // table again.
        QStringList rows = {"-langversion:5",
                            "-codepage:1252",
                            "-target:library",
                            "-nologo",
                            "-r:" + QString::fromStdString(strLess + "/RyRun.dll"),
                            "-out:" + QString::fromStdString(strLess + "/Runs.dll")};
        for (const std::string& str : Files(strCsSrc, ".cs")) rows << QString::fromStdString(str);
        compiler.start(TARN_MCS, rows);
        ASSERT_TRUE(compiler.waitForStarted(30000));
        compiler.waitForFinished(120000);
        const std::string strRefused = compiler.readAll().toStdString();
        EXPECT_NE(compiler.exitCode(), 0) << strRefused;
        // The text is matched with the quotes mcs puts around a member's name, so a failure for
        // another reason does not count as the expected one.
        EXPECT_NE(strRefused.find("`divide'"), std::string::npos) << strRefused;
    } else {
        // The same judge for Java: a run time without the sized division builds, the rows do
        // not, and javac names the member.
        const std::string strStub = std::string(TARN_SOURCE_ROOT) + "/program/gen/tests/javastub";
        const std::string strLess = m_dir.path() + "/less", strLessClasses = strLess + "/classes";
        fs::create_directories(strLess + "/src");
        // The whole tree is copied first because the shortened class is then written over its
        // copy. Unlike the C# branch, no file has to be left out of the list.
        fs::copy(strStub, strLess + "/src", fs::copy_options::recursive);
        const std::string strField = strLess + "/src/RyRun/RyRTTypes/RyField.java";
        std::string strTypes = ReadFileBytes(strField);
        const std::string strMember = "public RyField divide(RyField value, int length, int decimals)";
        const size_t iMember = strTypes.find(strMember);
        ASSERT_NE(iMember, std::string::npos);
        strTypes.erase(iMember, strTypes.find('\n', iMember) - iMember);
        WriteFileBytes(strField, strTypes);
        QStringList less = {
            "-J-XX:TieredStopAtLevel=1",           "--release", "17", "-encoding", "windows-1252", "-nowarn", "-d",
            QString::fromStdString(strLessClasses)};
        for (const std::string& str : Files(strLess + "/src", ".java")) less << QString::fromStdString(str);
        compiler.start(TARN_JAVAC, less);
        ASSERT_TRUE(compiler.waitForStarted(30000));
        compiler.waitForFinished(120000);
        ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAll().toStdString();
        QStringList rows = {"-J-XX:TieredStopAtLevel=1",
                            "--release",
                            "17",
                            "-encoding",
                            "windows-1252",
                            "-nowarn",
                            "-cp",
                            QString::fromStdString(strLessClasses),
                            "-d",
                            QString::fromStdString(strLess + "/rows")};
        for (const std::string& str : Files(strJavaSrc, ".java")) rows << QString::fromStdString(str);
        compiler.start(TARN_JAVAC, rows);
        ASSERT_TRUE(compiler.waitForStarted(30000));
        compiler.waitForFinished(120000);
        const std::string strRefused = compiler.readAll().toStdString();
        EXPECT_NE(compiler.exitCode(), 0) << strRefused;
        // A failed compilation alone would not be enough: javac must complain about this very
        // method of this class.
        EXPECT_NE(strRefused.find("method divide in class RyField"), std::string::npos) << strRefused;
    }

    // The view row's data source: a SQLite file whose table stands for the view, named by the
    // launcher's settings.
    const std::string strDb = m_dir.path() + "/clients.db";
    fs::remove(strDb);
    QProcess sqlite;
    // The columns are the implementation names of the view's fields. The primary key on Code is
    // what makes the second insert a duplicate.
    sqlite.start("sqlite3", {QString::fromStdString(strDb),
                             "CREATE TABLE CLIENTVW (Code CHAR(6) PRIMARY KEY, Client CHAR(30), Owed NUMERIC(9,2));"});
    ASSERT_TRUE(sqlite.waitForStarted(30000));
    sqlite.waitForFinished(30000);
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    // The same table on PostgreSQL, made again for each language.
    ASSERT_TRUE(fPgStarted()) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    // The server is shared by the suite, so a table from an earlier test may still be there and is
    // dropped first. Raising the message level keeps the notice about a missing table out of the
    // answer, which is expected to be empty.
    ASSERT_EQ(Pg().Query("SET client_min_messages TO WARNING; DROP TABLE IF EXISTS CLIENTVW; "
                         "CREATE TABLE CLIENTVW (Code CHAR(6) PRIMARY KEY, Client CHAR(30), Owed NUMERIC(9,2));"),
              "");
    const std::string strPort = std::to_string(Pg().iPort());
    // The launcher's settings name the run's data source.
    auto Settings = [&](bool fPostgres) {
        // Java reads its properties from the folder passed as "Path=", the C# launcher from the
        // .config file beside it. Each call overwrites the file, so the setting holds for the runs
        // that follow until the next call.
        if (fJava)
            WriteFileBytes(strPath + "/ryclient.properties",
                           "ConnectionString=" +
                               (fPostgres ? "jdbc:postgresql://127.0.0.1:" + strPort + "/orders?user=postgres"
                                          : "jdbc:sqlite:" + strDb) +
                               "\n");
        else
            WriteFileBytes(strBld + "/TarnRuntimeLauncher.exe.config",
                           "<?xml version=\"1.0\"?>\n<configuration>\n  <appSettings>\n"
                           "    <add key=\"ConnectionString\" value=\"" +
                               (fPostgres ? "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" + strPort +
                                                ";Database=orders;Uid=postgres"
                                          : "Driver=SQLite3;Database=" + strDb) +
                               "\"/>\n  </appSettings>\n</configuration>\n");
    };

    QProcessEnvironment mono = QProcessEnvironment::systemEnvironment();
    // Lets mono find RyRun.dll in the program's LIB/cs folder, as strBld has no copy of it.
    mono.insert("MONO_PATH", strLibs);
    const QProcessEnvironment java = QProcessEnvironment::systemEnvironment();
    const QString strClassPath =
        QString::fromStdString(strClasses + ":" + strJar + ":" + TARN_SQLITE_JDBC + ":" + TARN_PG_JDBC);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Must give the same number as the loop that created the probes, or a row would be checked
        // against another row's function.
        const std::string strImpl = rows[i].pszLaunched ? rows[i].pszLaunched : "Runs.Run" + std::to_string(i + 1);
        for (const ProbeRun& run : rows[i].runs) {
            {
                SCOPED_TRACE(std::string(rows[i].pszName) + (run.fPostgres ? " (PostgreSQL)" : ""));
                // Written for each run, because the one before may have named the other database.
                Settings(run.fPostgres);
                QStringList args;
                if (fJava)
                    // The quick start of a short run (the launch command is otherwise the Part's).
                    args << "-XX:TieredStopAtLevel=1"
                         << "-cp" << strClassPath << "RyRun.RyPanel.RyLaunch" << QString::fromStdString(strImpl)
                         << QString::fromStdString("Path=" + strPath);
                else
                    args << "TarnRuntimeLauncher.exe" << QString::fromStdString("/function:" + strImpl);
                for (const auto& [pszField, pszValue] : run.inputs)
                    args << QString::fromStdString(fJava ? Input<RyJavaGenerator>(probes[i], pszField, pszValue)
                                                         : Input<RyCSharpGenerator>(probes[i], pszField, pszValue));
                // Added without going through Input, so an argument such as "Counted=1" reaches
                // the launcher malformed.
                for (const char* psz : run.raw) args << psz;
                const RunResult r = Start(fJava ? TARN_JAVA : TARN_MONO, args, strBld, fJava ? java : mono);
                EXPECT_EQ(r.iExit, run.iExit) << r.strOutput << r.strLog;
                for (const auto& [pszField, pszValue] : run.shown) {
                    // "First<Status" names the variable after the function's file name too.
                    const std::string strField = pszField;
                    // Matches the end of an output line. "Sum" becomes "<Sum>=55" and fits
                    // whichever variable has that field, while "Rnd<Cut" becomes "_Rnd<Cut>=1.28"
                    // and fits that variable alone. The line break at the end stops an expected
                    // 1.2 from matching 1.28.
                    const std::string strLine =
                        (strField.find('<') == std::string::npos ? "<" : "_") + strField + ">=" + pszValue + "\n";
                    EXPECT_NE(r.strOutput.find(strLine), std::string::npos) << strLine << r.strOutput << r.strLog;
                    // The same line is demanded of the message log as well, so a value that is
                    // printed but not logged fails.
                    EXPECT_NE(r.strLog.find(strLine), std::string::npos) << strLine << r.strLog;
                }
                if (run.pszLogged)
                    EXPECT_NE(r.strLog.find(run.pszLogged), std::string::npos) << r.strLog;
                else
                    EXPECT_EQ(r.strLog.find("E-RT"), std::string::npos) << r.strLog;
            }
        }
    }
    // A function the run does not hold is refused by name.
    const RunResult r =
        fJava ? Start(TARN_JAVA, {"-cp", strClassPath, "RyRun.RyPanel.RyLaunch", "Runs.Nowhere"}, strBld, java)
              : Start(TARN_MONO, {"TarnRuntimeLauncher.exe", "/function:Runs.Nowhere"}, strBld, mono);
    // Exit code 2, as for a refused argument, shows that the launcher did not treat the unknown
    // name as an error of a running function.
    EXPECT_EQ(r.iExit, 2) << r.strLog;
    EXPECT_NE(r.strLog.find("no function 'Runs.Nowhere'"), std::string::npos) << r.strLog;
}

TEST_F(CSharpJavaRunTest, CSharpDiagramsRunUnderMonoWithTheValuesTheirStatementsCompute)
{
    // TARN_MONO is an empty string when no mono was found. GTEST_SKIP returns from the test, so
    // RunTable is not reached without both tools.
    if (!fHaveCSharpCompiler() || !*TARN_MONO)
        GTEST_SKIP() << "mcs or mono was not found when the build was configured";
    RunTable(false);
}

TEST_F(CSharpJavaRunTest, JavaDiagramsRunUnderJavaWithTheValuesTheirStatementsCompute) { RunTable(true); }

// The rounding and overflow rows in C++: each probe generated by the C++ generator, built by
// g++ against the run time the program ships ("INCLUDE", "LIB/libryrt.a") and run by ryexe32
// with its inputs from the runtime settings; the outputs it logs are the C# and Java lines.
TEST_F(CSharpJavaRunTest, CppRoundingAndOverflowRowsRunThroughRyExe32ToTheCSharpAndJavaValues)
{
    // Names the folder and the extension for the C++ sources; the Java section is given again so
    // that the settings hold both.
    WriteBuild(std::string(kJavaSection) + "[WinCFunction]\nsourcedir=src/winc\nsourceext=cpp\n");
    const std::string strProgram = RyGetProgramDir(), strWinC = Root() + "/src/winc";
    // The model's name of a field the C# and Java lines name by its id.
    auto modelName = [](const std::string& strId) {
        // ryexe32 logs and reads fields by their names in the model. Two of the fields used in the
        // rounding rows differ from their ids; a new row with another such field needs an entry
        // here.
        return strId == "TermA" ? std::string("Term A") : strId == "class_" ? std::string("Kind") : strId;
    };
    int n = 0;
    for (const Row& row : RoundingRows()) {
        SCOPED_TRACE(row.pszName);
        const std::string strFile = "CppRun" + std::to_string(++n);
        m_pFunction = Probe(strFile, nullptr, "WinC");
        if (row.fnVariables) row.fnVariables(*this, m_pFunction);
        {
            // In a block of its own, so the diagram is saved and closed before the generator is
            // made.
            Diagram d(m_pFunction);
            row.fnDiagram(*this, d);
            ASSERT_TRUE(d.Save());
        }
        JnWinCPPGenerator gen(m_pFunction);
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
        // The slash in front makes the suffix a whole file name, and exactly one source is
        // expected, whose folder becomes the place to build and run in.
        const std::vector<std::string> sources = Files(strWinC, "/" + strFile + ".cpp");
        ASSERT_EQ(sources.size(), 1u);
        const std::string strFolder = fs::path(sources.front()).parent_path().string();
        QProcess compiler;
        compiler.setProcessChannelMode(QProcess::MergedChannels);
        compiler.setWorkingDirectory(QString::fromStdString(strFolder));
        // A shared library may normally leave symbols open until it is loaded; --no-undefined
        // turns a missing one into a link error here. The run time archive stands last because the
        // linker takes from an archive what the files before it still need.
        compiler.start("g++", {"-std=c++17", "-fPIC", "-Wall", "-Wextra", "-Wno-unused-variable",
                               "-Wno-unused-but-set-variable", "-Wno-write-strings", "-I",
                               QString::fromStdString(strProgram + "/INCLUDE"), "-shared", "-Wl,--no-undefined", "-o",
                               QString::fromStdString(strFile + ".so"), QString::fromStdString(strFile + ".cpp"),
                               QString::fromStdString(strProgram + "/LIB/libryrt.a")});
        ASSERT_TRUE(compiler.waitForStarted(30000));
        compiler.waitForFinished(120000);
        // Kept in a variable because readAll empties the buffer and the text is needed twice, for
        // a failed build and for the search for warnings.
        const std::string strBuilt = compiler.readAll().toStdString();
        ASSERT_EQ(compiler.exitCode(), 0) << strBuilt << ReadFileBytes(sources.front());
        // Generated code has to compile without warnings under -Wall and -Wextra, apart from the
        // three kinds switched off above.
        EXPECT_EQ(strBuilt.find("warning"), std::string::npos) << strBuilt;
        const std::string strFunction = "Probe " + strFile;
        for (const ProbeRun& run : row.runs) {
            std::string strSettings = "[Input " + strFunction + "]\n";
            // Inputs are written as fields of "In", for instance "In.Term A=2.50", so a rounding
            // row cannot take its input from another variable without a change here.
            for (const auto& [pszField, pszValue] : run.inputs)
                strSettings += "In." + modelName(pszField) + "=" + pszValue + "\n";
            SCOPED_TRACE(strSettings);
            // Replaces the settings of the previous run in the folder ryexe32 is started in, so no
            // input is carried over.
            WriteFileBytes(strFolder + "/RYSYRT.INI", strSettings);
            std::string strUpper = strFile;
            // ryexe32 is given the function's name in capitals, CPPRUN1 for CppRun1. The cast to
            // unsigned char is needed because toupper is undefined for negative values.
            for (char& c : strUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const RunResult r = Start(QString::fromStdString(strProgram + "/bin/ryexe32"),
                                      {QString::fromStdString(strFile + ".so"), QString::fromStdString(strUpper)},
                                      strFolder, QProcessEnvironment::systemEnvironment());
            EXPECT_EQ(r.iExit, run.iCppExit >= 0 ? run.iCppExit : run.iExit) << r.strLog;
            for (const auto& [pszField, pszValue] : run.shown) {
                // "Rnd<Whole" is the field of Rnd, a field alone one of Out.
                std::string strVar = "Out", strField = pszField;
                if (const size_t i = strField.find('<'); i != std::string::npos) {
                    strVar = strField.substr(0, i);
                    strField.erase(0, i + 1);
                }
                const std::string strLine =
                    "Output " + strFunction + ": " + strVar + "." + modelName(strField) + "=" + pszValue + "\n";
                EXPECT_NE(r.strLog.find(strLine), std::string::npos) << strLine << r.strLog;
            }
            // Exit code and text are chosen by the same test, so a run with its own C++ exit code
            // also needs its own C++ text; left null, it demands a log without "E-RT".
            const char* pszLogged = run.iCppExit >= 0 ? run.pszCppLogged : run.pszLogged;
            if (pszLogged)
                EXPECT_NE(r.strLog.find(pszLogged), std::string::npos) << r.strLog;
            else
                EXPECT_EQ(r.strLog.find("E-RT"), std::string::npos) << r.strLog;
        }
    }
}
} // namespace

// A package part spelt as a reserved word of the target language is refused by name, and
// nothing is written for its function; the other language's words pass.
TEST_F(CSharpJavaRunTest, APackageNamedByAReservedWordIsRefusedAndGetsNoFile)
{
    // For each language a reserved word is tried as the only part and as an inner part of a
    // package. The passing cases use a word reserved just in the other language ("boolean" for C#,
    // "base" for Java) and "Goto", which differs from the Java word by its capital.
    const struct {
        bool fJava;
        std::vector<const char*> parts;
        const char* pszWord; // null: generated
    } cases[] = {
        {false, {"class"}, "class"}, {false, {"Sales", "base"}, "base"},     {false, {"boolean"}, nullptr},
        {true, {"class"}, "class"},  {true, {"Shop", "boolean"}, "boolean"}, {true, {"base"}, nullptr},
        {true, {"Goto"}, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fJava ? "Java " : "C# ") + c.parts.back());
        JnObj* pPackage = nullptr;
        // The parts run from the outermost package inwards, each made inside the one before; the
        // first has no parent. The function goes into the innermost.
        for (const char* psz : c.parts) pPackage = Package(psz, pPackage);
        const std::string strFile = "Kw" + std::to_string(++n);
        JnObj* pFunction = Function(("Keyword " + strFile).c_str(), "External", "C#", strFile.c_str());
        Holds(pPackage, pFunction);
        Variable(pk_VERB_FncInputFld, "In", {m_pCounted}, 1, pFunction);
        {
            m_pFunction = pFunction;
            Diagram d(pFunction);
            d.Statement(BLK_ASSIGNMENT, "In<Counted> = <Counted.One>");
            ASSERT_TRUE(d.Save());
        }
        // The messages add up over the cases of this test, so the count before is needed to tell
        // what this case has added.
        const int nBefore = Messages("reserved word");
        int iErrors = 0;
        const int iResult =
            c.fJava ? Generate<RyJavaGenerator>(pFunction, &iErrors) : Generate<RyCSharpGenerator>(pFunction, &iErrors);
        std::vector<std::string> written;
        // The first case is refused, so the folder may not exist yet, and the iterator would throw
        // on a missing one. Files are looked for by the case's own name, as all cases write below
        // the same folder.
        if (fs::exists(Root() + "/src"))
            for (const auto& e : fs::recursive_directory_iterator(Root() + "/src"))
                if (e.path().filename().string().find(strFile) != std::string::npos)
                    written.push_back(e.path().string());
        if (c.pszWord) {
            EXPECT_EQ(iResult, 0);
            EXPECT_GT(iErrors, 0);
            const std::string strRefusal =
                std::string("the ") + (c.fJava ? "Java" : "C#") + " reserved word '" + c.pszWord + "'";
            // Counts over the whole test and still expects 1, which holds because no two cases
            // share both language and word.
            EXPECT_EQ(Messages(strRefusal.c_str()), 1) << strRefusal;
            // The text behind the check is evaluated only when the check fails, which is when the
            // list has a first element.
            EXPECT_TRUE(written.empty()) << written.front();
        } else {
            EXPECT_EQ(iResult, 1);
            EXPECT_EQ(iErrors, 0);
            EXPECT_FALSE(written.empty());
        }
        // A refusal must be reported exactly once, and a word that passes must not be mentioned at
        // all.
        EXPECT_EQ(Messages("reserved word"), nBefore + (c.pszWord ? 1 : 0));
    }
}
