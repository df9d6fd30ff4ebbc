// The compiler check of generated Java files.
#include "program/tests/javasyntax.h"

#include "testsupport/tempdir.h"

#include <QProcess>
#include <QStringList>

JavaSyntaxResult CheckJavaSyntax(const std::vector<std::string>& files)
{
    JavaSyntaxResult result;
    TempDir dir;
    QStringList args = {"--release", "17", "-encoding", "windows-1252", "-Xlint:none", "-nowarn"};
    args << "-cp" << TARN_JAVASTUB_JAR << "-d" << QString::fromStdString(dir.path() + "/classes");
    for (const std::string& str : files) args << QString::fromStdString(str);
    QProcess compiler;
    // javac writes its messages to standard error, and readAll takes only standard output unless
    // the two are merged.
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start(TARN_JAVAC, args);
    // Leaves iExit at -1 and the output empty.
    if (!compiler.waitForStarted(30000)) return result;
    compiler.waitForFinished(180000);
    result.strOutput = compiler.readAll().toStdString();
    // The exit code of a crashed process has no meaning, so a crash gives -1 and ok() is false.
    result.iExit = compiler.exitStatus() == QProcess::NormalExit ? compiler.exitCode() : -1;
    return result;
}
