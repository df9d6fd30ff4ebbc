// Windows-1252 to and from Qt strings, through UTF-8.
#include "platform/rygui/ryqt.h"

#include "platform/ryutil/rycp1252.h"

// A null pointer gives a null QString and never reaches the conversion.
QString RyQString(const char* psz) { return psz ? QString::fromStdString(RyCp1252ToUtf8(psz)) : QString(); }
QString RyQString(const std::string& str) { return QString::fromStdString(RyCp1252ToUtf8(str)); }
std::string RyFromQString(const QString& str) { return RyUtf8ToCp1252(str.toStdString()); }

QString RyQPath(const std::string& str) { return QString::fromStdString(RyTextWithPathsToUtf8(str)); }
// The bytes stay UTF-8: going through Windows-1252 would lose characters that code page lacks.
std::string RyFromQPath(const QString& str) { return str.toStdString(); }
