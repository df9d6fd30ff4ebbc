// The compiler check of generated C# files.
#include "program/tests/cssyntax.h"

#include "testsupport/tempdir.h"

#include <QProcess>
#include <QStringList>

// TARN_MCS is a string fixed at build time; its first character is the terminator when it is
// empty, which stands for no compiler.
bool fHaveCSharpCompiler() { return *TARN_MCS != '\0'; }

std::string CSharpStubDir() { return TARN_CSSTUB_DIR; }

CSharpSyntaxResult CheckCSharpSyntax(const std::vector<std::string>& files)
{
    // The result starts with exit code -1, so each early return below reads as not ok.
    CSharpSyntaxResult result;
    if (!fHaveCSharpCompiler()) return result;
    TempDir dir;
    const QString strStubs = QString::fromStdString(CSharpStubDir());
    QStringList args = {"-langversion:5", "-codepage:1252", "-target:library", "-nologo"};
    args << "-out:" + QString::fromStdString(dir.path() + "/check.dll");
    for (const char* pszLib : {"RyRun.dll", "RyWPF.dll", "RyWpfStandIn.dll"}) args << "-r:" + strStubs + "/" + pszLib;
    args << "-r:System.Data.dll";
    for (const std::string& str : files) args << QString::fromStdString(str);
    QProcess compiler;
    // Joins the error channel to the output, so the messages reach strOutput whichever channel the
    // compiler uses.
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start(TARN_MCS, args);
    if (!compiler.waitForStarted(30000)) return result;
    compiler.waitForFinished(120000);
    result.strOutput = compiler.readAll().toStdString();
    // A crashed compiler has no usable exit code and counts as -1.
    result.iExit = compiler.exitStatus() == QProcess::NormalExit ? compiler.exitCode() : -1;
    return result;
}
