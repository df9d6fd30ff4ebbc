/*
 * Runs a short configparser script in a python3 process and turns the tab-separated lines it
 * prints into a map, reporting a timeout or a failed exit as a test failure.
 */
#include "program/tests/inireader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

std::map<std::string, std::string> ReadWithConfigParser(const std::string& strFile, bool fStrict)
{
    // Without interpolation a percent sign in a value stays as written, and optionxform = str
    // keeps the case of keys, which configparser would otherwise turn to lower case.
    const std::string strScript = std::string("import configparser, sys\n"
                                              "p = configparser.ConfigParser(interpolation=None, strict=") +
                                  (fStrict ? "True" : "False") +
                                  ")\n"
                                  "p.optionxform = str\n"
                                  "p.read(sys.argv[1], encoding='cp1252')\n"
                                  "for s in p.sections():\n"
                                  "    for k, v in p.items(s):\n"
                                  "        print(s + '\\t' + k + '\\t' + v)\n";
    QProcess python;
    python.start("python3", QStringList{"-c", QString::fromStdString(strScript), QString::fromStdString(strFile)});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::map<std::string, std::string> entries;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // Skips lines without exactly three parts, such as the empty one after the last line
        // break.
        if (parts.size() == 3) entries[(parts[0] + "/" + parts[1]).toStdString()] = parts[2].toStdString();
    }
    return entries;
}
