// Text at the Qt edge: the system's Windows-1252 text to and from Qt's strings.
#pragma once

#include <QString>

#include <string>

QString RyQString(const char* psz);
QString RyQString(const std::string& str);
std::string RyFromQString(const QString& str);
// A path, or a process's argument, for Qt. Paths are held in the file system's bytes, UTF-8
// (the command line and the file system give them so): they pass as they are. One that is no
// UTF-8 is taken as Windows-1252 text.
QString RyQPath(const std::string& str);
