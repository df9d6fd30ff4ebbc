// Text at the Qt edge: the system's Windows-1252 text to and from Qt's strings.
#pragma once

#include <QString>

#include <string>

QString RyQString(const char* psz);
QString RyQString(const std::string& str);
std::string RyFromQString(const QString& str);
// A path, or a process's argument, for Qt. Paths are held in the file system's bytes, UTF-8
// (the command line and the file system give them so): they pass as they are. What is no
// UTF-8 in it is taken as Windows-1252 text.
QString RyQPath(const std::string& str);
// A path Qt gives (a file dialog's answer, a dropped file) in the file system's bytes, as
// files are opened.
std::string RyFromQPath(const QString& str);
