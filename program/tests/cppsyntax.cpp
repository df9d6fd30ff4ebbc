// The compiler check of generated C++ files.
#include "program/tests/cppsyntax.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

// TARN_RTSTUB_DIR is a macro that the shown sources do not define, so the build must set it to a
// string.
std::string CppRuntimeStubDir() { return TARN_RTSTUB_DIR; }

CppSyntaxResult CheckCppSyntax(const std::string& strFile, const std::vector<std::string>& includeDirs)
{
    QStringList args = {"-std=c++17", "-fsyntax-only", "-Wno-write-strings"};
    args << "-I" + QString::fromStdString(CppRuntimeStubDir());
    args << "-I" + QFileInfo(QString::fromStdString(strFile)).absolutePath();
    for (const std::string& str : includeDirs) args << "-I" + QString::fromStdString(str);
    args << QString::fromStdString(strFile);
    QProcess compiler;
    // The compiler writes its messages to standard error; merging the channels lets readAll take
    // them in one string.
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start("g++", args);
    CppSyntaxResult result;
    // The fresh result still holds iExit -1 and no text, so a failed start is not ok().
    if (!compiler.waitForStarted(30000)) return result;
    compiler.waitForFinished(120000);
    result.strOutput = compiler.readAll().toStdString();
    // A crashed compiler gives no usable exit code, so it counts as -1 too.
    result.iExit = compiler.exitStatus() == QProcess::NormalExit ? compiler.exitCode() : -1;
    return result;
}
