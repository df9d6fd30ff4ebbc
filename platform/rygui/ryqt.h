// Text at the Qt edge: the system's Windows-1252 text to and from Qt's strings.
#pragma once

#include <QString>

#include <string>

QString RyQString(const char* psz);
QString RyQString(const std::string& str);
std::string RyFromQString(const QString& str);
